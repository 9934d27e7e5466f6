// Reference parsers. Texts are read, never changed; the parts of a range or
// span are copied into strings before they are read on their own. Row values
// are accumulated with a cap, so a long run of digits cannot overflow.
#include "formula/ref_parse.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "formula/formula_links.h"

namespace gridwork {

namespace {

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int LetterValue(char c) { return std::toupper(static_cast<unsigned char>(c)) - 'A'; }

// One or two letters at p: the column (or sheet) number, or -1.
int ReadLetters(const char*& p) {
  // Letters count from 0 and case does not matter: "A" is 0, "Z" is 25, "AA" is (0 + 1) * 26 + 0 =
  // 26 and "ZZ" is 701. A third letter stays unread at p, so the caller's check of what follows
  // rejects it.
  if (!IsLetter(*p)) return -1;
  int value = LetterValue(*p++);
  if (IsLetter(*p)) value = (value + 1) * 26 + LetterValue(*p++);
  return value;
}

// Decimal digits at p (at most maxDigits when positive); the value, capped
// above 32,767 so that it stays out of range. Digits counts what was read.
int32_t ReadDigits(const char*& p, int* digits) {
  int32_t value = 0;
  *digits = 0;
  while (IsDigit(*p)) {
    // Once the value has passed kRowWrap it stops growing, but the remaining digits are still
    // consumed and counted. Leading zeros count as digits too: "007" gives 7 with three digits.
    if (value <= kRowWrap) value = value * 10 + (*p - '0');
    ++*digits;
    ++p;
  }
  return value;
}

void SkipBlanks(const char*& p) {
  while (*p == ' ') ++p;
}

// Where ".." starts within the first kMaxRangeSplit characters, or -1.
int FindDots(const char* text) {
  // Testing both characters keeps the look-ahead inside the text. "A1..B2" gives 2, so the left
  // part has two characters and the right part starts at 4.
  for (int i = 0; i < kMaxRangeSplit && text[i] && text[i + 1]; ++i) {
    if (text[i] == '.' && text[i + 1] == '.') return i;
  }
  return -1;
}

// The optional sheet prefix at p: moves p past it and gives its sheet.
void ReadPrefix(SSContext* ctx, const char*& p, int16_t* sheet) {
  // Without a prefix neither p nor sheet changes, so the caller's default sheet stays in force.
  int length = 0;
  int16_t found = 0;
  if (IsPlatePrefix(ctx, p, &length, &found)) {
    *sheet = found;
    p += length;
  }
}

// A defined name's range, absolute against the current cell.
bool NamedRange(SSContext* ctx, const char* name, SSRange* out) {
  const int32_t id = ssLookupName(ctx, name);
  SSRelRange rel{};
  // A name that is unknown, or that does not stand for a range, fails here before out is touched.
  if (id == 0 || !ssNameRange(ctx, id, &rel)) return false;
  RRngToRng(ctx, rel, out, ssCurrentCell(ctx));
  return true;
}

bool IsOneCell(const SSRange& r) {
  return r.firstRow == r.lastRow && r.firstColumn == r.lastColumn && r.firstSheet == r.lastSheet;
}

// Takes the low ends from both first corners and the high ends from both last corners, which is
// enough because each side is a single cell. "B5..A2" becomes rows 1 to 4 and columns 0 to 1.
void OrderRange(SSRange* out, const SSRange& a, const SSRange& b) {
  out->firstRow = std::min(a.firstRow, b.firstRow);
  out->lastRow = std::max(a.lastRow, b.lastRow);
  out->firstColumn = std::min(a.firstColumn, b.firstColumn);
  out->lastColumn = std::max(a.lastColumn, b.lastColumn);
  out->firstSheet = std::min(a.firstSheet, b.firstSheet);
  out->lastSheet = std::max(a.lastSheet, b.lastSheet);
}

int16_t DefaultSheet(SSContext* ctx) { return ssCurrentCell(ctx).sheet; }

// Adds the wrap once to a negative value: -1 becomes wrap - 1. Values of zero and above pass
// unchanged, with no check against the upper limit.
int16_t Wrap16(int32_t value, int32_t wrap) {
  return static_cast<int16_t>(value < 0 ? value + wrap : value);
}

}  // namespace

// The comparison is exact, including case, and the first match wins. Sheets without a name are
// passed over, and sheet is written only on a match.
int IsNamedPlate(SSContext* ctx, const char* name, int16_t* sheet) {
  const int32_t count = ssSheetCount(ctx);
  for (int32_t s = 0; s < count; ++s) {
    const char* sheetName = ssSheetName(ctx, s);
    if (sheetName && std::strcmp(sheetName, name) == 0) {
      *sheet = static_cast<int16_t>(s);
      return 1;
    }
  }
  return 0;
}

// Looks at the text before the first colon. On success length includes the colon, so text + length
// is the start of what follows: "B:A1" gives sheet 1 and length 2, unless a sheet is named "B".
int IsPlatePrefix(SSContext* ctx, const char* text, int* length, int16_t* sheet) {
  const char* colon = std::strchr(text, ':');
  if (!colon) return 0;
  const size_t part = static_cast<size_t>(colon - text);
  if (part > static_cast<size_t>(kMaxPlatePrefix)) return 0;
  // Sheet names are tried before letters, so a sheet named "B" takes precedence over the second
  // sheet.
  if (IsNamedPlate(ctx, std::string(text, part).c_str(), sheet)) {
    *length = static_cast<int>(part) + 1;
    return 1;
  }
  const char* p = text;
  const int value = ReadLetters(p);
  // The letters must reach exactly to the colon; "ABC:" stops after two letters and is no letter
  // prefix.
  if (value < 0 || p != colon) return 0;
  // A letter beyond the last sheet is accepted only while ssFileVocabulary holds.
  if (value >= ssSheetCount(ctx) && !ssFileVocabulary(ctx)) return 0;
  *sheet = static_cast<int16_t>(value);
  *length = static_cast<int>(part) + 1;
  return 1;
}

int PrsViewPlate(SSContext* ctx, const char* text, std::string* rest, int16_t* sheet) {
  int length = 0;
  if (!IsPlatePrefix(ctx, text, &length, sheet)) return 0;
  rest->assign(text + length);
  return 1;
}

// Reads an address such as "AB12" (column 27, row 11, both from 0) or a name for one cell. out may
// be partly or wholly written even when 0 is returned, so it counts only on success.
int ssPrsCell(SSContext* ctx, const char* text, SSRange* out, int16_t defSheet) {
  const char* p = text;
  int16_t sheet = defSheet;
  ReadPrefix(ctx, p, &sheet);
  if (*p == '\0') return 0;
  const char* nameText = text;
  if (!IsLetter(*p)) {
    nameText = p + 1;
  } else {
    const int column = ReadLetters(p);
    out->firstColumn = out->lastColumn = static_cast<int16_t>(column);
    int digits = 0;
    const int32_t value = ReadDigits(p, &digits);
    // The digits must end the text and give a row from 1 to kRowWrap. Otherwise, as with "TOTAL"
    // or "ABC1", the whole text is tried as a defined name.
    if (digits > 0 && *p == '\0' && value >= 1 && value <= kRowWrap) {
      out->firstRow = out->lastRow = value - 1;
      out->firstSheet = out->lastSheet = sheet;
      return 1;
    }
  }
  SSRange named{};
  if (!NamedRange(ctx, nameText, &named)) return 0;
  *out = named;
  // A name for a larger range is refused as a cell, although out has been filled; ssPrsArea goes
  // on to ssPrsRng, which accepts it.
  return IsOneCell(named) ? 1 : 0;
}

// The whole text is tried as a name first, and only then split at the dots. Each side goes through
// ssPrsCell, so it may be an address or a one-cell name, in either order.
int ssPrsRng(SSContext* ctx, const char* text, SSRange* out, int16_t defSheet) {
  if (NamedRange(ctx, text, out)) return 1;
  const int dots = FindDots(text);
  if (dots < 0) return 0;
  SSRange a{}, b{};
  // The left side is copied because ssPrsCell expects its text to end where the cell ends. The
  // right side already ends with the text and needs no copy.
  if (!ssPrsCell(ctx, std::string(text, static_cast<size_t>(dots)).c_str(), &a, defSheet)) {
    return 0;
  }
  if (!ssPrsCell(ctx, text + dots + 2, &b, defSheet)) return 0;
  OrderRange(out, a, b);
  return 1;
}

int ssPrsArea(SSContext* ctx, const char* text, SSRange* out, int16_t defSheet) {
  if (ssPrsCell(ctx, text, out, defSheet)) return 1;
  return ssPrsRng(ctx, text, out, defSheet);
}

int ssPrsCols(SSContext* ctx, const char* text, SSRange* out, int16_t defSheet) {
  const char* p = text;
  int16_t sheet = defSheet;
  ReadPrefix(ctx, p, &sheet);
  const int column = ReadLetters(p);
  if (column < 0) return 0;
  // Blanks are accepted after the column, so "A " and "A -C" can be read, but a blank after the
  // dash or dots makes the second part fail.
  SkipBlanks(p);
  SSRange first{};
  first.firstColumn = first.lastColumn = static_cast<int16_t>(column);
  first.firstSheet = first.lastSheet = sheet;
  if (*p == '\0') {
    *out = first;
  } else {
    if (*p == '-') {
      ++p;
    } else if (p[0] == '.' && p[1] == '.') {
      p += 2;
    } else {
      return 0;
    }
    // The rest is read as a column text of its own, with its own optional prefix. "C-A" and "A..C"
    // both give columns 0 to 2.
    SSRange second{};
    if (!PrsCols(ctx, p, &second)) return 0;
    out->firstColumn = std::min(first.firstColumn, second.firstColumn);
    out->lastColumn = std::max(first.firstColumn, second.firstColumn);
    out->firstSheet = std::min(first.firstSheet, second.firstSheet);
    out->lastSheet = std::max(first.firstSheet, second.firstSheet);
  }
  // First row -1 with last row kLastRow sets whole columns apart from a range that starts at row
  // 0.
  out->firstRow = -1;
  out->lastRow = kLastRow;
  return 1;
}

int ssPrsRows(SSContext* ctx, const char* text, SSRange* out, int16_t defSheet) {
  const char* p = text;
  int16_t sheet = defSheet;
  ReadPrefix(ctx, p, &sheet);
  int digits = 0;
  const int32_t value = ReadDigits(p, &digits);
  // Besides the row limits, the number of digits is bounded, leading zeros included: "000012" is
  // row 11, while "0000012" is refused.
  if (digits < 1 || digits > 6 || value < 1 || value > kRowWrap) return 0;
  SkipBlanks(p);
  SSRange first{};
  first.firstRow = first.lastRow = value - 1;
  first.firstSheet = first.lastSheet = sheet;
  if (*p == '\0') {
    *out = first;
  } else {
    if (*p == '-') {
      ++p;
    } else if (p[0] == '.' && p[1] == '.') {
      p += 2;
    } else {
      return 0;
    }
    SSRange second{};
    if (!PrsRows(ctx, p, &second)) return 0;
    out->firstRow = std::min(first.firstRow, second.firstRow);
    out->lastRow = std::max(first.firstRow, second.firstRow);
    out->firstSheet = std::min(first.firstSheet, second.firstSheet);
    out->lastSheet = std::max(first.firstSheet, second.firstSheet);
  }
  // Whole rows carry first column -1, the counterpart of the first row -1 in ssPrsCols. "3..7"
  // gives rows 2 to 6.
  out->firstColumn = -1;
  out->lastColumn = kLastColumn;
  return 1;
}

// Each "$" sets the flag of the part that follows it. "$B:$C$4" gives sheet 1, column 2 and row 3,
// all three absolute; "C$4" has only its row absolute and takes defSheet. Both corners get the
// same values.
int ssPrsRCell(SSContext* ctx, const char* text, SSRelRange* out, int16_t defSheet) {
  const char* p = text;
  int16_t sheet = defSheet;
  int16_t sheetAbs = 0, columnAbs = 0, rowAbs = 0;
  int length = 0;
  int16_t found = 0;
  bool ok = false;
  // A leading "$" belongs to the sheet only if a sheet prefix follows it. Otherwise p stays put
  // and the same "$" is read as the column's below.
  if (*p == '$' && IsPlatePrefix(ctx, p + 1, &length, &found)) {
    sheetAbs = 1;
    sheet = found;
    p += 1 + length;
  } else if (*p != '$' && IsPlatePrefix(ctx, p, &length, &found)) {
    sheet = found;
    p += length;
  }
  if (*p == '$') {
    columnAbs = 1;
    ++p;
  }
  const int column = ReadLetters(p);
  if (column >= 0) {
    if (*p == '$') {
      rowAbs = 1;
      ++p;
    }
    int digits = 0;
    const int32_t value = ReadDigits(p, &digits);
    ok = digits > 0 && *p == '\0' && value >= 1 && value <= kRowWrap;
    if (ok) {
      out->firstRow = out->secondRow = value - 1;
      out->firstColumn = out->secondColumn = static_cast<int16_t>(column);
      out->firstSheet = out->secondSheet = sheet;
      out->firstColumnAbs = out->secondColumnAbs = columnAbs;
      out->firstRowAbs = out->secondRowAbs = rowAbs;
      out->firstSheetAbs = out->secondSheetAbs = sheetAbs;
      return 1;
    }
  }
  // Whatever is not an address is looked up as a name, using the text from its very start, with
  // any prefix or "$" included.
  const int32_t id = ssLookupName(ctx, text);
  SSRelRange rel{};
  if (id == 0 || !ssNameRange(ctx, id, &rel)) return 0;
  *out = rel;
  // A cell needs both corners equal in position and in flags: with different flags they could part
  // once resolved against another cell. out is filled even when this gives 0.
  return rel.firstRow == rel.secondRow && rel.firstColumn == rel.secondColumn &&
                 rel.firstSheet == rel.secondSheet && rel.firstRowAbs == rel.secondRowAbs &&
                 rel.firstColumnAbs == rel.secondColumnAbs &&
                 rel.firstSheetAbs == rel.secondSheetAbs
             ? 1
             : 0;
}

int ssPrsRRng(SSContext* ctx, const char* text, SSRelRange* out, int16_t defSheet) {
  const int32_t id = ssLookupName(ctx, text);
  if (id != 0 && ssNameRange(ctx, id, out)) return 1;
  const int dots = FindDots(text);
  if (dots < 0) return 0;
  SSRelRange a{}, b{};
  if (!ssPrsRCell(ctx, std::string(text, static_cast<size_t>(dots)).c_str(), &a, defSheet)) {
    return 0;
  }
  if (!ssPrsRCell(ctx, text + dots + 2, &b, defSheet)) return 0;
  *out = a;
  out->secondRow = b.firstRow;
  out->secondColumn = b.firstColumn;
  out->secondSheet = b.firstSheet;
  out->secondRowAbs = b.firstRowAbs;
  out->secondColumnAbs = b.firstColumnAbs;
  out->secondSheetAbs = b.firstSheetAbs;
  return 1;
}

int ssPrsRArea(SSContext* ctx, const char* text, SSRelRange* out, int16_t defSheet) {
  // A name for a larger range fails as a cell but is found again, as a name, by ssPrsRRng.
  if (ssPrsRCell(ctx, text, out, defSheet)) return 1;
  return ssPrsRRng(ctx, text, out, defSheet);
}

int PrsCell(SSContext* ctx, const char* t, SSRange* o) { return ssPrsCell(ctx, t, o, DefaultSheet(ctx)); }
int PrsRange(SSContext* ctx, const char* t, SSRange* o) { return ssPrsRng(ctx, t, o, DefaultSheet(ctx)); }
int PrsArea(SSContext* ctx, const char* t, SSRange* o) { return ssPrsArea(ctx, t, o, DefaultSheet(ctx)); }
int PrsCols(SSContext* ctx, const char* t, SSRange* o) { return ssPrsCols(ctx, t, o, DefaultSheet(ctx)); }
int PrsRows(SSContext* ctx, const char* t, SSRange* o) { return ssPrsRows(ctx, t, o, DefaultSheet(ctx)); }
int PrsRCell(SSContext* ctx, const char* t, SSRelRange* o) {
  return ssPrsRCell(ctx, t, o, DefaultSheet(ctx));
}
int PrsRRange(SSContext* ctx, const char* t, SSRelRange* o) {
  return ssPrsRRng(ctx, t, o, DefaultSheet(ctx));
}
int PrsRArea(SSContext* ctx, const char* t, SSRelRange* o) {
  return ssPrsRArea(ctx, t, o, DefaultSheet(ctx));
}

void getRngFromNameP(SSContext* ctx, const SSNameEntry* entry, SSRange* out, SSCoord origin) {
  SSRelRange rel{};
  auto fn = ssFormulaHooks().entryRange;
  // Without the hook, or when the entry has no range, out is left as it was, and no status tells
  // the caller.
  if (!fn || !fn(ctx, entry, &rel)) return;
  RRngToRng(ctx, rel, out, origin);
}

// One relative part in either corner is enough for 1; only six absolute flags give 0.
int rngIsRelative(SSContext* ctx, const SSRelRange& r) {
  return r.firstColumnAbs && r.firstRowAbs && r.firstSheetAbs && r.secondColumnAbs &&
                 r.secondRowAbs && r.secondSheetAbs
             ? 0
             : 1;
}

// With every part marked absolute, RRngToRng gives the same position back for any origin.
void RngToRRng(SSContext* ctx, const SSRange& r, SSRelRange* out) {
  out->firstRow = r.firstRow;
  out->secondRow = r.lastRow;
  out->firstColumn = r.firstColumn;
  out->secondColumn = r.lastColumn;
  out->firstSheet = r.firstSheet;
  out->secondSheet = r.lastSheet;
  out->firstColumnAbs = out->firstRowAbs = out->firstSheetAbs = 1;
  out->secondColumnAbs = out->secondRowAbs = out->secondSheetAbs = 1;
}

void RRngToRng(SSContext* ctx, const SSRelRange& r, SSRange* out, SSCoord origin) {
  // A relative part is an offset from the origin: -2 at origin row 5 is row 3, while an absolute 3
  // stays 3 wherever the origin is. The sum is kept in 32 bits so that it can go below zero before
  // wrapping.
  auto resolve = [](int32_t value, int16_t abs, int32_t base) {
    return abs ? value : value + base;
  };
  const int32_t c1 = resolve(r.firstColumn, r.firstColumnAbs, origin.column);
  const int32_t c2 = resolve(r.secondColumn, r.secondColumnAbs, origin.column);
  const int32_t r1 = resolve(r.firstRow, r.firstRowAbs, origin.row);
  const int32_t r2 = resolve(r.secondRow, r.secondRowAbs, origin.row);
  const int32_t s1 = resolve(r.firstSheet, r.firstSheetAbs, origin.sheet);
  const int32_t s2 = resolve(r.secondSheet, r.secondSheetAbs, origin.sheet);
  // The corners are ordered on the unwrapped values, then each end is wrapped by itself. Offset -1
  // from column 0 gives kColumnWrap - 1.
  out->firstColumn = Wrap16(std::min(c1, c2), kColumnWrap);
  out->lastColumn = Wrap16(std::max(c1, c2), kColumnWrap);
  const int32_t rowLo = std::min(r1, r2), rowHi = std::max(r1, r2);
  out->firstRow = rowLo < 0 ? rowLo + kRowWrap : rowLo;
  out->lastRow = rowHi < 0 ? rowHi + kRowWrap : rowHi;
  out->firstSheet = Wrap16(std::min(s1, s2), kSheetWrap);
  out->lastSheet = Wrap16(std::max(s1, s2), kSheetWrap);
}

}  // namespace gridwork
