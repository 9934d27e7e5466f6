// Macro data and query data in and out of cells. A table's texts are loaded
// one cell at a time through LoadCell at the current cell, so they read as
// typed entries (numbers, dates, texts); the reader moves the current cell
// and leaves it at the last cell written. The grid's edge cuts a table.
#include "restructure/mox_exchange.h"

#include <cstring>
#include <string>
#include <vector>

#include "display/formats/display_text.h"
#include "files/macro_data_file.h"
#include "files/wp_export.h"
#include "formula/typed_input.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/range_arith.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"
#include "runtime/error_codes.h"

namespace gridwork {
namespace {

constexpr int32_t kTransferFileMode = 0600;
constexpr const char* kMoxCopyError = "Error copying as MOX data from Spreadsheet";

// A column without a description has type -1.
struct ColumnInfo {
  // The names stay the pointers received and are not freed here, so the list is meant to be used
  // only while the description is still held.
  const char* name;
  // Only kMoxTextColumn changes how a value loads. With any other type, -1 included, the first
  // character of the text decides.
  int type;
};

// Element 1 of the description lists the columns, and each column holds its name at index 0 and
// its type at index 2. Without a description the list is empty, so TypeOf answers -1 for every
// column and a heading row has no names to write.
std::vector<ColumnInfo> ReadColumns(MoxData description) {
  std::vector<ColumnInfo> columns;
  if (description == 0) return columns;
  const MoxData list = WqArrayElement(description, 1);
  for (int i = 0, n = WqArraySize(list); i < n; ++i) {
    const MoxData column = WqArrayElement(list, i);
    columns.push_back({WqStrPtrFromArray(column, 0), WqIntFromArray(column, 2)});
  }
  return columns;
}

// A row may hold more values than the description has columns. The surplus gets -1 and loads as
// ordinary typed entries.
int TypeOf(const std::vector<ColumnInfo>& columns, int index) {
  return index < static_cast<int>(columns.size()) ? columns[static_cast<size_t>(index)].type : -1;
}

// Loads the text at the cell, which becomes the current cell.
int LoadAt(SSContext* ctx, int column, int row, int sheet, const char* text, int type) {
  // The load takes no cell argument, so the current cell must be set first. The narrowing casts
  // rely on the caller having kept the column below kMaxColumns.
  ctx->curWin->currentCell =
      SSCoord{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
  return ssDoLoadMoxDataInCell(ctx, text, type);
}

// The edit line takes the first text found down the first elements.
int ReadIntoEditLine(SSContext* ctx, MoxData rows) {
  SetFlag(ctx, ctxflag::kTransferInOption, false);
  // Goes down through element 0 until it meets something that is not an array: the rows ((a, b),
  // (c, d)) give a.
  MoxData v = rows;
  while (WqIsArray(v)) v = WqArrayElement(v, 0);
  char text[kMoxTextLimit + 1];
  rmvTabsAndNewLines(ctx, WqStrPtrFromDataPtr(v), text, kMoxTextLimit);
  SSWindowRec* w = ctx->curWin;
  FrontLoadEditLine(ctx, EditLineOf(w), text);
  FrontLoadEditLine(ctx, &w->inCellEditor, text);
  return 1;
}

// The record's data in a new temporary file (exclusive, 0600): true with
// its path, else nothing is left behind.
bool TransferToFile(const WqTransferRecord* record, char* path) {
  if (WqTempFile(nullptr, path) == nullptr) return false;
  if (FSWriteFileObjAsFile(path, kTransferFileMode, record->fileObjWord, record->fileObjArea) == 0)
    return true;
  // The file already exists here, and the callers return at once on false without deleting it.
  WqDeleteTempfile(path);
  return false;
}

// A table of a transfer changes cells as one undoable step.
int ReadTable(SSContext* ctx, MoxData data, int editLine) {
  // Filling the edit line changes no cell, so it needs no undo step.
  if (editLine != 0)
    return SSDoReadMoxData(ctx, WqArrayElement(data, 0), WqArrayElement(data, 1), 1, 0);
  UndoStart(ctx, SSUndoKind::kTextLines);
  // The result is held back until the step is closed, so a load that fails part way still reaches
  // UndoEnd.
  const int ok = SSDoReadMoxData(ctx, WqArrayElement(data, 0), WqArrayElement(data, 1), 0, 0);
  UndoEnd(ctx);
  return ok;
}

int32_t HostWindow(SSContext* ctx) { return ctx->curWin != nullptr ? ctx->curWin->hostWindow : 0; }

// Borrows the current cell to tell the reader where to start and to learn where it stopped, then
// puts it back. Three rows of two values loaded without a heading into a range starting at B2 make
// C4 the new end, and a heading row makes it C5. The reader's 1 for success is turned into 0 here,
// and a missing window counts as failure.
int LoadLinkData(SSContext* ctx, SSRange* range, MoxData data, int heading) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return 1;
  const SSCoord kept = w->currentCell;
  RngToCoord(ctx, range, &w->currentCell);
  const int ok = SSDoReadMoxData(ctx, WqArrayElement(data, 0), WqArrayElement(data, 1), 0, heading);
  range->lastRow = w->currentCell.row;
  range->lastColumn = w->currentCell.column;
  range->lastSheet = w->currentCell.sheet;
  w->currentCell = kept;
  return ok == 1 ? 0 : 1;
}

}  // namespace

// Each byte gives one byte, so a text within the limit keeps its length and a longer one is cut. A
// null source skips the loop and leaves an empty string.
void rmvTabsAndNewLines(SSContext*, const char* source, char* dest, int limit) {
  int i = 0;
  for (; source != nullptr && i < limit && source[i] != '\0'; ++i)
    dest[i] = source[i] == '\t' || source[i] == '\n' ? ' ' : source[i];
  dest[i] = '\0';
}

int ssDoLoadMoxDataInCell(SSContext* ctx, const char* text, int columnType) {
  // One byte for the label prefix, kMoxTextLimit for the text and one for the terminator. The text
  // is placed at index 1, so the prefix is used or left out just by choosing where the entry
  // starts: "12" loads as it is from an untyped column but as "'12" from a text column.
  char entry[kMoxTextLimit + 2];
  rmvTabsAndNewLines(ctx, text, entry + 1, kMoxTextLimit);
  // What would read as a formula, and every value of a text column, stays a label.
  const bool label = entry[1] == '+' || entry[1] == '=' || columnType == kMoxTextColumn;
  entry[0] = '\'';
  // A zero from LoadCell counts as a failure only together with an error code.
  if (LoadCell(ctx, label ? entry : entry + 1) == 0 && ctx->cells.errorCode != 0) return 0;
  return 1;
}

int SSDoReadMoxData(SSContext* ctx, MoxData rows, MoxData description, int editLine, int heading) {
  if (ctx->curWin == nullptr) return 0;
  if (editLine != 0) return ReadIntoEditLine(ctx, rows);
  const std::vector<ColumnInfo> columns = ReadColumns(description);
  // Kept apart because every load moves the current cell, while each row has to begin again at the
  // starting column.
  const SSCoord start = ctx->curWin->currentCell;
  const int c0 = start.column, sheet = start.sheet;
  int row = start.row;
  SSCoord last = start;
  // Loads one value into the row being filled; row is captured by reference and follows the loops
  // below. Only a load that succeeds advances last.
  auto load = [&](int column, const char* text, int type) {
    if (LoadAt(ctx, column, row, sheet, text, type) == 0) return false;
    last = ctx->curWin->currentCell;
    return true;
  };
  // Names take the same path as values, with their column's type, so a name beginning with "+"
  // also becomes a label. Starting at row 4, the names go to row 4 and the data begins at row 5.
  if (heading != 0) {
    for (int i = 0; i < static_cast<int>(columns.size()) && c0 + i < kMaxColumns; ++i)
      if (!load(c0 + i, columns[static_cast<size_t>(i)].name, columns[static_cast<size_t>(i)].type))
        return 0;
    ++row;
  }
  // Rows and values beyond the grid are dropped without an error, and the result is still 1.
  for (int i = 0, n = WqArraySize(rows); i < n && row < kMaxRows; ++i, ++row) {
    const MoxData r = WqArrayElement(rows, i);
    // A bare value stands for a row of one column and takes the first column's type.
    if (!WqIsArray(r)) {
      if (!load(c0, WqStrPtrFromDataPtr(r), TypeOf(columns, 0))) return 0;
      continue;
    }
    for (int j = 0, m = WqArraySize(r); j < m && c0 + j < kMaxColumns; ++j)
      if (!load(c0 + j, WqStrPtrFromArray(r, j), TypeOf(columns, j))) return 0;
  }
  // When nothing was loaded last is still start, so the current cell ends where it began.
  last.column = static_cast<int16_t>(std::min<int>(last.column, kMaxColumn));
  last.row = std::min(last.row, kMaxRow);
  ctx->curWin->currentCell = last;
  return 1;
}

int SSLoadQueryData(SSContext* ctx, const char* sourceName, SSRange* range, MoxData data) {
  // Ten characters are compared, so any name that starts with this lower-case word counts. A null
  // name gets the heading row.
  const bool headerless = sourceName != nullptr && std::strncmp(sourceName, "headerless", 10) == 0;
  return LoadLinkData(ctx, range, data, headerless ? 0 : 1);
}

int SSLoadMoxData(SSContext* ctx, SSRange* range, MoxData data) {
  return LoadLinkData(ctx, range, data, 0);
}

int SSReadMoxData(SSContext* ctx, WqTransferRecord* record, int editLine) {
  char path[WQ_PATH_MAX + 1];
  if (!TransferToFile(record, path)) return 0;
  const MoxData data = ssGetMoxData(ctx, path);
  // The data has been read by now, so the file goes before the result is tested and neither
  // outcome leaves it behind.
  WqDeleteTempfile(path);
  if (data == 0) return 0;
  const int ok = ReadTable(ctx, data, editLine);
  WqFreeData(data);
  return ok;
}

int SSReadQueryData(SSContext* ctx, WqTransferRecord* record, int editLine) {
  char path[WQ_PATH_MAX + 1];
  if (!TransferToFile(record, path)) return 0;
  const MoxData p = WqMakeStrData(-1, path);
  const MoxData flag = WqMakeIntData(0);
  MoxData data = 0;
  // The macro receives only the path, so the file must stay until the call returns.
  const int32_t rc = MoxCallByName("dbase_get_data_from_file@", &data, 2, p, flag);
  WqFreeData(p);
  WqFreeData(flag);
  WqDeleteTempfile(path);
  int ok = 0;
  if (rc == 0) ok = ReadTable(ctx, data, editLine);
  WqFreeData(data);
  return ok;
}

// Indexes count from the range's corner: C5:D6 becomes ((C5, D5), (C6, D6)).
int SSWriteAsMoxData(SSContext* ctx, WqTransferRecord* record, const SSRange* range) {
  MoxData rows = WqMakeArray(0);
  char text[kDspTextSize];
  for (int r = range->firstRow; r <= range->lastRow; ++r) {
    MoxData row = WqMakeArray(0);
    for (int c = range->firstColumn; c <= range->lastColumn; ++c) {
      // The buffer is reused, so it is emptied for each cell. An empty cell then adds an empty
      // text, which keeps later values at their own column index.
      text[0] = '\0';
      if (const uint32_t id = GetCell(ctx, c, r, range->firstSheet))
        NewDspStr(ctx, id, nullptr, -1, text, 0);
      // The array calls hand back the array to go on with, so their result must be stored each
      // time.
      row = WqAddStrToArray(row, c - range->firstColumn, text);
    }
    rows = WqWriteArray(rows, r - range->firstRow, row);
  }
  const int rc = WqWriteMoxDataToClipboard(record, rows);
  WqFreeData(rows);
  if (rc != 0) WqErrorMessage(HostWindow(ctx), 0, nullptr, XLT(kMoxCopyError));
  return rc;
}

int SSWriteBeads(SSContext* ctx, WqTransferRecord* record, const SSRange* range) {
  char path[WQ_PATH_MAX + 1];
  // Without a file nothing can be delivered: the request is refused.
  if (WqTempFile(nullptr, path) == nullptr) return ErrnoErr();
  // The export writes to a path, so its output goes through a temporary file and is then read into
  // the record. A failed export is only returned, while a failed read is also shown.
  int rc = DumpWP(ctx, path, "", range->firstSheet, 1, range);
  if (rc == 0) {
    rc = FSReadFileIntoFileObj(path, record->fileObjWord, record->fileObjArea);
    if (rc != 0) WqErrorMessage(HostWindow(ctx), 0, path, XLT(kMoxCopyError));
  }
  WqDeleteTempfile(path);
  return rc;
}

}  // namespace gridwork
