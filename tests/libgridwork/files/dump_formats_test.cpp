// The row and column format section of the native file: what the reader
// applies, ignores and notes, what the writer writes, and a document on disk
// that a sheet task loads and the save command writes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/sheet_task_fixture.h"
#include "dump_fixture.h"
#include "model/attr_accessors.h"
#include "model/formats/cell_formats.h"

namespace gridwork::testing {
namespace {

// Three attribute table entries (1 the sheet default, 2 red, 3 blue); column
// B and row 5 formatted, row 5's slots: columns 0-4 entry 2, 10 entry 3.
constexpr char kFormats[] =
    "Attr Table Start\n<(DN||) >\n<(DN|FG3|) >\n<(DN|FG5|) >\nAttr Table End\n"
    "Format Col A !B:(DN|FG3|)  \n"
    "Format Row A !5:(DN|FG5|)  \n"
    "Row List A !5: 10-10:3 0-4:2 \n";

class DumpFormatsTest : public DumpTest {
 protected:
  std::vector<std::string> FormatLines(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& l : Lines(text))
      if (l.rfind("Format ", 0) == 0 || l.rfind("Row List ", 0) == 0) out.push_back(l);
    return out;
  }
  int ColourOf(int attr) { return SS_GET_COLOR_DEX(ctx(), static_cast<uint16_t>(attr)); }
  int ShownColour(int column, int row, int sheet = 0) {
    const SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
    const int dex = getEmptyCellDex(ctx(), &at);
    return dex < 0 ? -1 : ColourOf(dex);
  }
  std::string TextIn(int column, int row) { return TextAt(column, row); }
};

TEST_F(DumpFormatsTest, LinesFillTheStore) {
  ASSERT_EQ(Load(Doc(kFormats)), 0);
  EXPECT_EQ(ColourOf(ssGetRowColFormat(ctx(), 0, 1, 0)->attr), 3);
  const SSRowColFormat* row = ssGetRowColFormat(ctx(), 0, 4, 1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(ColourOf(row->attr), 5);
  ASSERT_EQ(row->slotCount, 11);
  EXPECT_EQ(ShownColour(0, 4), 3);
  EXPECT_EQ(ShownColour(4, 4), 3);
  EXPECT_EQ(ShownColour(5, 4), 5);
  EXPECT_EQ(ShownColour(10, 4), 5);
  EXPECT_EQ(ShownColour(1, 9), 3);
  EXPECT_EQ(ShownColour(2, 9), -1);
  EXPECT_EQ(At(0, 0), 0u);  // no notes
}

TEST_F(DumpFormatsTest, SaveWritesTheSectionBackInTheSameForm) {
  ASSERT_EQ(Load(Doc(kFormats)), 0);
  const std::string saved = Save();
  const std::vector<std::string> expected = {"Format Col A !B:(DN|FG3|)  ",
                                             "Format Row A !5:(DN|FG5|)  ",
                                             "Row List A !5: 10-10:3 0-4:2 "};
  EXPECT_EQ(FormatLines(saved), expected);
  // The section follows the attribute table and precedes the cells.
  EXPECT_LT(saved.find("Attr Table End"), saved.find("Format Col"));
}

TEST_F(DumpFormatsTest, ManyRunsContinueOnFurtherListLinesAndReadBackWhole) {
  ASSERT_EQ(Load(Doc(kFormats)), 0);
  const uint16_t red = ssGetRowColFormat(ctx(), 0, 1, 0)->attr;
  for (int c = 0; c < 40; c += 2) addCellToRowList(ctx(), nullptr, 0, 8, c, red);
  const std::string saved = Save();
  std::vector<std::string> lists;
  for (const std::string& l : FormatLines(saved))
    if (l.rfind("Row List A !9: ", 0) == 0) lists.push_back(l);
  ASSERT_EQ(lists.size(), 3u);
  for (const std::string& l : lists) EXPECT_LT(l.size(), 80u) << l;
  EXPECT_EQ(lists[0].rfind("Row List A !9: 38-38:2 36-36:2 ", 0), 0u);
  EXPECT_NE(lists[2].find(" 0-0:2 "), std::string::npos);

  const SSRowColFormat* row = ssGetRowColFormat(ctx(), 0, 8, 1);
  const std::vector<uint16_t> before(row->slots, row->slots + row->slotCount);
  ASSERT_EQ(Load(saved), 0);
  row = ssGetRowColFormat(ctx(), 0, 8, 1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(std::vector<uint16_t>(row->slots, row->slots + row->slotCount), before);
  EXPECT_EQ(FormatLines(Save()), FormatLines(saved));
}

TEST_F(DumpFormatsTest, BadLinesAreIgnoredWithNotes) {
  ASSERT_EQ(Load(Doc(std::string("Attr Table Start\n<(DN||) >\n<(DN|FG3|) >\nAttr Table End\n"
                                 "Row List A !3: 0-1:1 \n"          // no row line before it
                                 "Format Col JW !A:(DN|FG3|)  \n"   // sheet 283
                                 "Format Row a !2:(DN|FG3|)  \n"    // not a sheet name
                                 "Format Col A !AAA:(DN|FG3|)  \n"  // beyond ZZ
                                 "Format Row A !0:(DN|FG3|)  \n"    // rows count from 1
                                 "Row List A !0: 0-1:2 \n"          // its row was ignored
                                 "Format Row A !3:(DN|FG3|)  \n"
                                 "Row List A !3: 0-1:7 2-2:2 5-900:2 \n"
                                 "Row-Col List: 1 2 3 4 5 6 7 8 9 10 11 12\n"))),
            0);
  const SSRowColFormat* row = ssGetRowColFormat(ctx(), 0, 2, 1);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->slotCount, 3);
  EXPECT_EQ(row->slots[0], 0);
  EXPECT_NE(row->slots[2], 0);
  EXPECT_EQ(ssGetRowColFormat(ctx(), 0, 0, 1), nullptr);
  // Notes: the two bad sheets, the unknown attribute number, the run past
  // the last column.
  const int noteRow = g()->lastRow + 1 - 4;
  EXPECT_EQ(TextIn(0, noteRow), "Sheet out of range: Format Col JW !A:(DN|FG3|)  ");
  EXPECT_EQ(TextIn(0, noteRow + 1), "Sheet out of range: Format Row a !2:(DN|FG3|)  ");
  EXPECT_EQ(TextIn(0, noteRow + 2).rfind("Unknown attribute number: Row List A !3", 0), 0u);
  EXPECT_EQ(TextIn(0, noteRow + 3).rfind("Formatted cells outside the sheet: Row List A !3", 0),
            0u);
  // Nothing of the section is kept for the save.
  const std::string saved = Save();
  EXPECT_EQ(saved.find("Row-Col List"), std::string::npos);
  const std::vector<std::string> section = {"Format Row A !3:(DN|FG3|)  ", "Row List A !3: 2-2:2 "};
  EXPECT_EQ(FormatLines(saved), section);
}

// A sheet task opens a document from disk; the save command writes it back
// with the same format section, and a second task reads the same store.
class FormatFileTest : public SheetTaskTest {
 protected:
  static std::vector<std::string> Section(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& l : DumpTest::Lines(text))
      if (l.rfind("Format ", 0) == 0 || l.rfind("Row List ", 0) == 0) out.push_back(l);
    return out;
  }
};

TEST_F(FormatFileTest, LoadedBySheetTaskAndSavedByTheCommand) {
  const std::string original = std::string(
                                   "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
                                   "Spreadsheet Dump Rev 4.41 Line Length 80\n") +
                               kFormats +
                               "Format Col B !D:(DN|FG5|)  \n(DN||) A!A1: 1\n*END SPREADSHEETS\n";
  const std::string path = Write("formats.ms", original);
  Run run = Start({"-f", path});
  ASSERT_TRUE(run.ready);
  ASSERT_EQ(SaveByCommand(run), 0);
  const std::string saved = Read(path);
  const std::vector<std::string> expected = {
      "Format Col A !B:(DN|FG3|)  ", "Format Row A !5:(DN|FG5|)  ", "Row List A !5: 10-10:3 0-4:2 ",
      "Format Col B !D:(DN|FG5|)  "};
  EXPECT_EQ(Section(saved), expected);
  ShutDown(run);

  Run again = Start({"-f", path});
  ASSERT_TRUE(again.ready);
  InTask(again, [](SSContext* ctx) {
    const SSRowColFormat* row = ssGetRowColFormat(ctx, 0, 4, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->slotCount, 11);
    EXPECT_NE(ssGetRowColFormat(ctx, 1, 3, 0), nullptr);
    EXPECT_NE(ssGetRowColFormat(ctx, 0, 1, 0), nullptr);
  });
}

}  // namespace
}  // namespace gridwork::testing
