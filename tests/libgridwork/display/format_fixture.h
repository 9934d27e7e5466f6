// Sheet tests over row and column formats: a display document whose
// attribute records are made by colour, and short forms of the store's
// operations.
#pragma once

#include <gtest/gtest.h>

#include "display_fixture.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/formats/cell_formats.h"
#include "model/row_table.h"

namespace gridwork::testing {

class FormatTest : public DisplayTest {
 protected:
  // A pooled attribute record that differs from the default in its colour.
  uint16_t Attr(int colour) {
    SSAttrSet set{};
    set.bits = setbit::kColor | static_cast<uint32_t>(colour);
    return ssMergedAttrDex(ctx(), &set, 0);
  }
  // A change set of one colour.
  static SSAttrSet ColourSet(int colour) {
    SSAttrSet set{};
    set.font = kUnsetFontWord;
    set.style = 0xFFFF;
    set.bits = setbit::kColor | static_cast<uint32_t>(colour);
    return set;
  }

  SSRowColFormat* Add(int sheet, int isRow, int number, uint16_t attr) {
    mkplate(ctx(), sheet);
    return AddFormatToRowCol(ctx(), sheet, isRow, number, attr);
  }
  SSRowColFormat* Row(int number, int sheet = 0) {
    return ssGetRowColFormat(ctx(), sheet, number, 1);
  }
  SSRowColFormat* Col(int number, int sheet = 0) {
    return ssGetRowColFormat(ctx(), sheet, number, 0);
  }
  int Shown(int column, int row, int sheet = 0) {
    const SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
    return getEmptyCellDex(ctx(), &at);
  }
  void Slot(int column, int row, uint16_t value, int sheet = 0) {
    ASSERT_NE(addCellToRowList(ctx(), nullptr, sheet, row, column, value), nullptr);
  }
  int Colour(int attr) { return SS_GET_COLOR_DEX(ctx(), static_cast<uint16_t>(attr)); }

  static SSRange Rows(int first, int last, int sheet = 0, int lastSheet = -1) {
    return SSRange{first, last,
                   0,     static_cast<int16_t>(sheet),
                   701,   static_cast<int16_t>(lastSheet < 0 ? sheet : lastSheet)};
  }
  static SSRange Cols(int first, int last, int sheet = 0, int lastSheet = -1) {
    return SSRange{0,
                   32766,
                   static_cast<int16_t>(first),
                   static_cast<int16_t>(sheet),
                   static_cast<int16_t>(last),
                   static_cast<int16_t>(lastSheet < 0 ? sheet : lastSheet)};
  }
};

}  // namespace gridwork::testing
