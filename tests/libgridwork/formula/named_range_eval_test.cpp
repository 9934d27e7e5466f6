// Formulas that name a range, in the user's words: a name reads as the range
// it names at the cell being computed, follows changes inside its range,
// its redefinition and its deletion, and computes the obsolete cells of its
// range on demand, as a plain range reference does.
#include <string>

#include "../functions/sheet_words.h"
#include "formula/cell_info.h"
#include "formula/names/named_ranges.h"
#include "host/testing/interpreter_testing.h"

namespace gridwork::testing {
namespace {

class NamedRangeEvalTest : public SheetWordsTest {
 protected:
  // Defines (or redefines) the name over the range the text names, as the
  // define-name command does; relative names keep their rows and columns
  // as offsets from the origin cell.
  uint32_t Define(const char* name, const char* range, const char* origin = nullptr) {
    SSRelRange rel{};
    RngToRRng(ctx(), Rng(range), &rel);
    if (origin) {
      rel.firstColumnAbs = rel.firstRowAbs = rel.secondColumnAbs = rel.secondRowAbs = 0;
      makeRngRelative(ctx(), &rel, Addr(origin));
    }
    const uint32_t id = NameLookup(ctx(), name);
    RedefName(ctx(), id, &rel);
    return id;
  }
  bool Obsolete(const char* cell) {
    return (CellPtr(ctx(), CellOf(cell))->flags & cellflag::kObsolete) != 0;
  }
};

TEST_F(NamedRangeEvalTest, ANameFollowsItsCellsItsRedefinitionAndItsDeletion) {
  Enter("A1", "1");
  Enter("A2", "2");
  Enter("A3", "3");
  Enter("A4", "40");
  Define("inputs", "A1..A3");
  Enter("C1", "=SUM(inputs)");
  Enter("C2", "=inputs*10");  // one column: the cell in the formula's row
  EXPECT_EQ(Shown("C1"), "6");
  EXPECT_EQ(Shown("C2"), "20");
  Enter("A2", "5");
  EXPECT_EQ(Shown("C1"), "9");
  EXPECT_EQ(Shown("C2"), "50");

  Define("inputs", "A2..A4");
  EXPECT_EQ(Shown("C1"), "48");
  Enter("A4", "4");
  EXPECT_EQ(Shown("C1"), "12");
  Enter("A1", "100");  // outside the name now
  EXPECT_EQ(Shown("C1"), "12");

  DelName(ctx(), "inputs");
  EXPECT_EQ(Shown("C1"), "ERR#NAME");
  EXPECT_EQ(Kind("C1"), 109);
  EXPECT_EQ(Kind("C2"), 109);
  // The cell-status help names the cause.
  std::string help;
  hosttest::RegisterMoxFunction("ss_post_error_help_", [&help](std::span<const MoxData> args) {
    help = args.empty() ? "" : WqStrFromDataPtr(args[0]);
    return MoxData{0};
  });
  const SSCoord c1 = Addr("C1");
  HelpOnStatus(ctx(), &c1);
  hosttest::UnregisterMoxFunction("ss_post_error_help_");
  EXPECT_EQ(help.rfind("This cell has an ERROR status because it references a named range", 0), 0u)
      << help;
  // The formulas keep the entry: defining the name again brings them back.
  Define("inputs", "A1..A2");
  EXPECT_EQ(Shown("C1"), "105");
}

TEST_F(NamedRangeEvalTest, ANameUsedBeforeItIsDefinedComputesOnceDefined) {
  Enter("B1", "7");
  Enter("C1", "=later*2");
  EXPECT_EQ(Shown("C1"), "ERR#NAME");
  Define("later", "B1");
  EXPECT_EQ(Shown("C1"), "14");
  Enter("B1", "text");
  Enter("C2", "=later&\"!\"");  // a one-cell name reads as that cell
  EXPECT_EQ(Shown("C2"), "text!");
}

TEST_F(NamedRangeEvalTest, ARelativeNameResolvesAtEachFormulasCell) {
  Define("below", "A2", "A1");  // the cell one row below
  Enter("A4", "3");
  Enter("B4", "5");
  Enter("A3", "=below*2");
  Enter("B3", "=below*2");
  EXPECT_EQ(Shown("A3"), "6");
  EXPECT_EQ(Shown("B3"), "10");
  Enter("A4", "8");
  EXPECT_EQ(Shown("A3"), "16");
  EXPECT_EQ(Shown("B3"), "10");
}

TEST_F(NamedRangeEvalTest, RangesThatDoNotReduceAndNamesPassedByReference) {
  Enter("A1", "1");
  Enter("B1", "2");
  Enter("A2", "3");
  Define("block", "A1..B2");
  Enter("D5", "=block+1");  // neither a row nor a column
  EXPECT_EQ(Shown("D5"), "ERROR");
  EXPECT_EQ(Kind("D5"), 104);
  Enter("D1", "=SUM(block)");
  EXPECT_EQ(Shown("D1"), "6");
  // OFFSET takes its first argument by reference: the name stays a range
  // and is moved, not read.
  Define("corner", "A1");
  Enter("D2", "=OFFSET(corner,1,0)");
  EXPECT_EQ(Shown("D2"), "3");
}

TEST_F(NamedRangeEvalTest, ObsoleteCellsOfTheNamedRangeAreComputedOnDemand) {
  Enter("A1", "1");
  Enter("A2", "=A1*10");
  Define("pair", "A1..A2");
  Enter("C1", "=SUM(pair)");
  EXPECT_EQ(Shown("C1"), "11");
  Enter("A1", "2");
  ASSERT_TRUE(Obsolete("A2"));
  ASSERT_TRUE(Obsolete("C1"));
  // Only C1 is asked for: A2 is computed first because the name covers it.
  const SSCoord c1 = Addr("C1");
  EXPECT_EQ(CalcCell(ctx(), CellOf("C1"), c1.column, c1.row, c1.sheet), 1);
  EXPECT_FALSE(Obsolete("A2"));
  EXPECT_EQ(CellPtr(ctx(), CellOf("C1"))->value, 22.0);
  EXPECT_EQ(CellPtr(ctx(), CellOf("A2"))->value, 20.0);
}

}  // namespace
}  // namespace gridwork::testing
