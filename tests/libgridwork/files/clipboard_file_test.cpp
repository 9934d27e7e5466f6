// The clipboard file: the range line, the formats by range kind, the cells
// with every formula in full, the file's characters, and the temporary file.
#include "files/clipboard_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "display/formats/format_ranges.h"
#include "dump_fixture.h"
#include "formula/compiler/formula_print.h"
#include "host/files.h"
#include "model/attr_pool.h"
#include "model/sheet_locale.h"

namespace gridwork::testing {
namespace {

// Puts cells and formats into a document, writes a range of it with SSWriteToClipBoard and checks
// the text that lands in the file. Clip is the path the text checks share: it writes the range,
// checks the file and hands back its whole content, which the tests then search. It also records
// each path in written_, which TearDown uses to remove the files. Ranges are zero-based and name
// first row, last row, then column and sheet of both corners, so SSRange{4, 4, 1, 0, 1, 0} is
// A:B5. SSCoord takes the row first, while At and PutNumber take the column first.
class ClipboardTest : public DumpTest {
 protected:
  void TearDown() override {
    for (const std::string& p : written_) ::unlink(p.c_str());
    DumpTest::TearDown();
  }
  // The clipboard file of the range: its text, after checking the file.
  std::string Clip(const SSRange& range) {
    char path[WQ_PATH_MAX + 1] = "";
    // These checks are EXPECT because an ASSERT cannot be used in a function that returns a value.
    // After a failed write the path may still be empty, and the read then gives an empty string.
    EXPECT_EQ(SSWriteToClipBoard(ctx(), kClipTargetPath, path, &range), 0);
    written_.push_back(path);
    struct stat info {};
    EXPECT_EQ(::stat(path, &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Format(const SSRange& r, int colour) {
    SSAttrSet set{};
    set.bits = setbit::kColor | static_cast<uint32_t>(colour);
    ssSetRowColAttr(ctx(), &r, &set);
  }
  std::vector<std::string> written_;
};

TEST_F(ClipboardTest, ACutCellNamesItselfAndTheOperation) {
  PutNumber(1, 4, 0, 7);
  // The operation's name comes from this state: 2 is written as Cut and 1, set further down, as
  // Copy.
  g()->clipState = 2;
  const std::string text = Clip(SSRange{4, 4, 1, 0, 1, 0});
  const auto lines = Lines(text);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT");
  EXPECT_EQ(lines[1], "Spreadsheet Dump Rev 4.41 Line Length 80");
  EXPECT_EQ(lines[3], "ClipBoard File: Range:A:B5 Type:Cut");
  EXPECT_EQ(lines.back(), "*END SPREADSHEETS");
  EXPECT_NE(text.find("END TYPEFACE TABLE\nAttr Table Start\n"), std::string::npos);
  // One unbroken search string proves that nothing stands between the tables, the single cell and
  // the ender.
  EXPECT_NE(text.find("Attr Table End\nDate Numbers Standard\n(DN||) A!B5: 7\n*END"),
            std::string::npos);
  EXPECT_EQ(text.find("View Start"), std::string::npos) << "nothing else of the document";
  g()->clipState = 1;
  EXPECT_NE(Clip(SSRange{4, 4, 1, 0, 1, 0}).find("ClipBoard File: Range:A:B5 Type:Copy\n"),
            std::string::npos);
}

TEST_F(ClipboardTest, RowFormatsFollowTheRangeKind) {
  Format(SSRange{2, 2, -1, 0, 701, 0}, 5);  // row 3, no formatted empty cells
  Format(SSRange{3, 3, -1, 0, 701, 0}, 6);  // row 4, then a formatted empty cell in it
  // The cell is E4. It has to exist before ssSetCellColor can be given its id, and it is emptied
  // last so that the colour stays on a cell without content.
  SSCoord at{3, 4, 0};
  PutCell(ctx(), kPutNoCheck, &at, 204, 0, 0, 0, 0);
  ssSetCellColor(ctx(), Cell(At(4, 3)), 7);
  PutCell(ctx(), kPutNoCheck, &at, 999, 0, 0, 0, 0);
  const std::string rows = Clip(SSRange{2, 3, -1, 0, 701, 0});
  EXPECT_NE(rows.find("Format Row A !3:"), std::string::npos) << "whole rows: every row format";
  EXPECT_NE(rows.find("Format Row A !4:"), std::string::npos);
  // The block is A1:D4, so the formatted cell E4 lies outside it. Row 4 is still written: what
  // counts is that the row has formatted cells, not that they fall within the range.
  const std::string block = Clip(SSRange{0, 3, 0, 0, 3, 0});
  EXPECT_EQ(block.find("Format Row A !3:"), std::string::npos);
  EXPECT_NE(block.find("Format Row A !4:"), std::string::npos) << "a row with formatted cells";
}

TEST_F(ClipboardTest, WholeColumnsWriteColumnFormatsThenRowsThenCells) {
  Format(SSRange{3, 3, -1, 0, 701, 0}, 6);
  SSCoord at{3, 4, 0};
  PutCell(ctx(), kPutNoCheck, &at, 204, 0, 0, 0, 0);
  ssSetCellColor(ctx(), Cell(At(4, 3)), 7);
  PutCell(ctx(), kPutNoCheck, &at, 999, 0, 0, 0, 0);
  Format(SSRange{-1, 32766, 1, 0, 1, 0}, 3);  // column B
  PutNumber(1, 0, 0, 1);
  // Rows -1 to 32766 stand for whole columns, here A to C, just as columns -1 to 701 stand for
  // whole rows.
  const std::string columns = Clip(SSRange{-1, 32766, 0, 0, 2, 0});
  const size_t col = columns.find("Format Col A !B:");
  const size_t row = columns.find("Format Row A !4:");
  const size_t cell = columns.find("A!B1: 1");
  ASSERT_NE(col, std::string::npos);
  ASSERT_NE(row, std::string::npos);
  EXPECT_LT(col, row);
  EXPECT_LT(row, cell);
  EXPECT_EQ(Clip(SSRange{0, 3, 0, 0, 3, 0}).find("Format Col"), std::string::npos)
      << "a block writes no column formats";
}

TEST_F(ClipboardTest, SharedFormulasAreWrittenInFullAndSheetsStopAtTheLast) {
  const uint32_t f = Compile("=1+2", 0, 0);
  for (int row = 0; row < 2; ++row) {
    SSCoord a{row, 0, 0};
    // Both cells hold the same formula id, so they share one formula. The clipboard text must
    // still spell it out twice, with no "Formula: " line to refer to.
    PutCell(ctx(), kPutNoCheck, &a, 100, 3.0, static_cast<int32_t>(f), 0, 0);
  }
  // The range runs to sheet 40, past the sheets of the document. The ender straight after A2 shows
  // that the extra sheets add nothing.
  const std::string text = Clip(SSRange{0, 5, 0, 0, 0, 40});
  EXPECT_NE(text.find("(DN||) A!A1; 3  =1+2\n(DN||) A!A2; 3  =1+2\n*END"), std::string::npos);
  EXPECT_EQ(Count(text, "Formula: "), 0);
  const std::string empty = Clip(SSRange{100, 101, 5, 0, 6, 0});
  EXPECT_NE(empty.find("Date Numbers Standard\n*END SPREADSHEETS\n"), std::string::npos);
}

TEST_F(ClipboardTest, AnotherLanguageStillWritesTheFilesCharacters) {
  // The locale's characters are set first, since the two calls below take them over into the
  // document. With "," as the decimal character, arguments are separated by ";", so "=MAX(1;2,5)"
  // has the arguments 1 and 2.5.
  ctx()->locale->decimalChar = ',';
  ctx()->locale->thousandsChar = '.';
  LoadForeignChars(ctx());
  setNumFormatStruct(ctx());
  const uint32_t f = Compile("=MAX(1;2,5)", 0, 0);
  ASSERT_NE(f, 0u);
  SSCoord a{0, 0, 0};
  PutCell(ctx(), kPutNoCheck, &a, 100, 2.5, static_cast<int32_t>(f), 0, 0);
  const std::string text = Clip(SSRange{0, 0, 0, 0, 0, 0});
  EXPECT_NE(text.find("(DN||) A!A1; 2.5  =MAX(1,2.5)\n"), std::string::npos) << text;
  EXPECT_EQ(ctx()->argSeparator, ';') << "the document's characters come back";
  EXPECT_EQ(ctx()->numFormat.decimal, ',');
  // And a file read in this language reads the file's characters.
  ASSERT_EQ(Load(Doc("(DN||) A!B1; 2.5  =MAX(1,2.5)\n")), 0);
  EXPECT_EQ(GetDspForm(ctx(), static_cast<uint32_t>(Cell(At(1, 0))->objId), 1, 0, 0),
            "=MAX(1;2,5)");
}

TEST_F(ClipboardTest, AFileObjectThatNamesNoDataIsRefused) {
  // The area starts empty so that the last check can tell that a refused write left no path in it.
  char area[WQ_PATH_MAX + 1] = "";
  const SSRange r{0, 0, 0, 0, 0, 0};
  EXPECT_NE(SSWriteToClipBoard(ctx(), 1, area, &r), 0);
  EXPECT_STREQ(area, "") << "no path is handed to a host file object";
}

}  // namespace
}  // namespace gridwork::testing
