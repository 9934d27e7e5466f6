// Reference text writers. The texts are built in std::string and cut into
// caller buffers only at the end, so no writer depends on the room a caller
// happened to give it.
#include "formula/compiler/ref_text.h"

#include <charconv>
#include <cstring>
#include <utility>

#include "formula/compiler/function_table.h"
#include "formula/compiler/ref_parse.h"
#include "formula/formula_links.h"
#include "model/print_profile.h"
#include "model/shared_strings.h"
#include "model/view_record.h"

namespace gridwork {

namespace {

// Letters of a non-negative column or sheet number: one letter for 0..25, two
// for 26..701; numbers beyond the grid are "!" and the letters of the number
// less 702.
void AppendLetters(std::string& out, int value) {
  // Each pass writes one '!' and takes off 702, so 702 gives "!A" and 1404 gives "!!A". The loop
  // leaves 0..701, the range that the two branches below can write as letters.
  while (value >= kColumnWrap) {
    out += '!';
    value -= kColumnWrap;
  }
  if (value < 26) {
    out += static_cast<char>('A' + value);
  } else {
    // Two-letter numbers have no zero digit, hence the - 1: 26 gives 'A','A' and 701 gives 26 - 1
    // = 25 and 25, "ZZ". ReadLetters undoes this with (first + 1) * 26 + second.
    out += static_cast<char>('A' + value / 26 - 1);
    out += static_cast<char>('A' + value % 26);
  }
}

// A negative number is written as the letters of -n - 1, with no mark.
void AppendColumn(std::string& out, int column) {
  // -1 gives 0 and so "A", -27 gives 26 and so "AA"; the text alone does not tell a negative
  // number from the matching non-negative one.
  AppendLetters(out, column < 0 ? -column - 1 : column);
}

// Rows as "%d" (negative rows without their sign), "%4d" or "%04d" of the
// row number; written with to_chars, as every address of a listing is.
void AppendRow(std::string& out, int32_t row, int mode) {
  // The row is narrowed to 16 bits first, so 32768 becomes -32768 and is written "32768". The sum
  // and the negation below are done in int and cannot overflow, and at most five digits result,
  // which fit the buffer.
  const int r = static_cast<int16_t>(row);
  char digits[8];
  const int n = static_cast<int>(
      std::to_chars(digits, digits + sizeof digits, r < 0 ? -r : r + 1).ptr - digits);
  // Row 6 is written as "7", n is 1, and three blanks or zeros go before it. Testing n < 4 first
  // also keeps 4 - n from turning into a huge size_t for a five-digit row.
  if (r >= 0 && mode != kRowPlain && n < 4)
    out.append(static_cast<size_t>(4 - n), mode == kRowRightAligned ? ' ' : '0');
  out.append(digits, static_cast<size_t>(n));
}

void AppendPlate(SSContext* ctx, std::string& out, int16_t sheet, bool forceLetters) {
  // Without forceLetters the sheet's name is preferred, and a sheet for which ssSheetName gives
  // null falls back to letters.
  const char* name = forceLetters ? nullptr : ssSheetName(ctx, sheet);
  if (name) {
    out += name;
  } else {
    AppendColumn(out, sheet);
  }
  // The colon is written in every case; xgetviewstr relies on this when it removes the last
  // character.
  out += ':';
}

void AppendCell(SSContext* ctx, std::string& out, int32_t row, int16_t column, int16_t sheet) {
  // Addresses use the sheet's letters even when it has a name: row 6, column 1, sheet 0 is "A:B7".
  AppendPlate(ctx, out, sheet, true);
  AppendColumn(out, column);
  AppendRow(out, row, kRowPlain);
}

void AppendMarkedCell(SSContext* ctx, std::string& out, int32_t row, int16_t column, int16_t sheet,
                      bool rowAbs, bool columnAbs, bool sheetAbs) {
  // Each '$' stands directly before the part it marks, so the sheet's mark comes ahead of the
  // prefix: all three flags give "$A:$B$7".
  if (sheetAbs) out += '$';
  AppendPlate(ctx, out, sheet, true);
  if (columnAbs) out += '$';
  AppendColumn(out, column);
  if (rowAbs) out += '$';
  AppendRow(out, row, kRowPlain);
}

// Each flag moves with its coordinate, so it still describes the same end after a swap. Equal ends
// are left as they are.
void OrderPair(int32_t& first, int32_t& last, int16_t& firstAbs, int16_t& lastAbs) {
  if (last < first) {
    std::swap(first, last);
    std::swap(firstAbs, lastAbs);
  }
}

}  // namespace

int ssCopyCut(char* buffer, size_t size, const std::string& text) {
  if (!buffer || size == 0) return 0;
  // One byte is kept for the terminator: a text of 8 or more characters in a buffer of 8 is cut to
  // 7. The result is the count copied, not the full length.
  const size_t n = text.size() < size ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

void appendcolstr(std::string& out, int16_t column) { AppendColumn(out, column); }

void appendrowstr(std::string& out, int32_t row, int mode) { AppendRow(out, row, mode); }

void appendplatestr(SSContext* ctx, std::string& out, int16_t sheet, bool forceLetters) {
  AppendPlate(ctx, out, sheet, forceLetters);
}

std::string getcolstr(SSContext* ctx, int16_t column) {
  std::string out;
  AppendColumn(out, column);
  return out;
}

std::string getrowstr(SSContext* ctx, int32_t row, int mode) {
  std::string out;
  AppendRow(out, row, mode);
  return out;
}

std::string getplatestr(SSContext* ctx, int16_t sheet, bool forceLetters) {
  std::string out;
  AppendPlate(ctx, out, sheet, forceLetters);
  return out;
}

std::string getstrcord(SSContext* ctx, SSCoord cell) {
  std::string out;
  AppendCell(ctx, out, cell.row, cell.column, cell.sheet);
  return out;
}

std::string getrngstr(SSContext* ctx, const SSRange& range) {
  std::string out;
  AppendCell(ctx, out, range.firstRow, range.firstColumn, range.firstSheet);
  // A single cell is written once. Otherwise both ends carry their own sheet prefix, as in
  // "A:A1..A:B3", in the order the range stores them.
  if (range.firstColumn == range.lastColumn && range.firstRow == range.lastRow &&
      range.firstSheet == range.lastSheet) {
    return out;
  }
  out += "..";
  AppendCell(ctx, out, range.lastRow, range.lastColumn, range.lastSheet);
  return out;
}

// rangeText uses this form for the first row of a span only; the last row follows without a sheet.
std::string getfullrowstr(SSContext* ctx, int32_t row, int16_t sheet) {
  std::string out;
  AppendPlate(ctx, out, sheet, true);
  AppendRow(out, row, kRowPlain);
  return out;
}

std::string getfullcolstr(SSContext* ctx, int16_t column, int16_t sheet) {
  std::string out;
  AppendPlate(ctx, out, sheet, true);
  AppendColumn(out, column);
  return out;
}

std::string getRfullrngstr(SSContext* ctx, const SSRelRange& rel, SSCoord origin) {
  SSRange r{};
  RRngToRng(ctx, rel, &r, origin);
  std::string out;
  AppendMarkedCell(ctx, out, r.firstRow, r.firstColumn, r.firstSheet, rel.firstRowAbs != 0,
                   rel.firstColumnAbs != 0, rel.firstSheetAbs != 0);
  const bool oneCell =
      r.firstColumn == r.lastColumn && r.firstRow == r.lastRow && r.firstSheet == r.lastSheet;
  const bool sameFlags = rel.firstColumnAbs == rel.secondColumnAbs &&
                         rel.firstRowAbs == rel.secondRowAbs &&
                         rel.firstSheetAbs == rel.secondSheetAbs;
  // One cell whose two ends differ in their flags is still written as a range, such as
  // "$A:$A$1..A:A1", because a single address would lose the second end's marks.
  if (oneCell && sameFlags) return out;
  out += "..";
  AppendMarkedCell(ctx, out, r.lastRow, r.lastColumn, r.lastSheet, rel.secondRowAbs != 0,
                   rel.secondColumnAbs != 0, rel.secondSheetAbs != 0);
  return out;
}

std::string xgetviewstr(SSContext* ctx, const SSView* view, bool forceName, bool forceLetters) {
  std::string out;
  AppendPlate(ctx, out, static_cast<int16_t>(view->sheet), forceLetters);
  const char* name = view->name ? SharedText(ctx, static_cast<uint32_t>(view->name)) : "";
  if (!name) name = "";
  // An unnamed view gives the bare sheet, "A"; with forceName the colon stays, "A:".
  if (*name == '\0' && !forceName) {
    out.pop_back();  // the colon
    return out;
  }
  out += name;
  return out;
}

int getcolstr(SSContext* ctx, char* buffer, size_t size, int16_t column) {
  return ssCopyCut(buffer, size, getcolstr(ctx, column));
}

int getrowstr(SSContext* ctx, char* buffer, size_t size, int32_t row, int mode) {
  return ssCopyCut(buffer, size, getrowstr(ctx, row, mode));
}

int getplatestr(SSContext* ctx, char* buffer, size_t size, int16_t sheet, bool forceLetters) {
  return ssCopyCut(buffer, size, getplatestr(ctx, sheet, forceLetters));
}

// Unlike getplatestr there is no fallback to letters: an unnamed sheet returns 0 with the buffer
// untouched. The 1 is a flag, not a length, and is returned even when the name was cut.
int getPlateName(SSContext* ctx, char* buffer, size_t size, int16_t sheet) {
  const char* name = ssSheetName(ctx, sheet);
  if (!name) return 0;
  ssCopyCut(buffer, size, name);
  return 1;
}

int getstrcord(SSContext* ctx, char* buffer, size_t size, SSCoord cell) {
  return ssCopyCut(buffer, size, getstrcord(ctx, cell));
}

// Gives the same text as getstrcord, since an address has its sheet prefix in both.
int getfullstrcord(SSContext* ctx, char* buffer, size_t size, SSCoord cell) {
  return ssCopyCut(buffer, size, getstrcord(ctx, cell));
}

void getrngstr(SSContext* ctx, char* buffer, size_t size, const SSRange& range) {
  ssCopyCut(buffer, size, getrngstr(ctx, range));
}

void getfullrngstr(SSContext* ctx, char* buffer, size_t size, const SSRange& range) {
  ssCopyCut(buffer, size, getrngstr(ctx, range));
}

int getfullrowstr(SSContext* ctx, char* buffer, size_t size, int32_t row, int16_t sheet) {
  return ssCopyCut(buffer, size, getfullrowstr(ctx, row, sheet));
}

int getfullcolstr(SSContext* ctx, char* buffer, size_t size, int16_t column, int16_t sheet) {
  return ssCopyCut(buffer, size, getfullcolstr(ctx, column, sheet));
}

int getRfullrngstr(SSContext* ctx, char* buffer, size_t size, const SSRelRange& range,
                   SSCoord origin) {
  return ssCopyCut(buffer, size, getRfullrngstr(ctx, range, origin));
}

int xgetviewstr(SSContext* ctx, char* buffer, size_t size, const SSView* view, bool forceName,
                bool forceLetters) {
  return ssCopyCut(buffer, size, xgetviewstr(ctx, view, forceName, forceLetters));
}

int getviewstr(SSContext* ctx, char* buffer, size_t size, const SSView* view, bool forceName) {
  return ssCopyCut(buffer, size, xgetviewstr(ctx, view, forceName, false));
}

// Each axis is ordered on its own, so ends B7 and D2 become B2..D7. The flags swapped are those in
// p itself: after the call the flags of p->first belong to the first coordinates in out, while the
// coordinates stored in p are unchanged.
void ssSplRngFromRef(SSContext* ctx, SSRange* out, SSRangeRefPayload* p, SSCoord origin) {
  auto resolve = [](int16_t value, int16_t abs, int32_t base) -> int32_t {
    // Only a relative value gets the origin added, and the sum is narrowed to 16 bits: origin
    // column 1 with offset -3 gives -2. Negative results are not wrapped into the grid here, as
    // RRngToRng does.
    return abs ? value : static_cast<int16_t>(value + base);
  };
  int32_t c1 = resolve(p->first.column, p->first.columnAbs, origin.column);
  int32_t c2 = resolve(p->second.column, p->second.columnAbs, origin.column);
  int32_t r1 = resolve(p->first.row, p->first.rowAbs, origin.row);
  int32_t r2 = resolve(p->second.row, p->second.rowAbs, origin.row);
  int32_t s1 = resolve(p->first.sheet, p->first.sheetAbs, origin.sheet);
  int32_t s2 = resolve(p->second.sheet, p->second.sheetAbs, origin.sheet);
  OrderPair(c1, c2, p->first.columnAbs, p->second.columnAbs);
  OrderPair(r1, r2, p->first.rowAbs, p->second.rowAbs);
  OrderPair(s1, s2, p->first.sheetAbs, p->second.sheetAbs);
  out->firstRow = r1;
  out->lastRow = r2;
  // These casts lose nothing, because resolve already returned values within 16 bits.
  out->firstColumn = static_cast<int16_t>(c1);
  out->lastColumn = static_cast<int16_t>(c2);
  out->firstSheet = static_cast<int16_t>(s1);
  out->lastSheet = static_cast<int16_t>(s2);
}

const char* ssGetFuncName(SSContext* ctx, const SSFuncEntry* entry) {
  // The English name is used only when both hold: file vocabulary is on and the installation is
  // not English. The entry must not be null. The text returned belongs to the table, whose names
  // are never removed, so it must not be freed.
  if (ssFileVocabulary(ctx) && SSLangIsEnglish == 0) return entry->englishName;
  return entry->localName;
}

}  // namespace gridwork
