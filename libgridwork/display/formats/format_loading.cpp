// Reader entries of the format store. An existing entry keeps its attribute
// (the file's first line for a row or column wins) and only becomes the
// current one; a sheet the document lacks is made. The current record names
// its entry's sheet and number too, so a reader can find the entry again
// after later lines have changed the tables.
#include "display/formats/format_loading.h"

#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/range_arith.h"
#include "model/row_table.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

bool Upper(char c) { return c >= 'A' && c <= 'Z'; }
char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

SSRowColFormat* Load(SSContext* ctx, int sheet, int number, int isRow, uint16_t attr,
                     CurRowColFormatInfo* current) {
  if (sheet < 0 || sheet > kMaxSheet) return nullptr;
  if (sheet >= ctx->docGlobals->sheetCount && mkplate(ctx, sheet) == 0) return nullptr;
  SSRowColFormat* entry = ssGetRowColFormat(ctx, sheet, number, isRow);
  if (entry == nullptr) entry = AddFormatToRowCol(ctx, sheet, isRow, number, attr);
  if (entry == nullptr) return nullptr;
  *current = CurRowColFormatInfo{isRow != 0 ? number : 0, isRow != 0 ? 0 : number, sheet, entry};
  return entry;
}

}  // namespace

int StrToColNum(const char* letters) {
  if (letters == nullptr || !Upper(letters[0])) return -1;
  const char second = ToUpper(letters[1]);
  if (!Upper(second)) return letters[0] - 'A';
  const char third = ToUpper(letters[2]);
  if (Upper(third)) return -1;
  return (letters[0] - 'A' + 1) * 26 + (second - 'A');
}

int StrToPlateNum(const char* letters) { return StrToColNum(letters); }

SSRowColFormat* LoadColFormat(SSContext* ctx, const char* sheetLetters, const char* columnLetters,
                              uint16_t attr, CurRowColFormatInfo* current) {
  const int column = StrToColNum(columnLetters);
  if (column < 0 || column > kMaxColumn) return nullptr;
  return Load(ctx, StrToPlateNum(sheetLetters), column, 0, attr, current);
}

SSRowColFormat* LoadRowFormat(SSContext* ctx, const char* sheetLetters, int rowFromOne,
                              uint16_t attr, CurRowColFormatInfo* current) {
  if (rowFromOne < 1 || rowFromOne > kMaxRow + 1) return nullptr;
  return Load(ctx, StrToPlateNum(sheetLetters), rowFromOne - 1, 1, attr, current);
}

}  // namespace gridwork
