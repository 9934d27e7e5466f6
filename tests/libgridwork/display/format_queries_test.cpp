// Queries over the row and column formats of a range: gathering over
// several calls, mixed markers, protection and the attributes record.
#include "display/formats/format_queries.h"

#include <gtest/gtest.h>

#include "display/formats/range_state.h"
#include "format_fixture.h"

namespace gridwork::testing {
namespace {

// The tests lay formats on rows and columns, then ask what a whole range has in common. The style,
// font and attribute queries gather their answer in the context over successive calls, so a new
// question needs a reset first, either through a null range or through InitRowColFormatState.
// GetRowColProtection is asked three times without a reset and answers for its own range each
// time.
class FormatQueriesTest : public FormatTest {
 protected:
  // The style sits in the low byte with the precision above it, and kStyle in bits names the part
  // to merge over the default record 0.
  uint16_t Styled(int style, int precision) {
    SSAttrSet set{};
    set.style = static_cast<uint32_t>(style | precision << 8);
    set.bits = setbit::kStyle;
    return ssMergedAttrDex(ctx(), &set, 0);
  }
  uint16_t Protected() {
    SSAttrSet set{};
    set.bits = setbit::kProt | 1u << attrbit::kProtShift;
    return ssMergedAttrDex(ctx(), &set, 0);
  }
  // GetRowColStyle over the range: {style, precision}.
  std::pair<int, int> Style(const SSRange& range) {
    // -9 is no answer the tests expect, so a result the query failed to write shows up.
    int32_t style = -9, precision = -9;
    GetRowColStyle(ctx(), &range, &style, &precision, nullptr);
    return {style, precision};
  }
  void Reset() { GetRowColStyle(ctx(), nullptr, nullptr, nullptr, nullptr); }
};

TEST_F(FormatQueriesTest, StyleOfWholeRows) {
  const uint16_t currency = Styled(5, 2);
  for (int row = 3; row <= 5; ++row) Add(0, 1, row, currency);
  Reset();
  EXPECT_EQ(Style(Rows(3, 5)), std::make_pair(5, 2));
  Row(4)->attr = Styled(6, 2);
  Reset();
  // Each part is judged by itself: styles 5 and 6 differ and give the mixed marker 0, while the
  // shared precision 2 survives.
  EXPECT_EQ(Style(Rows(3, 5)), std::make_pair(0, 2));
  // An unformatted row counts with the default cell attribute.
  Reset();
  EXPECT_EQ(Style(Rows(5, 6)).first, 0);
}

TEST_F(FormatQueriesTest, QueriesWithoutResetAccumulate) {
  Add(0, 1, 3, Styled(5, 2));
  Add(0, 1, 7, Styled(5, 2));
  Add(0, 1, 9, Styled(6, 2));
  Reset();
  int32_t style = 0, precision = 0;
  const SSRange first = Rows(3, 3);
  GetRowColStyle(ctx(), &first, &style, &precision, nullptr);
  EXPECT_EQ(style, 5);
  const SSRange same = Rows(7, 7), other = Rows(9, 9);
  GetRowColStyle(ctx(), &same, &style, &precision, nullptr);
  EXPECT_EQ(style, 5);
  // Row 9 is uniform in itself; the 0 comes from the style 5 still held from the two calls before.
  GetRowColStyle(ctx(), &other, &style, &precision, nullptr);
  EXPECT_EQ(style, 0);
  EXPECT_EQ(precision, 2);
  // After a reset (as clearing the marks does) the answer starts afresh.
  InitRowColFormatState(ctx());
  GetRowColStyle(ctx(), &other, &style, &precision, nullptr);
  EXPECT_EQ(style, 6);
}

TEST_F(FormatQueriesTest, ColoursOfWholeColumns) {
  Add(0, 0, 2, Attr(3));
  Add(0, 0, 3, Attr(3));
  Add(0, 0, 4, Attr(5));
  uint32_t font = 0;
  int32_t colour = 0;
  // SSRange lists first and last row, first column and sheet, then last column and sheet. A first
  // row of -1 marks whole columns just as 0 does.
  const SSRange two{-1, 32766, 2, 0, 3, 0}, three = Cols(2, 4);
  InitRowColFormatState(ctx());
  GetRngRowColFormat(ctx(), &two, kGatherFont, &font, &colour, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
  EXPECT_EQ(colour, 3);
  InitRowColFormatState(ctx());
  GetRngRowColFormat(ctx(), &three, kGatherFont, &font, &colour, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
  EXPECT_EQ(colour, -1);
  SSRangeState state{};
  GetRowColAttrs(ctx(), nullptr, &state);
  GetRowColAttrs(ctx(), &three, &state);
  // A mixed colour, -1 in GetRngRowColFormat, is reported here as the document's default colour.
  EXPECT_EQ(state.colour, SS_GET_DEF_COLOR(ctx()));
  EXPECT_EQ(state.size, SS_GET_DEF_FSIZE(ctx()));
  GetRowColAttrs(ctx(), nullptr, &state);
  GetRowColAttrs(ctx(), &two, &state);
  EXPECT_EQ(state.colour, 3);
}

TEST_F(FormatQueriesTest, ProtectionOfFormattedRows) {
  Add(0, 1, 2, Protected());
  Add(0, 1, 3, Attr(3));
  int32_t locked = -1, visible = -1;
  const SSRange protectedRow = Rows(2, 2), plainRows = Rows(3, 4), both = Rows(2, 3);
  GetRowColProtection(ctx(), &protectedRow, &locked, &visible);
  EXPECT_EQ(locked, 1);
  EXPECT_EQ(visible, 0);  // not hidden
  GetRowColProtection(ctx(), &plainRows, &locked, &visible);
  EXPECT_EQ(locked, 0);
  // One protected row is enough to make the range count as locked.
  GetRowColProtection(ctx(), &both, &locked, &visible);
  EXPECT_EQ(locked, 1);
}

TEST_F(FormatQueriesTest, FormatOfAnAddressPrefersTheColumn) {
  Add(0, 1, 4, Attr(3));
  Add(0, 0, 6, Attr(5));
  SSCell cell{};
  const SSCoord crossing{4, 6, 0}, row{4, 1, 0}, none{5, 1, 0};
  // Where both are formatted the column's 5 wins over the row's 3. The lookup for empty cells,
  // getEmptyCellDex, decides the other way.
  EXPECT_EQ(GetFormatFromRowCol(ctx(), &crossing, &cell), 1);
  EXPECT_EQ(Colour(cell.attr), 5);
  EXPECT_EQ(GetFormatFromRowCol(ctx(), &row, &cell), 1);
  EXPECT_EQ(Colour(cell.attr), 3);
  // 77 is a marker: when neither row nor column is formatted, the cell's attribute must stay
  // untouched.
  cell.attr = 77;
  EXPECT_EQ(GetFormatFromRowCol(ctx(), &none, &cell), 0);
  EXPECT_EQ(cell.attr, 77);
}

}  // namespace
}  // namespace gridwork::testing
