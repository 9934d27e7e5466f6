// Writing a macro value as a native file:
//   header NL "Num ExtLinks: 0" NL "Spreadsheet Dump Rev 3.11 Line Length 80" NL
//   colour-map boiler-plate "Bottom Right Corner " corner NL
//   "Named Range, Name: .data_range. Coordinate: " range NL cell* "*END SPREADSHEETS"
// The file is read as revision 3.11. Numbers are written with the inherited
// style "(DN||) ", strings as text labels "('||) ".
#include "files/macro_data_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/dump_lines.h"
#include "files/dump_writer.h"
#include "formula/compiler/ref_text.h"
#include "formula/compiler/vocabulary.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "model/preferences.h"
#include "runtime/file_header.h"

namespace gridwork {
namespace {

// Turns link sources that are not sheets into temporary native files. ConvertToWq maps the
// document type to an import code, makes the temporary path and hands both to Convert. Saved macro
// data and macro results go through MoxDataToSSFile, which collects the complete text in memory
// before its first write; query documents and foreign formats are left to host macros that get the
// temporary path as an argument. Macro values are owned handles, so each has to be freed or passed
// on to the caller.
struct FixedColour {
  const char* name;
  int numbers[6];
};

// The names are keys for the translator. Lines go out in table order, so moving a row changes the
// file.
constexpr FixedColour kColours[] = {
    {"White", {0, 0, 0, 0, 0, 0}},           {"Black", {0, 0, 0, 0, 255, 0}},
    {"Grey 95", {0, 0, 0, 0, 13, 0}},        {"Grey 87", {0, 0, 0, 0, 33, 0}},
    {"Grey 75", {0, 0, 0, 0, 64, 0}},        {"Grey 50", {0, 0, 0, 0, 128, 0}},
    {"Red", {0, 0, 255, 255, 0, 0}},         {"Red 95", {0, 13, 255, 255, 0, 0}},
    {"Red 87", {0, 33, 255, 255, 0, 0}},     {"Red 75", {0, 64, 255, 255, 0, 0}},
    {"Red 50", {0, 128, 255, 255, 0, 0}},    {"Green", {0, 255, 0, 255, 0, 0}},
    {"Green 95", {0, 255, 13, 255, 0, 0}},   {"Green 87", {0, 255, 33, 255, 0, 0}},
    {"Green 75", {0, 255, 64, 255, 0, 0}},   {"Green 50", {0, 255, 128, 255, 0, 0}},
    {"Blue", {0, 255, 255, 0, 0, 0}},        {"Blue 95", {0, 255, 255, 13, 0, 0}},
    {"Blue 87", {0, 255, 255, 33, 0, 0}},    {"Blue 75", {0, 255, 255, 64, 0, 0}},
    {"Blue 50", {0, 255, 255, 128, 0, 0}},   {"Yellow", {0, 0, 0, 255, 0, 0}},
    {"Yellow 95", {0, 0, 0, 255, 13, 0}},    {"Yellow 87", {0, 0, 0, 255, 33, 0}},
    {"Yellow 75", {0, 0, 0, 255, 64, 0}},    {"Yellow 50", {0, 0, 0, 255, 128, 0}},
    {"Magenta", {0, 0, 255, 0, 0, 0}},       {"Magenta 95", {0, 0, 255, 0, 13, 0}},
    {"Magenta 87", {0, 0, 255, 0, 33, 0}},   {"Magenta 75", {0, 0, 255, 0, 64, 0}},
    {"Magenta 50", {0, 0, 255, 0, 128, 0}},  {"Cyan", {0, 255, 0, 0, 0, 0}},
    {"Cyan 95", {0, 255, 0, 0, 13, 0}},      {"Cyan 87", {0, 255, 0, 0, 33, 0}},
    {"Cyan 75", {0, 255, 0, 0, 64, 0}},      {"Cyan 50", {0, 255, 0, 0, 128, 0}},
    {"Tan", {0, 0, 57, 131, 0, 0}},          {"Clay", {0, 0, 74, 74, 57, 0}},
    {"Brown", {0, 30, 100, 220, 30, 0}},     {"Dark Brown", {0, 60, 135, 190, 65, 0}},
    {"Olive", {0, 90, 65, 190, 65, 0}},      {"Light Orange", {0, 0, 33, 255, 0, 0}},
    {"Orange", {0, 0, 90, 255, 0, 0}},       {"Dark Orange", {0, 0, 132, 255, 0, 0}},
    {"Light Purple", {0, 31, 153, 0, 0, 0}}, {"Purple", {0, 80, 208, 0, 15, 0}},
    {"Dark Purple", {0, 25, 126, 0, 44, 0}},
};
// Fails the build when a row is lost or added by accident; the count changes together with the
// table.
static_assert(sizeof kColours / sizeof kColours[0] == 47);

// These lines are the same for a value of whatever size; its real extent follows in the corner and
// range lines.
constexpr const char* kBoilerPlate[] = {
    "TYPEFACE TABLE",
    "Helvetica",
    "END TYPEFACE TABLE",
    "Calculation Automatic",
    "Calculation Style N",
    "Default Label Style '",
    "Default Number Style Gf",
    "Symbols -$- - - 1 0 46 44 1 14 14 1 1 2 ",
    "Window Width: 9630",
    "Window Height: 4800",
    "Window X Pos: 0",
    "Window Y Pos: 0",
    "Top Left: A1",
    "Open Cell: A1",
    "Graphing Preference: 1",
    "View, Name: ~Current~",
    "Default Column Width 10",
    "Rows Visible: 1-9999",
    "Columns Visible: A-ZZ",
    "End View, Name: ~Current~",
    "Show PageBreaks: 0",
    "No Grid Adrress: 0",
    "Landscape: 0",
    "Print Headers: 0",
    "Horz Center Align: 0",
    "Vert Center Align: 0",
    "Double Sided: 0",
    "PrintToFit:0  Wide:0  Tall:0",
    "Headers And Footers",
    "Headers And Footers End",
};

// One line per colour: the translated name, then six numbers, each followed by a blank. Black
// gives its name and "0 0 0 0 255 0 ", the last blank included.
void ssWriteColorMap(dump::DumpOut* out) {
  out->Line("COLORMAP");
  for (const FixedColour& c : kColours) {
    std::string line = ssTranslators().xlt(c.name);
    line += ' ';
    for (int n : c.numbers) line += std::to_string(n) + ' ';
    out->Line(line);
  }
  out->Line("END COLORMAP");
}

void WriteBoilerPlate(dump::DumpOut* out) {
  AGetDefaultFileInfo(&out->info);
  // Set after the defaults, which could overwrite it, and before the header is built from the same
  // record.
  out->info.docType = 203;
  char header[wqrt::kHeaderLineSize];
  out->Line(AFileHeaderFromInfo(&out->info, header));
  out->Line("Num ExtLinks: 0");
  out->Line("Spreadsheet Dump Rev 3.11 Line Length 80");
  ssWriteColorMap(out);
  for (const char* line : kBoilerPlate) out->Line(line);
}

// A value that is neither number nor string, such as an array nested one level too deep, writes no
// line, so its cell stays empty. Column and row count from 0: 0, 0 is A1.
void CellLine(SSContext* ctx, dump::DumpOut* out, MoxData v, int column, int row) {
  if (WqIsNumber(v))
    out->Line("(DN||) " + ssDumpCoord(ctx, column, row, 0) + ": " + WqStrPtrFromDataPtr(v));
  else if (WqIsString(v))
    out->Line("('||) " + ssDumpCoord(ctx, column, row, 0) + ": " + WqStrPtrFromDataPtr(v));
}

// One call may take less than it was offered: when 60 of 100 bytes are taken, the next call starts
// at byte 60 and offers 40.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // A signal that arrives before a byte is written is no failure, so the same part is offered
    // again.
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as a failure too; otherwise a descriptor that takes nothing would keep the loop
    // running.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

// Opens the file before building text, so a bad path returns early. The value is not freed here;
// it stays the caller's.
int MoxDataToSSFile(SSContext* ctx, MoxData value, const char* path) {
  // The output is a temporary file made for the conversion: opened as it
  // is, never through a link put in its place.
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  // The system error travels in the sum: ENOENT, which is 2, comes back as 10254.
  if (fd < 0) return kErrFileOpen + errno;
  dump::DumpOut out;
  WriteBoilerPlate(&out);
  int rows = 1, lastColumn = 0;
  if (WqIsArray(value)) {
    rows = WqArraySize(value);
    for (int i = 0; i < rows; ++i) {
      const MoxData e = WqArrayElement(value, i);
      // Rows may differ in length and the longest sets the width: lengths 3 and 5 give last column
      // 4, which is E. An empty row gives -1 and leaves the maximum alone.
      if (WqIsArray(e)) lastColumn = std::max(lastColumn, WqArraySize(e) - 1);
    }
  }
  // SSCoord takes the row first, while CellLine takes the column first. An empty array has 0 rows;
  // the clamp turns -1 into 0, so the corner is still A1.
  const SSCoord corner{std::max(rows - 1, 0), static_cast<int16_t>(lastColumn), 0};
  out.Line("Bottom Right Corner " + getstrcord(ctx, corner));
  // Both corners, also for one cell.
  out.Line("Named Range, Name: .data_range. Coordinate: " + getstrcord(ctx, SSCoord{0, 0, 0}) +
           ".." + getstrcord(ctx, corner));
  if (WqIsArray(value)) {
    for (int i = 0; i < rows; ++i) {
      const MoxData e = WqArrayElement(value, i);
      // A plain element fills column A of its own row, so plain elements and arrays may be mixed
      // in one value.
      if (!WqIsArray(e)) {
        CellLine(ctx, &out, e, 0, i);
        continue;
      }
      for (int j = 0, n = WqArraySize(e); j < n; ++j)
        CellLine(ctx, &out, WqArrayElement(e, j), j, i);
    }
  } else {
    CellLine(ctx, &out, value, 0, 0);
  }
  out.Line("*END SPREADSHEETS");
  if (!WriteAll(fd, out.text)) {
    ::close(fd);
    ::unlink(path);
    return kErrFileStream;
  }
  // close can be the first to report that earlier data was not stored, so its failure also removes
  // the file.
  if (::close(fd) != 0) {
    // Saved first, because unlink may change errno.
    const int e = errno;
    ::unlink(path);
    return kErrFileOpen + e;
  }
  return 0;
}

// The result starts as 0 and is freed on both paths, so a failed call that set nothing passes 0 to
// WqFreeData.
int MoxCallToSS(SSContext* ctx, const char* function, const char* outPath, const char* argument) {
  const MoxData arg = WqMakeStrData(static_cast<int32_t>(std::strlen(argument)), argument);
  MoxData result = 0;
  int rc = MoxCallByName(function, &result, 1, arg);
  if (rc == 0) rc = MoxDataToSSFile(ctx, result, outPath);
  WqFreeData(arg);
  WqFreeData(result);
  return rc;
}

// The output path decides which macro runs: without one the data comes back as a value, with one
// the macro gets the path as its third argument.
int QueryDocToSS(SSContext*, const char* path, const char* outPath, MoxData* out, int flag) {
  const MoxData p = WqMakeStrData(static_cast<int32_t>(std::strlen(path)), path);
  const MoxData f = WqMakeIntData(flag);
  MoxData result = 0;
  int rc = 0;
  if (outPath == nullptr) {
    rc = MoxCallByName("dbase_get_data_from_file@", &result, 2, p, f);
  } else {
    const MoxData o = WqMakeStrData(static_cast<int32_t>(std::strlen(outPath)), outPath);
    rc = MoxCallByName("dbase_ss_from_data$", &result, 3, p, f, o);
    WqFreeData(o);
  }
  WqFreeData(p);
  WqFreeData(f);
  if (rc != 0) {
    WqFreeData(result);
    // Cleared after the free, so *out does not receive a released handle.
    result = 0;
  }
  if (out != nullptr)
    *out = result;
  else
    WqFreeData(result);
  return rc;
}

namespace {

// The first three kinds must return before code is read, since ConvertToWq leaves it null for
// them. Their own error codes pass through, while an import failure becomes kMsgCannotConvertLink.
int Convert(SSContext* ctx, const char* sourcePath, const char* tempPath, int docType,
            const char* sourceName, const char* code) {
  if (docType == 210) return MoxDataToSS(ctx, sourcePath, tempPath);
  if (docType == 211) return QueryDocToSS(ctx, sourcePath, tempPath, nullptr, 0);
  // The path holds the macro's name behind one leading character, which is dropped. An empty path
  // stays on its terminator instead of stepping past it.
  if (docType == -1)
    return MoxCallToSS(ctx, sourcePath[0] != '\0' ? sourcePath + 1 : sourcePath, tempPath,
                       sourceName != nullptr ? sourceName : "");
  MoxData args[4] = {
      WqMakeStrData(static_cast<int32_t>(std::strlen(tempPath)), tempPath),
      WqMakeStrData(1, code),
      WqMakeStrData(static_cast<int32_t>(std::strlen(sourcePath)), sourcePath),
      0,
  };
  // Type 102, code "d", is the one import that can take a source name, as a fourth argument.
  const bool named = code[0] == 'd' && sourceName != nullptr;
  if (named) args[3] = WqMakeStrData(static_cast<int32_t>(std::strlen(sourceName)), sourceName);
  MoxData result = 0;
  const int rc =
      named
          ? MoxCallByName("SS_IMPORT_BY_EXT_LINK$", &result, 4, args[0], args[1], args[2], args[3])
          : MoxCallByName("SS_IMPORT_BY_EXT_LINK$", &result, 3, args[0], args[1], args[2]);
  // The import can fail in two ways: the call itself returns an error, or it runs and answers with
  // a number other than 0.
  const int answer = rc != 0 || WqIntFromDataPtr(result) != 0 ? kMsgCannotConvertLink : 0;
  for (MoxData a : args) WqFreeData(a);
  WqFreeData(result);
  return answer;
}

// The read's error, or 0 with the value (the caller's).
int ReadMoxDataFile(const char* path, MoxData* value) {
  // The read leaves its value in the global MoxRetData, so it is picked up at once, whatever the
  // return code.
  const int rc = MoxbReadDataFile(path);
  *value = MoxRetData;
  MoxRetData = 0;  // the value is the caller's now
  return rc;
}

}  // namespace

// Drops the read's error, so the caller has just the value to judge by.
MoxData ssGetMoxData(SSContext*, const char* path) {
  MoxData value = 0;
  ReadMoxDataFile(path, &value);
  return value;
}

// A read error returns before outPath is opened, so a file already there keeps its content.
int MoxDataToSS(SSContext* ctx, const char* path, const char* outPath) {
  MoxData value = 0;
  // A file that cannot be read converts to nothing rather than to an empty sheet.
  if (const int rc = ReadMoxDataFile(path, &value); rc != 0) return rc;
  const int rc = MoxDataToSSFile(ctx, value, outPath);
  WqFreeData(value);
  return rc;
}

int ConvertToWq(SSContext* ctx, const char* sourcePath, char* tempPath, int docType,
                const char* sourceName) {
  const char* code = nullptr;
  switch (docType) {
    case 100:
    case 109:
      code = "l";
      break;
    case 101:
      code = "s";
      break;
    case 102:
      code = "d";
      break;
    case 107:
    case 108:
      code = "x";
      break;
    case 210:
    case 211:
    case -1:
      break;
    default:
      // Returns before tempPath is touched, so the caller's buffer keeps its old content for an
      // unsupported type.
      return kMsgCannotConvertLink;
  }
  // From here on each failure leaves tempPath empty.
  tempPath[0] = '\0';
  if (sourcePath == nullptr || WqTempFile("%%%%%%%%.ms", tempPath) == nullptr)
    return kMsgCannotConvertLink;
  // A failed conversion leaves no file behind.
  const int rc = Convert(ctx, sourcePath, tempPath, docType, sourceName, code);
  if (rc != 0) {
    WqDeleteTempfile(tempPath);
    tempPath[0] = '\0';
  }
  return rc;
}

}  // namespace gridwork

namespace {
constexpr int kDecimalCommaPreference = 5151;
}

// Swaps both marks in a single pass, because two replacements in turn would merge them: "1.234,56"
// becomes "1,234.56", and a second call restores it. It changes each point and comma in the text,
// not just those inside numbers.
extern "C" void ConvertEuropeanStrToUSStr(void*, char* text) {
  if (text == nullptr || gridwork::ssProfileInt(kDecimalCommaPreference, 0) == 0) return;
  for (char* p = text; *p != '\0'; ++p) {
    if (*p == '.')
      *p = ',';
    else if (*p == ',')
      *p = '.';
  }
}
