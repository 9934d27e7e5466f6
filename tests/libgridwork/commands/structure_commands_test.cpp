// The insert and delete commands through MoxbSSCall: rows inserted and
// deleted move the cells, and each command keeps its range and count for
// undo.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "model/cell_store.h"
#include "model/ss_context.h"

namespace gridwork::testing {
namespace {

using StructureCommandTest = CommandTest;

TEST_F(StructureCommandTest, InsertAndDeleteRowsMoveTheCellsAndKeepTheRangeForUndo) {
  const SSCoord a10{9, 0, 0};
  PutCell(ctx_, kPutCheckLimit, &a10, 200, 5.0, 0, 0, 0);
  ASSERT_EQ(Call(1141, {WqMakeStrData(-1, "A6"), WqMakeIntData(2), WqMakeIntData(0)}), 0);
  EXPECT_EQ(GetCell(ctx_, 0, 9, 0), 0u);
  ASSERT_NE(GetCell(ctx_, 0, 11, 0), 0u);
  EXPECT_EQ(CellPtr(ctx_, GetCell(ctx_, 0, 11, 0))->value, 5.0);
  EXPECT_EQ(ctx_->undo.undoStructRange.firstRow, 5);
  EXPECT_EQ(ctx_->undo.undoStructCount, 2);
  ASSERT_EQ(Call(1142, {WqMakeStrData(-1, "A6..A7"), WqMakeIntData(2), WqMakeIntData(0)}), 0);
  ASSERT_NE(GetCell(ctx_, 0, 9, 0), 0u);
  EXPECT_EQ(CellPtr(ctx_, GetCell(ctx_, 0, 9, 0))->value, 5.0);
  EXPECT_EQ(ctx_->undo.undoStructRange.lastRow, 6);
}

TEST_F(StructureCommandTest, DeletingEveryRowIsRefusedWithItsText) {
  const int32_t status = Call(1142, {WqMakeStrData(-1, "A1..A32767"), WqMakeIntData(32767), WqMakeIntData(0)});
  EXPECT_EQ(status, 27700);
}

}  // namespace
}  // namespace gridwork::testing
