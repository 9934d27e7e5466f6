// Delimited, fixed-column and data-file import through their commands, on
// small files in a folder of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../commands/command_fixture.h"
#include "commands/cell_values.h"
#include "files/data_file_import.h"
#include "formula/recalc/recalc.h"
#include "host/testing/prefs_testing.h"
#include "model/messages/macro_errors.h"
#include "model/preferences.h"

namespace gridwork::testing {
namespace {

namespace fs = std::filesystem;

class TextImportTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    char tmpl[] = "/tmp/gwimportXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    savedDelimiter_ = SSAsciiDelimiter;
  }
  void TearDown() override {
    SSAsciiDelimiter = savedDelimiter_;
    hosttest::ClearPreferences();
    CommandTest::TearDown();
    fs::remove_all(dir_);
  }

  std::string File(const std::string& content) {
    const std::string path = dir_ + "/in" + std::to_string(files_++) + ".txt";
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  // The cell's value as a macro reads it: a text, or a number printed as
  // %.15g, or "" when empty.
  std::string Value(int column, int row, int sheet = 0) {
    MoxData ref = WqMakeArray(0);
    ref = WqAddIntToArray(ref, 0, column);
    ref = WqAddIntToArray(ref, 1, row);
    ref = WqAddIntToArray(ref, 2, sheet);
    MoxData one = WqMakeIntData(1);
    MoxData result = 0;
    EXPECT_EQ(Call(1000, {ref, one}, &result), 0);
    std::string out;
    if (WqIsString(result)) {
      out = WqStrPtrFromDataPtr(result);
    } else if (WqIsNumber(result)) {
      char text[40];
      std::snprintf(text, sizeof text, "%.15g", WqFloatFromDataPtr(result));
      out = std::string("#") + text;
    }
    WqFreeData(result);
    WqFreeData(one);
    WqFreeData(ref);
    return out;
  }

  std::string Row(int row, int columns) {
    std::string out;
    for (int c = 0; c < columns; ++c) out += (c ? "|" : "") + Value(c, row);
    return out;
  }

  void Delimited(const std::string& path, const char* delimiters, const char* qualifiers, int mode,
                 int first = 1, int count = 0) {
    MoxData options = WqMakeArray(0);
    options = WqAddStrToArray(options, 0, path.c_str());
    options = WqAddIntToArray(options, 1, first);
    options = WqAddIntToArray(options, 2, count);
    options = WqAddStrToArray(options, 3, delimiters);
    options = WqAddStrToArray(options, 4, qualifiers);
    options = WqAddIntToArray(options, 5, mode);
    MoxData number = WqMakeIntData(34);
    EXPECT_EQ(Call(1267, {number, options}), 0);
    WqFreeData(number);
    WqFreeData(options);
  }

  int32_t AsciiImport(const std::string& path, int kind, const char* target = nullptr) {
    MoxData args = WqMakeArray(0);
    args = WqAddStrToArray(args, 0, path.c_str());
    args = WqAddIntToArray(args, 1, kind);
    if (target != nullptr) args = WqAddStrToArray(args, 2, target);
    const int32_t status = Call(1067, {args});
    WqFreeData(args);
    return status;
  }

  // A new document for the next case of a table.
  void Fresh() {
    TearDown();
    SetUp();
  }

  std::string dir_;
  int files_ = 0;
  int16_t savedDelimiter_ = 32;
};

TEST_F(TextImportTest, DelimiterModes) {
  struct Case {
    const char* line;
    const char* delimiters;
    int mode;
    const char* row;
  };
  const Case cases[] = {
      {"a,,b\n", ",", 1, "a|b|"},      {"a,,b\n", ",", 0, "a||b"},       {",a,\n", ",", 1, "|a|"},
      {"a b  c\n", " ", 2, "a b |c|"}, {"1;x\tq\n", ";\t", 0, "#1|x|q"},
  };
  for (const Case& c : cases) {
    Delimited(File(c.line), c.delimiters, "", c.mode);
    EXPECT_EQ(Row(0, 3), c.row) << c.line << " mode " << c.mode;
    Fresh();
  }
}

TEST_F(TextImportTest, QualifiersLinesAndCounts) {
  Delimited(File("\"1,5\",\"12\",x\n"), ",", "\"", 0);
  EXPECT_EQ(Row(0, 3), "1,5|12|x");  // a quoted 12 stays a text

  Fresh();
  Delimited(File("skip\nskip\nr1\nr2\nr3\nr4\nr5\nr6\n"), ",", "", 0, 3, 2);
  EXPECT_EQ(Value(0, 0), "r1");
  EXPECT_EQ(Value(0, 1), "r2");
  EXPECT_EQ(Value(0, 2), "");

  // Line ends as delimiters: every field goes along the first row.
  Fresh();
  Delimited(File("a\nb\nc\n"), ",\n", "", 0);
  EXPECT_EQ(Row(0, 3), "a|b|c");
  EXPECT_EQ(Value(0, 1), "");

  // A carriage return before the line feed is one line end.
  Fresh();
  Delimited(File("a,b\r\nc,d\r\n"), ",", "", 0);
  EXPECT_EQ(Row(0, 2) + "/" + Row(1, 2), "a|b/c|d");

  // Control characters in a field become the replacement of preference 2098.
  Fresh();
  hosttest::SetPreference(2098, "_");
  Delimited(File("a\x01"
                 "b\n"),
            ",", "", 0);
  EXPECT_EQ(Value(0, 0), "a_b");

  // A file that cannot be opened changes nothing.
  Fresh();
  Delimited(dir_ + "/missing.csv", ",", "", 0);
  EXPECT_EQ(Value(0, 0), "");
}

// The committed file was written by Python's csv module (see
// make_import_csv.py): commas, doubled quotes and line breaks inside quoted
// texts, dates as typed entry reads them and CR LF line ends.
TEST_F(TextImportTest, CsvWriterFileImportsCellForCell) {
  const std::string fixtures = std::string(GW_SOURCE_DIR) + "/tests/libgridwork/files/fixtures/";
  Delimited(fixtures + "import_values.csv", ",", "\"", 0);
  std::ifstream expected(fixtures + "import_values.expected");
  std::string line;
  int cells = 0;
  int lastRow = 0;
  while (std::getline(expected, line)) {
    std::istringstream fields(line);
    int row = 0;
    int column = 0;
    std::string kind;
    std::string value;
    fields >> row >> column >> kind;
    fields.get();
    std::getline(fields, value);
    for (size_t at; (at = value.find("\\n")) != std::string::npos;) value.replace(at, 2, "\n");
    if (kind == "N") {
      char text[40];
      std::snprintf(text, sizeof text, "#%.15g", std::stod(value));
      value = text;
    }
    EXPECT_EQ(Value(column, row), value) << "row " << row << " column " << column;
    ++cells;
    lastRow = row;
  }
  EXPECT_EQ(cells, 20);
  EXPECT_EQ(Value(0, lastRow + 1), "");
}

// The file is read in blocks of 64 KiB: a line end split by a block's edge is still one line
// end, and a line longer than a block is still one line.
TEST_F(TextImportTest, LinesAcrossTheReadersBlocks) {
  std::string text;
  for (int i = 0; i < 7281; ++i) text += "1234567\r\n";  // 65,529 bytes
  text += "abcdef\r\n";                                  // its CR is byte 65,535, its LF 65,536
  text += "z," + std::string(70000, 'q') + ",end\n";
  text += "last";
  for (const bool columns : {false, true}) {
    const std::string path = File(text);
    if (columns) {
      MoxData options = WqMakeArray(0);
      options = WqAddStrToArray(options, 0, path.c_str());
      options = WqAddIntToArray(options, 1, 1);
      options = WqAddIntToArray(options, 2, 0);
      MoxData number = WqMakeIntData(35);
      EXPECT_EQ(Call(1267, {number, options}), 0);
      WqFreeData(number);
      WqFreeData(options);
      EXPECT_EQ(Value(0, 7281), "abcdef");
      EXPECT_EQ(Value(0, 7282).substr(0, 4), "z,qq");
    } else {
      Delimited(path, ",", "\"", 0);
      EXPECT_EQ(Row(7281, 2), "abcdef|");
      EXPECT_EQ(Value(0, 7282) + "|" + Value(1, 7282).substr(0, 2) + "|" + Value(2, 7282),
                "z|qq|end");
    }
    EXPECT_EQ(Value(0, 7280), "#1234567");
    EXPECT_EQ(Value(0, 7283), "last");
    EXPECT_EQ(Value(0, 7284), "");
    Fresh();
  }
}

TEST_F(TextImportTest, FixedColumns) {
  MoxData options = WqMakeArray(0);
  options = WqAddStrToArray(options, 0, File("abcdefghijklmno\n  12 xy   z\nlast1last2").c_str());
  options = WqAddIntToArray(options, 1, 1);
  options = WqAddIntToArray(options, 2, 0);
  options = WqAddIntToArray(options, 3, 5);
  options = WqAddIntToArray(options, 4, 10);
  MoxData number = WqMakeIntData(35);
  ASSERT_EQ(Call(1267, {number, options}), 0);
  EXPECT_EQ(Row(0, 3), "abcde|fghij|klmno");
  EXPECT_EQ(Row(1, 3), "#12|xy|z");
  EXPECT_EQ(Row(2, 3), "last1|last2|");
  WqFreeData(number);
  WqFreeData(options);
}

// Rows past the sheet's last row and fields past its last column are not stored, and the import
// says how many (while a command runs, as its error), in both forms.
TEST_F(TextImportTest, WhatPassesTheSheetsEdgeIsCountedAndTold) {
  std::string text;
  for (int i = 0; i < 32770; ++i) text += i == 0 ? std::string(704, ',') + "x\n" : "1\n";
  const std::string path = File(text);
  auto import = [&](int function, std::initializer_list<int> numbers, std::string* error) {
    MoxData options = WqMakeArray(0);
    options = WqAddStrToArray(options, 0, path.c_str());
    int at = 1;
    for (int v : numbers) options = WqAddIntToArray(options, at++, v);
    if (function == 34) {
      options = WqAddStrToArray(options, 3, ",");
      options = WqAddStrToArray(options, 4, "");
      options = WqAddIntToArray(options, 5, 0);
    }
    MoxData number = WqMakeIntData(function);
    MoxData result = 0;
    const int32_t status = Call(1267, {number, options}, &result);
    *error = status != 0 ? ErrorText(result) + " | " + ErrorArgument(result) : "";
    WqFreeData(result);
    WqFreeData(number);
    WqFreeData(options);
    return status;
  };
  std::string error;
  EXPECT_EQ(import(34, {1, 0}, &error), kMsgMacroFailed);
  EXPECT_EQ(error,
            "The import left out 3 rows past the sheet's last row and 1 fields past its "
            "last column. | " +
                path);
  EXPECT_EQ(Value(0, 32766), "#1");
  // Fixed columns at every position: the same rows, and the line's fields past the last column.
  Fresh();
  const std::string again = File(text);
  std::vector<int> breaks{1, 0};
  for (int i = 1; i <= 703; ++i) breaks.push_back(i);
  MoxData options = WqMakeArray(0);
  options = WqAddStrToArray(options, 0, again.c_str());
  for (size_t i = 0; i < breaks.size(); ++i)
    options = WqAddIntToArray(options, static_cast<int>(i + 1), breaks[i]);
  MoxData number = WqMakeIntData(35), result = 0;
  EXPECT_EQ(Call(1267, {number, options}, &result), kMsgMacroFailed);
  EXPECT_EQ(ErrorText(result),
            "The import left out 3 rows past the sheet's last row and 2 fields "
            "past its last column.");
  WqFreeData(result);
  WqFreeData(number);
  WqFreeData(options);
  // The data-file import of CSV files (1067, kind 12) too.
  Fresh();
  const std::string csv = File(text);
  MoxData args = WqMakeArray(0);
  args = WqAddStrToArray(args, 0, csv.c_str());
  args = WqAddIntToArray(args, 1, 12);
  result = 0;
  EXPECT_EQ(Call(1067, {args}, &result), kMsgMacroFailed);
  EXPECT_EQ(ErrorText(result),
            "The import left out 3 rows past the sheet's last row and 1 fields "
            "past its last column.");
  WqFreeData(result);
  WqFreeData(args);
  // Within the edges the import is quiet.
  Fresh();
  Delimited(File("a,b\n1,2\n"), ",", "", 0);
  EXPECT_EQ(Row(1, 2), "#1|#2");
}

TEST_F(TextImportTest, DataFileKindsAndDelimiters) {
  EXPECT_EQ(AsciiImport(File(",,,\n"), 12, "B2"), 0);
  EXPECT_EQ(Row(1, 6), "|||||");
  SSRange range{};
  range.firstRow = range.lastRow = 1;
  range.firstColumn = 1;
  SSAsciiDelimiter = 44;
  ASSERT_EQ(ReadDataFile(ctx_, File(",,,\n").c_str(), 2, &range), 0);
  EXPECT_EQ(range.lastColumn, 1 + 3);
  EXPECT_EQ(range.lastRow, 1);

  Fresh();
  SSAsciiDelimiter = kGridTokenDelimiter;
  EXPECT_EQ(AsciiImport(File("New York   12  3.5\n"), 11), 0);
  EXPECT_EQ(Row(0, 4), "New York|#12|#3.5|");

  Fresh();
  SSAsciiDelimiter = 44;
  hosttest::SetPreference(7386, "1");
  EXPECT_EQ(AsciiImport(File("\"abc\",\"1,2\"\n"), 11), 0);
  EXPECT_EQ(Row(0, 2), "abc|1,2");
  Fresh();
  SSAsciiDelimiter = 44;
  EXPECT_EQ(AsciiImport(File("\"abc\"\n"), 11), 0);
  EXPECT_EQ(Value(0, 0), "\"abc\"");

  Fresh();
  SSAsciiDelimiter = 44;
  hosttest::SetPreference(7413, "1");
  EXPECT_EQ(AsciiImport(File(" x ,   ,y\n"), 11), 0);
  EXPECT_EQ(Row(0, 3), "x||y");

  Fresh();
  std::string lines;
  for (int i = 0; i < 800; ++i) lines += "v" + std::to_string(i) + "\n";
  range = SSRange{};
  ASSERT_EQ(ReadDataFile(ctx_, File(lines).c_str(), 0, &range), 0);
  EXPECT_EQ(Value(0, 0), "v0");
  EXPECT_EQ(Value(701, 0), "v701");
  EXPECT_EQ(Value(0, 1), "");
  EXPECT_EQ(range.lastColumn, 701);

  Fresh();
  range = SSRange{};
  ASSERT_EQ(ReadDataFile(ctx_, File("one\ntwo\n").c_str(), 1, &range), 0);
  EXPECT_EQ(Value(0, 1), "two");
  EXPECT_EQ(range.lastRow, 1);
  EXPECT_EQ(ReadDataFile(ctx_, (dir_ + "/missing").c_str(), 1, &range),
            static_cast<int>(kMsgCannotReadDataFile));
  EXPECT_EQ(AsciiImport(File("x\n"), 11, "not a cell"), kMsgBadReference);
  EXPECT_EQ(Value(0, 0), "one");
}

// An imported field is outside input: a formula in it that names a builtin
// reaching files or programs runs nothing, and its cell shows ERROR.
TEST_F(TextImportTest, ImportedFormulasReachNoProgramOrFile) {
  const std::string keep = dir_ + "/keep";
  std::ofstream(keep) << "kept\n";
  const std::string ran = dir_ + "/ran", moved = dir_ + "/moved";
  // The data-file import of a CSV file (kind 12), and a tab-delimited one.
  EXPECT_EQ(AsciiImport(File("=SHELL_COMMAND@(\"touch " + ran + "\"),=DELETE_FILE@(\"" + keep +
                             "\"),=1+2\n"),
                        12),
            0);
  ReCalc(ctx_);
  EXPECT_EQ(Row(0, 3), "ERROR|ERROR|#3");
  // A new document in the same folder.
  CommandTest::TearDown();
  CommandTest::SetUp();
  SSAsciiDelimiter = '\t';
  EXPECT_EQ(AsciiImport(File("=MOVE_FILE@(\"" + keep + "\",\"" + moved +
                             "\")\t=INSTALL_C_LIBRARY@(\"" + dir_ + "/lib.so\")\t=2*2\n"),
                        11),
            0);
  ReCalc(ctx_);
  EXPECT_EQ(Row(0, 3), "ERROR|ERROR|#4");
  EXPECT_FALSE(fs::exists(ran));
  EXPECT_FALSE(fs::exists(moved));
  EXPECT_TRUE(fs::exists(keep));
}

}  // namespace
}  // namespace gridwork::testing
