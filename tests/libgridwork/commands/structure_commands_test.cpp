// The insert and delete commands through MoxbSSCall: rows inserted and
// deleted move the cells, and each command keeps its range and count for
// undo; an inserted sheet is undone, a deleted one cannot be; objects move
// with inserted rows and back with the undo, and one that would leave the
// grid refuses the insert before anything changes.
#include <gtest/gtest.h>

#include <cstring>

#include "command_fixture.h"
#include "formula/compiler/formula_print.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"

namespace gridwork::testing {
namespace {

// Runs 1141 to insert and 1142 to delete, then looks at cells, formulas, object anchors and the
// undo record. Both commands take a range text, a count and a kind: 0 for rows, 1 for columns, 2
// for sheets. Undo answers 1 when it put something back and 0 when there was nothing. FormulaOfA1
// shows how references follow a change, and Anchored places the objects that must move along or
// block it.
class StructureCommandTest : public CommandTest {
 protected:
  std::string FormulaOfA1() {
    const uint32_t id = GetCell(ctx_, 0, 0, 0);
    if (id == 0 || !CellIsFormula(ctx_, CellPtr(ctx_, id)->kind)) return "";
    return GetDspForm(ctx_, static_cast<uint32_t>(CellPtr(ctx_, id)->objId), 0, 0, 0);
  }
  // An object of the first sheet on the range, of the placement given.
  SSObject* Anchored(const char* name, SSRange r, int placement) {
    // The object joins the list of sheet 0 here, which is why a test must take it off that list
    // before freeing it.
    SSObject* o = SSAllocObj(ctx_, 0);
    std::strcpy(o->name, name);
    o->type = objtype::kGraphics;
    o->anchor = r;
    // Clears the old placement bits before the new value is shifted in, so the other flags survive
    // and no old bit mixes with the new ones.
    o->flags = (o->flags & ~objflag::kPlacementMask) |
               (static_cast<uint32_t>(placement) << objflag::kPlacementShift);
    return o;
  }
};

TEST_F(StructureCommandTest, InsertAndDeleteRowsMoveTheCellsAndKeepTheRangeForUndo) {
  // The row comes first in SSCoord and counts from zero: 9 is row 10.
  const SSCoord a10{9, 0, 0};
  PutCell(ctx_, kPutCheckLimit, &a10, 200, 5.0, 0, 0, 0);
  ASSERT_EQ(Call(1141, {WqMakeStrData(-1, "A6"), WqMakeIntData(2), WqMakeIntData(0)}), 0);
  EXPECT_EQ(GetCell(ctx_, 0, 9, 0), 0u);
  // Two rows inserted at row 6 move index 9 to 9 + 2 = 11.
  ASSERT_NE(GetCell(ctx_, 0, 11, 0), 0u);
  EXPECT_EQ(CellPtr(ctx_, GetCell(ctx_, 0, 11, 0))->value, 5.0);
  EXPECT_EQ(ctx_->undo.undoStructRange.firstRow, 5);
  EXPECT_EQ(ctx_->undo.undoStructCount, 2);
  // Deletes the same two rows, so the cell must be back where it began. The kept range ends at
  // index 6, which is row 7.
  ASSERT_EQ(Call(1142, {WqMakeStrData(-1, "A6..A7"), WqMakeIntData(2), WqMakeIntData(0)}), 0);
  ASSERT_NE(GetCell(ctx_, 0, 9, 0), 0u);
  EXPECT_EQ(CellPtr(ctx_, GetCell(ctx_, 0, 9, 0))->value, 5.0);
  EXPECT_EQ(ctx_->undo.undoStructRange.lastRow, 6);
}

TEST_F(StructureCommandTest, TheLastRowsAreDeletedUpToTheEdgeAndComeBackWithUndo) {
  const SSCoord last{kMaxRows - 1, 0, 0}, before{kMaxRows - 2, 0, 0};
  PutCell(ctx_, kPutCheckLimit, &last, 200, 7.0, 0, 0, 0);
  PutCell(ctx_, kPutCheckLimit, &before, 200, 6.0, 0, 0, 0);
  Type("A1", "=A32767+A32766");
  // Five rows from 32766 would end at 32770, but the grid ends at 32767, so two rows go and the
  // kept range is cut to match.
  ASSERT_EQ(Call(1142, {WqMakeStrData(-1, "A32766"), WqMakeIntData(5), WqMakeIntData(0)}), 0);
  EXPECT_EQ(GetCell(ctx_, 0, kMaxRows - 1, 0), 0u);
  EXPECT_EQ(GetCell(ctx_, 0, kMaxRows - 2, 0), 0u);
  EXPECT_EQ(ctx_->undo.undoStructRange.lastRow, kMaxRows - 1) << "never past the last row";
  // A reference to a deleted cell turns into ERR, so undo has to bring back the formula as well as
  // the two cells.
  EXPECT_EQ(FormulaOfA1(), "=ERR+ERR");
  ASSERT_EQ(Undo(ctx_), 1);
  ASSERT_NE(GetCell(ctx_, 0, kMaxRows - 1, 0), 0u);
  EXPECT_EQ(CellPtr(ctx_, GetCell(ctx_, 0, kMaxRows - 1, 0))->value, 7.0);
  EXPECT_EQ(FormulaOfA1(), "=A32767+A32766");
}

TEST_F(StructureCommandTest, DeletingEveryRowIsRefusedWithItsText) {
  const int32_t status =
      Call(1142, {WqMakeStrData(-1, "A1..A32767"), WqMakeIntData(32767), WqMakeIntData(0)});
  EXPECT_EQ(status, 27700);
}

TEST_F(StructureCommandTest, AnInsertedSheetIsUndoneAndADeletedOneCannotBe) {
  mkplate(ctx_, 1);
  Type("B:A1", "4");
  Type("A:A1", "=B:A1*2");
  // The new sheet takes the place of B and the old B becomes C. The formula on sheet A must follow
  // the data, from B:A1 to C:A1.
  ASSERT_EQ(Call(1141, {WqMakeStrData(-1, "B:A1"), WqMakeIntData(1), WqMakeIntData(2)}), 0);
  EXPECT_EQ(ctx_->docGlobals->sheetCount, 3);
  EXPECT_EQ(FormulaOfA1(), "=C:A1*2");
  EXPECT_EQ(ctx_->docGlobals->undoKind, 30);
  ASSERT_EQ(Undo(ctx_), 1);
  EXPECT_EQ(ctx_->docGlobals->sheetCount, 2);
  EXPECT_EQ(FormulaOfA1(), "=B:A1*2");
  ASSERT_NE(GetCell(ctx_, 0, 0, 1), 0u);
  EXPECT_EQ(CellPtr(ctx_, GetCell(ctx_, 0, 0, 1))->value, 4.0);

  ASSERT_EQ(Call(1142, {WqMakeStrData(-1, "B:A1"), WqMakeIntData(1), WqMakeIntData(2)}), 0);
  EXPECT_EQ(ctx_->docGlobals->sheetCount, 1);
  // Deleting a sheet leaves no undo record, so the Undo below has nothing to do and answers 0.
  EXPECT_EQ(ctx_->docGlobals->undoKind, 0);
  EXPECT_EQ(Undo(ctx_), 0);
}

TEST_F(StructureCommandTest, AnObjectOffTheGridRefusesTheInsertAndUndoPutsAnchorsBack) {
  // SSRange lists first row, last row, first column, first sheet, last column, last sheet. This
  // one spans columns 1 to 700, so a column put in at C would push its end to 701.
  SSObject* wide = Anchored("Wide", SSRange{0, 0, 1, 0, 700, 0}, 0);
  SSObject* low = Anchored("Low", SSRange{3, 4, 1, 0, 2, 0}, 1);
  // Remembered so that the refused insert can be shown to leave the earlier undo record in place.
  const int undoKind = ctx_->docGlobals->undoKind;
  MoxData error = 0;
  EXPECT_EQ(Call(1141, {WqMakeStrData(-1, "C1"), WqMakeIntData(1), WqMakeIntData(1)}, &error),
            4135);
  EXPECT_EQ(ErrorText(error), "Cannot insert, graphic object will go off the grid");
  WqFreeData(error);
  EXPECT_EQ(wide->anchor.lastColumn, 700);
  EXPECT_EQ(low->anchor.firstColumn, 1);
  EXPECT_EQ(ctx_->docGlobals->undoKind, undoKind) << "the journal is as it was";

  // First off the list, then freed; otherwise the list would still point at the freed object. The
  // count of 1 after the undo relies on this too.
  ssRemoveObjFromList(ctx_, wide, 0);
  ssFreeObj(ctx_, wide);
  // Two rows at row 2 lie above the object, so its rows 3 to 4 become 5 to 6.
  ASSERT_EQ(Call(1141, {WqMakeStrData(-1, "A2"), WqMakeIntData(2), WqMakeIntData(0)}), 0);
  EXPECT_EQ(low->anchor.firstRow, 5);
  EXPECT_EQ(low->anchor.lastRow, 6);
  ASSERT_EQ(Undo(ctx_), 1);
  ASSERT_EQ(ssGetNumObjs(ctx_, 0), 1);
  // Taken from the list again, so the check holds even if undo puts a different object in place of
  // low.
  const SSObject* back = ssGetObjList(ctx_, 0)[0];
  EXPECT_EQ(back->anchor.firstRow, 3);
  EXPECT_EQ(back->anchor.lastRow, 4);
  EXPECT_EQ(back->anchor.firstColumn, 1);
}

}  // namespace
}  // namespace gridwork::testing
