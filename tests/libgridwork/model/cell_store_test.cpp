// The cell store: puts, refusals, blanking and removal, change marks, the
// touched-block filter and the dependents bookkeeping of a put.
#include <gtest/gtest.h>

#include "formula/compiler/range_text.h"
#include "formula/recalc/dependency_grid.h"
#include "host/testing/texts_testing.h"
#include "model/attr_pool.h"
#include "model/row_table.h"
#include "model/zarray.h"
#include "sheet_fixture.h"

namespace gridwork::testing {
namespace {

// Exercises the cell store on a small sheet. The tests put cells by address, keep the returned
// ids, and then look at the records, the string and formula reference counts, the change marks and
// the recalculation queue. Dependents are linked by hand through bkptr, so a test controls exactly
// which cell a change should reach.
class CellStoreTest : public SheetTest {
 protected:
  // A formula cell that depends on `on` (kept inline on that cell).
  uint32_t Dependent(uint32_t on, int column, int row) {
    uint32_t formula = LiteralFormula(mkshared(ctx(), "lit"));
    SSCoord a{row, static_cast<int16_t>(column), 0};
    uint32_t id = PutCell(ctx(), kPutCheckLimit, &a, 100, 1.0, static_cast<int32_t>(formula), 0, 0);
    // With a single dependent, bkptr holds that cell's id directly. The put has already returned
    // here, so the link plays no part in it.
    Cell(on)->bkptr = static_cast<int32_t>(id);
    return id;
  }
  bool Obsolete(uint32_t id) { return Cell(id)->flags & cellflag::kObsolete; }
};

TEST_F(CellStoreTest, NumberOnSheetThreeMakesOneRecord) {
  const uint32_t id = PutNumber(0, 0, 3, 42.5);
  ASSERT_NE(id, 0u);
  const SSCell* c = Cell(id);
  EXPECT_EQ(c->kind, 200);
  EXPECT_EQ(c->value, 42.5);
  EXPECT_EQ(CellPlate(c), 3);
  EXPECT_EQ(CellRow(c), 0);
  EXPECT_EQ(CellColumn(c), 0);
  EXPECT_TRUE(c->flags & cellflag::kTagged);
  EXPECT_TRUE(c->flags & cellflag::kInlineDependent);
  EXPECT_EQ(c->flags & cellflag::kChangedMask, cellflag::kChangedMask);
  EXPECT_EQ(c->attr, ctx()->defAttrDex);
  EXPECT_EQ(g()->sheets[3].cellCount, 1);
  // Sheets are counted from 0, so a cell on sheet 3 brings the count to 4.
  EXPECT_EQ(g()->sheetCount, 4);
  EXPECT_EQ(g()->highestSheet, 3);
  EXPECT_EQ(g()->cellPlaced, 1);
  EXPECT_EQ(GetCell(ctx(), 0, 0, 3), id);
  EXPECT_EQ(ObjType(ctx(), id), 200);
  EXPECT_EQ(ModifiedState(ctx()), 1);
  EXPECT_EQ(GetRowChanged(ctx(), 3, 0, -1), 1);
}

TEST_F(CellStoreTest, ExtentsFollowTheCells) {
  // Row and column extents grow independently. The cells at column 7, row 10 and column 2, row 30
  // give a last column of 7 and a last row of 30, an address that holds no cell.
  PutNumber(7, 10, 0, 1);
  PutNumber(2, 30, 0, 1);
  EXPECT_EQ(g()->lastRow, 30);
  EXPECT_EQ(g()->lastColumn, 7);
  EXPECT_EQ(g()->sheets[0].dataLastRow, 30);
  EXPECT_EQ(g()->sheets[0].dataLastColumn, 7);
  EXPECT_TRUE(TestFlag(ctx(), ctxflag::kExtentsGrown));
}

TEST_F(CellStoreTest, AddressesOutsideTheGridAreRefusedOnEveryPath) {
  struct Case {
    int column, row, plate;
  };
  const uint32_t before = objNumObjs(ctx());
  for (const Case& c : {Case{702, 0, 0}, Case{0, 32767, 0}, Case{0, 0, 260}, Case{-1, 0, 0},
                        Case{0, -1, 0}, Case{0, 0, -1}}) {
    SSCoord a{c.row, static_cast<int16_t>(c.column), static_cast<int16_t>(c.plate)};
    // Kinds 997 and 998 have to meet the same bounds check as an ordinary number, and a refusal
    // may leave behind neither an object nor a new sheet.
    for (int kind : {200, 997, 998}) {
      ctx()->cells.errorCode = 0;
      EXPECT_EQ(PutCell(ctx(), kPutCheckLimit, &a, kind, 1.0, 0, 0, 0), 0u);
      EXPECT_EQ(ctx()->cells.errorCode, -1) << c.column << "," << c.row << "," << c.plate;
    }
    EXPECT_EQ(RemoveCell(ctx(), &a), 0u);
    EXPECT_EQ(GetCell(ctx(), c.column, c.row, c.plate), 0u);
  }
  EXPECT_EQ(objNumObjs(ctx()), before);
  EXPECT_EQ(g()->sheetCount, 1);
}

// A lookup may stop at any level of the tables and must then answer 0. Sheet 258 is below the
// limit of 260, so that read is a valid address with nothing in it.
TEST_F(CellStoreTest, GetCellReadsZeroPastEveryTable) {
  PutNumber(3, 2, 0, 1);
  EXPECT_EQ(GetCell(ctx(), 4, 2, 0), 0u);    // past the column table
  EXPECT_EQ(GetCell(ctx(), 3, 3, 0), 0u);    // past the row table
  EXPECT_EQ(GetCell(ctx(), 3, 2, 1), 0u);    // sheet without a row table
  EXPECT_EQ(GetCell(ctx(), 0, 5, 258), 0u);  // special plate, empty
}

TEST_F(CellStoreTest, BlankingAnEmptyAddressMakesNothing) {
  const uint32_t before = objNumObjs(ctx());
  SSCoord a{5, 5, 0};
  EXPECT_EQ(ClearCell(ctx(), &a), 0u);
  EXPECT_EQ(DeleteCell(ctx(), &a), 0u);
  EXPECT_EQ(objNumObjs(ctx()), before);
  EXPECT_EQ(g()->sheets[0].cellCount, 0);
}

TEST_F(CellStoreTest, BlankingTextKeepsAttributeAndDependentsAndDropsTheString) {
  const uint32_t id = PutText(1, 1, 0, "hello");
  const uint32_t sid = static_cast<uint32_t>(Cell(id)->objId);
  const uint32_t other = PutText(2, 1, 0, "hello");
  // Equal texts share one string object, here held by two cells.
  ASSERT_EQ(Refs(sid), 2);
  ssSetCellColor(ctx(), Cell(id), 5);
  const uint16_t attr = Cell(id)->attr;
  ASSERT_GT(attr, 1);
  // The 99 is a marker to show that blanking leaves the dependents field as it was. It is taken
  // off again before the other cell is cleared.
  Cell(id)->bkptr = 99;
  SSCoord a{1, 1, 0};
  EXPECT_EQ(ClearCell(ctx(), &a), id);
  EXPECT_EQ(GetCell(ctx(), 1, 1, 0), id);
  EXPECT_EQ(Cell(id)->kind, 204);
  EXPECT_EQ(Cell(id)->attr, attr);
  EXPECT_EQ(Cell(id)->bkptr, 99);
  EXPECT_EQ(Cell(id)->objId, 0);
  EXPECT_EQ(Cell(id)->value, 0.0);
  // Blanking gives back one reference, and the second cell still holds the string.
  EXPECT_EQ(Refs(sid), 1);
  Cell(id)->bkptr = 0;
  // SSCoord takes the row first, so this is the cell that PutText placed at column 2, row 1.
  SSCoord b{1, 2, 0};
  ClearCell(ctx(), &b);
  EXPECT_FALSE(IsValidObj(ctx(), sid));  // the last holder let go
  EXPECT_EQ(Cell(other)->kind, 204);
}

TEST_F(CellStoreTest, RemovingACellWithDependentsKeepsAnEmptyRecord) {
  const uint32_t id = PutNumber(0, 0, 0, 5);
  ssSetCellColor(ctx(), Cell(id), 5);
  Cell(id)->bkptr = 1234;  // one inline dependent
  SSCoord a{0, 0, 0};
  // The record has to stay because its dependents hang on it. Unlike blanking, removal resets the
  // attribute to the default.
  EXPECT_EQ(RemoveCell(ctx(), &a), id);
  EXPECT_EQ(Cell(id)->kind, 204);
  EXPECT_EQ(Cell(id)->attr, ctx()->defAttrDex);
  EXPECT_EQ(Cell(id)->bkptr, 1234);
  EXPECT_EQ(g()->sheets[0].cellCount, 1);
  Cell(id)->bkptr = 0;
  // With no dependents left the record itself goes: the answer is 0, the id is no longer valid and
  // the sheet's cell count drops.
  EXPECT_EQ(RemoveCell(ctx(), &a), 0u);
  EXPECT_EQ(GetCell(ctx(), 0, 0, 0), 0u);
  EXPECT_FALSE(IsValidObj(ctx(), id));
  EXPECT_EQ(g()->sheets[0].cellCount, 0);
}

TEST_F(CellStoreTest, PuttingTheSameTextAgainKeepsItsString) {
  const uint32_t id = PutText(0, 0, 0, "same");
  const uint32_t sid = static_cast<uint32_t>(Cell(id)->objId);
  // The cell is the string's sole holder. Were the old reference dropped before the new one is
  // taken, the count would reach zero and the string would be freed while it is being stored
  // again.
  EXPECT_EQ(PutText(0, 0, 0, "same"), id);
  ASSERT_TRUE(IsValidObj(ctx(), sid));
  EXPECT_EQ(Refs(sid), 1);
  PutNumber(0, 0, 0, 3);
  EXPECT_FALSE(IsValidObj(ctx(), sid));
}

TEST_F(CellStoreTest, ReplacingAFormulaReleasesItAndItsLiterals) {
  const uint32_t lit = mkshared(ctx(), "literal");
  const uint32_t formula = shareform(ctx(), LiteralFormula(lit));
  SSCoord a{0, 0, 0};
  const uint32_t id =
      PutCell(ctx(), kPutCheckLimit, &a, 100, 2.0, static_cast<int32_t>(formula), 0, 0);
  EXPECT_EQ(static_cast<SSFormulaObj*>(ObjPtr(ctx(), formula))->refCount, 1);
  EXPECT_EQ(Refs(lit), 1);
  // Replacing the formula drops its last reference. Freeing it in turn releases the literal it
  // holds, so both ids become invalid.
  PutNumber(0, 0, 0, 3);
  EXPECT_EQ(Cell(id)->kind, 200);
  EXPECT_EQ(Cell(id)->objId, 0);
  EXPECT_FALSE(IsValidObj(ctx(), formula));
  EXPECT_FALSE(IsValidObj(ctx(), lit));
}

TEST_F(CellStoreTest, ChangeMarkDependentsObsoleteUnlessOptimalAndUnchanged) {
  const uint32_t x = PutNumber(0, 0, 0, 1);
  const uint32_t d = Dependent(x, 1, 0);
  // A last argument of 0 clears the obsolete mark, which gives the next put a known starting
  // point.
  ssMakeCellObs(ctx(), d, 0);
  PutNumber(0, 0, 0, 1);  // same value, optimal recalculation off
  EXPECT_TRUE(Obsolete(d));

  g()->options |= docopt::kOptimalRecalc;
  ssMakeCellObs(ctx(), d, 0);
  // With optimal recalculation on, writing the value 1 over 1 leaves the dependent alone, while
  // the 2 that follows marks it.
  PutNumber(0, 0, 0, 1);
  EXPECT_FALSE(Obsolete(d));
  PutNumber(0, 0, 0, 2);
  EXPECT_TRUE(Obsolete(d));
  // The dependent has been marked and cleared several times by now, and it must still stand in the
  // queue once.
  EXPECT_EQ(ctx()->queues.obsoleteCount, 1);
  EXPECT_EQ(ctx()->queues.natural.first->cellId, static_cast<int32_t>(d));
}

TEST_F(CellStoreTest, ObjectLimitRefusesNewCellsAndTheTaskGoesOn) {
  const uint32_t existing = PutNumber(0, 0, 0, 1);
  hosttest::ClearShownMessages();
  const uint32_t live = ctx()->heap.liveObjects;
  // The live count is set to the limit by hand, so the next new record is refused without millions
  // of objects being made.
  ctx()->heap.liveObjects = kObjectLimit;
  EXPECT_EQ(PutNumber(1, 0, 0, 2), 0u);
  EXPECT_EQ(ctx()->cells.errorCode, -1);
  EXPECT_EQ(GetCell(ctx(), 1, 0, 0), 0u);
  EXPECT_EQ(PutNumber(0, 0, 0, 3), existing);  // existing cells still change
  SSCoord a{0, 2, 0};
  EXPECT_NE(PutCell(ctx(), kPutNoCheck, &a, 200, 4.0, 0, 0, 0), 0u);  // mode 0 is not checked
  // The true count is put back with one added, for the cell that the unchecked put created in the
  // meantime.
  ctx()->heap.liveObjects = live + 1;
  auto shown = hosttest::ShownMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "64 million object limit exceeded");
  EXPECT_EQ(Cell(existing)->value, 3.0);
}

TEST_F(CellStoreTest, ChangeMarksByKind) {
  const uint32_t id = PutNumber(0, 4, 0, 1);
  // Kind -1 stands for all change marks. Cell and row marks are kept separately, so both are
  // cleared before the checks by kind.
  ResetChanged(ctx(), id, -1);
  SetRowChanged(ctx(), 0, 4, -1, 0);
  EXPECT_EQ(GetChanged(ctx(), id, -1), 0);
  SetChanged(ctx(), id, 2);
  EXPECT_EQ(GetChanged(ctx(), id, 2), 1);
  EXPECT_EQ(GetChanged(ctx(), id, 1), 0);
  EXPECT_EQ(GetRowChanged(ctx(), 0, 4, 2), 1);
  EXPECT_EQ(GetRowChanged(ctx(), 0, 4, 0), 0);
  // Kind 7 differs between the two levels: the cell answers 1 while its mark of kind 2 is set,
  // whereas the row answers 0.
  EXPECT_EQ(GetChanged(ctx(), id, 7), 1);
  EXPECT_EQ(GetRowChanged(ctx(), 0, 4, 7), 0);
  EXPECT_EQ(GetRowChanged(ctx(), 0, 9, -1), 0);  // no such row
  EXPECT_EQ(SetRowChanged(ctx(), 0, 9, -1, 1), 0);
  ResetChanged(ctx(), id, 2);
  EXPECT_EQ(GetChanged(ctx(), id, -1), 0);
}

TEST_F(CellStoreTest, TouchedFilterVisitsEveryCoordinateWithTheSameResidue) {
  const uint32_t far = PutNumber(130, 1, 0, 1);
  const uint32_t near = PutNumber(2, 1, 0, 1);
  PutNumber(3, 1, 0, 1);
  // Sixteen bytes hold 128 bits per axis, and a coordinate sets the bit of its remainder by 128.
  // Column 130 sets bit 2, the same as column 2, so the walk visits both cells. Column 3 has
  // another bit and is passed over.
  uint8_t columns[16] = {}, rows[16] = {}, plates[16] = {};
  SSCoord a{1, 130, 0};
  SetTouched(ctx(), columns, rows, plates, &a);
  EXPECT_EQ(columns[0], 1u << 2);
  std::vector<uint32_t> seen;
  TouchedAction(
      ctx(), columns, rows, plates,
      [](SSContext*, uint32_t id, SSCoord*, void* data) {
        // Returning 1 lets the walk go on to the next cell. Column 2 is reported before column
        // 130.
        static_cast<std::vector<uint32_t>*>(data)->push_back(id);
        return 1;
      },
      &seen, 0);
  EXPECT_EQ(seen, (std::vector<uint32_t>{near, far}));
}

TEST_F(CellStoreTest, TouchingARangeMarksCellsButNotEmptyOnes) {
  const uint32_t a = PutNumber(0, 0, 0, 1);
  const uint32_t b = PutNumber(1, 0, 0, 1);
  // A dependent makes sure that the blanked cell keeps its record, so its change mark can still be
  // read at the end.
  Cell(b)->bkptr = 5;
  SSCoord at{0, 1, 0};
  ClearCell(ctx(), &at);
  ResetChanged(ctx(), a, -1);
  ResetChanged(ctx(), b, -1);
  // The change kind in the context selects the mark that SSTouchRng sets, so kind 0 stays clear on
  // the touched cell.
  ctx()->cells.changeKind = 1;
  SSRange r{0, 5, 0, 0, 5, 0};
  SSTouchRng(ctx(), &r);
  EXPECT_EQ(GetChanged(ctx(), a, 1), 1);
  EXPECT_EQ(GetChanged(ctx(), a, 0), 0);
  EXPECT_EQ(GetChanged(ctx(), b, 1), 0);
}

TEST_F(CellStoreTest, KindOneHundredOneLeavingReleasesItsResult) {
  const uint32_t result = strcopy(ctx(), mkshared(ctx(), "result"));
  const uint32_t id = PutNumber(0, 0, 0, 1);
  Cell(id)->kind = 101;
  // A cell of kind 101 keeps the id of its result string as a number in value. Moving to kind 100
  // must free that string and zero the value, or a stale id would be read as a number.
  Cell(id)->value = result;
  SetType(ctx(), id, 100, 1);
  EXPECT_EQ(Cell(id)->kind, 100);
  EXPECT_EQ(Cell(id)->value, 0.0);
  EXPECT_FALSE(IsValidObj(ctx(), result));
}

TEST_F(CellStoreTest, RangeTextsFitOrLeaveTheOutputAlone) {
  char text[64] = "untouched";
  // The fields run first row, last row, then column and sheet of each corner. Rows 0 to 2 and
  // columns 0 to 1 give A1 to B3, since the text counts rows from 1.
  SSRange cells{0, 2, 0, 0, 1, 0};
  ASSERT_EQ(DspOneRange(ctx(), &cells, text, sizeof text), 1);
  EXPECT_STREQ(text, "A:A1..A:B3");
  EXPECT_STREQ(qrngstr(ctx(), &cells), "A:A1..A:B3");
  std::strcpy(text, "untouched");
  // The text needs 10 characters and a terminator. With room for 5 the call answers 0 and writes
  // nothing, not even a shortened text.
  EXPECT_EQ(DspOneRange(ctx(), &cells, text, 5), 0);
  EXPECT_STREQ(text, "untouched");
  // A row pair of -1 means whole columns, and in the next range a column pair of -1 means whole
  // rows.
  SSRange columns{-1, -1, 1, 0, 3, 0};
  ASSERT_EQ(xDspOneRange(ctx(), &columns, text, sizeof text, 0), 1);
  EXPECT_STREQ(text, "B-D");  // joined by the span separator
  SSRange rows{4, 6, -1, 0, -1, 0};
  ASSERT_EQ(xDspOneRange(ctx(), &rows, text, sizeof text, 0), 1);
  EXPECT_STREQ(text, "5-7");
  SSCoord a{9, 2, 0};
  EXPECT_STREQ(qcoordstr(ctx(), &a), "A:C10");
  EXPECT_STREQ(qcoordstr(ctx(), nullptr), "(null)");
}

}  // namespace
}  // namespace gridwork::testing
