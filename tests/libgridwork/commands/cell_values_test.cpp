// Cell and range value commands through the command entry.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "commands/cell_values.h"
#include "model/cell_store.h"
#include "model/messages/macro_errors.h"

namespace gridwork::testing {
namespace {

using CellValuesTest = CommandTest;

// The tests hand references and values to the commands as text or as arrays, then look up the
// written cells in the store by zero-based column, row and sheet. Call leaves its arguments to the
// test, so a reference or list can be passed again and is freed at the end. IntArray builds the
// numeric references, in which the column comes before the row.
MoxData IntArray(std::initializer_list<int32_t> values) {
  MoxData a = WqMakeArray(0);
  int i = 0;
  for (int32_t v : values) a = WqAddIntToArray(a, i++, v);
  return a;
}

TEST_F(CellValuesTest, EmptyCellGivesTheFourteenDefaults) {
  MoxData ref = IntArray({3, 7});
  MoxData result = 0;
  ASSERT_EQ(Call(1000, {ref}, &result), 0);
  ASSERT_EQ(WqArraySize(result), 14);
  // The reply puts the row first, the other way round from the reference {3, 7}, which is column 3
  // and row 7.
  EXPECT_EQ(WqIntFromArray(result, 0), 7);    // row
  EXPECT_EQ(WqIntFromArray(result, 1), 3);    // column
  EXPECT_EQ(WqIntFromArray(result, 2), 204);  // kind
  for (int i : {3, 4, 5}) EXPECT_STREQ(WqStrPtrFromArray(result, i), "") << i;
  for (int i : {6, 7, 8, 9, 10, 12, 13}) EXPECT_EQ(WqIntFromArray(result, i), 0) << i;
  EXPECT_EQ(WqFloatFromArray(result, 11), 0.0);
  WqFreeData(result);

  // A second argument picks one value instead of the array; for 1 that is a string, empty for an
  // empty cell.
  MoxData one = WqMakeIntData(1);
  ASSERT_EQ(Call(1000, {ref, one}, &result), 0);
  EXPECT_TRUE(WqIsString(result));
  EXPECT_STREQ(WqStrPtrFromDataPtr(result), "");
  WqFreeData(result);
  WqFreeData(one);
  WqFreeData(ref);
}

TEST_F(CellValuesTest, ReferencesOutsideTheGridOrOfAWrongShape) {
  MoxData outside = IntArray({702, 0});
  EXPECT_EQ(Call(1000, {outside}), kMsgBadReference);
  // Five numbers are no known form of a reference, so the error differs from the one for a
  // well-formed cell outside the grid.
  MoxData shape = IntArray({1, 2, 3, 4, 5});
  EXPECT_EQ(Call(1000, {shape}), kMsgMacroFailed);
  EXPECT_EQ(Call(1290, {outside}), kMsgBadReference);
  WqFreeData(outside);
  WqFreeData(shape);
}

TEST_F(CellValuesTest, ArrayReferenceSheets) {
  SSRange r{};
  MoxData a = WqMakeArray(0);
  a = WqAddIntToArray(a, 0, 1);
  a = WqAddIntToArray(a, 1, 2);
  a = WqWriteArray(a, 2, 0);
  a = WqAddIntToArray(a, 3, 5);
  a = WqWriteArray(a, 4, 0);
  a = WqAddIntToArray(a, 5, 3);
  a = WqAddIntToArray(a, 2, 4);  // [1, 2, 4, 5, null, 3]
  // The order is column, row, last column, last row, first sheet, last sheet. The null in slot 4
  // leaves the first sheet open, and it takes the last one, 3.
  ASSERT_EQ(ssMoxGetRngFromDataPtr(ctx_, a, &r), 1);
  EXPECT_EQ(r.firstSheet, 3);
  EXPECT_EQ(r.lastSheet, 3);
  EXPECT_EQ(r.lastColumn, 4);
  EXPECT_EQ(r.lastRow, 5);
  WqFreeData(a);
}

TEST_F(CellValuesTest, FlatListFillsAColumnDownwards) {
  MoxData ref = WqMakeStrData(-1, "B2..B6");
  MoxData list = WqMakeArray(0);
  // Six values, 10 to 15, go to a target of five cells, so that the last one has no place.
  for (int i = 0; i < 6; ++i) list = WqAddFloatToArray(list, i, 10.0 + i);
  ASSERT_EQ(Call(1254, {ref, list}), 0);
  for (int i = 0; i < 5; ++i) {
    const uint32_t id = GetCell(ctx_, 1, 1 + i, 0);
    ASSERT_NE(id, 0u) << i;
    EXPECT_EQ(CellPtr(ctx_, id)->kind, 200);
    EXPECT_EQ(CellPtr(ctx_, id)->value, 10.0 + i);
  }
  EXPECT_EQ(GetCell(ctx_, 1, 6, 0), 0u);  // the sixth element is beyond the target
  EXPECT_EQ(GetCell(ctx_, 2, 1, 0), 0u);

  // Column 1 and row 3 are B4, the third cell of the target, which holds 10 + 2 = 12.
  MoxData cell = IntArray({1, 3});
  MoxData result = 0;
  ASSERT_EQ(Call(1290, {cell}, &result), 0);
  EXPECT_EQ(WqFloatFromDataPtr(result), 12.0);
  WqFreeData(result);
  WqFreeData(cell);
  WqFreeData(ref);
  WqFreeData(list);
}

TEST_F(CellValuesTest, FlatListIntoARowAndIntoASingleCell) {
  MoxData wide = WqMakeStrData(-1, "A1..C1");
  MoxData single = WqMakeStrData(-1, "E5");
  MoxData list = WqMakeArray(0);
  for (int i = 0; i < 3; ++i) list = WqAddFloatToArray(list, i, 1.0 + i);
  ASSERT_EQ(Call(1254, {wide, list}), 0);
  for (int c = 0; c < 3; ++c) EXPECT_NE(GetCell(ctx_, c, 0, 0), 0u) << c;
  // The size of the target decides: of the three values just one is stored, and E6 below stays
  // absent.
  ASSERT_EQ(Call(1254, {single, list}), 0);
  EXPECT_NE(GetCell(ctx_, 4, 4, 0), 0u);
  EXPECT_EQ(GetCell(ctx_, 4, 5, 0), 0u);
  WqFreeData(wide);
  WqFreeData(single);
  WqFreeData(list);
}

TEST_F(CellValuesTest, PutCellStoresNotAvailableWithoutParsing) {
  MoxData args = WqMakeArray(0);
  args = WqAddStrToArray(args, 0, "C3");
  // The value itself goes into the array, not a text for it, so the cell must get kind 205
  // directly.
  args = WqWriteArray(args, 1, WqSSMakeNaData());
  ASSERT_EQ(Call(1036, {args}), 0);
  const uint32_t id = GetCell(ctx_, 2, 2, 0);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(CellPtr(ctx_, id)->kind, 205);
  EXPECT_EQ(CellPtr(ctx_, id)->value, 0.0);
  WqFreeData(args);
}

TEST_F(CellValuesTest, PutDataByReferenceGoesDownThenAcross) {
  MoxData inner = WqMakeArray(0);
  inner = WqAddFloatToArray(inner, 0, 1.0);
  inner = WqAddFloatToArray(inner, 1, 2.0);
  MoxData item = WqMakeArray(0);
  item = WqAddStrToArray(item, 0, "D1");
  // An item pairs a start cell with its values. The flat list of two runs down from D1, so D1 and
  // D2 are filled.
  item = WqAddArrayToArray(item, 1, inner);
  MoxData items = WqMakeArray(0);
  items = WqAddArrayToArray(items, 0, item);
  MoxData mode = WqMakeIntData(1);
  ASSERT_EQ(Call(1216, {mode, items}), 0);
  EXPECT_NE(GetCell(ctx_, 3, 0, 0), 0u);
  EXPECT_NE(GetCell(ctx_, 3, 1, 0), 0u);
  // Adding an array to another does not hand it over here, so each level is freed on its own.
  for (MoxData v : {inner, item, items, mode}) WqFreeData(v);
}

}  // namespace
}  // namespace gridwork::testing
