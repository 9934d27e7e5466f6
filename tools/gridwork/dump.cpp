// gridwork --dump: the document is loaded into a windowless sheet instance
// of the launcher's own task (SSCreateSSX, SSXReadFile), every formula is
// computed afresh (command 1283 over the used sheets), and the used area of
// each sheet, as the computing leaves it, is read through the cell commands:
// the values of a row (1291) show which cells exist, the cell description
// (1000) gives each one's text as shown. What the load noted reaches standard error through the
// host's tracer, one line each with the file's line number.
#include <cstdio>
#include <string>

#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "launcher.h"
#include "module.h"
#include "sheet_call.h"

namespace launcher {
namespace {

constexpr int32_t kGiveCell = 1000;
constexpr int32_t kStatus = 1001;
constexpr int32_t kRangeCalc = 1283;
constexpr int32_t kRangeData = 1291;
constexpr int kLastColumn = 6, kLastRow = 7, kLastSheet = 24;  // status elements
constexpr int kCellKind = 2, kCellText = 3;                     // cell elements
constexpr int kFormattedEmpty = 204;

std::string SheetLetters(int sheet) {
  std::string s;
  if (sheet >= 26) s += static_cast<char>('A' + sheet / 26 - 1);
  s += static_cast<char>('A' + sheet % 26);
  return s;
}

std::string Trim(const char* text) {
  const std::string s(text != nullptr ? text : "");
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Prints the existing cells of one row of a sheet; false when a command
// failed (its error printed).
bool PrintRow(const SheetRef& sheet, const std::string& path, int plate, int32_t row,
              int lastColumn) {
  MoxData range = IntArray({0, row, lastColumn, row, plate, plate});
  MoxData values = 0;
  int32_t status = SheetCall(sheet, kRangeData, {range}, &values);
  WqFreeData(range);
  if (status != 0) {
    PrintError(path, status);
    WqFreeData(values);
    return false;
  }
  const MoxData columns = WqArrayElement(values, 0);
  for (int column = 0; column <= lastColumn && status == 0; ++column) {
    if (WqArrayElement(columns, column) == 0) continue;
    MoxData cell = IntArray({column, row, plate});
    MoxData description = 0;
    status = SheetCall(sheet, kGiveCell, {cell}, &description);
    WqFreeData(cell);
    if (status != 0) {
      PrintError(path, status);
    } else if (WqIntFromArray(description, kCellKind) != kFormattedEmpty) {
      std::printf("%s: %s\n", CellAddress(plate, column, row).c_str(),
                  Trim(WqStrPtrFromArray(description, kCellText)).c_str());
    }
    WqFreeData(description);
  }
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
  // Computing may make cells past the file's extent (an array formula's
  // outputs), so the extent is read again.
  if (!ReadExtent(sheet, path, &lastColumn, &lastRow, &lastSheet)) return 1;
  for (int plate = 0; plate <= lastSheet; ++plate)
    for (int32_t row = 0; row <= lastRow; ++row)
      if (!PrintRow(sheet, path, plate, row, lastColumn)) return 1;
  return 0;
}

}  // namespace

std::string CellAddress(int sheet, int column, int32_t row) {
  std::string s = SheetLetters(sheet) + ":";
  if (column >= 26) s += static_cast<char>('A' + column / 26 - 1);
  s += static_cast<char>('A' + column % 26);
  return s + std::to_string(row + 1);
}

void PrintError(const std::string& path, int32_t code) {
  // -1: the reader found no line at all.
  const char* text = WqGetStr(code == -1 ? 20717 : code);
  std::fprintf(stderr, "gridwork: %s: error %d %s\n", path.c_str(), code, text);
}

int Dump(const char* path) {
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
