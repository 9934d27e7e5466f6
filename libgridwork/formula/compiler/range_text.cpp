// xDspOneRange builds the text in a buffer of its own and copies it out only
// when it fits, so a short output is never written past nor half-filled. The
// quick writers keep one static buffer each, overwritten by the next call.
#include "formula/compiler/range_text.h"

#include <cstring>
#include <string>

#include "formula/compiler/ref_text.h"
#include "formula/compiler/vocabulary.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

constexpr size_t kRangeTextSize = 512;

std::string rangeText(SSContext* ctx, const SSRange* r, int full) {
  if (r->firstRow == -1) {  // whole columns
    std::string text =
        full ? getfullcolstr(ctx, r->firstColumn, r->firstSheet) : getcolstr(ctx, r->firstColumn);
    if (r->lastColumn != r->firstColumn) text += SpanStr + getcolstr(ctx, r->lastColumn);
    return text;
  }
  if (r->firstColumn == -1) {  // whole rows
    std::string text = full ? getfullrowstr(ctx, r->firstRow, r->firstSheet)
                            : getrowstr(ctx, r->firstRow, kRowPlain);
    if (r->lastRow != r->firstRow) text += SpanStr + getrowstr(ctx, r->lastRow, kRowPlain);
    return text;
  }
  char buffer[kRangeTextSize];
  if (full)
    getfullrngstr(ctx, buffer, sizeof buffer, *r);
  else
    getrngstr(ctx, buffer, sizeof buffer, *r);
  return buffer;
}

}  // namespace

int xDspOneRange(SSContext* ctx, const SSRange* range, char* text, int size, int full) {
  std::string s = rangeText(ctx, range, full);
  if (s.size() >= kRangeTextSize) s.resize(kRangeTextSize - 1);
  if (size <= 0 || s.size() >= static_cast<size_t>(size)) return 0;
  std::memcpy(text, s.c_str(), s.size() + 1);
  return 1;
}

int DspOneRange(SSContext* ctx, const SSRange* range, char* text, int size) {
  return xDspOneRange(ctx, range, text, size, 1);
}

const char* qrngstr(SSContext* ctx, const SSRange* range) {
  static char buffer[kRangeTextSize];
  getrngstr(ctx, buffer, sizeof buffer, *range);
  return buffer;
}

const char* qcoordstr(SSContext* ctx, const SSCoord* addr) {
  static char buffer[kRangeTextSize];
  if (!addr) return "(null)";
  getstrcord(ctx, buffer, sizeof buffer, *addr);
  return buffer;
}

}  // namespace gridwork
