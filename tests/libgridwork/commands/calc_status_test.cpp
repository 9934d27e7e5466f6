// The status block (1001) with the document's used area, and the range
// recalculation (1283) that computes a range's formulas afresh.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/row_table.h"

namespace gridwork::testing {
namespace {

class CalcStatusTest : public CommandTest {
 protected:
  double Value(int column, int row, int sheet = 0) {
    const uint32_t id = GetCell(ctx_, column, row, sheet);
    return id == 0 ? -1.0 : CellPtr(ctx_, id)->value;
  }
};

TEST_F(CalcStatusTest, StatusGivesTheUsedAreaAndTheSettings) {
  mkplate(ctx_, 2);
  Type("A:C5", "1");
  Type("C:B2", "hello");
  ctx_->docGlobals->calcMode = 0;
  ctx_->docGlobals->interval = 4500;
  MoxData status = 0;
  ASSERT_EQ(Call(1001, {}, &status), 0);
  ASSERT_EQ(WqArraySize(status), 28);
  EXPECT_EQ(WqIntFromArray(status, 2), 0);   // calculation mode
  EXPECT_EQ(WqIntFromArray(status, 6), 2);   // last used column
  EXPECT_EQ(WqIntFromArray(status, 7), 4);   // last used row
  EXPECT_EQ(WqIntFromArray(status, 24), 2);  // last used sheet
  EXPECT_EQ(WqIntFromArray(status, 27), 4) << "the interval in whole seconds";
  EXPECT_TRUE(WqIsString(WqArrayElement(status, 17)));
  EXPECT_TRUE(WqIsString(WqArrayElement(status, 20)));
  WqFreeData(status);
}

TEST_F(CalcStatusTest, RangeCalculationComputesAfreshWhenAsked) {
  Type("A:A1", "2");
  Type("A:B1", "=A1*10");
  MoxData range = WqMakeStrData(-1, "A:A1..A:B1");
  MoxData mark = WqMakeIntData(1);
  MoxData keep = WqMakeIntData(0);
  ASSERT_EQ(Call(1283, {range, keep}), 0);
  EXPECT_EQ(Value(1, 0), 20.0);
  // A stale value, as a file may hold one: only marking computes it again.
  CellPtr(ctx_, GetCell(ctx_, 0, 0, 0))->value = 3.0;
  ASSERT_EQ(Call(1283, {range, keep}), 0);
  EXPECT_EQ(Value(1, 0), 20.0);
  ASSERT_EQ(Call(1283, {range, mark}), 0);
  EXPECT_EQ(Value(1, 0), 30.0);

  MoxData bad = WqMakeStrData(-1, "not a range");
  MoxData error = 0;
  EXPECT_NE(Call(1283, {bad, mark}, &error), 0);
  EXPECT_EQ(ErrorArgument(error), "not a range");
  for (MoxData v : {range, mark, keep, bad, error}) WqFreeData(v);
}

}  // namespace
}  // namespace gridwork::testing
