// Command support services: range lists, the calculated cell's range from
// outside a sheet task, the display pass on demand and the kept object.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "commands/support_services.h"
#include "formula/range_lists.h"
#include "model/messages/macro_errors.h"
#include "state/macro_state.h"

namespace gridwork::testing {
namespace {

using SupportServicesTest = CommandTest;

// Reading goes from left to right, and the ranges found before a bad item are kept. The caller
// gets a list, not null, and has to free it even when it is short.
TEST_F(SupportServicesTest, RangeListsStopAtTheFirstBadItem) {
  SSRangeList* list = ssConRngStr(ctx_, "A1,B2..C3");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count, 2);
  ssFreeRngList(ctx_, list);
  list = ssConRngStr(ctx_, "A1,!!");
  EXPECT_EQ(list->count, 1);
  EXPECT_EQ(list->ranges[0].firstColumn, 0);
  EXPECT_EQ(list->ranges[0].firstRow, 0);
  ssFreeRngList(ctx_, list);
  list = ssConRngStr(ctx_, "");
  EXPECT_EQ(list->count, 0);
  ssFreeRngList(ctx_, list);

  // A -1 in a first row, column or sheet becomes 0, while a bound that is already set, such as
  // last row 20, stays.
  SSRange whole{-1, 20, -1, -1, 5, 2};
  ssVfyRange(ctx_, &whole);
  EXPECT_EQ(whole.firstRow, 0);
  EXPECT_EQ(whole.firstColumn, 0);
  EXPECT_EQ(whole.firstSheet, 0);
  EXPECT_EQ(whole.lastRow, 20);
}

TEST_F(SupportServicesTest, CalculatedCellRangeOutsideASheetTaskWritesNothing) {
  TaskInfo[task_].app_type = 0;
  // The sevens make an unwanted write to any of the six outputs visible.
  int32_t v[6] = {7, 7, 7, 7, 7, 7};
  EXPECT_EQ(MoxSSCalcGetCellRange(nullptr, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), 0);
  for (int32_t x : v) EXPECT_EQ(x, 7);
  TaskInfo[task_].app_type = WQ_APP_SPREADSHEET;
  // A sheet task that calculates nothing: 1, still nothing written.
  EXPECT_EQ(MoxSSCalcGetCellRange(nullptr, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), 1);
  for (int32_t x : v) EXPECT_EQ(x, 7);
}

TEST_F(SupportServicesTest, RedisplayDuringAPassIsLeftPending) {
  // Set by hand to stand for a display pass under way. The command still answers 0 but only leaves
  // a note for later.
  SetDocFlag(ctx_, docflag::kDisplayRunning);
  EXPECT_EQ(Call(1235, {}), 0);
  EXPECT_TRUE(DocFlag(ctx_, docflag::kRedisplayPending));
  // Both flags are reset, so that the second call runs a real pass; it must clear its own running
  // mark at the end.
  SetDocFlag(ctx_, docflag::kDisplayRunning, false);
  SetDocFlag(ctx_, docflag::kRedisplayPending, false);
  EXPECT_EQ(Call(1235, {}), 0);
  EXPECT_FALSE(DocFlag(ctx_, docflag::kDisplayRunning));
  EXPECT_FALSE(DocFlag(ctx_, docflag::kRedisplayPending));
}

TEST_F(SupportServicesTest, NoKeptObjectGivesNull) {
  MoxData result = 0;
  ASSERT_EQ(Call(1299, {}, &result), 0);
  EXPECT_EQ(result, 0u);
}

}  // namespace
}  // namespace gridwork::testing
