// The date and time functions: statuses of refused and wrong arguments, the
// result styles with their precedence, NOW under a pass timestamp, and
// ONTIME with its timer under the test clock, down to the timer service
// that fires it.
#include <cmath>
#include <string>
#include <vector>

#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/timed_work.h"
#include "formula/recalc/timer_list.h"
#include "frame_harness.h"
#include "host/testing/clock_testing.h"
#include "model/attr_accessors.h"
#include "sheet_words.h"

namespace gridwork::testing {
namespace {

enum Row {
  kDate = 60,
  kDay = 61,
  kYear = 63,
  kYearAbs = 64,
  kToday = 65,
  kTime = 66,
  kHour = 67,
  kNow = 70,
  kAddDays = 71,
  kAddHours = 72,
  kAddMonths = 74,
  kOnTime = 161,
};

constexpr double k1999Mar1 = 36220;

class DateFunctionsTest : public FrameTest {
 protected:
  void TearDown() override {
    hosttest::UseRealClock();
    FrameTest::TearDown();
  }
};

TEST_F(DateFunctionsTest, StatusesOfEachFamily) {
  const struct {
    int row;
    std::vector<FrameArg> args;
    const char* word;
  } cases[] = {
      {kDate, {Num(1999), Num(3), Num(1)}, "36220"},
      {kDate, {Num(1999), Text("3"), Num(1)}, "ERROR"},  // a text month leaves status 14
      {kDate, {Num(1999), Num(sSPLNA), Num(1)}, "NA"},
      {kDate, {Num(1999), Num(2), Num(30)}, "ERR#NUM"},  // refused by the host
      {kDate, {Num(1999), Num(2)}, "ERR#ARGS"},
      {kTime, {Num(12), Num(0), Num(0)}, "0.5"},
      {kTime, {Text("12"), Num(0), Num(0)}, "ERR#TYPE"},
      {kTime, {Num(25), Num(0), Num(0)}, "ERROR"},  // refused by the host
      {kTime, {Num(12), Num(0)}, "ERR#ARGS"},
      {kDay, {Num(k1999Mar1)}, "1"},
      {kDay, {Num(-5)}, "ERR#NUM"},
      {kHour, {Num(-5)}, "ERROR"},
      {kHour, {Num(0.75)}, "18"},
      {kYear, {Num(k1999Mar1)}, "99"},
      {kYearAbs, {Num(k1999Mar1)}, "1999"},
      {kNow, {Num(1)}, "ERROR"},
      {kAddDays, {Num(k1999Mar1), Num(1), Num(1)}, "ERR#ARGS"},
      {kAddDays, {Text("x"), Num(1)}, "ERR#TYPE"},
      {kAddDays, {Num(sSPLNA), Num(1)}, "NA"},
      {kAddDays, {Num(sSPLERROR), Num(1)}, "ERR#TYPE"},
      {kAddDays, {Num(k1999Mar1)}, "ERR#ARGS"},
      {kAddDays, {Num(k1999Mar1), Num(3)}, "36223"},
      {kAddMonths, {Num(0.5), Num(1)}, "ERROR"},  // refused by the host
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "row " << c.row << " expecting " << c.word);
    EXPECT_EQ(Word(Call(c.row, c.args)), c.word);
  }
}

TEST_F(DateFunctionsTest, ResultStyles) {
  FrameResult r = Call(kDate, {Num(1999), Num(3), Num(1)});
  EXPECT_EQ(r.numberStyle[0], 8);
  r = Call(kAddHours, {Num(k1999Mar1), Num(5)});
  EXPECT_EQ(r.numberStyle[0], 10);
  r = Call(kDay, {Num(k1999Mar1)});
  EXPECT_EQ(r.numberStyle[0], 0);  // components leave it alone
  r = Call(kTime, {Num(25), Num(0), Num(0)});
  EXPECT_EQ(r.numberStyle[0], 10);  // also when refused
  hosttest::SetLocalClock(1999, 3, 1, 10, 30, 0);
  EXPECT_EQ(Words(kToday, {}), "36220");
}

TEST_F(DateFunctionsTest, NowUnderThePassTimestamp) {
  hosttest::SetLocalClock(1999, 3, 1, 10, 30, 0);
  EXPECT_EQ(Value(kNow, {}), k1999Mar1 + 10.5 / 24);
  ctx()->display.passTimestamp = 1234.5;
  EXPECT_EQ(Value(kNow, {}), 1234.5);
  hosttest::SetLocalClock(2001, 1, 1, 0, 0, 0);
  EXPECT_EQ(Value(kNow, {}), 1234.5);  // the clock moved, the pass did not
  ctx()->display.passTimestamp = -1.0;
  EXPECT_EQ(Value(kNow, {}), 36892.0);  // none: NOW reads the clock
  ctx()->calcStack.current.cellId = static_cast<int32_t>(PutNumber(5, 5, 0, 0));
  EXPECT_EQ(Words(kOnTime, {Omitted(), Omitted()}), "ERROR");  // both empty
}

// ONTIME in a formula cell under the test clock.
class OnTimeTest : public SheetWordsTest {
 protected:
  void TearDown() override {
    hosttest::UseRealClock();
    SheetWordsTest::TearDown();
  }
  double ClockAt(int hour, int minute, int second) {
    return static_cast<double>(hosttest::SetLocalClock(2024, 5, 6, hour, minute, second));
  }
  // Computes the ONTIME cell afresh.
  double Run(const std::string& formula) {
    Enter("A1", formula);
    ReCalc(ctx());
    return Cell(CellOf("A1"))->value;
  }
  const SSTimerItem* Timer() { return ssGetTodoTimerItemP(ctx(), CellOf("A1")); }
  // Computes the cell again with the arguments it has.
  double Recompute() {
    ssMakeCellObs(ctx(), CellOf("A1"), 1);
    CalcCell(ctx(), CellOf("A1"), 0, 0, 0);
    return Cell(CellOf("A1"))->value;
  }
};

TEST_F(OnTimeTest, StartTextsAndTheirTimers) {
  const double at1030 = ClockAt(10, 30, 0);
  EXPECT_EQ(Run("=ONTIME(\"10:00\",3600)"), 0.0);
  ASSERT_NE(Timer(), nullptr);
  EXPECT_DOUBLE_EQ(Timer()->deadline, at1030 + 1800);  // 11:00:00
  EXPECT_EQ(WqFloatFromArray(Timer()->data, 2), 3600.0);
  EXPECT_EQ(SS_GET_CELL_STYLE_CP(ctx(), Cell(CellOf("A1"))), 10);  // a time

  const double at1000 = ClockAt(10, 0, 0);
  SSClearCellTimer(ctx(), CellOf("A1"));
  EXPECT_EQ(Run("=ONTIME(\"10:00\",3600)"), 1.0);
  EXPECT_DOUBLE_EQ(Timer()->deadline, at1000 + 3600);

  const SSTimerItem* kept = Timer();
  EXPECT_EQ(Recompute(), 0.0);  // the same arguments: the timer stays, 0
  EXPECT_EQ(Timer(), kept);

  Run("=ONTIME(\"10:00\",0.5)");
  EXPECT_EQ(Shown("A1"), "ERROR");
  EXPECT_EQ(Timer(), nullptr);               // a wrong interval removes the timer
  EXPECT_EQ(Run("=ONTIME(\"9:00\")"), 0.0);  // past, without an interval
  EXPECT_EQ(Timer(), nullptr);
  Run("=ONTIME(\"noon\",60)");
  EXPECT_EQ(Shown("A1"), "ERROR");
}

TEST_F(OnTimeTest, RepeatingFromNowAndTheFiring) {
  const double now = ClockAt(10, 0, 0);
  EXPECT_EQ(Run("=ONTIME(-1,60)"), 1.0);
  ASSERT_NE(Timer(), nullptr);
  EXPECT_DOUBLE_EQ(Timer()->deadline, now + 60);
  EXPECT_EQ(WqFloatFromArray(Timer()->data, 1), -1.0);
  EXPECT_EQ(Recompute(), 0.0);  // same arguments: no new timer, 0

  // The timer falls due: the service computes the cell with the fired mark.
  ClockAt(10, 1, 0);
  SSTimerItem** link = &ctx()->display.timers;
  while (*link != Timer()) link = &(*link)->next;
  SSTimerItem* due = *link;
  *link = due->next;
  int keep = -1;
  EXPECT_EQ(SSUpdateNowFunc(ctx(), due, &keep), 1);
  EXPECT_EQ(keep, 0);  // re-armed on the pending list
  EXPECT_EQ(Cell(CellOf("A1"))->value, 1.0);
  EXPECT_EQ(Cell(CellOf("A1"))->flags & cellflag::kTimerFired, 0u);
  EXPECT_EQ(ctx()->display.pending, due);
  EXPECT_DOUBLE_EQ(due->deadline, now + 120);
}

TEST_F(OnTimeTest, DateStyleKeptByLaterTimeFunctions) {
  Enter("A1", "=ADDHOURS(DATE(2024,1,1),5)");
  Enter("A2", "=ADDHOURS(5,1)");
  ReCalc(ctx());
  EXPECT_EQ(SS_GET_CELL_STYLE_CP(ctx(), Cell(CellOf("A1"))), 8);
  EXPECT_EQ(SS_GET_CELL_STYLE_CP(ctx(), Cell(CellOf("A2"))), 10);
}

}  // namespace
}  // namespace gridwork::testing
