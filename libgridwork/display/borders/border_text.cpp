// Reading the border text. Parsing works on a copy of at most 99 characters
// of the group list; the position handed back is always in the caller's text.
#include "display/borders/border_text.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "model/formats/colour_table.h"
#include "model/sheet_cells.h"

namespace gridwork {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits at pos (at most 9); any tells whether there were some.
int ReadNumber(std::string_view s, size_t& pos, bool* any) {
  // Nine digits give at most 999999999, which fits an int. Further digits are skipped without
  // being counted, so pos ends behind the whole number.
  long v = 0;
  const size_t start = pos;
  while (pos < s.size() && IsDigit(s[pos]) && pos - start < 9) v = v * 10 + (s[pos++] - '0');
  while (pos < s.size() && IsDigit(s[pos])) ++pos;
  *any = pos > start;
  return static_cast<int>(v);
}

// pos may equal the length, where substr is empty and the answer is false, but it must not exceed
// it, or substr throws. A word cut short by the end of the text does not match either.
bool At(std::string_view s, size_t pos, std::string_view word) {
  return s.substr(pos, word.size()) == word;
}

// "FG"/"BG" digits (none: fallback), "fg"/"bg", or nothing (fallback).
int ReadColour(std::string_view s, size_t& pos, std::string_view upper, std::string_view lower,
               int fallback, bool* anyDigits) {
  *anyDigits = false;
  // The letters are consumed even when no digits follow, so "FG" alone gives the fallback with pos
  // behind it. "FG0" has a digit and gives 0. The step of 2 relies on both words being two letters
  // long.
  if (At(s, pos, upper)) {
    pos += 2;
    const int v = ReadNumber(s, pos, anyDigits);
    return *anyDigits ? v : fallback;
  }
  if (At(s, pos, lower)) pos += 2;
  return fallback;
}

// The indexes are the positions in the caller's borders array: top, bottom, left, right.
int SideIndex(char c) {
  switch (c) {
    case 'T':
      return 0;
    case 'B':
      return 1;
    case 'L':
      return 2;
    case 'R':
      return 3;
    default:
      return -1;
  }
}

}  // namespace

const char* GetBorders(SSContext* ctx, const char* text, SSBorderLine borders[4], SSShade* shade) {
  // Cleared before the text is looked at, so a text that is no border text still leaves no lines
  // and no pattern. The shading colours are written in the "SH" group alone; otherwise they keep
  // the caller's values.
  shade->pattern = 0;
  std::memset(borders, 0, 4 * sizeof(SSBorderLine));
  if (text[0] != '\0' && std::strchr("TBLRSH", text[0]) == nullptr) return text;
  // Taken from the caller's text and not from the shortened view, so a list of more than 99
  // characters still returns its real end.
  const char* result = text + std::strcspn(text, ")|");
  const std::string_view buf(text,
                             std::min<size_t>(static_cast<size_t>(result - text), kBorderTextMax));

  size_t pos = 0;
  bool any = false;
  if (At(buf, 0, "SH")) {
    pos = 2;
    shade->pattern = static_cast<uint8_t>(ReadNumber(buf, pos, &any));
    shade->foreground =
        static_cast<uint8_t>(ReadColour(buf, pos, "FG", "fg", kColorDefaultFg, &any));
    shade->background =
        static_cast<uint8_t>(ReadColour(buf, pos, "BG", "bg", kColorDefaultBg, &any));
    // Whatever is left of the shading group is skipped up to its comma; without a comma there are
    // no sides to read.
    pos = buf.find(',', pos);
    if (pos == std::string_view::npos) return result;
    ++pos;
  }
  while (pos < buf.size()) {
    const int side = SideIndex(buf[pos]);
    if (side < 0) return result;
    // A side named twice keeps the later group, as both write the same entry.
    SSBorderLine& line = borders[side];
    ++pos;
    // A letter on its own is a complete group. In "T,B3FG5" the top line gets kind 1 and the
    // default colour, then the bottom line gets kind 3 and colour 5.
    if (pos == buf.size() || buf[pos] == ',') {
      line.kind = 1;
      line.thickness = static_cast<uint8_t>(getBorderThickness(ctx, 1));
      line.colour = kColorDefaultFg;
      if (pos < buf.size()) ++pos;
      continue;
    }
    const bool digitKind = IsDigit(buf[pos]);
    line.kind = static_cast<uint8_t>(digitKind ? buf[pos] - '0' : 1);
    ++pos;
    line.thickness = static_cast<uint8_t>(getBorderThickness(ctx, line.kind));
    int colour = ReadColour(buf, pos, "FG", "fg", kColorDefaultFg, &any);
    if (colour == 0 && !digitKind) colour = kColorDefaultFg;
    line.colour = static_cast<uint8_t>(colour);
    if (pos < buf.size() && buf[pos] == ',') {
      ++pos;
      continue;
    }
    return result;
  }
  return result;
}

}  // namespace gridwork
