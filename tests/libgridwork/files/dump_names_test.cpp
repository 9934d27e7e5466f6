// The named-range lines of the native file: the names a load makes, the
// formulas that use them, the repaired names, the refused lines and the
// lines a save writes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dump_fixture.h"
#include "files/name_lines.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/recalc.h"

namespace gridwork::testing {
namespace {

constexpr char kNames[] =
    "Named Range, Name: .sales. Coordinate: A:B1..A:B3\n"
    "Named Range, Name: .rate. Coordinate: A:C1\n"
    "Relative Named Range, Name: .left. tCol:-1 tRow:0 tSheet:0 bCol:-1 bRow:0 bSheet:0 "
    "tColAbs:0 tRowAbs:0 tSheetAbs:1 bColAbs:0 bRowAbs:0 bSheetAbs:1\n";

class DumpNamesTest : public DumpTest {
 protected:
  // The name lines of a saved text, continuation lines joined.
  std::vector<std::string> NameLines(const std::string& text) {
    std::vector<std::string> out;
    std::string logical;
    bool more = false;
    for (const std::string& l : Lines(text)) {
      logical = more ? logical + l.substr(1) : l;
      more = l.size() >= static_cast<size_t>(kDumpLineLength);
      if (!more && logical.find("Named Range, Name: ") < 10) out.push_back(logical);
    }
    return out;
  }
  double ValueAt(int column, int row) { return Cell(At(column, row))->value; }
  // Every formula computed afresh, as a load's first recalculation does.
  void Recalculate() {
    for (int column = 0; column < 8; ++column)
      for (int row = 0; row < 8; ++row)
        if (const uint32_t id = At(column, row); id && CellIsFormula(ctx(), Cell(id)->kind))
          ssMakeCellObs(ctx(), id, 1);
    ReCalc(ctx());
  }
};

TEST_F(DumpNamesTest, NamesLoadBeforeTheFormulasThatUseThemAndSaveAsRead) {
  const std::string body = std::string(kNames) +
                           "(DN||) A!B1: 1\n(DN||) A!B2: 2\n(DN||) A!B3: 4\n(DN||) A!C1: 0.5\n"
                           "(DN||) A!D1; 0  =SUM(sales)*rate\n"
                           "(DN||) A!C2; 0  =left+1\n";
  // Lines of up to 200 characters, so the relative line needs no wrapping.
  ASSERT_EQ(Load(Doc(body, "4.41", 200)), 0);
  const uint32_t sales = GetNameID(ctx(), "SALES");
  ASSERT_NE(sales, 0u);
  SSRange r{};
  getRngFromNameId(ctx(), sales, &r, SSCoord{});
  EXPECT_EQ(r.firstColumn, 1);
  EXPECT_EQ(r.lastRow, 2);
  const uint32_t left = GetNameID(ctx(), "left");
  ASSERT_NE(left, 0u);
  EXPECT_NE(NameEntry(ctx(), left)->flags & nameflag::kRelative, 0u);
  Recalculate();
  EXPECT_EQ(ValueAt(3, 0), 3.5);
  EXPECT_EQ(ValueAt(2, 1), 3.0);  // B2 + 1

  const std::vector<std::string> expected = {
      "Named Range, Name: .sales. Coordinate: A:B1..A:B3",
      "Named Range, Name: .rate. Coordinate: A:C1",
      "Relative Named Range, Name: .left. tCol:-1 tRow:0 tSheet:0 bCol:-1 bRow:0 bSheet:0 "
      "tColAbs:0 tRowAbs:0 tSheetAbs:1 bColAbs:0 bRowAbs:0 bSheetAbs:1"};
  const std::string saved = Save();
  EXPECT_EQ(NameLines(saved), expected);
  // Before the cells, so a reload finds the names defined.
  EXPECT_LT(saved.find("Named Range"), saved.find("A!B1:"));
  // An undefined name writes nothing.
  DelName(ctx(), "rate");
  EXPECT_EQ(NameLines(Save()).size(), 2u);
}

TEST_F(DumpNamesTest, NamesThatAreNoRangeNamesAreRepaired) {
  const struct {
    const char* inFile;
    const char* kept;
  } cases[] = {
      {"word 12", "word_12"},  // a blank
      {"1", "XXX1aa"},         // a digit in front, too short
      {"ERROR", "ERROR1"},     // a reserved name
      {"pi", "Xpi1"},          // reserved, then a digit among the first three
      {"a+b", "aqb"},          // a bad character
      {"ab", "aba"},           // too short
      {"12345678901234567890123456789", "XXX12345678901234567890123456"},  // cut to 26
  };
  std::string body;
  for (const auto& c : cases)
    body += std::string("Named Range, Name: .") + c.inFile + ". Coordinate: A:A1\n";
  ASSERT_EQ(Load(Doc(body)), 0);
  for (const auto& c : cases) EXPECT_NE(GetNameID(ctx(), c.kept), 0u) << c.inFile;
}

TEST_F(DumpNamesTest, ACoordinateIsReadWholeWithOrWithoutDollarMarks) {
  // 22 characters, beyond the form's 20, and the marked form a save that
  // makes links local writes.
  const std::string wide = "Named Range, Name: .far. Coordinate: AB:ZY32000..AB:ZZ32767";
  ASSERT_EQ(Load(Doc(wide + "\nNamed Range, Name: .marked. Coordinate: $A:$B$2..$A:$C$3\n")), 0);
  SSRange r{};
  getRngFromNameId(ctx(), GetNameID(ctx(), "far"), &r, SSCoord{});
  EXPECT_EQ(r.lastRow, 32766);
  EXPECT_EQ(r.lastColumn, 701);
  getRngFromNameId(ctx(), GetNameID(ctx(), "marked"), &r, SSCoord{});
  EXPECT_EQ(r.firstColumn, 1);
  EXPECT_EQ(r.lastRow, 2);
  const std::vector<std::string> saved = NameLines(Save());
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved[0], wide);
}

TEST_F(DumpNamesTest, RefusedLinesLeaveANoteAndLinesWithoutTheirFieldsAreDropped) {
  const std::string tooLong(31, 'n');
  const std::string longLine = "Named Range, Name: ." + tooLong + ". Coordinate: A:A1";
  const std::string badRange = "Named Range, Name: .odd. Coordinate: A:A1..";
  const std::string shortRel = "Relative Named Range, Name: .part. tCol:0 tRow:0";
  ASSERT_EQ(Load(Doc(longLine + "\n" + badRange + "\n" + shortRel + "\n(DN||) A!B1: 1\n")), 0);
  EXPECT_EQ(GetNameID(ctx(), tooLong.c_str()), 0u);
  EXPECT_EQ(GetNameID(ctx(), "odd"), 0u);
  EXPECT_EQ(GetNameID(ctx(), "part"), 0u);
  EXPECT_EQ(TextAt(0, 1), "Name too long: " + longLine);
  EXPECT_EQ(TextAt(0, 2), "Not a range: " + badRange);
  EXPECT_EQ(At(0, 3), 0u);
  EXPECT_TRUE(NameLines(Save()).empty());  // nothing kept to write back
}

}  // namespace
}  // namespace gridwork::testing
