// Reading the style text. Each part is read from the caller's text in
// place; only the attribute text is copied, for MakeAttrs.
#include "display/formats/style_text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "display/borders/border_text.h"
#include "display/formats/attr_text.h"
#include "model/doc_globals.h"
#include "model/formats/number_format.h"
#include "model/ss_context.h"

namespace gridwork {

// Reads a style text in one left-to-right pass. ParseStyle resets the descriptor, then moves one
// position through the number part, the two alignments, the attribute text and the borders; a part
// that is absent leaves its reset values alone. Token cuts out each part, StyleIndex and
// DatePrecision interpret the number part, and MakeAttrs and GetBorders take the last two. An
// entry's place in the abbreviation table is the number style stored in the descriptor, so the
// entries must keep their order.
const char* const ZUSAstlStrings[kStyleAbbrevCount] = {
    "",  "B",  "G", "F", "S",  "C", "CO", "P", "D",  "GR",
    "T", "DN", "X", "Y", "CS", "'", "\"", "^", "\\", "P",
};

const char* const ZUSAnumStrings[11] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "f"};

// Indexed by the old number less one: old format 1 becomes 4 and old format 6 becomes 13.
const int DateConversionFor311[6] = {4, 2, 5, 3, 1, 13};

namespace {

constexpr size_t kPartMax = 49;
// Fixed, not translated: a glossary must not change how a file reads.
constexpr const char* kAbbrevTerminators = "),0123456789f|";
constexpr int kTextKind = 201;
constexpr int kLastRecognised = 17;  // "\" and the protection prefix are not styles
constexpr double kFirstCurrentRevision = 4.0;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits from pos on, at most 9 counted.
int ReadDigits(std::string_view s, size_t& pos) {
  long v = 0;
  const size_t start = pos;
  while (pos < s.size() && IsDigit(s[pos])) {
    // Nine digits always fit an int. Further digits are passed over but still consumed, so the
    // next part starts in the right place.
    if (pos - start < 9) v = v * 10 + (s[pos] - '0');
    ++pos;
  }
  return static_cast<int>(v);
}

// The token from pos up to one of the stops (or the end); pos moves to it.
std::string_view Token(std::string_view s, size_t& pos, const char* stops) {
  const size_t end = std::min(s.find_first_of(stops, pos), s.size());
  const std::string_view token = s.substr(pos, end - pos);
  pos = end;
  return token;
}

// Compares only the length of abbr, so the first entry that begins with it wins: "C" stops at 5
// before reaching "CO" at 6, while "CO" fails on "C" and gives 6. An empty abbr would match entry
// 1, so callers must pass at least one character.
int StyleIndex(std::string_view abbr) {
  for (int i = 1; i <= kLastRecognised; ++i) {
    if (std::strncmp(abbr.data(), ZUSAstlStrings[i], abbr.size()) == 0) return i;
  }
  return 0;
}

int DatePrecision(SSContext* ctx, std::string_view digits) {
  size_t at = 0;
  int n = IsDigit(digits.empty() ? '\0' : digits[0]) ? ReadDigits(digits, at) : 0;
  // A missing or out-of-range number becomes 1 before the conversion, so the table index stays
  // within 0 to 5. In an old document "D3" gives 5, and a bare "D" gives 4.
  if (n < 1 || n > 20) n = 1;
  const bool old = ctx->docGlobals != nullptr && ctx->docGlobals->revision < kFirstCurrentRevision;
  if (old && n <= 6) n = DateConversionFor311[n - 1];
  return n;
}

}  // namespace

int ParseStyle(SSContext* ctx, const char* text, const char** endOut, int, SSAttrDesc* desc) {
  ssInitAllCellAttrs(ctx, desc);
  std::memset(desc->borders, 0, sizeof desc->borders);
  desc->shading = SSShade{};
  const std::string_view s(text);
  size_t pos = 0;
  auto at = [&](char c) { return pos < s.size() && s[pos] == c; };

  // The cut comes after Token has moved pos over the entire part, so the excess is dropped and not
  // read as the next part.
  std::string_view abbr = Token(s, pos, kAbbrevTerminators).substr(0, kPartMax);
  if (!abbr.empty()) {
    // A quote followed by more is a prefix: "'F2" is style F with the text kind. A lone quote
    // stays and is looked up as a style of its own.
    if (abbr[0] == '\'' && abbr.size() >= 2) {
      abbr.remove_prefix(1);
      desc->kindHint = kTextKind;
    }
    const int index = StyleIndex(abbr);
    if (index >= 15) {
      desc->numStyle = 15;
      desc->kindHint = kTextKind;
      // The three label prefixes map to alignments 1 to 3: "^" is entry 17 and gives 3. A
      // horizontal alignment later in the text overrides this.
      desc->hAlign = index - 14;
    } else if (index != 0) {
      desc->numStyle = index;
    }
    if (index != 0 && at('f')) {
      desc->precision = numstyle::kAsNeeded;
      ++pos;
    } else if (index == numstyle::kDefaultNumber) {
      // DN takes no precision.
    } else if (index == numstyle::kDate) {
      desc->precision = DatePrecision(ctx, Token(s, pos, ",|)"));
    } else if (pos < s.size() && (IsDigit(s[pos]) || (index == 0 && s[pos] == 'f'))) {
      // An unknown abbreviation's precision is skipped.
      if (index != 0) desc->precision = s[pos] - '0';
      ++pos;
    }
  }
  // The digit test leaves the comma of "F2,VT" for the vertical part below.
  if (at(',') && pos + 1 < s.size() && IsDigit(s[pos + 1])) {
    ++pos;
    desc->hAlign = ReadDigits(s, pos);
  }
  if (at(',')) {
    ++pos;
    const std::string_view token = Token(s, pos, ",|)").substr(0, kPartMax);
    if (token == "VT")
      desc->vAlign = 1;
    else if (token == "VC")
      desc->vAlign = 2;
    else if (token == "VB")
      desc->vAlign = 3;
  }
  if (at('|')) {
    ++pos;
    const std::string attrs(Token(s, pos, "|)").substr(0, kPartMax));
    int colour = 0, wrap = 0;
    MakeAttrs(ctx, attrs.c_str(), &desc->fontWord, &colour, &wrap);
    desc->colour = colour;
    desc->wrap = wrap;
  }
  if (at('|')) ++pos;
  // GetBorders returns a pointer into the same text, which is turned back into an offset.
  if (pos < s.size() && s[pos] != ')')
    pos = static_cast<size_t>(GetBorders(ctx, text + pos, desc->borders, &desc->shading) - text);
  const size_t close = s.find(')', pos);
  if (endOut != nullptr) *endOut = text + (close == std::string_view::npos ? s.size() : close);
  if (desc->numStyle == numstyle::kDefaultNumber) desc->numStyle = 255;
  return desc->numStyle;
}

// Leaves sizeOut alone unless the text starts with P, and sets it to 0 when no code follows. The
// scan goes on past a P without a digit from 1 to 8: "P9P2" gives 8, the second entry.
int GetPointSize(SSContext*, const char* text, int* sizeOut) {
  static constexpr int kCodes[8] = {7, 8, 1, 4, 5, 6, 9, 10};
  if (text[0] != 'P') return 0;
  *sizeOut = 0;
  for (const char* p = text; *p != '\0' && *p != ')'; ++p) {
    if (p[0] == 'P' && p[1] >= '1' && p[1] <= '8') {
      *sizeOut = kCodes[p[1] - '1'];
      return 1;
    }
  }
  return 0;
}

void ssFixFattrs() {}

}  // namespace gridwork
