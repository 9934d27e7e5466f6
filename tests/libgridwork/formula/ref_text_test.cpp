// Reference text: letters, rows, sheet prefixes, cells, ranges, relative
// ranges and views as the user sees them; caller buffers are never overrun.
#include "formula/compiler/ref_text.h"

#include <string>

#include "formula/compiler/ref_parse.h"
#include "formula_fixture.h"
#include "model/shared_strings.h"
#include "model/view_record.h"

namespace gridwork::testing {
namespace {

// Zero-based coordinates are turned into text and compared with exact strings. Several functions
// have two forms: one returns a whole std::string, the other fills a caller's buffer of a given
// size and returns the number of characters written. Sheet names set through the fixture replace
// the letters unless a call forces letters. One test parses the text back to prove that both
// directions agree, and the last one checks how a range token is resolved, without any text.
class RefTextTest : public FormulaTest {};

TEST_F(RefTextTest, ColumnLettersAcrossAndBeyondTheGrid) {
  // Each "!" stands for 702 columns, the width of the grid: 728 is 702 + 26, so "!AA". A negative
  // column c is written as column -c - 1, which turns -27 into 26, "AA".
  const struct {
    int16_t column;
    const char* text;
  } cases[] = {{0, "A"},    {25, "Z"},    {26, "AA"},    {701, "ZZ"}, {702, "!A"},
               {727, "!Z"}, {728, "!AA"}, {1404, "!!A"}, {-1, "A"},   {-27, "AA"}};
  for (const auto& c : cases) EXPECT_EQ(getcolstr(ctx(), c.column), c.text) << c.column;
}

TEST_F(RefTextTest, RowFormatsByMode) {
  // Mode 0 pads to four places with blanks, mode 1 with zeros, and mode 2 does not pad.
  EXPECT_EQ(getrowstr(ctx(), 0, 0), "   1");
  EXPECT_EQ(getrowstr(ctx(), 0, 1), "0001");
  EXPECT_EQ(getrowstr(ctx(), 0, 2), "1");
  EXPECT_EQ(getrowstr(ctx(), 32766, 2), "32767");
  // The digits are those of the magnitude: one is not added first, which would have given 4.
  EXPECT_EQ(getrowstr(ctx(), -5, 0), "5");  // negative rows: no format, no mark
  EXPECT_EQ(getrowstr(ctx(), -5, 1), "5");
}

TEST_F(RefTextTest, SheetPrefixesByLettersAndNames) {
  SetSheets(256);
  NameSheet(2, "Costs");
  EXPECT_EQ(getplatestr(ctx(), 25, false), "Z:");
  EXPECT_EQ(getplatestr(ctx(), 26, false), "AA:");
  EXPECT_EQ(getplatestr(ctx(), 255, false), "IV:");
  EXPECT_EQ(getplatestr(ctx(), 2, false), "Costs:");
  EXPECT_EQ(getplatestr(ctx(), 2, true), "C:");
  char buffer[16];
  EXPECT_EQ(getPlateName(ctx(), buffer, sizeof buffer, 2), 1);
  EXPECT_STREQ(buffer, "Costs");
  EXPECT_EQ(getPlateName(ctx(), buffer, sizeof buffer, 3), 0);
  // The buffer form counts the colon.
  EXPECT_EQ(getplatestr(ctx(), buffer, sizeof buffer, 26, false), 3);
}

TEST_F(RefTextTest, SheetAtOrBeyondTheCountIsWrittenInLetters) {
  SetSheets(2);
  NameSheet(1, "Last");
  EXPECT_EQ(getplatestr(ctx(), 1, false), "Last:");
  // With two sheets, index 2 is the first one past the end.
  EXPECT_EQ(getplatestr(ctx(), 2, false), "C:");
}

TEST_F(RefTextTest, CellsForceLettersAndRangesDropTheirSecondCornerWhenOneCell) {
  NameSheet(0, "Costs");
  EXPECT_EQ(getstrcord(ctx(), SSCoord{11, 1, 0}), "A:B12");
  // SSRange lists first row, last row, then column and sheet of the first corner, then column and
  // sheet of the last. This one is rows 0 to 4 and columns 0 to 2 on sheet 0.
  EXPECT_EQ(getrngstr(ctx(), SSRange{0, 4, 0, 0, 2, 0}), "A:A1..A:C5");
  EXPECT_EQ(getrngstr(ctx(), SSRange{4, 4, 2, 1, 2, 1}), "B:C5");
  // Whole columns go through the same path: the first row -1 prints as 1.
  EXPECT_EQ(getrngstr(ctx(), SSRange{-1, kLastRow, 3, 0, 3, 0}), "A:D1..A:D32767");
  EXPECT_EQ(getfullrowstr(ctx(), 4, 0), "A:5");
  EXPECT_EQ(getfullcolstr(ctx(), 3, 1), "B:D");
}

TEST_F(RefTextTest, RelativeRangesCarryTheirMarkers) {
  SSRelRange one{};  // A:$B2..A:B$2 at origin A:A1
  one.firstColumn = 1, one.firstColumnAbs = 1, one.firstRow = 1;
  one.secondColumn = 1, one.secondRow = 1, one.secondRowAbs = 1;
  // Both corners are cell B2, but their markers differ, so the second is still written. Once the
  // flags match, below, it is dropped.
  EXPECT_EQ(getRfullrngstr(ctx(), one, SSCoord{0, 0, 0}), "A:$B2..A:B$2");
  one.secondColumnAbs = 1, one.secondRowAbs = 0;
  EXPECT_EQ(getRfullrngstr(ctx(), one, SSCoord{0, 0, 0}), "A:$B2");
  const SSRelRange all = Abs(0, 0, 1, 2, 4, 1);
  EXPECT_EQ(getRfullrngstr(ctx(), all, SSCoord{9, 9, 0}), "$B:$A$1..$B:$C$5");
  // Relative components follow the origin.
  SSRelRange rel{};
  rel.secondColumn = 1, rel.secondRow = 1;
  // Offsets 0 and 1 from row 2, column 2 give C3 and D4; sheet offset 0 from sheet 1 gives B for
  // both corners.
  EXPECT_EQ(getRfullrngstr(ctx(), rel, SSCoord{2, 2, 1}), "B:C3..B:D4");
}

TEST_F(RefTextTest, ViewsWithAndWithoutNames) {
  SSView view{};
  view.sheet = 0;
  // An unnamed view is the bare sheet letter, and the first flag adds the colon. The second flag
  // forces letters over the sheet's name.
  EXPECT_EQ(xgetviewstr(ctx(), &view, false, false), "A");
  EXPECT_EQ(xgetviewstr(ctx(), &view, true, false), "A:");
  NameSheet(1, "Plan");
  view.sheet = 1;
  view.name = static_cast<int32_t>(mkstr(ctx(), "Summary"));
  EXPECT_EQ(xgetviewstr(ctx(), &view, false, false), "Plan:Summary");
  EXPECT_EQ(xgetviewstr(ctx(), &view, false, true), "B:Summary");
  char buffer[32];
  EXPECT_EQ(getviewstr(ctx(), buffer, sizeof buffer, &view, false), 12);
  EXPECT_STREQ(buffer, "Plan:Summary");
}

TEST_F(RefTextTest, BuffersAreCutToTheirSizeAndTerminated) {
  const std::string longName(3000, 'N');
  NameSheet(1, longName);
  char small[8];
  getrngstr(ctx(), small, sizeof small, SSRange{0, 4, 0, 0, 2, 0});
  // Eight bytes hold seven characters and the terminator, so "A:A1..A:C5" loses its last three.
  EXPECT_STREQ(small, "A:A1..A");
  // The result is the length after cutting, not the 3,001 characters of the full prefix.
  EXPECT_EQ(getplatestr(ctx(), small, sizeof small, 1, false), 7);
  EXPECT_EQ(std::string(small), std::string(7, 'N'));
  char untouched[2] = {'x', 'y'};
  // With size 0 not even a terminator is written, so the buffer must not be read as a string
  // afterwards.
  EXPECT_EQ(getcolstr(ctx(), untouched, 0, 5), 0);
  EXPECT_EQ(untouched[0], 'x');
  // The string form holds the whole text.
  EXPECT_EQ(getplatestr(ctx(), 1, false).size(), longName.size() + 1);
}

TEST_F(RefTextTest, LettersReadBackToTheSameRange) {
  // The ranges below reach sheet 255, and prefixes of missing sheets are refused when read back.
  SetSheets(256);
  // The first cell, the last cell, a block over many sheets, and a step from Z to AA in both
  // column and sheet.
  const SSRange ranges[] = {{0, 0, 0, 0, 0, 0},
                            {32766, 32766, 701, 255, 701, 255},
                            {4, 90, 26, 3, 700, 200},
                            {7, 7, 25, 25, 26, 26}};
  for (const SSRange& r : ranges) {
    const std::string text = getrngstr(ctx(), r);
    SSRange back{};
    ASSERT_EQ(ssPrsArea(ctx(), text.c_str(), &back, 0), 1) << text;
    EXPECT_EQ(getrngstr(ctx(), back), text);
    EXPECT_EQ(back.firstRow, r.firstRow);
    EXPECT_EQ(back.lastColumn, r.lastColumn);
    EXPECT_EQ(back.lastSheet, r.lastSheet);
  }
}

TEST_F(RefTextTest, RangeTokenFlagsFollowTheirCoordinatesWhenReversed) {
  // Columns: first relative +2, second absolute 1; at origin column 3 the
  // first corner lands on 5, so the corners swap and so do their flags.
  SSRangeRefPayload p{};
  p.first = {2, 0, 0, 0, 1, 1};
  p.second = {1, 4, 0, 1, 1, 1};
  SSRange out{};
  ssSplRngFromRef(ctx(), &out, &p, SSCoord{0, 3, 0});
  EXPECT_EQ(out.firstColumn, 1);
  EXPECT_EQ(out.lastColumn, 5);
  // The call rewrites the payload as well as filling out: the absolute flag that came with column
  // 1 now sits in p.first. A caller that needs the token as stored must keep a copy.
  EXPECT_EQ(p.first.columnAbs, 1);
  EXPECT_EQ(p.second.columnAbs, 0);
  EXPECT_EQ(out.firstRow, 0);
  EXPECT_EQ(out.lastRow, 4);
}

}  // namespace
}  // namespace gridwork::testing
