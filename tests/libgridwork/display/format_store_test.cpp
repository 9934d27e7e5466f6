// The row and column format store: buckets, lookups, empty-cell attributes,
// slots and the cell store's use of them.
#include <gtest/gtest.h>

#include "display/formats/format_loading.h"
#include "format_fixture.h"
#include "model/cell_store.h"
#include "model/formats/cell_formats.h"

namespace gridwork::testing {
namespace {

using FormatStoreTest = FormatTest;

// The tests check how row and column formats are stored and found again. Entries are spread over
// buckets by their number, rows and columns apart, and a bucket that has grown is put in order at
// the first lookup. For an empty position the row's slot answers first, then the row's attribute,
// then the column's. Making a cell takes the slot of its position and removing the cell writes one
// back, so slots and cells have to be changed through the store's functions.
TEST_F(FormatStoreTest, BucketSortedOnFirstLookup) {
  Add(0, 1, 300, 2);
  Add(0, 1, 47, 3);
  Add(0, 1, 553, 4);
  // Numbers 253 apart share a bucket: 300 is 47 + 253 and 553 is 47 + 506.
  const SSRowColBucket* bucket = g()->sheets[0].rowFormats.buckets[47];
  ASSERT_NE(bucket, nullptr);
  EXPECT_EQ(bucket->count, 3);
  EXPECT_EQ(bucket->sorted, 0);
  // This lookup reorders the entries, so an entry pointer taken earlier may afterwards stand for
  // another number.
  ASSERT_NE(Row(47), nullptr);
  EXPECT_EQ(bucket->sorted, 1);
  EXPECT_EQ(bucket->entries[0].number, 47);
  EXPECT_EQ(bucket->entries[2].number, 553);
  EXPECT_EQ(Row(300)->attr, 2);
  EXPECT_EQ(Row(47)->attr, 3);
  EXPECT_EQ(Row(553)->attr, 4);
  EXPECT_EQ(Row(806), nullptr);
  EXPECT_EQ(g()->sheets[0].rowFormats.count, 3);
  EXPECT_EQ(Col(47), nullptr);
}

TEST_F(FormatStoreTest, OneEntryBucketAnswersOnlyItsNumber) {
  Add(0, 1, 5, 2);
  EXPECT_NE(Row(5), nullptr);
  // 258 is 5 + 253 and falls into the same bucket, so even a single entry must be compared by
  // number before it is returned.
  EXPECT_EQ(Row(258), nullptr);
  Add(0, 1, 258, 3);
  EXPECT_EQ(Row(258)->attr, 3);
  EXPECT_EQ(Row(5)->attr, 2);
}

TEST_F(FormatStoreTest, RemovingTheOnlyEntryFreesTheBucket) {
  SSRowColFormat* e = Add(0, 0, 40, 2);
  Slot(3, 7, 2);  // a row entry with slots, freed with it below
  // The entry is freed here and e must not be used again. Note the argument order: number before
  // the row flag, while DelFormatFromRowCol below takes the flag first.
  ssDelRowColFormat(ctx(), 0, 40, 0, e);
  EXPECT_EQ(g()->sheets[0].colFormats.buckets[40], nullptr);
  EXPECT_EQ(g()->sheets[0].colFormats.count, 0);
  EXPECT_EQ(Col(40), nullptr);
  Add(0, 0, 40, 5);
  // A new bucket with one entry counts as sorted from the start.
  EXPECT_EQ(g()->sheets[0].colFormats.buckets[40]->sorted, 1);
  EXPECT_EQ(Col(40)->attr, 5);
  EXPECT_EQ(DelFormatFromRowCol(ctx(), 0, 1, 7), 1);
  EXPECT_EQ(DelFormatFromRowCol(ctx(), 0, 1, 7), 0);
  EXPECT_EQ(Row(7), nullptr);
}

TEST_F(FormatStoreTest, RemovalKeepsTheOrderOfTheRest) {
  for (int n : {300, 47, 553, 806}) Add(0, 1, n, 2);
  // The lookup for the last argument has already sorted the bucket, so the removal only closes the
  // gap between 47 and 553.
  ssDelRowColFormat(ctx(), 0, 300, 1, Row(300));
  const SSRowColBucket* bucket = g()->sheets[0].rowFormats.buckets[47];
  ASSERT_EQ(bucket->count, 3);
  EXPECT_EQ(bucket->entries[0].number, 47);
  EXPECT_EQ(bucket->entries[1].number, 553);
  EXPECT_EQ(bucket->entries[2].number, 806);
  EXPECT_NE(Row(806), nullptr);
}

TEST_F(FormatStoreTest, SheetsOutsideTheDocumentHaveNoFormats) {
  Add(0, 1, 5, 2);
  EXPECT_EQ(ssGetRowColFormat(ctx(), 256, 5, 1), nullptr);
  EXPECT_EQ(ssGetRowColFormat(ctx(), -1, 5, 1), nullptr);
  EXPECT_EQ(ssGetRowColFormat(ctx(), g()->sheetCount, 5, 1), nullptr);
  // The fixture's Add calls mkplate for the sheet first, so the refusal is tested on
  // AddFormatToRowCol directly.
  EXPECT_EQ(AddFormatToRowCol(ctx(), g()->sheetCount, 1, 5, 2), nullptr);
}

TEST_F(FormatStoreTest, EmptyCellAttributes) {
  const uint16_t row = Attr(3), column = Attr(4), slot = Attr(5);
  Add(0, 1, 10, row);
  Add(0, 0, 2, column);
  EXPECT_EQ(Shown(2, 10), row);  // the row's attribute wins the crossing
  EXPECT_EQ(Shown(2, 11), column);
  EXPECT_EQ(Shown(3, 10), row);
  Slot(2, 10, slot);
  EXPECT_EQ(Shown(2, 10), slot);
  // kSlotPlain says that the position is plain in spite of its row and column. A slot of 0 means
  // there is no entry, and the search goes on.
  Slot(2, 10, kSlotPlain);
  EXPECT_EQ(Shown(2, 10), 0);
  // A row entry of attribute 0 holds slots only: the column shows through.
  Slot(5, 20, slot);
  EXPECT_EQ(Row(20)->attr, 0);
  EXPECT_EQ(Shown(2, 20), column);
  EXPECT_EQ(Shown(5, 20), slot);
  EXPECT_EQ(Shown(7, 30), -1);
  const SSCoord unformatted{30, 7, 0};
  // For an unformatted position this function gives the default record 0, where getEmptyCellDex
  // gives -1.
  EXPECT_EQ(getAttrDexForEmptyCell(ctx(), &unformatted, 1), 0);
  // Taking clears the slot that answered.
  const SSCoord at{20, 5, 0};
  EXPECT_EQ(getAttrDexForEmptyCell(ctx(), &at, 1), slot);
  EXPECT_EQ(getEmptyCellDexInRow(ctx(), &at), 0);
  // With the slot taken, row 20 has attribute 0 and column 5 has no format, so nothing is left to
  // answer.
  EXPECT_EQ(Shown(5, 20), -1);
}

TEST_F(FormatStoreTest, SlotsGrowToTheColumn) {
  SSRowColFormat* e = Add(0, 1, 4, 2);
  for (int c = 0; c < 3; ++c) Slot(c, 4, 7);
  ASSERT_EQ(e->slotCount, 3);
  Slot(40, 4, 9);
  // The entry is looked up again before the longer list is read. Slot 40 needs 41 places, and the
  // gap from 3 to 39 must be filled with 0 to read as no slot.
  e = Row(4);
  ASSERT_EQ(e->slotCount, 41);
  for (int c = 3; c < 40; ++c) EXPECT_EQ(e->slots[c], 0) << c;
  EXPECT_EQ(e->slots[2], 7);
  EXPECT_EQ(e->slots[40], 9);
  // Slots alone extend the used area of the document; no cell was made here.
  EXPECT_EQ(g()->lastColumn, 40);
  EXPECT_EQ(g()->lastRow, 4);
  EXPECT_EQ(addCellToRowList(ctx(), nullptr, 0, 4, 702, 9), nullptr);
  EXPECT_EQ(addCellToRowList(ctx(), nullptr, 256, 4, 1, 9), nullptr);
}

TEST_F(FormatStoreTest, PassInfoTakesTheEntriesItIsGiven) {
  const uint16_t row = Attr(3), column = Attr(4);
  SSRowColFormat* r = Add(0, 1, 6, row);
  SSRowColFormat* c = Add(0, 0, 1, column);
  SSCell cell{};
  cell.attr = 77;
  const SSCoord pos{6, 1, 0}, other{7, 2, 0};
  // The entries passed in count only if their number matches the position. At row 6, column 1 both
  // match and the row wins; at row 7, column 2 neither does and the cell keeps its attribute.
  EXPECT_EQ(GetRowColFrmtFrmPassInfo(ctx(), &pos, &cell, 0, r, c), 1);
  EXPECT_EQ(cell.attr, row);
  EXPECT_EQ(GetRowColFrmtFrmPassInfo(ctx(), &other, &cell, 0, r, c), 0);
  EXPECT_EQ(cell.attr, row);
  const SSCoord below{7, 1, 0};
  EXPECT_EQ(GetRowColFrmtFrmPassInfo(ctx(), &below, &cell, 0, r, c), 1);
  EXPECT_EQ(cell.attr, column);
}

TEST_F(FormatStoreTest, CellsTakeAndLeaveTheFormatOfTheirPosition) {
  const uint16_t row = Attr(3), slot = Attr(5);
  Add(0, 1, 2, row);
  Slot(1, 2, slot);
  const uint32_t made = PutNumber(1, 2, 0, 1.0);
  ASSERT_NE(made, 0u);
  EXPECT_EQ(Cell(made)->attr, slot);
  const SSCoord at{2, 1, 0};
  // The cell now carries the attribute, so its slot was emptied when the cell was made.
  EXPECT_EQ(getEmptyCellDexInRow(ctx(), &at), 0);
  EXPECT_EQ(Cell(PutNumber(4, 2, 0, 1.0))->attr, row);
  RemoveCell(ctx(), &at);
  // Without this mark the row's colour would reappear at the emptied position.
  EXPECT_EQ(getEmptyCellDexInRow(ctx(), &at), kSlotPlain);
  EXPECT_EQ(Shown(1, 2), 0);
  // Unformatted positions keep no slot.
  const SSCoord plain{9, 9, 0};
  PutNumber(9, 9, 0, 1.0);
  RemoveCell(ctx(), &plain);
  EXPECT_EQ(Row(9), nullptr);
}

TEST_F(FormatStoreTest, LettersToNumbers) {
  struct Case {
    const char* letters;
    int number;
  };
  // Letters count in base 26 with two-letter names following Z: AA is 1 * 26 + 0 and ZZ is 26 * 26
  // + 25 = 701. A small letter passes only in second place, as in Az, and a blank ends the name.
  const Case cases[] = {{"A", 0},  {"Z", 25},   {"AA", 26}, {"ZZ", 701}, {"Az", 51},
                        {"B ", 1}, {"AAA", -1}, {"a", -1},  {"1", -1},   {"", -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(StrToColNum(c.letters), c.number) << c.letters;
    EXPECT_EQ(StrToPlateNum(c.letters), c.number) << c.letters;
  }
}

TEST_F(FormatStoreTest, NumberOrders) {
  // Read as signed 16-bit, 40000 would be -25536 and sort before 5.
  const uint16_t low = 5, high = 40000;  // above 32767: unsigned in the table's orders
  EXPECT_LT(ssRCCompare(&low, &high), 0);
  EXPECT_GT(ssFormatCompare(&high, &low), 0);
  const int16_t minus = -3, plus = 4;  // signed in key_compare, whose first argument is unused
  // The result is the plain difference, -3 - 4.
  EXPECT_EQ(key_compare(nullptr, &minus, &plus), -7);
  EXPECT_EQ(key_compare(&plus, &plus, &minus), 7);
  EXPECT_EQ(key_compare(nullptr, &plus, &plus), 0);
}

TEST_F(FormatStoreTest, ReaderEntries) {
  CurRowColFormatInfo cur{};
  // Rows are counted from 1 in this call and from 0 in the store, so 1 to 32767 are valid and
  // 32767 becomes 32766.
  EXPECT_EQ(LoadRowFormat(ctx(), "A", 0, 2, &cur), nullptr);
  EXPECT_EQ(LoadRowFormat(ctx(), "A", 32768, 2, &cur), nullptr);
  SSRowColFormat* last = LoadRowFormat(ctx(), "A", 32767, 2, &cur);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->number, 32766);
  EXPECT_EQ(cur.row, 32766);
  EXPECT_EQ(LoadColFormat(ctx(), "A", "AAA", 2, &cur), nullptr);
  EXPECT_EQ(LoadColFormat(ctx(), "A", "ZZ", 3, &cur)->number, 701);
  EXPECT_EQ(cur.column, 701);
  // A second line for the same column keeps the first attribute; the
  // sheet is made when missing.
  EXPECT_EQ(LoadColFormat(ctx(), "A", "ZZ", 4, &cur)->attr, 3);
  // Sheets are named by letters like columns: C is sheet 2, so at least three sheets must exist
  // afterwards.
  ASSERT_NE(LoadColFormat(ctx(), "C", "B", 5, &cur), nullptr);
  EXPECT_GE(g()->sheetCount, 3);
  EXPECT_EQ(Col(1, 2)->attr, 5);
  EXPECT_EQ(cur.sheet, 2);
}

}  // namespace
}  // namespace gridwork::testing
