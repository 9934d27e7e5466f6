// Reference parsers with "$" markers into SSRelRange, and the conversions
// between relative and absolute ranges. Parsed text keeps the coordinates as
// written; making them relative to a cell is the caller's step.
#include <algorithm>
#include <string>

#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_scan.h"
#include "formula/formula_links.h"

namespace gridwork {

using namespace refscan;

namespace {

// Adds the wrap a single time and leaves zero and positive values alone. A column of -1 becomes -1
// + 702 = 701, the last column, and a sheet of -1 becomes 255.
int16_t Wrap16(int32_t value, int32_t wrap) {
  return static_cast<int16_t>(value < 0 ? value + wrap : value);
}

}  // namespace

// Tries the text as a written cell first and as a range name second. For "$A:$B$12" the three "$"
// set the sheet, column and row flags in turn, and the written row 12 is stored as 11. A cell
// without a sheet prefix gets defSheet with a sheet flag of 0.
int ssPrsRCell(SSContext* ctx, const char* text, SSRelRange* out, int16_t defSheet) {
  const char* p = text;
  int16_t sheet = defSheet;
  int16_t sheetAbs = 0, columnAbs = 0, rowAbs = 0;
  int length = 0;
  int16_t found = 0;
  bool ok = false;
  // When no sheet prefix follows the "$", p has not moved, so the same "$" is read again below as
  // the column's marker. In "$B12" it therefore marks the column.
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
    // The digits must run to the end of the text, which is why a caller cuts a corner out of a
    // longer text before passing it here. Rows 1 to 32767 are accepted and stored as 0 to 32766.
    // "B0" or "B12x" is no cell and goes on to the name lookup.
    ok = digits > 0 && *p == '\0' && value >= 1 && value <= kRowWrap;
    if (ok) {
      // Both corners receive the same cell, so the result is a complete one-cell range, and
      // ssPrsRRng can take either side of a range from the first corner.
      out->firstRow = out->secondRow = value - 1;
      out->firstColumn = out->secondColumn = static_cast<int16_t>(column);
      out->firstSheet = out->secondSheet = sheet;
      out->firstColumnAbs = out->secondColumnAbs = columnAbs;
      out->firstRowAbs = out->secondRowAbs = rowAbs;
      out->firstSheetAbs = out->secondSheetAbs = sheetAbs;
      return 1;
    }
  }
  // The lookup uses the whole text, not p, which may already stand past a prefix or some letters.
  const int32_t id = ssLookupName(ctx, text);
  SSRelRange rel{};
  if (id == 0 || !ssNameRange(ctx, id, &rel)) return 0;
  *out = rel;
  // A name counts as a cell only when its corners agree in coordinates and in flags. For a larger
  // range the result is 0 although out has already been filled.
  return rel.firstRow == rel.secondRow && rel.firstColumn == rel.secondColumn &&
                 rel.firstSheet == rel.secondSheet && rel.firstRowAbs == rel.secondRowAbs &&
                 rel.firstColumnAbs == rel.secondColumnAbs &&
                 rel.firstSheetAbs == rel.secondSheetAbs
             ? 1
             : 0;
}

// The whole text is tried as a name before it is split at the dots. Each side may then be a
// written cell or the name of a single cell, and each falls back to defSheet on its own. The
// corners stay in the order typed; RRngToRng puts them in order later.
int ssPrsRRng(SSContext* ctx, const char* text, SSRelRange* out, int16_t defSheet) {
  const int32_t id = ssLookupName(ctx, text);
  if (id != 0 && ssNameRange(ctx, id, out)) return 1;
  const int dots = FindDots(text);
  if (dots < 0) return 0;
  SSRelRange a{}, b{};
  // The left side is copied so that it ends in a NUL where the dots begin, as ssPrsRCell requires.
  // The right side already ends with the text.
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

// A name for one cell succeeds in the first call. A name for a larger range fails there and is
// found again by ssPrsRRng.
int ssPrsRArea(SSContext* ctx, const char* text, SSRelRange* out, int16_t defSheet) {
  if (ssPrsRCell(ctx, text, out, defSheet)) return 1;
  return ssPrsRRng(ctx, text, out, defSheet);
}

int PrsRCell(SSContext* ctx, const char* t, SSRelRange* o) {
  return ssPrsRCell(ctx, t, o, DefaultSheet(ctx));
}
int PrsRRange(SSContext* ctx, const char* t, SSRelRange* o) {
  return ssPrsRRng(ctx, t, o, DefaultSheet(ctx));
}
int PrsRArea(SSContext* ctx, const char* t, SSRelRange* o) {
  return ssPrsRArea(ctx, t, o, DefaultSheet(ctx));
}

// When no hook is installed or the entry has no range, out keeps its former contents and the
// caller gets no sign of it.
void getRngFromNameP(SSContext* ctx, const SSNameEntry* entry, SSRange* out, SSCoord origin) {
  SSRelRange rel{};
  auto fn = ssFormulaHooks().entryRange;
  if (!fn || !fn(ctx, entry, &rel)) return;
  RRngToRng(ctx, rel, out, origin);
}

// One relative component is enough for 1; all six flags must be set for 0.
int rngIsRelative(SSContext* ctx, const SSRelRange& r) {
  return r.firstColumnAbs && r.firstRowAbs && r.firstSheetAbs && r.secondColumnAbs &&
                 r.secondRowAbs && r.secondSheetAbs
             ? 0
             : 1;
}

// With all six flags set, RRngToRng gives the same ordered range back whatever the origin.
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
  // The sum is made in 32 bits, so a 16-bit offset and base cannot overflow before the wrap is
  // applied. With origin row 4, offsets 3 and -2 give rows 7 and 2, stored below as first 2 and
  // last 7.
  auto resolve = [](int32_t value, int16_t abs, int32_t base) {
    return abs ? value : value + base;
  };
  const int32_t c1 = resolve(r.firstColumn, r.firstColumnAbs, origin.column);
  const int32_t c2 = resolve(r.secondColumn, r.secondColumnAbs, origin.column);
  const int32_t r1 = resolve(r.firstRow, r.firstRowAbs, origin.row);
  const int32_t r2 = resolve(r.secondRow, r.secondRowAbs, origin.row);
  const int32_t s1 = resolve(r.firstSheet, r.firstSheetAbs, origin.sheet);
  const int32_t s2 = resolve(r.secondSheet, r.secondSheetAbs, origin.sheet);
  out->firstColumn = Wrap16(std::min(c1, c2), kColumnWrap);
  out->lastColumn = Wrap16(std::max(c1, c2), kColumnWrap);
  const int32_t rowLo = std::min(r1, r2), rowHi = std::max(r1, r2);
  // Rows are kept in 32 bits and so do not pass through Wrap16, but the rule is the same: row -1
  // becomes 32766.
  out->firstRow = rowLo < 0 ? rowLo + kRowWrap : rowLo;
  out->lastRow = rowHi < 0 ? rowHi + kRowWrap : rowHi;
  out->firstSheet = Wrap16(std::min(s1, s2), kSheetWrap);
  out->lastSheet = Wrap16(std::max(s1, s2), kSheetWrap);
}

}  // namespace gridwork
