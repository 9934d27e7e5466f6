// The width, height and grid commands through MoxbSSCall: common widths and
// heights, setting them with their limits, the default width, grid lines,
// the three switches, and best fit over whole-column marks.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "command_fixture.h"
#include "display/column_widths.h"
#include "display/row_col_sizes.h"
#include "host/testing/prefs_testing.h"
#include "interaction/edit_line/cell_entry_text.h"
#include "model/doc_globals.h"
#include "model/preferences.h"
#include "model/row_table.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "views/named_views.h"
#include "views/view_spans.h"

namespace gridwork::testing {
namespace {

// Sends numbered commands through Call, with the test values packed into one array argument, and
// checks what each leaves behind: an error text, a returned value, or the state of the view and
// document. Run suits commands judged by their status, while Query expects success and takes the
// answer from element 0 of the returned array. Width reads the column record of the current
// window's view directly, so a test can compare a command's answer with the stored state.
// Preferences and the switch globals are shared by the tests, so TearDown resets them.
class WidthCommandTest : public CommandTest {
 protected:
  void TearDown() override {
    hosttest::ClearPreferences();
    // These globals outlive the fixture, so a value left here would carry over into the next test.
    SSAutoResizeRows = SSUseOpenCellForRanges = chartNavigate = 0;
    SSGridStyle = 1;
    CommandTest::TearDown();
  }
  static MoxData S(const char* text) { return WqMakeStrData(-1, text); }
  static MoxData I(int32_t value) { return WqMakeIntData(value); }
  // The command with one argument, the array of the values.
  int32_t Run(int32_t code, std::initializer_list<MoxData> values, std::string* text = nullptr,
              std::string* argument = nullptr) {
    // Each add returns the array to go on with, so its result must replace a; the indexes follow
    // the order of the braces, from 0.
    MoxData a = WqMakeArray(0);
    int i = 0;
    for (MoxData v : values) a = WqAddDataToArray(a, i++, v);
    MoxData out = 0;
    const int32_t status = Call(code, {a}, &out);
    // The error is read before out is freed. On status 0 the caller's strings are not written, so
    // they still hold what an earlier call left.
    if (status != 0 && text) *text = ErrorText(out);
    if (status != 0 && argument) *argument = ErrorArgument(out);
    WqFreeData(out);
    WqFreeData(a);
    return status;
  }
  int32_t Query(int32_t code, std::initializer_list<MoxData> values) {
    MoxData a = WqMakeArray(0);
    int i = 0;
    for (MoxData v : values) a = WqAddDataToArray(a, i++, v);
    MoxData out = 0;
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value; the
    // cleanup below therefore runs after a failure too.
    EXPECT_EQ(Call(code, {a}, &out), 0);
    WqFreeData(a);
    // A result that is no array becomes -999, which matches none of the widths and heights the
    // tests expect.
    const int32_t value = WqIsArray(out) ? WqIntFromArray(out, 0) : -999;
    WqFreeData(out);
    return value;
  }
  SSView* Current() { return ssViewOf(ctx_, static_cast<uint32_t>(ctx_->curWin->view)); }
  int Width(int column) { return getColWidthIn(Current(), column); }
  // A stored 255 means that the column has no width of its own and takes the view's default.
  static int getColWidthIn(const SSView* v, int column) {
    return v->colWidths[column] == 255 ? v->defColWidth : v->colWidths[column];
  }
  void Text(const char* cell, const char* text) { Type(cell, text); }
};

TEST_F(WidthCommandTest, CommonWidthsAndHeights) {
  ASSERT_EQ(Run(1148, {S("B"), I(15)}), 0);
  // -1 reports that the columns differ: B is 15 while A and C have the default.
  EXPECT_EQ(Query(1024, {S("A-C")}), -1);
  EXPECT_EQ(Query(1024, {S("B")}), 15);
  EXPECT_EQ(Query(1024, {S("")}), Current()->defColWidth);
  // The list skips B, so the two columns agree again and their shared width is returned.
  EXPECT_EQ(Query(1024, {S("A,C")}), Current()->defColWidth);
  EXPECT_EQ(Query(1089, {S("")}), 14);
  ASSERT_EQ(Run(1149, {S("2"), I(30)}), 0);
  EXPECT_EQ(Query(1089, {S("1..3")}), -1);
  EXPECT_EQ(Query(1089, {S("2")}), 30);
  // With a second value of 1 the answer is the standard height, not the 30 just set. Row "2" is
  // index 1 in the direct call.
  EXPECT_EQ(Query(1089, {S("2"), I(1)}), GetStandardHeight(ctx_, 1, 0));

  // The named-view forms: the default view of a sheet by its prefix.
  ASSERT_EQ(Run(1168, {S("plan")}), 0);
  ASSERT_EQ(Run(1148, {S("C"), I(4)}), 0);
  MoxData args = WqAddStrToArray(WqAddStrToArray(WqMakeArray(0), 0, "C"), 1, "A:");
  MoxData out = 0;
  ASSERT_EQ(Call(1267, {I(16), args}, &out), 0);
  EXPECT_EQ(WqIntFromArray(out, 0), 4);
  WqFreeData(out);
  WqFreeData(args);
  args =
      WqAddStrToArray(WqAddIntToArray(WqAddStrToArray(WqMakeArray(0), 0, "2"), 1, 0), 2, "nosuch");
  // On failure out holds the error in place of a result, and it has to be freed just the same.
  EXPECT_EQ(Call(1267, {I(17), args}, &out), 4135);
  EXPECT_EQ(ErrorText(out), "Unknow view name");
  WqFreeData(out);
  WqFreeData(args);
}

TEST_F(WidthCommandTest, ColumnWidthLimitsAndBestFit) {
  // Read before any change, so the later resets are compared with the real starting width and not
  // with a fixed number.
  const int standard = Width(1);
  ASSERT_EQ(Run(1148, {S("B"), I(20)}), 0);
  EXPECT_EQ(Width(1), 20);
  // Width 0 clears the column's own width: 255 is stored, and the column shows the default again.
  ASSERT_EQ(Run(1148, {S("B"), I(0)}), 0);
  EXPECT_EQ(Width(1), standard);
  EXPECT_EQ(Current()->colWidths[1], 255);
  ASSERT_EQ(Run(1148, {S("B"), I(254)}), 0);
  EXPECT_EQ(Width(1), 254);
  std::string argument;
  // As a plain width 255 is refused, since it is the stored mark for no width; the earlier 254
  // stays. The largest width that can be set is thus 254.
  EXPECT_EQ(Run(1148, {S("B"), I(255)}, nullptr, &argument), 20498);
  EXPECT_EQ(argument, "255");
  EXPECT_EQ(Width(1), 254);
  Text("B1", "a rather long text for one column");
  // The third value, 1, asks for best fit, and then 255 is accepted. The check below 254 shows
  // that the old width was really replaced.
  ASSERT_EQ(Run(1148, {S("B"), I(255), I(1)}), 0);
  EXPECT_EQ(Width(1), GetBestColWidth(ctx_, 1, 0));
  EXPECT_LT(Width(1), 254);
  EXPECT_NE(Run(1148, {S("B.."), I(3)}), 0);

  ASSERT_EQ(Run(1150, {S("B")}), 0);
  EXPECT_EQ(Width(1), standard);

  // For the default width 0 is an error and not a reset, unlike for a single column.
  EXPECT_EQ(Run(1137, {I(0)}, nullptr, &argument), 20498);
  EXPECT_EQ(argument, "0");
  EXPECT_EQ(Run(1137, {I(255)}), 20498);
  // B follows the new default because command 1150 above removed its own width.
  ASSERT_EQ(Run(1137, {I(12)}), 0);
  EXPECT_EQ(Current()->defColWidth, 12);
  EXPECT_EQ(Width(1), 12);
}

TEST_F(WidthCommandTest, RowHeightLimitsAndTheWholeColumnForm) {
  std::string text, argument;
  // 5 and 201 lie just outside the limits, 6 and 200 exactly on them. The error carries the
  // refused value as its argument.
  EXPECT_EQ(Run(1149, {S("2"), I(5)}, &text, &argument), 4135);
  EXPECT_EQ(text, "Valid heights are  6 to 200");
  EXPECT_EQ(argument, "5");
  EXPECT_EQ(Run(1149, {S("2"), I(201)}), 4135);
  ASSERT_EQ(Run(1149, {S("2"), I(6)}), 0);
  EXPECT_EQ(GetRowHeight(ctx_, 1), 6);
  ASSERT_EQ(Run(1149, {S("2"), I(200)}), 0);
  EXPECT_EQ(GetRowHeight(ctx_, 1), 200);
  // 0 is below the lower limit but is accepted: it puts the row back to 14.
  ASSERT_EQ(Run(1149, {S("2"), I(0)}), 0);
  EXPECT_EQ(GetRowHeight(ctx_, 1), 14);

  // A column name in place of a row sets the height for the whole sheet: row index 500, which no
  // command named, also reports 20.
  ASSERT_EQ(Run(1149, {S("A"), I(20)}), 0);
  MoxData info = 0;
  ASSERT_EQ(Call(1267, {I(26), S("")}, &info), 0);
  EXPECT_EQ(WqIntFromArray(info, 2), 20);
  EXPECT_EQ(WqArraySize(WqArrayFromArray(info, 5)), 0);
  WqFreeData(info);
  EXPECT_EQ(GetRowHeight(ctx_, 500), 20);
}

TEST_F(WidthCommandTest, GridLinesFollowThePreferredStyle) {
  // Asking for style 1 gives the style in this preference, here 2.
  hosttest::SetPreference(5269, "2");
  ASSERT_EQ(Run(1136, {I(1)}), 0);
  EXPECT_EQ(ctx_->docGlobals->gridStyle, 2);
  ASSERT_EQ(Run(1136, {I(0)}), 0);
  EXPECT_EQ(ctx_->docGlobals->gridStyle, 0);
  // Without an argument the command toggles: from 0 to the preferred 2, then back to 0.
  ASSERT_EQ(Call(1015, {}), 0);
  EXPECT_EQ(ctx_->docGlobals->gridStyle, 2);
  ASSERT_EQ(Call(1015, {}), 0);
  EXPECT_EQ(ctx_->docGlobals->gridStyle, 0);
  ASSERT_EQ(Run(1136, {I(2)}), 0);
  EXPECT_EQ(ctx_->docGlobals->gridStyle, 2);
  // With "0" preferred, asking for 1 still turns the lines on, as style 1.
  hosttest::SetPreference(5269, "0");
  ASSERT_EQ(Run(1136, {I(1)}), 0);
  EXPECT_EQ(ctx_->docGlobals->gridStyle, 1);
  // A style outside the known ones is not refused but stored as 0, with status 0.
  ASSERT_EQ(Run(1136, {I(7)}), 0);
  EXPECT_EQ(ctx_->docGlobals->gridStyle, 0);
}

TEST_F(WidthCommandTest, TheThreeSwitches) {
  // The first two switches store 0 or 1, so 5 and -1 both become 1; chartNavigate keeps the number
  // given, here 3.
  ASSERT_EQ(Run(1101, {I(5)}), 0);
  ASSERT_EQ(Run(1242, {I(0)}), 0);
  ASSERT_EQ(Run(1100, {I(3)}), 0);
  EXPECT_EQ(SSAutoResizeRows, 1);
  EXPECT_EQ(SSUseOpenCellForRanges, 0);
  EXPECT_EQ(chartNavigate, 3);
  ASSERT_EQ(Run(1242, {I(-1)}), 0);
  EXPECT_EQ(SSUseOpenCellForRanges, 1);
}

TEST_F(WidthCommandTest, BestFitTakesEveryWholeColumnMarkOnEverySheet) {
  mkplate(ctx_, 1);
  for (const char* cell : {"A:B1", "A:C1", "A:D1", "A:F1", "B:B1", "B:C1", "B:D1"})
    Text(cell, "a text wider than any column");
  // The fields are first row, last row, first column, first sheet, last column, last sheet; so
  // this is columns 1 to 3 on sheets 0 and 1.
  const SSRange marks{-1, 32766, 1, 0, 3, 1};  // A:B..B:D, whole columns
  PutMark(ctx_, &marks);
  // Column 4 is E, which has neither text nor a mark, so it serves as the untouched column
  // throughout.
  const int standard = Width(4);
  ctx_->curWin->currentCell = SSCoord{0, 1, 0};
  ASSERT_EQ(ssSetBestColWidth(ctx_, 5), 0);  // F, not selected: only itself
  // Without a window the texts measure nothing: the best width is 1.
  const int best = GetBestColWidth(ctx_, 5, 0);
  EXPECT_NE(best, standard);
  EXPECT_EQ(Width(5), best);
  EXPECT_EQ(Width(1), standard);
  // Naming one marked column fits all the marked ones, B to D on both sheets, though the current
  // cell is on the first sheet.
  ASSERT_EQ(ssSetBestColWidth(ctx_, 2), 0);  // C lies in the marks
  for (int sheet = 0; sheet < 2; ++sheet) {
    // Each sheet's view is looked up by itself, since Current() gives only the view of the current
    // window.
    const SSView* v = ssViewOf(ctx_, ssViewIdAt(ctx_, GetView(ctx_, "", sheet), false));
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(getColWidthIn(v, c), best) << sheet << " " << c;
    EXPECT_EQ(getColWidthIn(v, 4), standard) << sheet;
  }
  MoxData kind = 0;
  ASSERT_EQ(Call(1181, {}, &kind), 0);
  EXPECT_EQ(WqIntFromDataPtr(kind), 0);
  WqFreeData(kind);
}

}  // namespace
}  // namespace gridwork::testing
