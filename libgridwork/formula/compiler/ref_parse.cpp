// Reference parsers of cells, ranges, spans and sheet prefixes. Texts are
// read, never changed; the parts of a range or span are copied into strings
// before they are read on their own. Row values are accumulated with a cap,
// so a long run of digits cannot overflow.
#include "formula/compiler/ref_parse.h"

#include <algorithm>
#include <cstring>

#include "formula/compiler/ref_scan.h"
#include "formula/formula_links.h"

namespace gridwork {

using namespace refscan;

namespace {

// The optional sheet prefix at p: moves p past it and gives its sheet.
void ReadPrefix(SSContext* ctx, const char*& p, int16_t* sheet) {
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
  if (id == 0 || !ssNameRange(ctx, id, &rel)) return false;
  RRngToRng(ctx, rel, out, ssCurrentCell(ctx));
  return true;
}

bool IsOneCell(const SSRange& r) {
  return r.firstRow == r.lastRow && r.firstColumn == r.lastColumn && r.firstSheet == r.lastSheet;
}

void OrderRange(SSRange* out, const SSRange& a, const SSRange& b) {
  out->firstRow = std::min(a.firstRow, b.firstRow);
  out->lastRow = std::max(a.lastRow, b.lastRow);
  out->firstColumn = std::min(a.firstColumn, b.firstColumn);
  out->lastColumn = std::max(a.lastColumn, b.lastColumn);
  out->firstSheet = std::min(a.firstSheet, b.firstSheet);
  out->lastSheet = std::max(a.lastSheet, b.lastSheet);
}

// The rest of a column or row span after its first end: nothing, or '-' or
// '..' and a second end read by `parse`. The span runs between the two ends'
// first positions on the axis named by lo/hi and between their sheets; the
// other axis is left to the caller. 0, out untouched, when the rest is no span.
template <typename T>
int ReadSpanRest(SSContext* ctx, const char* p, const SSRange& first,
                 int (*parse)(SSContext*, const char*, SSRange*), T SSRange::*lo, T SSRange::*hi,
                 SSRange* out) {
  if (*p == '\0') {
    *out = first;
    return 1;
  }
  if (*p == '-') {
    ++p;
  } else if (p[0] == '.' && p[1] == '.') {
    p += 2;
  } else {
    return 0;
  }
  SSRange second{};
  if (!parse(ctx, p, &second)) return 0;
  out->*lo = std::min(first.*lo, second.*lo);
  out->*hi = std::max(first.*lo, second.*lo);
  out->firstSheet = std::min(first.firstSheet, second.firstSheet);
  out->lastSheet = std::max(first.firstSheet, second.firstSheet);
  return 1;
}

}  // namespace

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

int IsPlatePrefix(SSContext* ctx, const char* text, int* length, int16_t* sheet) {
  const char* colon = std::strchr(text, ':');
  if (!colon) return 0;
  const size_t part = static_cast<size_t>(colon - text);
  if (part > static_cast<size_t>(kMaxPlatePrefix)) return 0;
  if (IsNamedPlate(ctx, std::string(text, part).c_str(), sheet)) {
    *length = static_cast<int>(part) + 1;
    return 1;
  }
  const char* p = text;
  const int value = ReadLetters(p);
  if (value < 0 || p != colon) return 0;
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

int ssPrsPlainCell(const char* p, int16_t sheet, SSRange* out) {
  const int column = ReadLetters(p);
  if (column < 0) return 0;
  out->firstColumn = out->lastColumn = static_cast<int16_t>(column);
  int digits = 0;
  const int32_t value = ReadDigits(p, &digits);
  if (digits == 0 || *p != '\0' || value < 1 || value > kRowWrap) return 0;
  out->firstRow = out->lastRow = value - 1;
  out->firstSheet = out->lastSheet = sheet;
  return 1;
}

int ssPrsCell(SSContext* ctx, const char* text, SSRange* out, int16_t defSheet) {
  const char* p = text;
  int16_t sheet = defSheet;
  ReadPrefix(ctx, p, &sheet);
  if (*p == '\0') return 0;
  const char* nameText = text;
  if (!IsLetter(*p))
    nameText = p + 1;
  else if (ssPrsPlainCell(p, sheet, out))
    return 1;
  SSRange named{};
  if (!NamedRange(ctx, nameText, &named)) return 0;
  *out = named;
  return IsOneCell(named) ? 1 : 0;
}

int ssPrsRng(SSContext* ctx, const char* text, SSRange* out, int16_t defSheet) {
  if (NamedRange(ctx, text, out)) return 1;
  const int dots = FindDots(text);
  if (dots < 0) return 0;
  SSRange a{}, b{};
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
  SkipBlanks(p);
  SSRange first{};
  first.firstColumn = first.lastColumn = static_cast<int16_t>(column);
  first.firstSheet = first.lastSheet = sheet;
  if (!ReadSpanRest(ctx, p, first, PrsCols, &SSRange::firstColumn, &SSRange::lastColumn, out))
    return 0;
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
  if (digits < 1 || digits > 6 || value < 1 || value > kRowWrap) return 0;
  SkipBlanks(p);
  SSRange first{};
  first.firstRow = first.lastRow = value - 1;
  first.firstSheet = first.lastSheet = sheet;
  if (!ReadSpanRest(ctx, p, first, PrsRows, &SSRange::firstRow, &SSRange::lastRow, out)) return 0;
  out->firstColumn = -1;
  out->lastColumn = kLastColumn;
  return 1;
}

int PrsCell(SSContext* ctx, const char* t, SSRange* o) {
  return ssPrsCell(ctx, t, o, DefaultSheet(ctx));
}
int PrsRange(SSContext* ctx, const char* t, SSRange* o) {
  return ssPrsRng(ctx, t, o, DefaultSheet(ctx));
}
int PrsArea(SSContext* ctx, const char* t, SSRange* o) {
  return ssPrsArea(ctx, t, o, DefaultSheet(ctx));
}
int PrsCols(SSContext* ctx, const char* t, SSRange* o) {
  return ssPrsCols(ctx, t, o, DefaultSheet(ctx));
}
int PrsRows(SSContext* ctx, const char* t, SSRange* o) {
  return ssPrsRows(ctx, t, o, DefaultSheet(ctx));
}
}  // namespace gridwork
