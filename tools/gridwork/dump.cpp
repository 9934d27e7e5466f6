// gridwork --dump: the document is loaded into a windowless sheet instance
// of the launcher's own task (SSCreateSSX, SSXReadFile), every formula is
// computed afresh (command 1283 over the used sheets), and the cells the
// computing leaves are read through the block commands (dump_blocks.h).
// Which cells exist comes from the cell lines of the file the launcher was
// given, so that a sparse sheet costs its cells and not its extent; the
// sheet's own count of the cells it holds (1296) tells whether the load or
// the computing made others (notes, an array formula's outputs), and then
// the used extent of each sheet is read whole instead, as it is at once
// when the count fills at least half the extents. Nothing is written
// anywhere but standard output. What the load noted reaches standard error
// through the host's tracer, one line each with the file's line number.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dump_blocks.h"
#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "launcher.h"
#include "module.h"
#include "sheet_call.h"
#include "stored_cells.h"

namespace launcher {
namespace {

constexpr int32_t kStatus = 1001;
constexpr int32_t kRangeCalc = 1283;
constexpr int32_t kDocInfo = 1296;
constexpr int kLastColumn = 6, kLastRow = 7, kLastSheet = 24;  // status elements
constexpr int kTotalCells = 0, kEmptyCells = 3, kExtents = 8;  // cell statistics elements
constexpr int kLastColumnOfSheet = 701;                        // ZZ
constexpr int32_t kBlockRows = 1024;                           // bounds the values held at once
constexpr int64_t kBlockCells = 1 << 16;                       // and the cells of a block

std::string SheetLetters(int sheet) {
  std::string s;
  if (sheet >= 26) s += static_cast<char>('A' + sheet / 26 - 1);
  s += static_cast<char>('A' + sheet % 26);
  return s;
}

// The used extent from the status (1001): last column, row and sheet.
bool ReadExtent(const SheetRef& sheet, const std::string& path, int* lastColumn, int32_t* lastRow,
                int* lastSheet) {
  MoxData status = 0;
  if (const int32_t rc = SheetCall(sheet, kStatus, {}, &status); rc != 0) {
    PrintError(path, rc);
    WqFreeData(status);
    return false;
  }
  *lastColumn = WqIntFromArray(status, kLastColumn);
  *lastRow = WqIntFromArray(status, kLastRow);
  *lastSheet = WqIntFromArray(status, kLastSheet);
  WqFreeData(status);
  return true;
}

// What the computed document holds (1296): the number of cells with content
// and each sheet's extent; false when the sheet could not count them.
struct Holdings {
  int64_t cells = 0;
  std::vector<RowBlock> extents;  // one a sheet that holds cells
};

bool CountCells(const SheetRef& sheet, const std::string& path, Holdings* h, bool* counted) {
  MoxData which = WqMakeIntData(1);
  MoxData info = 0;
  const int32_t rc = SheetCall(sheet, kDocInfo, {which}, &info);
  WqFreeData(which);
  if (rc != 0) {
    WqFreeData(info);
    PrintError(path, rc);
    return false;
  }
  *counted = WqIsArray(info) != 0;
  if (*counted) {
    h->cells = int64_t(WqIntFromArray(info, kTotalCells)) - WqIntFromArray(info, kEmptyCells);
    const MoxData sheets = WqArrayElement(info, kExtents);
    for (int32_t i = 0; i < WqArraySize(sheets); ++i) {
      const MoxData e = WqArrayElement(sheets, i);
      if (e == 0) continue;
      RowBlock b;
      b.lastColumn = std::min(WqIntFromArray(e, 0), kLastColumnOfSheet);
      b.lastRow = WqIntFromArray(e, 1);
      b.plate = WqIntFromArray(e, 2);
      h->extents.push_back(b);
    }
  }
  WqFreeData(info);
  return true;
}

// Prints the blocks, consecutive rows of the same span joined up to a bound.
bool PrintBlocks(BlockPrinter& printer, const std::vector<RowBlock>& rows) {
  for (size_t i = 0; i < rows.size();) {
    RowBlock block = rows[i];
    const int64_t width = block.lastColumn - block.firstColumn + 1;
    size_t j = i + 1;
    for (;
         j < rows.size() && rows[j].plate == block.plate && rows[j].firstRow == block.lastRow + 1 &&
         rows[j].firstColumn == block.firstColumn && rows[j].lastColumn == block.lastColumn &&
         block.lastRow - block.firstRow + 1 < kBlockRows &&
         (block.lastRow - block.firstRow + 2) * width <= kBlockCells;
         ++j)
      block.lastRow = rows[j].firstRow;
    if (!printer.Print(block)) return false;
    i = j;
  }
  return true;
}

// The rows of the cells, each from its first to its last cell's column.
std::vector<RowBlock> RowsOf(const std::vector<CellAt>& cells) {
  std::vector<RowBlock> rows;
  for (size_t i = 0; i < cells.size();) {
    const CellAt& first = cells[i];
    int last = first.column;
    size_t j = i + 1;
    for (; j < cells.size() && cells[j].sheet == first.sheet && cells[j].row == first.row; ++j)
      last = std::max(last, cells[j].column);
    rows.push_back(RowBlock{first.sheet, first.row, first.row, first.column, last});
    i = j;
  }
  return rows;
}

// Every row of each extent, whole.
std::vector<RowBlock> RowsOf(const std::vector<RowBlock>& extents) {
  std::vector<RowBlock> rows;
  for (const RowBlock& e : extents)
    for (int32_t row = 0; row <= e.lastRow; ++row)
      rows.push_back(RowBlock{e.plate, row, row, 0, e.lastColumn});
  return rows;
}

int DumpSheet(const SheetRef& sheet, const std::string& path) {
  int lastColumn = 0, lastSheet = 0;
  int32_t lastRow = 0;
  if (!ReadExtent(sheet, path, &lastColumn, &lastRow, &lastSheet)) return 1;

  const std::string used = "A:A1.." + SheetLetters(lastSheet) + ":ZZ32767";
  MoxData range = WqMakeStrData(-1, used.c_str());
  MoxData afresh = WqMakeIntData(1);
  const int32_t rc = SheetCall(sheet, kRangeCalc, {range, afresh});
  WqFreeData(range);
  WqFreeData(afresh);
  if (rc != 0) {
    PrintError(path, rc);
    return 1;
  }
  Holdings holdings;
  bool counted = false;
  if (!CountCells(sheet, path, &holdings, &counted)) return 1;
  if (!counted) {
    // Without the count, the used extent of every sheet.
    for (int plate = 0; plate <= lastSheet; ++plate)
      holdings.extents.push_back(
          RowBlock{plate, 0, lastRow, 0, std::min(lastColumn, kLastColumnOfSheet)});
  }
  // Extents at least half full are read whole: an empty place costs less to
  // read than a cell line of the file costs to find.
  int64_t places = 0;
  for (const RowBlock& e : holdings.extents) places += int64_t(e.lastRow + 1) * (e.lastColumn + 1);
  std::vector<CellAt> cells;
  const bool named = counted && places > 2 * holdings.cells &&
                     FileCellAddresses(path.c_str(), &cells) &&
                     int64_t(cells.size()) >= holdings.cells;
  if (named) {
    // Held until the count shows that the file named every cell.
    Output out(true);
    BlockPrinter printer(sheet, path, out);
    if (!PrintBlocks(printer, RowsOf(cells))) return 1;
    if (printer.printed() == holdings.cells) return 0;
    out.Discard();
  }
  Output out(false);
  BlockPrinter printer(sheet, path, out);
  return PrintBlocks(printer, RowsOf(holdings.extents)) ? 0 : 1;
}

}  // namespace

std::string CellAddress(int sheet, int column, int32_t row) {
  return SheetLetters(sheet) + ":" + SheetLetters(column) + std::to_string(row + 1);
}

void PrintError(const std::string& path, int32_t code, const std::string& text) {
  // -1: the reader found no line at all.
  const char* shown = !text.empty() ? text.c_str() : WqGetStr(code == -1 ? 20717 : code);
  std::fprintf(stderr, "gridwork: %s: error %d %s\n", path.c_str(), code, shown);
}

int Dump(const char* path) {
  // With DISPLAY set the windowless sheet still measures on the display,
  // whose font map comes from the installation folder.
  GridworkModule module;
  const TaskId self = StartGridwork(&module);
  if (self == 0) return 1;
  WQTrace = 1;  // the load's notes
  const int32_t uid = module.SSCreateSSX(self, 0);
  if (uid == 0) {
    std::fprintf(stderr, "gridwork: no sheet instance could be made\n");
    return 1;
  }
  int result = 0;
  if (const int loaded = module.SSXReadFile(uid, path, path); loaded != 0) {
    PrintError(path, loaded);
    result = 1;
  } else {
    result = DumpSheet(SheetRef{uid, DezoUIDPid(self)}, path);
  }
  module.SSFreeSSXbyUID(uid);
  return result;
}

}  // namespace launcher
