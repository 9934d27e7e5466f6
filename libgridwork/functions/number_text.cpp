// STRING, a number as the text of one of the sheet's display formats, and
// SHAPER, a plain list laid out over the range of the array formula that
// calls it; bltDBQ and bltDBQE, exported and empty.
//
// SHAPER hands back a copy of its argument wherever it leaves it unchanged:
// the argument belongs to the calculation stack, which releases it, and the
// evaluator releases the array result too.
#include <cmath>
#include <string>

#include "formula/arrays/array_values.h"
#include "formula/compiler/vocabulary.h"
#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "host/texts.h"
#include "model/formats/date_texts.h"
#include "model/formats/number_format.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

constexpr int kFormatSize = 100;
constexpr int kMaxBar = 200;
constexpr int kAsNeeded = 15;

double textResult(SSContext* ctx, int* textFlag, const std::string& text) {
  *textFlag = 1;
  return static_cast<double>(strcopy(ctx, mkshared(ctx, text.c_str())));
}

}  // namespace

GW_BUILTIN_HANDLER(bltString) {
  double value = 0.0;
  const int16_t vt = getArg(ctx, &value);
  if (vt == kArgText) {
    *textFlag = 1;
    return static_cast<double>(strcopy(ctx, static_cast<uint32_t>(value)));
  }
  if (vt != kArgNumber) return *status = kBltWrongType, 0.0;
  int format = numstyle::kGeneral, precision = kAsNeeded;
  double x = 0.0;
  bool precisionGiven = false;
  if (const int16_t t = getArg(ctx, &x); t == kArgNumber) {
    if (x < 1 || x > 10) return *status = kBltError, 0.0;
    format = static_cast<int>(x);
    if (const int16_t p = getArg(ctx, &x); p == kArgNumber) {
      if (x < 0 || x > 9) return *status = kBltError, 0.0;
      precision = static_cast<int>(x);
      precisionGiven = true;
    } else if (p != kArgNone) {
      return *status = p, 0.0;
    }
  } else if (t != kArgNone) {
    return *status = t, 0.0;
  }
  *status = kBltOk;
  char buf[kDspTextSize] = {};
  std::string text;
  switch (format) {
    case numstyle::kLogical:
      text = dbl_equal(value, 0.0) ? FalseStr : TrueStr;
      break;
    case numstyle::kDate:
    case numstyle::kTime: {
      const int form = precisionGiven ? precision : kAsNeeded;
      const int ok = format == numstyle::kDate ? getDateStr(ctx, value, form, buf, 0)
                                               : getTimeStr(ctx, value, form, buf, 0);
      if (ok == 0) return *status = kBltError, 0.0;
      text = buf;
      break;
    }
    case numstyle::kGraph: {
      const double bar = value > kMaxBar ? kMaxBar : value;
      if (bar > 0) text.assign(static_cast<size_t>(bar), GraphChar);
      break;
    }
    default:
      FmtNumber(&ctx->numFormat, value, static_cast<int16_t>(format), precision < 9 ? precision : 9,
                buf, kFormatSize, 1);
      text = buf;
      break;
  }
  return textResult(ctx, textFlag, text);
}

GW_BUILTIN_HANDLER(bltShaper) {
  *textFlag = 0;
  SSArgDesc& d = ssArgDesc(ctx);
  d.expand = 0;
  d.expandArrays = 0;
  d.firstOfArray = 0;
  double v = 0.0;
  const int16_t t = getArg(ctx, &v);
  if (t == kArgNone) return *status = kBltTooMany, 0.0;
  if (t != kArgArray) return *status = kBltError, 0.0;
  const MoxData array = ssUnpackHandle(v);
  int colWise = 0;
  double x = 0.0;
  if (const int16_t c = getArg(ctx, &x); c == kArgNumber)
    colWise = static_cast<int>(x);
  else if (c != kArgNone)
    return *status = kBltError, 0.0;
  *status = kBltOk;
  int32_t sheets = 0, rows = 0, columns = 0;
  const SSEvalState& ev = ctx->formula.eval;
  const bool shapes = colWise != 0 && getArrayDimensions(ctx, array, &sheets, &rows, &columns) &&
                      sheets == 0 && rows == 0 && ev.arrayEval;
  *arrayResult =
      shapes ? ssShaper(ctx, &ev.arrayRange, array, colWise == 1 ? 0 : 1) : WqCopyData(array);
  return 0.0;
}

}  // namespace gridwork

extern "C" {
__attribute__((visibility("default"))) void bltDBQ(void) {}
__attribute__((visibility("default"))) void bltDBQE(void) {}
}  // extern "C"
