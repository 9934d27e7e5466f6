// Sheet locks: which sheets count as locked, ranges over locked sheets and
// the refusal as the pending error of a running macro command.
#include "display/sheet_locks.h"

#include <gtest/gtest.h>

#include <string>

#include "../model/sheet_fixture.h"
#include "model/plate_record.h"
#include "model/row_table.h"

namespace gridwork {
namespace {

class SheetLocksTest : public testing::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    mkplate(ctx(), 3);
    ASSERT_EQ(g()->sheetCount, 4);
  }
  void Lock(int sheet) { g()->sheets[sheet].flags |= kPlateLocked; }
};

TEST_F(SheetLocksTest, OnlyExistingLockedSheetsAreLocked) {
  Lock(1);
  EXPECT_EQ(isSheetLocked(ctx(), 1), 1);
  EXPECT_EQ(isSheetLocked(ctx(), 0), 0);
  EXPECT_EQ(isSheetLocked(ctx(), -1), 0);
  EXPECT_EQ(isSheetLocked(ctx(), 4), 0);  // past the count
  EXPECT_EQ(isSheetLocked(ctx(), 300), 0);
}

TEST_F(SheetLocksTest, ARangeIsLockedByItsFirstOrLastSheet) {
  Lock(1);
  const SSRange over{0, 5, 0, 0, 3, 2};  // sheets 0 to 2, the locked one between
  EXPECT_EQ(ssCheckRngForSheetLock(ctx(), &over), 0);
  const SSRange from{0, 5, 0, 1, 3, 2};
  EXPECT_EQ(ssCheckRngForSheetLock(ctx(), &from), 1);
  EXPECT_EQ(ssCheckRngStrForSheetLock(ctx(), "A:A1..A:B2"), 0);
  EXPECT_EQ(ssCheckRngStrForSheetLock(ctx(), "A:A1, B:C3"), 1);
}

TEST_F(SheetLocksTest, WhileACommandRunsTheRefusalIsThePendingError) {
  SSPendingMacroError& e = ctx()->display.pendingError;
  e.commandRunning = 1;
  ssThrowSheetLockError(ctx(), 2);
  EXPECT_EQ(e.number, 1);
  ASSERT_NE(e.text, nullptr);
  EXPECT_STREQ(e.text, "Sheet C: is locked\n");
  ssThrowSheetLockError(ctx(), -1);
  EXPECT_STREQ(e.text, "Sheet is locked\n");
  e.commandRunning = 0;
}

}  // namespace
}  // namespace gridwork
