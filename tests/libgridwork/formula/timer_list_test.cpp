// The timer list: deadlines, the pending list, timed attributes and their
// restoring, and removal by cell and kind.
#include "formula/recalc/timer_list.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include "../display/display_fixture.h"
#include "display/formats/user_formats.h"
#include "formula/style_arrays.h"
#include "model/attr_accessors.h"

namespace gridwork::testing {
namespace {

// Creates timers and looks at the two lists the context's display keeps, the active one and the
// pending one. Entries for time functions start on the pending list and move over when
// SSAddNowTodoList runs. Count makes that call first, so it changes the state it measures, and a
// test that wants to see the pending list must look before counting. Timed colours are passed in
// as style arrays, and the cell's earlier attributes come back when the entry is cleared.
class TimerTest : public DisplayTest {
 protected:
  // Kind 0, the default, counts the entries of all kinds.
  int Count(int kind = 0) {
    SSAddNowTodoList(ctx());
    int n = 0;
    for (SSTimerItem* t = ctx()->display.timers; t != nullptr; t = t->next)
      if (kind == 0 || t->kind == kind) ++n;
    return n;
  }
  // A style array that sets the colour for `seconds`.
  MoxData TimedColour(const char* colour, double seconds) {
    // Slot 4 holds the colour and slot 13 the lifetime in seconds. The caller frees the finished
    // array with WqFreeData.
    MoxData a = WqMakeArray(0);
    a = WqAddStrToArray(a, 4, colour);
    a = WqAddFloatToArray(a, 13, seconds);
    return a;
  }
  static double Now() {
    timeval t{};
    gettimeofday(&t, nullptr);
    return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
  }
};

TEST_F(TimerTest, EntriesFallDueAfterTheirLifetime) {
  const double before = Now();
  ctx()->display.updateRequest = 0;
  SSTimerItem* t = SSCreateTimer(ctx(), 30, timerkind::kRtRefresh, 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(ctx()->display.timers, t);
  EXPECT_EQ(ctx()->display.updateRequest, 1);
  // The clock is read before and after the creation, so the deadline must lie between the two
  // readings plus 30 seconds, with 2 ms of slack at the lower end.
  EXPECT_GE(t->deadline, before + 30 - 0.002);
  EXPECT_LE(t->deadline, Now() + 30);
  SSTimerItem* later = SSCreateTimer(ctx(), 5, timerkind::kRtRefresh, 0);
  EXPECT_EQ(ctx()->display.timers, later);  // new entries go to the head
  // The order is that of creation, not of deadlines: with these times the shorter timer would lead
  // either way, but it leads because it is newer.
  EXPECT_EQ(later->next, t);
}

TEST_F(TimerTest, TimeFunctionEntriesWaitOnThePendingList) {
  const uint32_t cell = PutNumber(0, 0, 0, 1);
  SSTimerItem* t = SSCreateNowFuncTimer(ctx(), cell, 44000.5, 10, 0, timerkind::kNowFunc);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(ctx()->display.timers, nullptr);
  EXPECT_EQ(ctx()->display.pending, t);
  // With 0 as the fifth argument the data has two values; the 60 given below appears as a third,
  // at index 2.
  EXPECT_EQ(WqArraySize(t->data), 2);
  EXPECT_EQ(WqFloatFromArray(t->data, 1), 44000.5);
  SSTimerItem* again = SSCreateNowFuncTimer(ctx(), cell, 1, 10, 60, timerkind::kNowFunc);
  EXPECT_EQ(WqFloatFromArray(again->data, 2), 60);
  SSCreateTimer(ctx(), 1, timerkind::kRtRefresh, 0);
  // Found right afterwards: the pending list is appended first.
  EXPECT_EQ(ssGetTodoTimerItemP(ctx(), cell), again);
  EXPECT_EQ(ctx()->display.pending, nullptr);
  // The pending entries were joined on behind the refresh entry, which keeps the head.
  EXPECT_EQ(ctx()->display.timers->kind, timerkind::kRtRefresh);
  EXPECT_EQ(ssGetTodoTimerItemP(ctx(), cell + 1000), nullptr);
}

TEST_F(TimerTest, ATimedAttributeGivenTwiceRestoresTheFirstAttributes) {
  const uint32_t cell = PutNumber(0, 0, 0, 1);
  const uint16_t original = Cell(cell)->attr;
  MoxData red = TimedColour("Red", 30), blue = TimedColour("blue", 30);
  EXPECT_EQ(SetCellPAttrsFromStyleFormat(ctx(), cell, red, 1), 1);
  EXPECT_EQ(SS_GET_CELL_COLOR(ctx(), cell), 6);
  EXPECT_EQ(SetCellPAttrsFromStyleFormat(ctx(), cell, blue, 1), 1);
  EXPECT_EQ(SS_GET_CELL_COLOR(ctx(), cell), 16);
  // The second colour adds no entry of its own. The one entry still leads back to the attributes
  // from before red: original, red (6), blue (16), then original again.
  ASSERT_EQ(Count(timerkind::kTimedAttr), 1);

  // The changed mark is cleared first, so the 1 read below can come only from the restoring.
  ResetChanged(ctx(), cell, -1);
  SSTimerItem* entry = ctx()->display.timers;
  SSClearTimedAttr(ctx(), entry);
  EXPECT_EQ(Cell(cell)->attr, original);
  EXPECT_EQ(GetChanged(ctx(), cell, -1), 1);
  EXPECT_EQ(ctx()->display.timers, entry);  // the caller removes the entry
  WqFreeData(red);
  WqFreeData(blue);
}

TEST_F(TimerTest, TimedAttributesNeedPermission) {
  const uint32_t cell = PutNumber(0, 0, 0, 1);
  MoxData red = TimedColour("Red", 30);
  EXPECT_EQ(SetCellPAttrsFromStyleFormat(ctx(), cell, red, 0), 0);
  EXPECT_NE(SS_GET_CELL_COLOR(ctx(), cell), 6);
  EXPECT_EQ(Count(), 0);
  WqFreeData(red);
}

TEST_F(TimerTest, ClearingACellLeavesRealTimeRefreshes) {
  const uint32_t a = PutNumber(0, 0, 0, 1), b = PutNumber(1, 0, 0, 2);
  const uint16_t original = Cell(a)->attr;
  MoxData red = TimedColour("Red", 30);
  SetCellPAttrsFromStyleFormat(ctx(), a, red, 1);
  SetCellPAttrsFromStyleFormat(ctx(), b, red, 1);
  SSCreateNowFuncTimer(ctx(), a, 0, 5, 0, timerkind::kNowFunc);
  SSCreateTimer(ctx(), 5, timerkind::kRtRefresh, 0);
  // Two timed colours, one time function and one refresh; the time function is counted because
  // Count merges the pending list.
  ASSERT_EQ(Count(), 4);
  SSClearCellTimer(ctx(), a);
  // Cell a loses its colour entry and its time function entry, which leaves b's colour and the
  // refresh.
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Count(timerkind::kRtRefresh), 1);
  EXPECT_EQ(Cell(a)->attr, original);
  EXPECT_EQ(SS_GET_CELL_COLOR(ctx(), b), 6);

  SSClearTimedAttrs(ctx());
  EXPECT_EQ(Count(), 1);
  EXPECT_NE(SS_GET_CELL_COLOR(ctx(), b), 6);
  // Unlike the two clearing calls above, this one drops the refresh entry too.
  SSTossTodoList(ctx());
  EXPECT_EQ(Count(), 0);
  // One array served two cells and still belongs to the test, so it is freed once.
  WqFreeData(red);
}

TEST_F(TimerTest, ATimerOfARemovedCellDoesNotTouchIt) {
  const uint32_t cell = PutNumber(0, 0, 0, 1);
  MoxData red = TimedColour("Red", 30);
  SetCellPAttrsFromStyleFormat(ctx(), cell, red, 1);
  SSCoord a{0, 0, 0};
  RemoveCell(ctx(), &a);  // clears the cell's timers on its way
  EXPECT_EQ(Count(), 0);
  // RemoveCell has already cleared the real entry, so one carrying the removed cell's id is made
  // by hand.
  SSCreateTimer(ctx(), 1, timerkind::kTimedAttr, WqTaskAddIntToArray(task_, 0, 0, cell));
  SSClearTimedAttrs(ctx());  // the cell is gone: nothing is restored
  EXPECT_EQ(Count(), 0);
  WqFreeData(red);
}

}  // namespace
}  // namespace gridwork::testing
