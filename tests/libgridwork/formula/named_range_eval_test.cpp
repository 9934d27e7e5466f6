// Formulas that name a range, in the user's words: a name reads as the range
// it names at the cell being computed, follows changes inside its range,
// its redefinition and its deletion, and computes the obsolete cells of its
// range on demand, as a plain range reference does.
#include <string>

#include "display/display_text.h"
#include "formula/evaluator.h"
#include "formula/named_ranges.h"
#include "formula/cell_info.h"
#include "host/testing/interpreter_testing.h"
#include "formula/ref_parse.h"
#include "model/preferences.h"
#include "recalc_fixture.h"

namespace gridwork::testing {
namespace {

class NamedRangeEvalTest : public RecalcTest {
 protected:
  void SetUp() override {
    RecalcTest::SetUp();
    savedShowZeros_ = showZeroValues;
    showZeroValues = 1;
  }
  void TearDown() override {
    showZeroValues = savedShowZeros_;
    RecalcTest::TearDown();
  }

  // Defines (or redefines) the name over the range the text names, as the
  // define-name command does; relative names keep their rows and columns
  // as offsets from the origin cell.
  uint32_t Define(const char* name, const char* range, const char* origin = nullptr) {
    SSRange r{};
    EXPECT_TRUE(ssPrsArea(ctx(), range, &r, 0)) << range;
    SSRelRange rel{};
    RngToRRng(ctx(), r, &rel);
    if (origin) {
      rel.firstColumnAbs = rel.firstRowAbs = rel.secondColumnAbs = rel.secondRowAbs = 0;
      makeRngRelative(ctx(), &rel, At(origin));
    }
    const uint32_t id = NameLookup(ctx(), name);
    RedefName(ctx(), id, &rel);
    return id;
  }

  // The cell as the sheet shows it after recalculation.
  std::string Shown(const std::string& a1) {
    ReCalc(ctx());
    const uint32_t id = Id(a1);
    if (id == 0) return "";
    char text[kDspTextSize];
    NewDspStr(ctx(), id, Cell(id), -1, text, 0);
    std::string s(text);
    const size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
  }

  int16_t savedShowZeros_ = 0;
};

TEST_F(NamedRangeEvalTest, ANameFollowsItsCellsItsRedefinitionAndItsDeletion) {
  Set("A1", "1");
  Set("A2", "2");
  Set("A3", "3");
  Set("A4", "40");
  Define("inputs", "A1..A3");
  Set("C1", "=SUM(inputs)");
  Set("C2", "=inputs*10");  // one column: the cell in the formula's row
  EXPECT_EQ(Shown("C1"), "6");
  EXPECT_EQ(Shown("C2"), "20");
  Set("A2", "5");
  EXPECT_EQ(Shown("C1"), "9");
  EXPECT_EQ(Shown("C2"), "50");

  Define("inputs", "A2..A4");
  EXPECT_EQ(Shown("C1"), "48");
  Set("A4", "4");
  EXPECT_EQ(Shown("C1"), "12");
  Set("A1", "100");  // outside the name now
  EXPECT_EQ(Shown("C1"), "12");

  DelName(ctx(), "inputs");
  EXPECT_EQ(Shown("C1"), "ERR#NAME");
  EXPECT_EQ(KindOf("C1"), 109);
  EXPECT_EQ(KindOf("C2"), 109);
  // The cell-status help names the cause.
  std::string help;
  hosttest::RegisterMoxFunction("ss_post_error_help_", [&help](std::span<const MoxData> args) {
    help = args.empty() ? "" : WqStrFromDataPtr(args[0]);
    return MoxData{0};
  });
  const SSCoord c1 = At("C1");
  HelpOnStatus(ctx(), &c1);
  hosttest::UnregisterMoxFunction("ss_post_error_help_");
  EXPECT_EQ(help.rfind("This cell has an ERROR status because it references a named range", 0), 0u)
      << help;
  // The formulas keep the entry: defining the name again brings them back.
  Define("inputs", "A1..A2");
  EXPECT_EQ(Shown("C1"), "105");
}

TEST_F(NamedRangeEvalTest, ANameUsedBeforeItIsDefinedComputesOnceDefined) {
  Set("B1", "7");
  Set("C1", "=later*2");
  EXPECT_EQ(Shown("C1"), "ERR#NAME");
  Define("later", "B1");
  EXPECT_EQ(Shown("C1"), "14");
  Set("B1", "text");
  Set("C2", "=later&\"!\"");  // a one-cell name reads as that cell
  EXPECT_EQ(Shown("C2"), "text!");
}

TEST_F(NamedRangeEvalTest, ARelativeNameResolvesAtEachFormulasCell) {
  Define("below", "A2", "A1");  // the cell one row below
  Set("A4", "3");
  Set("B4", "5");
  Set("A3", "=below*2");
  Set("B3", "=below*2");
  EXPECT_EQ(Shown("A3"), "6");
  EXPECT_EQ(Shown("B3"), "10");
  Set("A4", "8");
  EXPECT_EQ(Shown("A3"), "16");
  EXPECT_EQ(Shown("B3"), "10");
}

TEST_F(NamedRangeEvalTest, RangesThatDoNotReduceAndNamesPassedByReference) {
  Set("A1", "1");
  Set("B1", "2");
  Set("A2", "3");
  Define("block", "A1..B2");
  Set("D5", "=block+1");  // neither a row nor a column
  EXPECT_EQ(Shown("D5"), "ERROR");
  EXPECT_EQ(KindOf("D5"), 104);
  Set("D1", "=SUM(block)");
  EXPECT_EQ(Shown("D1"), "6");
  // OFFSET takes its first argument by reference: the name stays a range
  // and is moved, not read.
  Define("corner", "A1");
  Set("D2", "=OFFSET(corner,1,0)");
  EXPECT_EQ(Shown("D2"), "3");
}

TEST_F(NamedRangeEvalTest, ObsoleteCellsOfTheNamedRangeAreComputedOnDemand) {
  Set("A1", "1");
  Set("A2", "=A1*10");
  Define("pair", "A1..A2");
  Set("C1", "=SUM(pair)");
  ReCalc(ctx());
  EXPECT_EQ(Value("C1"), 11.0);
  Set("A1", "2");
  ASSERT_TRUE(Obsolete("A2"));
  ASSERT_TRUE(Obsolete("C1"));
  // Only C1 is asked for: A2 is computed first because the name covers it.
  const SSCoord c1 = At("C1");
  EXPECT_EQ(CalcCell(ctx(), Id("C1"), c1.column, c1.row, c1.sheet), 1);
  EXPECT_EQ(Value("C1"), 22.0);
  EXPECT_FALSE(Obsolete("A2"));
  EXPECT_EQ(Value("A2"), 20.0);
}

}  // namespace
}  // namespace gridwork::testing
