// gridwork --dump: the document is loaded into a windowless sheet instance
// of the launcher's own task (SSCreateSSX, SSXReadFile), every formula is
// computed afresh (command 1283 over the used sheets), and the cells the
// computing leaves are read through the cell commands. Which cells exist
// comes from the sheet's own walk of its stored cells: it writes the document
// (values only, command 1037) to a temporary file of the task, whose cell
// lines name them in order, so that a sparse sheet costs its cells and not
// its extent. Of each row holding cells, the values (1291, asked once for a
// run of consecutive rows spanning the same columns) show which cells have
// content and the cell description (1000) gives each one's text as shown. What the load noted
// reaches standard error through the host's tracer, one line each with the file's line number. The
// lines are gathered in one buffer that goes out in large blocks.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host/files.h"
#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "launcher.h"
#include "module.h"
#include "sheet_call.h"
#include "stored_cells.h"

namespace launcher {
namespace {

constexpr int32_t kGiveCell = 1000;
constexpr int32_t kStatus = 1001;
constexpr int32_t kWriteLocal = 1037;
constexpr int32_t kRangeCalc = 1283;
constexpr int32_t kRangeData = 1291;
constexpr int kLastColumn = 6, kLastRow = 7, kLastSheet = 24;  // status elements
constexpr int kCellKind = 2, kCellText = 3;                    // cell elements
constexpr int kLastColumnOfSheet = 701;                        // ZZ
constexpr int kFormattedEmpty = 204;
constexpr int kValuesOnly = 2;  // writer mode of 1037

std::string SheetLetters(int sheet) {
  std::string s;
  if (sheet >= 26) s += static_cast<char>('A' + sheet / 26 - 1);
  s += static_cast<char>('A' + sheet % 26);
  return s;
}

std::string_view Trim(const char* text) {
  std::string_view s(text != nullptr ? text : "");
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Standard output, gathered and written in blocks.
class Output {
 public:
  Output() { text_.reserve(kBlock + 4096); }
  ~Output() { Flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  std::string& text() { return text_; }
  void LineDone() {
    if (text_.size() >= kBlock) Flush();
  }
  void Flush() {
    if (!text_.empty()) std::fwrite(text_.data(), 1, text_.size(), stdout);
    text_.clear();
  }

 private:
  static constexpr size_t kBlock = 1 << 16;
  std::string text_;
};

std::string ColumnLetters(int column) {
  std::string s;
  if (column >= 26) s += static_cast<char>('A' + column / 26 - 1);
  s += static_cast<char>('A' + column % 26);
  return s;
}

// Consecutive rows of one sheet whose cells span the same columns: one values
// call (1291) serves them all, and one argument array their descriptions.
struct RowBlock {
  int plate = 0;
  int32_t firstRow = 0, lastRow = 0;
  int firstColumn = 0, lastColumn = 0;
};
constexpr int32_t kBlockRows = 1024;  // bounds the values held at once

// Prints the cells with content of a block of rows; false when a command
// failed (its error printed).
bool PrintRows(const SheetRef& sheet, const std::string& path, const RowBlock& block,
               const std::vector<std::string>& columnLetters, Output& out) {
  MoxData range = IntArray({block.firstColumn, block.firstRow, block.lastColumn, block.lastRow,
                            block.plate, block.plate});
  MoxData values = 0;
  int32_t status = SheetCall(sheet, kRangeData, {range}, &values);
  WqFreeData(range);
  if (status != 0) {
    WqFreeData(values);
    if (block.firstRow == block.lastRow) {
      out.Flush();
      PrintError(path, status);
      return false;
    }
    // Row by row: the rows before the one that fails are printed.
    for (int32_t row = block.firstRow; row <= block.lastRow; ++row) {
      RowBlock one = block;
      one.firstRow = one.lastRow = row;
      if (!PrintRows(sheet, path, one, columnLetters, out)) return false;
    }
    return true;
  }
  // One argument array for the block's cells; only its row and column change.
  MoxData cell = IntArray({0, block.firstRow, block.plate});
  MoxData args = SheetArgs(sheet, kGiveCell, {cell});
  WqFreeData(cell);
  const MoxData reference = WqArrayElement(args, 3);
  for (int32_t row = block.firstRow; row <= block.lastRow && status == 0; ++row) {
    const MoxData columns = WqArrayElement(values, row - block.firstRow);
    WqAddIntToArray(reference, 1, row);
    for (int column = block.firstColumn; column <= block.lastColumn && status == 0; ++column) {
      if (WqArrayElement(columns, column - block.firstColumn) == 0) continue;
      WqAddIntToArray(reference, 0, column);
      MoxData description = 0;
      status = SheetCallWith(args, &description);
      if (status != 0) {
        out.Flush();
        PrintError(path, status);
      } else if (WqIntFromArray(description, kCellKind) != kFormattedEmpty) {
        // "SHEET:CELL: text", the address from the walk's sheet, column
        // letters and row.
        std::string& line = out.text();
        line += SheetLetters(block.plate);
        line += ':';
        line += columnLetters[static_cast<size_t>(column)];
        char digits[12];
        line.append(digits, std::to_chars(digits, digits + sizeof digits, row + 1).ptr);
        line += ": ";
        line += Trim(WqStrPtrFromArray(description, kCellText));
        line += '\n';
        out.LineDone();
      }
      WqFreeData(description);
    }
  }
  WqFreeData(args);
  WqFreeData(values);
  return status == 0;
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

// The stored cells of the document in the sheet's order, from its cell lines
// as it writes them; false when the writing failed (its error printed).
bool StoredCells(const SheetRef& sheet, const std::string& path, std::vector<CellAt>* cells) {
  char file[1026];
  if (WqTempFile("gwdump%%%%%%", file) == nullptr) {
    std::fprintf(stderr, "gridwork: %s: no temporary file: %s\n", path.c_str(),
                 std::strerror(errno));
    return false;
  }
  MoxData args = WqAddStrToArray(WqMakeArray(0), 0, file);
  args = WqAddIntToArray(WqAddIntToArray(args, 1, kValuesOnly), 2, 0);
  const int32_t rc = SheetCall(sheet, kWriteLocal, {args});
  WqFreeData(args);
  if (rc == 0) {
    // Read whole in one go (a character iterator costs more than the parse).
    std::string text;
    if (std::FILE* in = std::fopen(file, "rb")) {
      char block[1 << 16];
      for (size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) text.append(block, n);
      std::fclose(in);
    }
    *cells = CellLineAddresses(text);
  }
  WqDeleteTempfile(file);
  if (rc != 0) PrintError(path, rc);
  return rc == 0;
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
  // Computing may make cells past the file's (an array formula's outputs):
  // the cells are those the computed document holds.
  std::vector<CellAt> cells;
  if (!StoredCells(sheet, path, &cells)) return 1;
  Output out;
  std::vector<std::string> letters;  // of every column, made once
  for (int column = 0; column <= kLastColumnOfSheet; ++column)
    letters.push_back(ColumnLetters(column));
  // Each row's cells span from its first to its last column (within ZZ).
  std::vector<RowBlock> rows;
  for (size_t i = 0; i < cells.size();) {
    const CellAt& first = cells[i];
    int last = first.column;
    size_t j = i + 1;
    for (; j < cells.size() && cells[j].sheet == first.sheet && cells[j].row == first.row; ++j)
      last = std::max(last, cells[j].column);
    if (last > kLastColumnOfSheet) last = kLastColumnOfSheet;
    if (first.column <= last)
      rows.push_back(RowBlock{first.sheet, first.row, first.row, first.column, last});
    i = j;
  }
  for (size_t i = 0; i < rows.size();) {
    RowBlock block = rows[i];
    size_t j = i + 1;
    for (;
         j < rows.size() && rows[j].plate == block.plate && rows[j].firstRow == block.lastRow + 1 &&
         rows[j].firstColumn == block.firstColumn && rows[j].lastColumn == block.lastColumn &&
         block.lastRow - block.firstRow + 1 < kBlockRows;
         ++j)
      block.lastRow = rows[j].firstRow;
    if (!PrintRows(sheet, path, block, letters, out)) return 1;
    i = j;
  }
  return 0;
}

}  // namespace

std::string CellAddress(int sheet, int column, int32_t row) {
  return SheetLetters(sheet) + ":" + ColumnLetters(column) + std::to_string(row + 1);
}

void PrintError(const std::string& path, int32_t code, const std::string& text) {
  // -1: the reader found no line at all.
  const char* shown = !text.empty() ? text.c_str() : WqGetStr(code == -1 ? 20717 : code);
  std::fprintf(stderr, "gridwork: %s: error %d %s\n", path.c_str(), code, shown);
}

int Dump(const char* path) {
  // With DISPLAY set the windowless sheet still measures on the display,
  // whose font map comes from the installation folder.
  UseInstallFolder();
  const TaskId self = WqHostStart("gridwork");
  GridworkModule module;
  std::string why;
  if (self == 0 || !LoadGridwork(&module, &why)) {
    std::fprintf(stderr, "gridwork: %s\n", self == 0 ? "the host did not start" : why.c_str());
    return 1;
  }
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
