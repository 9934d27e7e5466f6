// Typed values: numbers, truth words, dates and times typed into the current
// cell, the styles they give, and range attributes and protection.
#include "formula/typed_values.h"

#include <gtest/gtest.h>

#include <string>

#include "../display/format_fixture.h"
#include "display/formats/range_attrs.h"
#include "formula/typed_input.h"
#include "host/testing/prefs_testing.h"
#include "model/window_record.h"

namespace gridwork::testing {
namespace {

// Types texts into the current cell through LoadCell and reads back what the cell became. Type
// does the whole round: it moves the current cell, enters the text, then looks the cell up afresh
// and copies its kind, value and style. Other tests call the parsing functions directly, or set
// attributes and protection on ranges and check cells, rows, columns and empty positions. The last
// groups rely on the helpers of FormatTest for styles and formats.
class TypedValuesTest : public FormatTest {
 protected:
  void TearDown() override {
    // DateOrTimeShapes sets this preference, and it must not carry over into the next test.
    hosttest::SetPreference(2099, "");
    FormatTest::TearDown();
  }
  void At(int column, int row) {
    // SSCoord takes the row before the column, the reverse of this method's parameters.
    ctx()->curWin->currentCell = SSCoord{row, static_cast<int16_t>(column), 0};
  }
  // Types the text at A1; the cell's kind, value and style.
  struct Typed {
    int kind = 0;
    double value = 0;
    // -1 means that the cell has no style of its own, which keeps that case apart from style 0.
    int style = -1, precision = -1;
  };
  Typed Type(const char* text, int column = 0, int row = 0) {
    At(column, row);
    LoadCell(ctx(), text);
    Typed t;
    const uint32_t id = GetCell(ctx(), column, row, 0);
    // If the text made no cell, the defaults go back and kind 0 shows it.
    if (id == 0) return t;
    t.kind = Cell(id)->kind;
    t.value = Cell(id)->value;
    if (SS_CELL_HAS_LOCAL_STYLE(ctx(), Cell(id))) {
      t.style = SS_GET_CELL_STYLE(ctx(), id);
      t.precision = SS_GET_CELL_PREC(ctx(), id);
    }
    return t;
  }
  uint32_t Styled(int column, int row, int style, int precision) {
    const uint32_t id = PutNumber(column, row, 0, 0.0);
    Style(id, style, precision);
    return id;
  }
};

TEST_F(TypedValuesTest, NumbersAndTruthWords) {
  Typed t = Type("12");
  // Kind 200 is a constant number; the text at the end of this test gives 201.
  EXPECT_EQ(t.kind, 200);
  EXPECT_EQ(t.value, 12.0);
  EXPECT_EQ(t.style, -1);  // general entries set no style
  for (const char* word : {"TRUE", "true"}) {
    t = Type(word);
    EXPECT_EQ(t.kind, 200) << word;
    EXPECT_EQ(t.value, 1.0) << word;
    EXPECT_EQ(t.style, 1) << word;
  }
  t = Type("False");
  EXPECT_EQ(t.value, 0.0);
  EXPECT_EQ(t.style, 1);
  t = Type("$1,234.50");
  EXPECT_EQ(t.value, 1234.5);
  EXPECT_EQ(t.style, 5);
  t = Type("abc");
  EXPECT_EQ(t.kind, 201);
}

TEST_F(TypedValuesTest, DatesAndTimes) {
  Typed t = Type("1/2/99");
  EXPECT_EQ(t.style, 8);
  // Only a lower bound is tested. In a count of days from 1900, both 2 January and 1 February 1999
  // lie above 36000.
  EXPECT_GT(t.value, 36000.0);
  t = Type("13:05");
  EXPECT_EQ(t.style, 10);
  // Times are fractions of a day: 13:05 is minute 785 of 1440, about 0.545.
  EXPECT_NEAR(t.value, (13 * 60 + 5) / 1440.0, 1e-12);
  double v = -1;
  int16_t format = -1;
  EXPECT_EQ(GetValidTime(nullptr, "1:05:09 PM", &v, &format), 1);
  EXPECT_NEAR(v, (13 * 3600 + 5 * 60 + 9) / 86400.0, 1e-12);
  EXPECT_EQ(format, 3);
  // A refused time also sets both outputs to 0, so nothing of the earlier success remains in them.
  EXPECT_EQ(GetValidTime(ctx(), "25:00", &v, &format), 0);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(format, 0);
  // The text has the shape of a date, as DateOrTimeShapes shows, yet it is entered as text.
  EXPECT_EQ(Type("12 Monday").kind, 201);
}

TEST_F(TypedValuesTest, DotsWhereDotsSeparateThousands) {
  ctx()->locale->thousandsChar = '.';
  ctx()->locale->decimalChar = ',';
  // The number of dots decides: three parts make a date, one dot before three digits separates
  // thousands (1500), and four parts are no date.
  Typed t = Type("1.5.99");
  EXPECT_EQ(t.style, 8);
  EXPECT_GT(t.value, 36000.0);
  t = Type("1.500");
  EXPECT_EQ(t.value, 1500.0);
  EXPECT_NE(t.style, 8);
  t = Type("1.5.99.1");
  EXPECT_NE(t.style, 8);
}

TEST_F(TypedValuesTest, DateOrTimeShapes) {
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {{"12 Monday", 1}, {"1/2/99", 1}, {"13:05", 1}, {"abc", 0}, {"12$", 0},
                        {"12", 0},        {"12abc", 0},  {"--", 0},    {"", 0},    {"a@b 1", 0}};
  for (const Case& c : cases) {
    // The leading number comes back through this pointer, 12 for "12 Monday".
    double lead = -1;
    EXPECT_EQ(CouldBeDateOrTime(ctx(), c.text, &lead), c.expected) << c.text;
  }
  double lead = 0;
  CouldBeDateOrTime(ctx(), "12 Monday", &lead);
  EXPECT_EQ(lead, 12.0);
  // With the preference on, letters straight after the number are accepted, but a text without a
  // leading number still is not.
  hosttest::SetPreference(2099, "1");
  EXPECT_EQ(CouldBeDateOrTime(ctx(), "12abc", &lead), 1);
  EXPECT_EQ(CouldBeDateOrTime(ctx(), "abc", &lead), 0);
}

TEST_F(TypedValuesTest, StyleOfTheCellTypedInto) {
  Styled(1, 0, 5, 2);
  // A plain number keeps the cell's style 5. Style 1, which truth words get, gives way to 2, and a
  // percent sign replaces style 5 with 7.
  EXPECT_EQ(Type("5", 1, 0).style, 5);
  Styled(2, 0, 1, 0);
  EXPECT_EQ(Type("5", 2, 0).style, 2);
  EXPECT_EQ(Type("5", 3, 0).style, -1);
  Styled(4, 0, 5, 2);
  EXPECT_EQ(Type("10%", 4, 0).style, 7);
  // An empty cell of a formatted row takes the row's style as its own.
  SSAttrSet set{};
  // The shift binds before the or: 5 | 512 = 517, with the style in the low byte and 2 in the
  // next.
  set.style = 5 | 2 << 8;
  set.bits = setbit::kStyle;
  Add(0, 1, 6, ssMergedAttrDex(ctx(), &set, 0));
  const SSCoord at{6, 3, 0};
  EXPECT_EQ(ssCellHasLocalStyle(ctx(), &at), 1);
  EXPECT_EQ(Type("5", 3, 6).style, 5);
}

TEST_F(TypedValuesTest, MalformedNumberIsReportedWithTheTextAsArgument) {
  At(0, 0);
  EXPECT_EQ(PutValue(ctx(), "1e"), 0u);
  const auto shown = hosttest::ShownMessages();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().code, kMsgMalformedNumber);
  EXPECT_EQ(shown.back().argument, "1e");
  // The failed entry leaves no cell behind.
  EXPECT_EQ(GetCell(ctx(), 0, 0, 0), 0u);
  EXPECT_EQ(zatof(ctx(), "2.5"), 2.5);
  EXPECT_EQ(zatoi(ctx(), "2.5"), 2);
  EXPECT_EQ(zatof(ctx(), "x"), 0.0);
}

TEST_F(TypedValuesTest, RangeAttributesReachEmptyCells) {
  const uint32_t id = PutNumber(1, 1, 0, 3.0);
  const SSAttrSet red = ColourSet(3);
  // Rows 0 to 2 and columns 0 to 1 of sheet 0, so A1 to B3; only B2 exists as a cell.
  const SSRange block{0, 2, 0, 0, 1, 0};
  EXPECT_EQ(ssSetRangeAllAttrs(ctx(), &block, &red, 0), 1);
  EXPECT_EQ(Colour(Cell(id)->attr), 3);
  EXPECT_EQ(Colour(Shown(0, 0)), 3);
  EXPECT_EQ(Colour(Shown(1, 2)), 3);
  // Column C lies outside the block and shows no attribute.
  EXPECT_EQ(Shown(2, 0), -1);
  ASSERT_NE(Row(2), nullptr);
  EXPECT_EQ(Row(2)->slotCount, 2);
  // With the rows' formats done, positions their formats cover are skipped.
  Add(0, 1, 5, Attr(4));
  const SSRange row5{5, 5, 0, 0, 3, 0};
  ssSetRangeAllAttrs(ctx(), &row5, &red, 1);
  // The row's format covers all four positions, so not one slot was added.
  EXPECT_EQ(Row(5)->slotCount, 0);
  // Cell id 0 stands for no cell and gives 0.
  EXPECT_EQ(HasWrapText(ctx(), 0), 0);
  EXPECT_EQ(HasWrapText(ctx(), id), SS_GET_CELL_WRAP_TEXT(ctx(), id));
}

TEST_F(TypedValuesTest, ProtectingWholeColumnsReachesFormatsAndTheUsedCells) {
  const uint32_t inside = PutNumber(2, 3, 0, 1.0);
  PutNumber(0, 5, 0, 1.0);  // the used area: rows 0..5, columns 0..2
  // The second range is the single cell C4, the one called inside.
  const SSRange columns = Cols(2, 3), cell{3, 3, 2, 0, 2, 0};
  ProtectRange(ctx(), &columns, 1);
  ASSERT_NE(Col(2), nullptr);
  ASSERT_NE(Col(3), nullptr);
  // Column D gets its format although it lies beyond the used area.
  EXPECT_EQ(SS_GET_PROT_DEX(ctx(), Col(3)->attr), 1);
  EXPECT_EQ(SS_GET_CELL_PROT(ctx(), inside), 1);
  EXPECT_EQ(Row(100), nullptr);  // nothing beyond the used area
  const SSCoord empty{1, 2, 0};
  // C2 has no cell, so its protection is found through the formats.
  EXPECT_EQ(SS_GET_PROT_DEX(ctx(), static_cast<uint16_t>(getAttrDexForEmptyCell(ctx(), &empty, 0))),
            1);
  Protect(ctx(), &cell, 0);
  EXPECT_EQ(SS_GET_CELL_PROT(ctx(), inside), 0);
}

}  // namespace
}  // namespace gridwork::testing
