// Reference parsing: cells, ranges, spans, sheet prefixes, names, "$"
// markers and the relative-range conversions.
#include "formula/compiler/ref_parse.h"

#include <string>

#include "formula_fixture.h"

namespace gridwork::testing {
namespace {

// Reference text goes through the parser, and the zero-based corners it fills in are compared
// along with its 1 or 0 result; the last test converts relative ranges instead. Cell() wraps
// ssPrsCell and leaves the result in ok_, so ok_ must be read before the next Cell() call
// overwrites it. Ranges, spans and relative ranges are parsed by direct calls into a local range.
// Sheet counts, sheet names, defined names and the current cell have to be set through the fixture
// before the text that depends on them is parsed.
class RefParseTest : public FormulaTest {
 protected:
  SSRange Cell(const char* text, int16_t defSheet = 0) {
    SSRange r{};
    ok_ = ssPrsCell(ctx(), text, &r, defSheet);
    return r;
  }
  int ok_ = 0;
};

// Arguments go by component: both rows, both columns, both sheets. Abs() goes by corner instead,
// as column, row and sheet of the first and then of the second.
void ExpectRange(const SSRange& r, int32_t r1, int32_t r2, int16_t c1, int16_t c2, int16_t s1,
                 int16_t s2) {
  EXPECT_EQ(r.firstRow, r1);
  EXPECT_EQ(r.lastRow, r2);
  EXPECT_EQ(r.firstColumn, c1);
  EXPECT_EQ(r.lastColumn, c2);
  EXPECT_EQ(r.firstSheet, s1);
  EXPECT_EQ(r.lastSheet, s2);
}

TEST_F(RefParseTest, CellsWithAndWithoutPrefix) {
  ExpectRange(Cell("a:b3"), 2, 2, 1, 1, 0, 0);
  EXPECT_EQ(ok_, 1);
  ExpectRange(Cell("B3", 2), 2, 2, 1, 1, 2, 2);
  EXPECT_EQ(ok_, 1);
  // The last column and row: ZZ is 26 * 26 + 26 - 1 = 701, and row 32767 is stored as 32766.
  ExpectRange(Cell("ZZ32767"), 32766, 32766, 701, 701, 0, 0);
  EXPECT_EQ(ok_, 1);
  // Rows just outside 1 to 32767, a number too large for 32 bits, a missing row or column,
  // trailing text, three letters and empty text.
  for (const char* bad : {"A0", "A32768", "A99999999999", "B", "B3C", "ABC3", "", "3"}) {
    Cell(bad);
    EXPECT_EQ(ok_, 0) << bad;
  }
}

TEST_F(RefParseTest, PrefixesOfMissingSheetsAreRefusedUnlessAFileIsOpen) {
  SetSheets(3);
  Cell("Z:A1");
  EXPECT_EQ(ok_, 0);
  SetFileVocabulary(true);
  // Z is sheet 25, far beyond the three sheets, and the count has not changed; only the file
  // vocabulary makes it acceptable.
  ExpectRange(Cell("Z:A1"), 0, 0, 0, 0, 25, 25);
  EXPECT_EQ(ok_, 1);
}

TEST_F(RefParseTest, SheetPrefixesByNameAndLetters) {
  NameSheet(1, "Costs");
  int length = 0;
  int16_t sheet = -1;
  EXPECT_EQ(IsPlatePrefix(ctx(), "Costs:B2", &length, &sheet), 1);
  // The length includes the colon, so it is the offset at which the cell text starts.
  EXPECT_EQ(length, 6);
  EXPECT_EQ(sheet, 1);
  EXPECT_EQ(IsPlatePrefix(ctx(), "c:B2", &length, &sheet), 1);
  EXPECT_EQ(length, 2);
  EXPECT_EQ(sheet, 2);
  EXPECT_EQ(IsPlatePrefix(ctx(), "ABC:B2", &length, &sheet), 0);
  EXPECT_EQ(IsPlatePrefix(ctx(), "A1", &length, &sheet), 0);
  // A part of more than 1,049 characters is not a prefix, even as a name.
  const std::string longName(1050, 'Q');
  // The sheet really bears this name, so its length is the one reason left for refusing the
  // prefix.
  NameSheet(3, longName);
  EXPECT_EQ(IsPlatePrefix(ctx(), (longName + ":A1").c_str(), &length, &sheet), 0);
  std::string rest;
  EXPECT_EQ(PrsViewPlate(ctx(), "Costs:Summary", &rest, &sheet), 1);
  EXPECT_EQ(rest, "Summary");
}

TEST_F(RefParseTest, NamesOfOneCellAndOfSeveral) {
  DefineName("TOTAL", Abs(3, 9, 1, 3, 9, 1));
  DefineName("BLOCK", Abs(0, 0, 0, 2, 4, 0));
  ExpectRange(Cell("TOTAL"), 9, 9, 3, 3, 1, 1);
  EXPECT_EQ(ok_, 1);
  // A name covering several cells is refused where one cell is wanted, yet ssPrsRng below accepts
  // the same name.
  Cell("BLOCK");
  EXPECT_EQ(ok_, 0);
  SSRange r{};
  EXPECT_EQ(ssPrsRng(ctx(), "BLOCK", &r, 0), 1);
  ExpectRange(r, 0, 4, 0, 2, 0, 0);
  Cell("NOSUCH");
  EXPECT_EQ(ok_, 0);
}

TEST_F(RefParseTest, RangesReadTheSecondCornerOnTheDefaultSheet) {
  SSRange r{};
  // The prefix B applies to the first corner only. The second takes default sheet 0, and ordering
  // the pair 1, 0 gives sheets 0 to 1.
  ASSERT_EQ(ssPrsRng(ctx(), "B:A1..C5", &r, 0), 1);
  ExpectRange(r, 0, 4, 0, 2, 0, 1);
  ASSERT_EQ(ssPrsRng(ctx(), "C5..A1", &r, 0), 1);  // ordered per component
  ExpectRange(r, 0, 4, 0, 2, 0, 0);
  EXPECT_EQ(ssPrsRng(ctx(), "A1.B2", &r, 0), 0);
  EXPECT_EQ(ssPrsRng(ctx(), "A1..", &r, 0), 0);
  // The dots must start within the first 256 characters.
  const std::string far = std::string(300, ' ') + "A1..B2";
  // The dots start at index 302, after 300 blanks and "A1".
  EXPECT_EQ(ssPrsRng(ctx(), far.c_str(), &r, 0), 0);
}

TEST_F(RefParseTest, ColumnAndRowSpans) {
  SSRange r{};
  ASSERT_EQ(ssPrsCols(ctx(), "D-B", &r, 0), 1);
  // A span of whole columns has -1 as its first row, not 0; row spans below do the same with the
  // first column.
  ExpectRange(r, -1, kLastRow, 1, 3, 0, 0);
  // Blanks before the dots are accepted, and the second column again falls on the default sheet,
  // hence sheets 0 to 1.
  ASSERT_EQ(ssPrsCols(ctx(), "b:C ..e", &r, 0), 1);
  ExpectRange(r, -1, kLastRow, 2, 4, 0, 1);
  EXPECT_EQ(ssPrsCols(ctx(), "ABC", &r, 0), 0);
  ASSERT_EQ(ssPrsRows(ctx(), "5..3", &r, 0), 1);
  ExpectRange(r, 2, 4, -1, kLastColumn, 0, 0);
  ASSERT_EQ(ssPrsRows(ctx(), "7", &r, 1), 1);
  ExpectRange(r, 6, 6, -1, kLastColumn, 1, 1);
  for (const char* bad : {"1234567", "32768", "0", "5-", "5x"}) {
    EXPECT_EQ(ssPrsRows(ctx(), bad, &r, 0), 0) << bad;
  }
}

TEST_F(RefParseTest, ShortFormsUseTheCurrentWindowsSheet) {
  SetCurrentCell(SSCoord{4, 4, 2});
  SSRange r{};
  ASSERT_EQ(PrsCell(ctx(), "B3", &r), 1);
  EXPECT_EQ(r.firstSheet, 2);
  // Names resolve against the current cell.
  SSRelRange rel{};
  // Fields left at zero are relative offsets of zero. From row 4, column 4, sheet 2 the name
  // therefore lands on column 5 of the same row and sheet.
  rel.firstColumn = rel.secondColumn = 1;  // one column right, same row
  DefineName("NEXT", rel);
  ASSERT_EQ(PrsCell(ctx(), "NEXT", &r), 1);
  ExpectRange(r, 4, 4, 5, 5, 2, 2);
}

TEST_F(RefParseTest, MarkersMakeComponentsAbsolute) {
  SSRelRange r{};
  ASSERT_EQ(ssPrsRCell(ctx(), "$B:$C$7", &r, 0), 1);
  EXPECT_EQ(r.firstSheet, 1);
  EXPECT_EQ(r.firstColumn, 2);
  EXPECT_EQ(r.firstRow, 6);
  EXPECT_EQ(r.firstSheetAbs + r.firstColumnAbs + r.firstRowAbs, 3);
  ASSERT_EQ(ssPrsRCell(ctx(), "$C7", &r, 1), 1);  // "$" without a prefix marks the column
  EXPECT_EQ(r.firstSheet, 1);
  EXPECT_EQ(r.firstSheetAbs, 0);
  EXPECT_EQ(r.firstColumnAbs, 1);
  EXPECT_EQ(r.firstRowAbs, 0);
  ASSERT_EQ(ssPrsRCell(ctx(), "B:C$7", &r, 0), 1);
  EXPECT_EQ(r.firstSheetAbs, 0);
  EXPECT_EQ(r.firstColumnAbs, 0);
  // A single cell fills both corners, so its row marker shows up in the second one too.
  EXPECT_EQ(r.secondRowAbs, 1);
  EXPECT_EQ(ssPrsRCell(ctx(), "$$C7", &r, 0), 0);
  // Ranges keep the order and flags as written.
  ASSERT_EQ(ssPrsRRng(ctx(), "$C5..A$1", &r, 0), 1);
  EXPECT_EQ(r.firstColumn, 2);
  EXPECT_EQ(r.firstColumnAbs, 1);
  EXPECT_EQ(r.secondColumn, 0);
  EXPECT_EQ(r.secondRowAbs, 1);
  // One unmarked component is enough to make the range relative; here the first row and the second
  // column have no "$".
  EXPECT_EQ(rngIsRelative(ctx(), r), 1);
}

TEST_F(RefParseTest, RelativeRangesWrapAroundTheGrid) {
  SSRelRange rel{};
  rel.firstColumn = -1, rel.secondColumn = 0;
  rel.firstSheet = -1, rel.secondSheet = 0;
  rel.firstRow = -1, rel.secondRow = 0;
  SSRange r{};
  RRngToRng(ctx(), rel, &r, SSCoord{0, 0, 0});
  // One step back from zero reaches the last column, sheet and row. The corners are not ordered
  // after wrapping: the first column stays 701 while the last is 0.
  EXPECT_EQ(r.firstColumn, 701);
  EXPECT_EQ(r.firstSheet, 255);
  EXPECT_EQ(r.firstRow, 32766);
  EXPECT_EQ(r.lastColumn, 0);
  // Absolute components are taken as stored; the pair is ordered first.
  const SSRelRange abs = Abs(5, 9, 2, 1, 3, 0);
  // The origin would shift each component if it were used. Rows 9 and 3 become 3 to 9, columns 5
  // and 1 become 1 to 5.
  RRngToRng(ctx(), abs, &r, SSCoord{100, 100, 3});
  ExpectRange(r, 3, 9, 1, 5, 0, 2);
  SSRelRange back{};
  RngToRRng(ctx(), r, &back);
  EXPECT_EQ(rngIsRelative(ctx(), back), 0);
  EXPECT_EQ(back.secondRow, 9);
}

}  // namespace
}  // namespace gridwork::testing
