// Output primitives of the graphics text writer. See writer_output.h.
#include "textformat/writer_output.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "runtime/text_escape.h"

namespace slideconv {

namespace {

constexpr int kMaxIndent = 9;
constexpr int kLineWidth = 64;
constexpr std::uint32_t kHasComment = 0x200000;

}  // namespace

namespace grtext {

int& outDepth(CvtFileRec* rec) { return rec->writer_counters[0]; }
int& outColumn(CvtFileRec* rec) { return rec->writer_counters[1]; }

void outBlanks(GEstate* ge, CvtFileRec* rec, int n) {
  for (int i = 0; i < n; ++i) cputc(ge, rec, ' ');
}

int outString8(GEstate* ge, CvtFileRec* rec, const char* text) {
  const std::size_t n = text ? std::strlen(text) : 0;
  std::vector<TXStr> wide(n + 1, 0);
  for (std::size_t i = 0; i < n; ++i) wide[i] = static_cast<unsigned char>(text[i]);
  return mlOutString(ge, static_cast<int>(n), wide.data(), rec, 0);
}

int outLineText(GEstate* ge, CvtFileRec* rec, const char* text, bool blanks) {
  if (!text || !*text) return 0;
  // Every byte may take three.
  std::vector<char> out(std::strlen(text) * 3 + 1);
  const int n = WqNormalizeOut(text, out.data(), static_cast<int>(out.size()), nullptr, 1);
  int written = 0;
  for (int i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(out[std::size_t(i)]);
    if (blanks && c == ' ') {
      written += cprintf(ge, rec, "^ca");  // the escape of the byte 0x20
      continue;
    }
    cputc(ge, rec, c);
    ++written;
  }
  return written;
}

namespace {

std::string vformat(const char* format, va_list args) {
  va_list again;
  va_copy(again, args);
  char small[128];
  const int n = std::vsnprintf(small, sizeof small, format, args);
  std::string out;
  if (n < 0) {
    out.clear();
  } else if (std::size_t(n) < sizeof small) {
    out.assign(small, std::size_t(n));
  } else {
    out.resize(std::size_t(n) + 1);
    std::vsnprintf(out.data(), out.size(), format, again);
    out.resize(std::size_t(n));
  }
  va_end(again);
  return out;
}

}  // namespace

void outItem(GEstate* ge, CvtFileRec* rec, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = vformat(format, args);
  va_end(args);
  cvt_attr_indent(ge, rec);
  outColumn(rec) += cprintf(ge, rec, "%s", text.c_str());
  mlOutNewline(ge, rec);
}

void outLine(GEstate* ge, CvtFileRec* rec, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = vformat(format, args);
  va_end(args);
  mlOutIndent(ge, rec);
  cprintf(ge, rec, "%s", text.c_str());
  outColumn(rec) = 0;
}

}  // namespace grtext

using namespace grtext;

int mlOutIndent(GEstate* ge, CvtFileRec* rec) {
  if (outColumn(rec) != 0) {
    cputc(ge, rec, '\n');
    outColumn(rec) = 0;
  }
  const int n = std::max(0, std::min(outDepth(rec), kMaxIndent));
  outBlanks(ge, rec, n);
  return n;
}

void mlOutNewline(GEstate* ge, CvtFileRec* rec) {
  if (outColumn(rec) > kLineWidth) {
    cputc(ge, rec, '\n');
    outColumn(rec) = 0;
  }
}

void cvt_attr_indent(GEstate* ge, CvtFileRec* rec) {
  if (outColumn(rec) == 0) {
    outColumn(rec) += mlOutIndent(ge, rec);
  } else {
    cputc(ge, rec, ' ');
    outColumn(rec) += 1;
  }
}

int CvtOutSpecialChars(GEstate*, const TXStr* in, TXStr* out, int count, int mode) {
  if (mode == 1 && !out) return 0;
  int n = 0;
  auto put = [&](TXStr c) {
    if (mode == 1) out[n] = c;
    ++n;
  };
  for (int i = 0; in && i < count; ++i) {
    const TXStr c = in[i];
    if (c == '\\' || c == '"') {
      put('\\');
      put(c);
    } else if (c == '\n') {
      put('\\');
      put('n');
    } else if (c == '\t') {
      put('\\');
      put('t');
    } else {
      put(c);
    }
  }
  return n;
}

int mlOutString(GEstate* ge, int count, const TXStr* chars, CvtFileRec* rec, int quoteWritten) {
  if (count < 0) count = 0;
  const int n = CvtOutSpecialChars(ge, chars, nullptr, count, 0);
  std::vector<TXStr> escaped(std::size_t(n) + 1, 0);
  CvtOutSpecialChars(ge, chars, escaped.data(), count, 1);
  std::vector<char> bytes(std::size_t(n) * 4 + 4);
  const int len = NormalizeOut16(escaped.data(), bytes.data(), static_cast<int>(bytes.size()),
                                 &rec->header_info);
  int column = 0;
  if (!quoteWritten) {
    cputc(ge, rec, '"');
    column = 1;
  }
  for (int i = 0; i < len; ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[std::size_t(i)]);
    cputc(ge, rec, b);
    if (++column == kLineWidth) {
      // An escape pair stays on one line.
      if (b == '\\' && i + 1 < len)
        cputc(ge, rec, static_cast<unsigned char>(bytes[std::size_t(++i)]));
      cputc(ge, rec, '\n');
      cputc(ge, rec, ' ');
      column = 0;
    }
  }
  cputc(ge, rec, '"');
  return column;
}

void mlOutObjComment(GEstate* ge, CvtFileRec* rec, Thing* t) {
  if (!t || !(t->attrs.attrFlags & kHasComment)) return;
  const int index = t->attrs.commentIndex;
  if (!ge->tags || index < 0 || index >= ge->tag_count) return;
  const GEtag& tag = ge->tags[index];
  for (int i = 0; tag.texts && i < tag.count; ++i) {
    const int blanks = mlOutIndent(ge, rec);
    cputc(ge, rec, '#');
    outColumn(rec) = blanks + 1 + outLineText(ge, rec, tag.texts[i]);
  }
}

}  // namespace slideconv
