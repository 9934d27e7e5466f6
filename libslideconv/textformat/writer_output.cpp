// Output primitives of the graphics text writer. See writer_output.h.
#include "textformat/writer_output.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/codecs/char_output.h"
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

// Leaves the column alone, so callers keep that count. Without the memory flag the bytes go to the
// stream, or are dropped when there is none.
void outText(GEstate* ge, CvtFileRec* rec, const char* text, std::size_t n) {
  if (!(rec->flags & kCvtOutputToMemory)) {
    if (rec->stream && n > 0) std::fwrite(text, 1, n, rec->stream);
    return;
  }
  // Through the record's text buffer, a buffer's worth at a time.
  while (n > 0) {
    if (!rec->text_buf) CvtBiggerBuffer(ge, rec, 1);
    if (!rec->text_buf) return;
    const std::size_t k = std::min(n, std::size_t(rec->text_blocks) * kCvtTextBlock);
    std::memcpy(rec->text_buf, text, k);
    CvtBuffputs(ge, rec, static_cast<int>(k));
    text += k;
    n -= k;
  }
}

void outBlanks(GEstate* ge, CvtFileRec* rec, int n) {
  static const char kBlanks[] = "                                ";
  for (; n > 0; n -= int(sizeof kBlanks - 1))
    outText(ge, rec, kBlanks, std::size_t(std::min<int>(n, sizeof kBlanks - 1)));
}

int outString8(GEstate* ge, CvtFileRec* rec, const char* text) {
  const std::size_t n = text ? std::strlen(text) : 0;
  std::vector<TXStr> wide(n + 1, 0);
  // Going through unsigned char keeps bytes above 127 positive: 0xE9 widens to 233 rather than to
  // a sign-extended value.
  for (std::size_t i = 0; i < n; ++i) wide[i] = static_cast<unsigned char>(text[i]);
  return mlOutString(ge, static_cast<int>(n), wide.data(), rec, 0);
}

// The blank is replaced after the normalising pass, so the caret of its escape is not escaped
// again. With blanks set, "a b" becomes "a^cab" and the answer is 5. The column is left to the
// caller.
int outLineText(GEstate* ge, CvtFileRec* rec, const char* text, bool blanks) {
  if (!text || !*text) return 0;
  // Every byte may take three.
  std::vector<char> out(std::strlen(text) * 3 + 1);
  const int n = WqNormalizeOut(text, out.data(), static_cast<int>(out.size()), nullptr, 1);
  std::string line;
  for (int i = 0; i < n; ++i) {
    const char c = out[std::size_t(i)];
    if (blanks && c == ' ')
      line += "^ca";  // the escape of the byte 0x20
    else
      line += c;
  }
  outText(ge, rec, line.data(), line.size());
  return static_cast<int>(line.size());
}

namespace {

// Formats into a small buffer, or a string for a longer text.
class Formatted {
 public:
  Formatted(const char* format, va_list args) {
    // The first vsnprintf uses up args, so the second pass for a long text needs its own copy.
    va_list again;
    va_copy(again, args);
    // The count excludes the terminator, so 159 characters still fit in small_ and 160 are
    // formatted again into long_.
    const int n = std::vsnprintf(small_, sizeof small_, format, args);
    if (n < 0) {
      size_ = 0;
    } else if (std::size_t(n) < sizeof small_) {
      size_ = std::size_t(n);
    } else {
      long_.resize(std::size_t(n) + 1);
      std::vsnprintf(long_.data(), long_.size(), format, again);
      size_ = std::size_t(n);
    }
    va_end(again);
  }
  const char* data() const { return long_.empty() ? small_ : long_.data(); }
  std::size_t size() const { return size_; }

 private:
  char small_[160];
  std::string long_;
  std::size_t size_;
};

}  // namespace

// The separator goes first since it depends on the column before the item. From column 60, a blank
// and 5 characters make 66, which passes 64, so the line ends and the next item starts a new
// indented line.
void outItem(GEstate* ge, CvtFileRec* rec, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const Formatted text(format, args);
  va_end(args);
  cvt_attr_indent(ge, rec);
  outText(ge, rec, text.data(), text.size());
  outColumn(rec) += static_cast<int>(text.size());
  mlOutNewline(ge, rec);
}

void outLine(GEstate* ge, CvtFileRec* rec, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const Formatted text(format, args);
  va_end(args);
  mlOutIndent(ge, rec);
  outText(ge, rec, text.data(), text.size());
  outColumn(rec) = 0;
}

}  // namespace grtext

using namespace grtext;

// Ends an open line first, then writes the blanks but does not count them: the column stays 0, and
// a caller that needs them counted adds the result itself.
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

// Works in two passes: any mode but 1 only counts, and that count is the room mode 1 needs in out.
// For the three characters a"b both answer 4. No terminator is written.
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

namespace {

// Whether every character stands for itself in a quoted string: no escape of either kind.
bool plainText(const TXStr* chars, int count) {
  for (int i = 0; i < count; ++i) {
    const TXStr c = chars[i];
    // The caret is excluded because it opens the 7-bit escapes, so a literal one must go through
    // the escaping path.
    if (c < 32 || c > 126 || c == '"' || c == '\\' || c == '^') return false;
  }
  return true;
}

}  // namespace

// Answers the column reached on the last line, which leaves out the closing quote and a
// continuation line's leading blank; the record's own column is not updated.
int mlOutString(GEstate* ge, int count, const TXStr* chars, CvtFileRec* rec, int quoteWritten) {
  if (count < 0 || !chars) count = 0;
  std::vector<char> bytes;
  int len = count;
  const bool plain = plainText(chars, count);
  if (!plain) {
    const int n = CvtOutSpecialChars(ge, chars, nullptr, count, 0);
    std::vector<TXStr> escaped(std::size_t(n) + 1, 0);
    CvtOutSpecialChars(ge, chars, escaped.data(), count, 1);
    bytes.resize(std::size_t(n) * 4 + 4);
    len = NormalizeOut16(escaped.data(), bytes.data(), static_cast<int>(bytes.size()),
                         &rec->header_info);
  }
  // Plain text is its own bytes.
  auto byteAt = [&](int i) { return plain ? char(chars[i]) : bytes[std::size_t(i)]; };
  // The quoted text with its continuation lines, written in one piece.
  std::string out;
  // Room for a newline and a blank per full line plus two quotes: 200 bytes reserve 200 + 3 * 2 +
  // 2 = 208.
  out.reserve(std::size_t(len) + std::size_t(len) / kLineWidth * 2 + 2);
  int column = 0;
  if (!quoteWritten) {
    out += '"';
    column = 1;
  }
  for (int i = 0; i < len; ++i) {
    const char b = byteAt(i);
    out += b;
    // An opening quote written here counts, so the first line then reaches its break after 63 text
    // bytes and later lines after 64.
    if (++column == kLineWidth) {
      // An escape pair stays on one line.
      if (b == '\\' && i + 1 < len) out += byteAt(++i);
      out += "\n ";
      column = 0;
    }
  }
  out += '"';
  outText(ge, rec, out.data(), out.size());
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
    // Set, not added: 2 blanks, the # and 10 bytes of text give 13. The nonzero column makes the
    // next mlOutIndent end this line.
    outColumn(rec) = blanks + 1 + outLineText(ge, rec, tag.texts[i]);
  }
}

}  // namespace slideconv
