// Print setup, headers and footers of the native file.
#include "dump_fixture.h"
#include "host/memory.h"
#include "model/formats/colour_table.h"
#include "model/print_profile.h"

namespace gridwork::testing {
namespace {

// Print setup and header and footer sections are loaded from short texts, checked in the
// document's globals and compared with what a save writes. SetUp fills the colour table first,
// since header items hold an index into it and a colour outside it falls back to the one named
// Black. Section cuts the header block out of a saved text, so whole blocks can be compared, and
// Item reaches one text of a page record.
class PrintFileTest : public DumpTest {
 protected:
  void SetUp() override {
    DumpTest::SetUp();
    SSSetDefaultColors(ctx(), &g()->colorTable);
  }
  // The start is searched with its line break, so it cannot match the end line. 23 is the length
  // of "Headers And Footers End", so the result stops before the final line break. The text must
  // hold the section; substr throws if the start is not found.
  static std::string Section(const std::string& text) {
    const size_t b = text.find("Headers And Footers\n");
    return text.substr(b, text.find("Headers And Footers End") + 23 - b);
  }
  // Part 0 is left, 1 centre and 2 right. The line is not checked against the page's count, so the
  // caller must know it was loaded.
  const SSHdrFtrText& Item(int slot, int line, int part, bool footer = false) {
    const SSHdrFtrPage& p = g()->hdrsFtrs.pages[slot];
    return (footer ? p.footerLines : p.headerLines)[line].parts[part];
  }
};

TEST_F(PrintFileTest, SetupLinesLoadTheirFieldsWithinRange) {
  // Several values are out of range on purpose: a landscape of 2 still counts as on, paper type 17
  // becomes 0, and "Tall:-3" becomes 0 like the plain 0 of "Wide".
  ASSERT_EQ(Load(Doc("Landscape: 2\nPage Width: 11000\nPaper Type: 17\nLeft Margin: 250\n"
                     "Horz Center Align: 1\nPrint GridLines: 0\nPrintToFit:1  Wide:0  Tall:-3\n"
                     "DontPrintBeyondLastCell:1\nDouble Sided: 1\n")),
            0);
  const SSPageSetup& p = g()->pageSetup;
  EXPECT_NE(p.printFlags & pageflag::kLandscape, 0u);
  EXPECT_EQ(p.pageWidth, 11000);
  EXPECT_EQ(p.printFlags & pageflag::kPaperTypeMask, 0u) << "paper type 17 loads 0";
  EXPECT_EQ(p.leftMargin, 250);
  EXPECT_NE(p.printFlags & pageflag::kCentreHorizontally, 0u);
  EXPECT_EQ(p.gridFlags & kPrintGridLines, 0u);
  EXPECT_NE(p.printFlags & pageflag::kFitToPages, 0u);
  EXPECT_EQ(p.pagesWide, 0);
  EXPECT_EQ(p.pagesTall, 0);
  EXPECT_NE(p.printFlags & pageflag::kNotBeyondLastCell, 0u);
  EXPECT_NE(Save().find("\nPaper Type: 0\nPrint Headers: 0\nHorz Center Align: 1\n"),
            std::string::npos);
  // Older files take "Print GridLines" from the grid value of "Symbols".
  ASSERT_EQ(Load(Doc("Print GridLines: 0\nSymbols -$- - - 1 0 46 44 1 10 10 1 1 2 P10\n", "3.11")),
            0);
  // The grid value of the "Symbols" line is 1, so the flag is on although the line before it says
  // 0.
  EXPECT_NE(g()->pageSetup.gridFlags & kPrintGridLines, 0u);
}

TEST_F(PrintFileTest, EmptyHeadersWriteOnlyTheFrameAndItemsRoundTrip) {
  EXPECT_EQ(Section(Save()), "Headers And Footers\nHeaders And Footers End");
  // "HleftText 5" names a line beyond the count of 1, so its text is dropped. The record of page
  // type 2 has no lines, and the save below leaves it out, its margin of 9 included.
  ASSERT_EQ(
      Load(Doc("Headers And Footers\nEvenOddPage :1\nFirstPageSpecial :0\n"
               "pageType 4\nHeader Margin: 300\nFooter Margin: 200\nHlineCount 1\nFlineCount 1\n"
               "HcentText 0\nHFATTRS (B,U3,P10,TF0,FG0|)\nHFTEXT :Page #p of #P\n"
               "FrightText 0\nHFATTRS (I,ST,UWO,TF77,FG999,P8|)\nHFTEXT :\n"
               "HleftText 5\nHFTEXT :ignored\n"
               "pageType 2\nHlineCount 0\nFlineCount 0\nHeader Margin: 9\n"
               "Headers And Footers End\n")),
      0);
  const int black = SSGetColorIndexFromName(ctx(), "Black");
  const SSHdrFtrText& centre = Item(hdrftr::kOdd, 0, 1);
  EXPECT_STREQ(centre.text, "Page #p of #P");
  // Bold is bit 0 and the underline value starts at bit 3, so the expected style is 1 + 8 = 9.
  EXPECT_EQ(centre.style, 1u | 1u << 3) << "bold, underline 3 read as 1";
  EXPECT_EQ(centre.pointSize, 10);
  const SSHdrFtrText& right = Item(hdrftr::kOdd, 0, 2, true);
  EXPECT_STREQ(right.text, "");
  EXPECT_EQ(right.face, 0) << "a face outside the table";
  EXPECT_EQ(right.colour, black) << "a colour outside the map";
  EXPECT_EQ(right.pointSize, 8);
  EXPECT_EQ(g()->hdrsFtrs.pages[hdrftr::kOdd].headerMargin, 300);
  EXPECT_EQ(g()->hdrsFtrs.flags, hdrftr::kSpecialEvenOdd);
  // The three page options are written even where the file had no line for one, as with
  // LastPageSpecial. Values replaced in the load appear in their new form: U3 as U1, TF77 as TF0,
  // FG999 as the index of Black.
  EXPECT_EQ(Section(Save()),
            "Headers And Footers\nFirstPageSpecial :0\nLastPageSpecial :0\nEvenOddPage :1\n"
            "pageType 4\nHeader Margin: 300\nFooter Margin: 200\nHlineCount 1\nFlineCount 1\n"
            "HcentText 0\nHFATTRS (B,U1,P10,TF0,FG0|)\nHFTEXT :Page #p of #P\n"
            "FrightText 0\nHFATTRS (I,ST,UWO,P8,TF0,FG" +
                std::to_string(black) + "|)\nHFTEXT :\nHeaders And Footers End");
}

TEST_F(PrintFileTest, OlderFilesMoveTheEveryPageRecordToOddPagesAndASecondSectionIsIgnored) {
  // Even and odd pages differ here, so the record for page type 2 ends up in the odd slot and its
  // old slot is empty. The second section asks for two header lines; had it been read, one of the
  // counts below would change.
  ASSERT_EQ(Load(Doc("Headers And Footers\nEvenOddPage :1\npageType 2\nHlineCount 1\nFlineCount 0\n"
                     "HleftText 0\nHFATTRS (P12,TF0,FG0|)\nHFTEXT :left\nHeaders And Footers End\n"
                     "Headers And Footers\npageType 2\nHlineCount 2\nHeaders And Footers End\n",
                     "3.10")),
            0);
  EXPECT_EQ(g()->hdrsFtrs.pages[hdrftr::kBase].headerCount, 0);
  ASSERT_EQ(g()->hdrsFtrs.pages[hdrftr::kOdd].headerCount, 1);
  EXPECT_STREQ(Item(hdrftr::kOdd, 0, 0).text, "left");
}

}  // namespace
}  // namespace gridwork::testing
