// Goal seek, what-if runs, series fill and data tables in the user's words:
// the trial values the iteration tries, GOAL and PREDICT computed in
// formulas with the document left as it was, the nesting limit, fills by
// start, step and stop, and the PREDICT formulas the tables write.
#include "formula/whatif/what_if.h"

#include <gtest/gtest.h>

#include <string>

#include "formula/compiler/formula_print.h"
#include "formula/whatif/goal_seek.h"
#include "formula/whatif/restore_slots.h"
#include "host/testing/texts_testing.h"
#include "model/special_values.h"
#include "recalc_fixture.h"

namespace gridwork::testing {
namespace {

// The sheet is built with A1-style names, while the calls under test take zero-based coordinates,
// so column 0, row 0 is A1.
class WhatIfTest : public RecalcTest {
 protected:
  // The message list is emptied here because Shown searches everything still in it; a message left
  // from an earlier test could satisfy a later check.
  void SetUp() override {
    RecalcTest::SetUp();
    Mode(0);
    hosttest::ClearShownMessages();
  }
  // Takes column before row, whereas SSRange stores both rows first. Both sheet fields are 0, so
  // Range(0, 0, 0, 4) is A1..A5 on the first sheet.
  SSRange Range(int c1, int r1, int c2, int r2) {
    return SSRange{r1, r2, static_cast<int16_t>(c1), 0, static_cast<int16_t>(c2), 0};
  }
  // Looks the number up as text and searches for that text inside the shown messages, so words
  // around it do not matter.
  bool Shown(int32_t message) {
    char text[WQ_MSG_TEXT_MAX + 1] = {};
    getStr(message, text);
    for (const auto& m : hosttest::ShownMessages())
      if (m.shown.find(text) != std::string::npos) return true;
    return false;
  }
  // Passes the cell's own position along with its formula id, because relative references such as
  // A2 can only be written out from the cell that holds them.
  std::string Formula(const std::string& a1) {
    const SSCoord at = At(a1);
    return GetDspForm(ctx(), static_cast<uint32_t>(Cell(Id(a1))->objId), at.column, at.row,
                      at.sheet);
  }
};

TEST_F(WhatIfTest, GoalSeekTriesAPerMilleAwayAndConvergesLinearlyInOneStep) {
  struct Start {
    double from, factor, first;
  };
  // A start at or very near 0 cannot be moved by a factor alone, so 0.01 with the start's sign
  // stands in: 0.01 * 1.001 = 0.01001, and -0.00005 gives -0.01001. A start of 200 is simply
  // scaled to 200.2.
  for (const Start& s : {Start{0, 1.001, 0.01001}, Start{0, 0.999, 0.00999},
                         Start{-0.00005, 1.001, -0.01001}, Start{200, 1.001, 200.2}}) {
    SSGoalRec g{};
    g.trial = s.from;
    g.steps = -1;
    g.startFactor = s.factor;
    g.tolerance = 0.01;
    EXPECT_EQ(DoGoal(ctx(), &g), kGoalContinue);
    EXPECT_DOUBLE_EQ(g.trial, s.first) << s.from;
  }
  // f(x) = 2x + 1 towards 11 from 0: one secant step reaches 5.
  SSGoalRec g{};
  g.target = 11;
  // The result at the starting value, 2 * 0 + 1. The first secant needs it: the trial 0.01001
  // gives 1.02002, the slope is 0.02002 / 0.01001 = 2, and (11 - 1) / 2 = 5.
  g.previous = 1;
  // -1 marks a seek that has not begun, so the first call only proposes a trial and the secant
  // step after it brings the count to 1.
  g.steps = -1;
  g.startFactor = 1.001;
  g.tolerance = 0.01;
  while (DoGoal(ctx(), &g) == kGoalContinue) g.current = 2 * g.trial + 1;
  EXPECT_EQ(g.status, kGoalConverged);
  EXPECT_EQ(g.steps, 1);
  EXPECT_NEAR(g.trial, 5.0, 1e-9);
}

TEST_F(WhatIfTest, GoalSeekFindsTheValueAndLeavesTheDocumentAsItWas) {
  Set("A1", "0");
  Set("B1", "=A1*A1+2");
  Set("C1", "=B1*10");
  int16_t status = -1;
  const SSCoord b1 = At("B1"), a1 = At("A1");
  // 27 is reached at 5, since 5 * 5 + 2 = 27.
  const double found = GoalSeek(ctx(), &b1, 27.0, &a1, 0.0001, 0, &status);
  EXPECT_EQ(status, kGoalOk);
  EXPECT_NEAR(found, 5.0, 1e-3);
  EXPECT_EQ(Value("A1"), 0.0);
  EXPECT_EQ(Value("B1"), 2.0);
  // C1 is neither target nor changing cell but depends on both, so it shows that dependents are
  // put back too.
  EXPECT_EQ(Value("C1"), 20.0);

  // A formula that ignores the changing cell gives up at once.
  Set("D1", "=7");
  const SSCoord d1 = At("D1");
  // D1 stays 7 whatever A1 holds, so two trials give no slope to follow.
  EXPECT_EQ(GoalSeek(ctx(), &d1, 3.0, &a1, 0.01, 1, &status), sSPLFLAG);
  EXPECT_EQ(status, kGoalFailed);
  EXPECT_TRUE(Shown(kGoalNoResponse));
  EXPECT_EQ(Value("A1"), 0.0);
}

TEST_F(WhatIfTest, GoalAndPredictInFormulas) {
  Set("A1", "1");
  Set("B1", "=A1*2+1");
  Set("C1", "=GOAL(B1,11,A1)");
  // The margin is wide because GOAL gets no tolerance argument here; the exact answer is (11 - 1)
  // / 2 = 5.
  EXPECT_NEAR(Value("C1"), 5.0, 0.01);
  EXPECT_EQ(Value("A1"), 1.0);
  Set("C2", "=GOAL(A1,11,A1)");  // the target is a constant
  EXPECT_EQ(KindOf("C2"), kStateRef);
  Set("C3", "=GOAL(B1,11,A1,\"x\")");
  EXPECT_EQ(KindOf("C3"), kStateType);

  Set("D1", "=PREDICT(B1,A1,5)");
  EXPECT_EQ(Value("D1"), 11.0);
  EXPECT_EQ(Value("B1"), 3.0);
  // Builds twenty input pairs that all set A1 to 4. Repeating a cell is allowed, and the result is
  // 4 * 2 + 1 = 9; a twenty-first pair turns it into a type state.
  std::string twenty = "=PREDICT(B1";
  for (int i = 0; i < 20; ++i) twenty += ",A1,4";
  Set("D2", twenty + ")");
  EXPECT_EQ(Value("D2"), 9.0);
  Set("D3", twenty + ",A1,4)");
  EXPECT_EQ(KindOf("D3"), kStateType);
  // E1 computes a text, which PREDICT cannot return as its number.
  Set("E1", "=\"a\"&\"b\"");
  Set("D4", "=PREDICT(E1,A1,5)");
  EXPECT_EQ(KindOf("D4"), kStateNum);
}

TEST_F(WhatIfTest, WhatIfRefusesATenthRunAndUnusableInputs) {
  Set("A1", "1");
  Set("B1", "=A1+1");
  Set("A2", "text");
  const SSCoord b1 = At("B1");
  SSWhatIfPair pair{};
  // The row and sheet stay 0 from the initializer, so the pair first names A1; the later steps
  // change only the row.
  pair.column = 0;
  pair.value = 5;
  double out = 0.0;
  // Sets the depth by hand as if nine runs were already open. It must go back to 0 before the next
  // call, or that one would be refused as well.
  ctx()->whatIf.nesting = 9;
  EXPECT_EQ(WhatIf(ctx(), &out, Id("B1"), &b1, 1, &pair), kStateError);
  EXPECT_EQ(out, sSPLERROR);
  ctx()->whatIf.nesting = 0;
  EXPECT_EQ(WhatIf(ctx(), &out, Id("B1"), &b1, 1, &pair), kStateNumber);
  EXPECT_EQ(out, 6.0);
  pair.row = 1;  // the text in A2
  EXPECT_EQ(WhatIf(ctx(), &out, Id("B1"), &b1, 1, &pair), kStateError);
  EXPECT_EQ(Value("B1"), 2.0);
  // Both the refused and the completed runs must leave the count balanced, or later runs would use
  // up the limit.
  EXPECT_EQ(ctx()->whatIf.nesting, 0);
  // A formatted empty input takes its trial value.
  Set("A3", "=A4*3");
  pair.row = 3;
  const SSCoord a3 = At("A3");
  EXPECT_EQ(WhatIf(ctx(), &out, Id("A3"), &a3, 1, &pair), kStateNumber);
  EXPECT_EQ(out, 15.0);
  // The cell is still of the empty kind afterwards, not a number holding the trial 5.
  EXPECT_EQ(KindOf("A4"), 204);
}

TEST_F(WhatIfTest, SeriesFillStopsAtTheStopValue) {
  const SSRange five = Range(0, 0, 0, 4);
  // Start 1, step 1, stop 10: five cells hold only 1 to 5, so the range ends before the stop and a
  // message says so.
  FillRange(ctx(), &five, 0, 1, 1, 10, 0, 0);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(Cell(GetCell(ctx(), 0, r, 0))->value, r + 1.0);
  EXPECT_TRUE(Shown(27682));
  hosttest::ClearShownMessages();
  const SSRange six = Range(1, 0, 1, 5);
  // Counts down 10, 8, 6, 4, 2. The next value, 0, would pass the stop of 1, so the sixth cell is
  // never created and no message appears.
  FillRange(ctx(), &six, 0, 10, -2, 1, 0, 0);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(Cell(GetCell(ctx(), 1, r, 0))->value, 10.0 - 2 * r);
  EXPECT_EQ(GetCell(ctx(), 1, 5, 0), 0u);
  EXPECT_TRUE(hosttest::ShownMessages().empty());
  const SSRange block = Range(2, 0, 3, 2);
  // The series runs down C1..C3 and goes on at the top of D, so D1 is 4. The stop of 0 does not
  // end it, although the start is already beyond that.
  FillRange(ctx(), &block, 1, 1, 1, 0, 0, 0);
  EXPECT_EQ(Cell(GetCell(ctx(), 2, 2, 0))->value, 3.0);
  EXPECT_EQ(Cell(GetCell(ctx(), 3, 0, 0))->value, 4.0);
  FillRange(ctx(), &five, 0, 5, 0, 6, 0, 0);  // a step of 0 reaches no other stop
  EXPECT_TRUE(Shown(27681));
}

TEST_F(WhatIfTest, DataTablesFillPredictFormulas) {
  Set("E1", "0");
  Set("E2", "0");
  Set("F1", "=E1*10+E2");
  for (int r = 0; r < 4; ++r) Set(SSCoord{r, 0, 0}, std::to_string(r + 1));
  const SSRange one = Range(0, 0, 1, 3);
  const SSCoord e1 = At("E1"), e2 = At("E2"), f1 = At("F1");
  Table1(ctx(), &one, &e1, &f1);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(Cell(GetCell(ctx(), 1, r, 0))->value, 10.0 * (r + 1)) << r;
  // The formula and input cells are written as absolute references and the trial value as a
  // relative one, so each row reads its own neighbour in column A.
  EXPECT_EQ(Formula("B2"), "+PREDICT($F$1,$E$1,A2)");
  EXPECT_EQ(Value("A1"), 1.0);

  Set("H1", "1");
  Set("I1", "2");
  Set("G2", "3");
  Set("G3", "4");
  // G1..I3 has E1's values down the left and E2's along the top. H2 is 3 * 10 + 1 = 31 and I3 is 4
  // * 10 + 2 = 42; with the two inputs swapped they would be 13 and 24.
  const SSRange two = Range(6, 0, 8, 2);
  Table2(ctx(), &two, &e1, &e2, &f1);
  EXPECT_EQ(Value("H2"), 31.0);
  EXPECT_EQ(Value("I3"), 42.0);
  EXPECT_EQ(Value("E1"), 0.0);
}

}  // namespace
}  // namespace gridwork::testing
