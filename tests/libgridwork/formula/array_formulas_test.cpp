// Array formulas in the user's words: entered over a selection as typed
// input, spread over their output cells, recomputed before a stale output is
// read, freed and compacted, guarded by the range tests, and checked by the
// consistency tests.
#include "formula/arrays/array_formulas.h"

#include <gtest/gtest.h>

#include <string>

#include "formula/compiler/ref_parse.h"
#include "formula/eval/evaluator.h"
#include "formula/typed_input.h"
#include "model/selection_marks.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "recalc_fixture.h"
#include "state/macro_state.h"

namespace gridwork::testing {
namespace {

class ArrayFormulaTest : public RecalcTest {
 protected:
  SSRange Range(const char* text) {
    SSRange r{};
    EXPECT_NE(PrsRange(ctx(), text, &r), 0) << text;
    return r;
  }
  // Enters the formula over the range as the array-formula entry does.
  uint32_t Enter(const char* range, const char* formula) {
    ctx()->arrayFormulas.entryRange = Range(range);
    ctx()->macro.docFlags |= docflag::kArrayEntry;
    const int id = LoadCell(ctx(), formula);
    ctx()->macro.docFlags &= ~docflag::kArrayEntry;
    return static_cast<uint32_t>(id);
  }
  int Index(const std::string& a1) { return Cell(Id(a1))->arrayForm; }
  bool Pending(const std::string& a1) {
    return (Cell(Id(a1))->flags & cellflag::kArrayPending) != 0;
  }
  std::string Check() {
    std::string text;
    return VfyArrayFormulas(ctx(), &text) ? "ok" : text;
  }
};

TEST_F(ArrayFormulaTest, EntryLinksTheRangeAndSpreadsTheResult) {
  Mode(0);
  for (const char* a : {"A1", "A2", "A3"}) Set(a, std::to_string(a[1] - '0'));
  ASSERT_NE(Enter("B1..B3", "=A1..A3*2"), 0u);
  EXPECT_EQ(Value("B1"), 2.0);
  EXPECT_EQ(Value("B2"), 4.0);
  EXPECT_EQ(Value("B3"), 6.0);
  for (const char* a : {"B1", "B2", "B3"}) EXPECT_EQ(Index(a), 1) << a;
  EXPECT_EQ(Check(), "ok");

  // One row of four into two rows of two: the row repeats, the surplus is
  // not used; a single value fills the whole range.
  for (int c = 0; c < 4; ++c) Set(SSCoord{5, static_cast<int16_t>(c), 0}, std::to_string(c + 1));
  ASSERT_NE(Enter("F1..G2", "=A6..D6*1"), 0u);
  EXPECT_EQ(Value("F1"), 1.0);
  EXPECT_EQ(Value("G1"), 2.0);
  EXPECT_EQ(Value("F2"), 1.0);
  EXPECT_EQ(Value("G2"), 2.0);
  ASSERT_NE(Enter("H1..H2", "=5"), 0u);
  EXPECT_EQ(Value("H2"), 5.0);

  // A formula that does not compile leaves the range as it was.
  Set("J2", "8");
  EXPECT_EQ(Enter("J1..J2", "=1+"), 0u);
  SSRange r{};
  EXPECT_FALSE(ssReadArrayEntry(ctx(), 4, &r));
  EXPECT_EQ(Value("J2"), 8.0);
  EXPECT_EQ(Index("J2"), 0);
  EXPECT_EQ(Check(), "ok");
}

TEST_F(ArrayFormulaTest, AStaleOutputIsComputedBeforeItIsRead) {
  Mode(1);
  Set("A1", "1");
  Set("A2", "2");
  ASSERT_NE(Enter("B1..B2", "=A1..A2*10"), 0u);
  EXPECT_TRUE(Obsolete("B1"));
  EXPECT_TRUE(Pending("B2"));
  EXPECT_FALSE(Pending("B1"));
  EXPECT_EQ(Check(), "ok");
  Set("C1", "=B2+1");
  ASSERT_EQ(CalcCell(ctx(), Id("C1"), 2, 0, 0), 1);
  EXPECT_EQ(Value("C1"), 21.0);
  EXPECT_FALSE(Pending("B2"));

  Set("A2", "5");  // the anchor goes obsolete, its outputs pending
  EXPECT_TRUE(Pending("B2"));
  EXPECT_TRUE(Obsolete("C1"));
  EXPECT_EQ(Check(), "ok");
  ReCalc(ctx());
  EXPECT_EQ(Value("C1"), 51.0);
}

TEST_F(ArrayFormulaTest, AFreedEntryKeepsItsPlaceUntilTheIdlePass) {
  Mode(0);
  const char* ranges[] = {"B1..B2", "C1..C2", "D1..D2", "E1..E2", "F1..F2"};
  for (const char* r : ranges) ASSERT_NE(Enter(r, "=1"), 0u) << r;
  Set("D1", "7");  // a plain value over the anchor of entry 3
  EXPECT_EQ(Index("D2"), 0);
  EXPECT_EQ(Index("E2"), 4);
  EXPECT_EQ(Index("F1"), 5);
  Janitor(ctx());
  EXPECT_EQ(Index("E1"), 3);
  EXPECT_EQ(Index("E2"), 3);
  EXPECT_EQ(Index("F2"), 4);
  EXPECT_EQ(zSizeArray(ctx(), static_cast<uint32_t>(g()->handles[handle::kArrayFormulas])), 5);
  EXPECT_EQ(Check(), "ok");
}

TEST_F(ArrayFormulaTest, RangeTestsTellWholeEntriesFromCutOnes) {
  Mode(0);
  ASSERT_NE(Enter("B2..C3", "=1"), 0u);
  const SSRange whole = Range("A1..D4");
  const SSRange cut = Range("C3..D4");
  EXPECT_EQ(rangeIsArrayFormula(ctx(), &whole), 0);  // holds it, starting elsewhere
  const SSRange same = Range("B2..C3");
  EXPECT_EQ(rangeIsArrayFormula(ctx(), &same), 1);
  EXPECT_EQ(rangeIsArrayFormula(ctx(), &cut), -1);
  std::string text;
  EXPECT_EQ(RangeContainsArrayOutput(ctx(), &cut, &text), 1);
  EXPECT_EQ(text, "A:B2..A:C3");
  EXPECT_EQ(RangeContainsArrayOutput(ctx(), &whole), 0);
  EXPECT_EQ(ssCheckArrayFormulas(ctx(), &cut, &whole, &text), 1);  // the second range is tested
  EXPECT_EQ(ssCheckArrayFormulas(ctx(), &cut, nullptr, &text), 0);
  EXPECT_EQ(text, "A:B2");
  const SSRange apart = Range("E5..E6");
  EXPECT_EQ(RngXArrayFormulaRngs(ctx(), &apart), 0);
  EXPECT_EQ(RngXArrayFormulaRngs(ctx(), &cut), 1);

  // Re-entering needs the exact range selected with the anchor current.
  const SSCoord anchor{1, 1, 0};
  EXPECT_EQ(loadCellIsEditable(ctx(), &anchor), 0);
  PutMark(ctx(), &same);
  ctx()->curWin->currentCell = anchor;
  EXPECT_EQ(loadCellIsEditable(ctx(), &anchor), 1);
  ctx()->curWin->currentCell = SSCoord{2, 2, 0};
  EXPECT_EQ(loadCellIsEditable(ctx(), &anchor), 0);

  // A move of a block holding the entry only partly leaves it in place.
  FixArrayFormulaRanges(ctx(), &cut, &apart);
  SSRange r{};
  ASSERT_TRUE(ssReadArrayEntry(ctx(), 1, &r));
  EXPECT_EQ(r.firstRow, 1);
}

TEST_F(ArrayFormulaTest, ConsistencyCheckNamesTheFirstFault) {
  Mode(0);
  ASSERT_NE(Enter("B1..B2", "=1"), 0u);
  ASSERT_NE(Enter("C1..C2", "=2"), 0u);
  EXPECT_EQ(Check(), "ok");
  Cell(Id("B2"))->arrayForm = 2;
  const std::string text = Check();
  EXPECT_NE(text.find("Array formula index differs at"), std::string::npos) << text;
  EXPECT_NE(text.find("B2"), std::string::npos) << text;
  Cell(Id("B2"))->arrayForm = 1;
  Cell(Id("C2"))->flags |= cellflag::kArrayPending;  // pending while its anchor is computed
  EXPECT_NE(Check().find("Array formula anchor is not obsolete"), std::string::npos);
}

}  // namespace
}  // namespace gridwork::testing
