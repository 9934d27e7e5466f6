// Row and column formats over ranges: kinds of ranges, setting with
// crossings, clearing, deleting, copying and the insert and delete fix-ups.
#include "display/formats/format_ranges.h"

#include <gtest/gtest.h>

#include <vector>

#include "format_fixture.h"

namespace gridwork::testing {
namespace {

// The tests apply one range operation at a time and then look the entries up again through Row,
// Col and Slots, since an operation may move or free them. A row entry has its own attribute plus
// a list of slots, one per column from 0, which hold attributes for single empty positions in that
// row. Many attributes here, such as 100 + column, are plain marks that show where a value ended
// up; they are compared as numbers and not resolved to a record.
class FormatRangesTest : public FormatTest {
 protected:
  // A row entry whose slots 0..n-1 hold 100 + column.
  void RowWithSlots(int row, int n, int sheet = 0) {
    // Going from the last column down makes the first call grow the list to its full length; the
    // others fill it in.
    for (int c = n - 1; c >= 0; --c) Slot(c, row, static_cast<uint16_t>(100 + c), sheet);
  }
  // A missing entry gives {-1}, so it can be told from an entry without slots, which gives an
  // empty list.
  std::vector<int> Slots(int row, int sheet = 0) {
    const SSRowColFormat* e = Row(row, sheet);
    return e ? std::vector<int>(e->slots, e->slots + e->slotCount) : std::vector<int>{-1};
  }
  // bits names the font alone, so merging this set must leave the colour as it is; the crossing
  // test depends on that.
  static SSAttrSet BoldSet() {
    SSAttrSet set{};
    set.font = MakeFontWord(255, 255, 1, 3, 7);
    set.style = 0xFFFF;
    set.bits = setbit::kFont;
    return set;
  }
};

TEST_F(FormatRangesTest, KindsOfRanges) {
  struct Case {
    SSRange range;
    int isRowCol, type, strictType;
  };
  // A sheet spans rows 0 to 32766 and columns 0 to 701. A last row of 9998 still passes as whole
  // columns in the first two functions, but rowColType refuses it, or sees whole rows if all
  // columns are covered. The full sheet counts as columns. The last two cases miss row 0 and
  // column 701 and are neither.
  const Case cases[] = {
      {Cols(2, 3), 1, 0, 0},
      {SSRange{-1, 32766, 2, 0, 3, 0}, 1, 0, 0},
      {SSRange{0, 9998, 2, 0, 3, 0}, 1, 0, -1},
      {SSRange{0, 9998, 0, 0, 701, 0}, 1, 0, 1},
      {Rows(4, 6), 1, 1, 1},
      {SSRange{4, 6, -1, 0, 701, 0}, 1, 1, 1},
      {SSRange{0, 32766, 0, 0, 701, 0}, 1, 0, 0},
      {SSRange{1, 32766, 2, 0, 3, 0}, 0, -1, -1},
      {SSRange{0, 5, 0, 0, 700, 0}, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.range.firstRow << ".." << c.range.lastRow << " x "
                                      << c.range.firstColumn << ".." << c.range.lastColumn);
    EXPECT_EQ(RngIsRowCol(ctx(), &c.range), c.isRowCol);
    EXPECT_EQ(RngRowColType(ctx(), &c.range), c.type);
    EXPECT_EQ(rowColType(ctx(), &c.range), c.strictType);
  }
  Add(0, 0, 2, Attr(3));
  const SSRange oldEnd{0, 9998, 2, 0, 3, 0};
  // Clearing goes by the strict kind, so this range is refused and column 2 keeps its format.
  EXPECT_EQ(clearRowColFormats(ctx(), &oldEnd), 0);
  EXPECT_NE(Col(2), nullptr);
}

TEST_F(FormatRangesTest, SettingMergesAndKeepsCrossingsRight) {
  const SSAttrSet red = ColourSet(3), bold = BoldSet(), blue = ColourSet(5);
  const SSRange row4 = Rows(4, 4), colC = Cols(2, 2);
  ssSetRowColAttr(ctx(), &row4, &red);
  EXPECT_EQ(Colour(Row(4)->attr), 3);
  // A column across the formatted row: its attribute goes into the row's
  // slot, except where a cell stands.
  PutNumber(3, 4, 0, 1.0);
  const SSRange colsCD = Cols(2, 3);
  ssSetRowColAttr(ctx(), &colsCD, &bold);
  const uint16_t colAttr = Col(2)->attr;
  EXPECT_EQ(Shown(2, 4), colAttr);
  EXPECT_EQ(Shown(2, 9), colAttr);
  // The column's record is bold over the default, without the row's red. At the crossing the
  // format set last covers the other completely.
  EXPECT_EQ(Colour(colAttr), Colour(0));
  EXPECT_EQ(Row(4)->slotCount, 3);  // nothing for column D, where the cell is
  // The row formatted again lays its parts over the slot.
  ssSetRowColAttr(ctx(), &row4, &blue);
  const int crossing = Shown(2, 4);
  EXPECT_EQ(Colour(crossing), 5);
  EXPECT_EQ(SS_GET_BOLD_DEX(ctx(), static_cast<uint16_t>(crossing)), 1);
  // Column 5 has no slot in row 4, so the row's own new attribute answers.
  EXPECT_EQ(Colour(Shown(5, 4)), 5);
  // Merging keeps what the change does not name.
  ssSetRowColAttr(ctx(), &colC, &red);
  EXPECT_EQ(SS_GET_BOLD_DEX(ctx(), Col(2)->attr), 1);
  EXPECT_EQ(Colour(Col(2)->attr), 3);
}

TEST_F(FormatRangesTest, ClearingDeletingAndItsRefusals) {
  for (int sheet = 2; sheet <= 4; ++sheet) Add(sheet, 1, 7, Attr(3));
  const SSRange rows = Rows(6, 8, 2, 4);
  EXPECT_EQ(clearRowColFormats(ctx(), &rows), 1);
  // Of the sheets 2 to 4 in the range only the first is cleared.
  EXPECT_EQ(Row(7, 2), nullptr);
  EXPECT_NE(Row(7, 3), nullptr);
  EXPECT_NE(Row(7, 4), nullptr);
  // Rows 0 to 5 by columns 0 to 5 cover neither whole rows nor whole columns, so clearing reports
  // 0 and deleting and copying report -1.
  const SSRange block{0, 5, 0, 0, 5, 0};
  EXPECT_EQ(clearRowColFormats(ctx(), &block), 0);
  EXPECT_EQ(ssDelRowColAttr(ctx(), &block, &rows, 0), -1);
  EXPECT_EQ(ssCopyRowColAttrs(ctx(), &block, &rows), -1);

  // A row that holds slots only loses its attribute, unless all.
  Add(0, 1, 3, Attr(4));
  Slot(2, 3, Attr(5));
  Add(0, 1, 5, Attr(4));
  const SSRange r = Rows(3, 5);
  EXPECT_EQ(ssDelRowColAttr(ctx(), &r, &r, 0), 0);
  ASSERT_NE(Row(3), nullptr);
  // The entry has to stay although its attribute is gone, because the slot for column 2 lives in
  // it. Row 5 has no slots and disappears.
  EXPECT_EQ(Row(3)->attr, 0);
  EXPECT_EQ(Row(3)->slotCount, 3);
  EXPECT_EQ(Row(5), nullptr);
  EXPECT_EQ(ssDelRowColAttr(ctx(), &r, &r, 1), 0);
  EXPECT_EQ(Row(3), nullptr);
}

TEST_F(FormatRangesTest, CopyingRowsTakesAttributesWithoutSlots) {
  const uint16_t a5 = Attr(3), a6 = Attr(4), a7 = Attr(5);
  Add(0, 1, 5, a5);
  Add(0, 1, 6, a6);
  Add(0, 1, 7, a7);
  Add(0, 1, 21, Attr(6));
  // The target row gets four slots of its own first, to show that the copy removes them along with
  // the old attribute.
  RowWithSlots(21, 4);
  const SSRange source = Rows(5, 7), target = Rows(20, 22);
  EXPECT_EQ(ssCopyRowColAttrs(ctx(), &source, &target), 0);
  ASSERT_NE(Row(21), nullptr);
  EXPECT_EQ(Row(21)->number, 21);
  EXPECT_EQ(Row(21)->attr, a6);
  EXPECT_EQ(Row(21)->slotCount, 0);
  EXPECT_EQ(Row(20)->attr, a5);
  EXPECT_EQ(Row(22)->attr, a7);
  // Onto an overlapping range each row gets the format its source had.
  const SSRange shifted = Rows(6, 8);
  // Rows 5 to 7 go onto 6 to 8. Copying upwards one by one without keeping the sources would
  // spread a5 over all three.
  ssCopyRowColAttrs(ctx(), &source, &shifted);
  EXPECT_EQ(Row(6)->attr, a5);
  EXPECT_EQ(Row(7)->attr, a6);
  EXPECT_EQ(Row(8)->attr, a7);
}

TEST_F(FormatRangesTest, InsertingRowsMovesAndDrops) {
  // The attribute is derived from the row, so each entry can be recognised after the move: 9 gives
  // 11, 12 gives 14, 32761 gives 63.
  for (int row : {9, 12, 32761, 32763}) Add(0, 1, row, static_cast<uint16_t>(row % 100 + 2));
  const SSRange at = Rows(10, 10);
  fixRowColFormatsForInsert(ctx(), &at, 5, 1);
  EXPECT_EQ(Row(9)->attr, 11);
  EXPECT_EQ(Row(12), nullptr);
  EXPECT_EQ(Row(17)->attr, 14);
  // 32761 + 5 is exactly the last row, 32766, and stays; 32763 would become 32768 and is dropped.
  EXPECT_EQ(Row(32766)->attr, 63);
  EXPECT_EQ(Row(32763), nullptr);
  EXPECT_EQ(g()->sheets[0].rowFormats.count, 3);
}

TEST_F(FormatRangesTest, InsertingColumnsMovesFormatsAndOpensSlots) {
  Add(0, 0, 5, Attr(3));
  Add(0, 0, 700, Attr(4));
  RowWithSlots(1, 10);
  RowWithSlots(2, 3);
  const SSRange at = Cols(4, 4);
  fixRowColFormatsForInsert(ctx(), &at, 3, 0);
  EXPECT_EQ(Col(5), nullptr);
  EXPECT_EQ(Colour(Col(8)->attr), 3);
  // Column 700 would become 703, past the last column 701.
  EXPECT_EQ(Col(700), nullptr);
  // Three empty slots open at columns 4 to 6 and the old slot 4 moves to 7. Row 2 ends before
  // column 4, so its list doesn't grow.
  const std::vector<int> opened = {100, 101, 102, 103, 0, 0, 0, 104, 105, 106, 107, 108, 109};
  EXPECT_EQ(Slots(1), opened);
  EXPECT_EQ(Slots(2), (std::vector<int>{100, 101, 102}));
  // Slots pushed past the last column go.
  RowWithSlots(3, 702);
  fixRowColFormatsForInsert(ctx(), &at, 3, 0);
  EXPECT_EQ(Row(3)->slotCount, 702);
  // The list is already at its full 702, so the last three values fall off and slot 701 now holds
  // what was in 698.
  EXPECT_EQ(Row(3)->slots[701], 100 + 698);
}

TEST_F(FormatRangesTest, DeletingColumnsDropsFormatsAndClosesSlots) {
  for (int c = 3; c <= 6; ++c) Add(0, 0, c, static_cast<uint16_t>(c + 10));
  // The four lengths end within the deleted columns 3 to 5, beyond them, exactly on the last and
  // exactly on the first. Only the 10-slot row has values left to move down.
  RowWithSlots(1, 5);
  RowWithSlots(2, 10);
  RowWithSlots(3, 6);
  RowWithSlots(4, 4);
  const SSRange cols = Cols(3, 5);
  fixRowColFormatsForDelete(ctx(), &cols, 0);
  EXPECT_EQ(Col(3)->attr, 16);
  EXPECT_EQ(Col(4), nullptr);
  EXPECT_EQ(Col(6), nullptr);
  EXPECT_EQ(Slots(1), (std::vector<int>{100, 101, 102}));
  EXPECT_EQ(Slots(2), (std::vector<int>{100, 101, 102, 106, 107, 108, 109}));
  EXPECT_EQ(Slots(3), (std::vector<int>{100, 101, 102}));
  EXPECT_EQ(Slots(4), (std::vector<int>{100, 101, 102}));
  const SSRange first = Cols(0, 2);
  fixRowColFormatsForDelete(ctx(), &first, 0);
  // Losing its last slots frees the list but leaves the row entry in place.
  EXPECT_EQ(Row(1)->slotCount, 0);
  EXPECT_EQ(Row(1)->slots, nullptr);
}

TEST_F(FormatRangesTest, DeletingRowsMovesAndDrops) {
  for (int row : {2, 4, 6, 9}) Add(0, 1, row, static_cast<uint16_t>(row + 10));
  RowWithSlots(6, 3);
  const SSRange rows = Rows(4, 6);
  fixRowColFormatsForDelete(ctx(), &rows, 1);
  EXPECT_EQ(Row(2)->attr, 12);
  EXPECT_EQ(Row(4), nullptr);
  // The old row 9 moves up by three and brings 19 with it; the old row 6 is gone with its slots.
  EXPECT_EQ(Row(6)->attr, 19);
  EXPECT_EQ(Row(9), nullptr);
  EXPECT_EQ(g()->sheets[0].rowFormats.count, 2);
}

}  // namespace
}  // namespace gridwork::testing
