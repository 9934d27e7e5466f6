// The view commands through MoxbSSCall: saving, listing, loading and
// deleting named views, hiding and revealing rows, titles, the view
// description of 1267/26 and hiding a view from the tabs.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "commands/view_commands.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "views/named_views.h"
#include "views/view_spans.h"

namespace gridwork::testing {
namespace {

// Names, loads, hides and deletes views, then checks the window's view through Current and
// RowShown or through the lists the commands return. Run and Value free the arguments they get, so
// each call builds new ones; Value passes its result on to the caller, and Texts frees the list it
// reads. Command texts count rows from one but RowShown counts from zero, so row 3 is RowShown(2).
// A default view is named by its sheet alone, as A:, and a saved one as A:plan.
class ViewCommandTest : public CommandTest {
 protected:
  static MoxData S(const char* text) { return WqMakeStrData(-1, text); }
  static MoxData I(int32_t value) { return WqMakeIntData(value); }
  static MoxData Array(std::initializer_list<MoxData> values) {
    MoxData a = WqMakeArray(0);
    int i = 0;
    for (MoxData v : values) a = WqAddDataToArray(a, i++, v);
    return a;
  }
  // The command with its arguments; the error's [text, argument] when it fails.
  int32_t Run(int32_t code, std::initializer_list<MoxData> arguments, std::string* text = nullptr,
              std::string* argument = nullptr) {
    MoxData out = 0;
    const int32_t status = Call(code, arguments, &out);
    // Both error parts are copied into strings before the value that holds them is freed.
    if (status != 0 && text) *text = ErrorText(out);
    if (status != 0 && argument) *argument = ErrorArgument(out);
    WqFreeData(out);
    for (MoxData a : arguments) WqFreeData(a);
    return status;
  }
  MoxData Value(int32_t code, std::initializer_list<MoxData> arguments) {
    MoxData out = 0;
    EXPECT_EQ(Call(code, arguments, &out), 0) << code;
    for (MoxData a : arguments) WqFreeData(a);
    return out;
  }
  static std::vector<std::string> Texts(MoxData list) {
    std::vector<std::string> out;
    // A result that is no array, such as the null for an empty list, gives an empty vector.
    for (int i = 0; WqIsArray(list) && i < WqArraySize(list); ++i)
      out.push_back(WqStrPtrFromArray(list, i));
    WqFreeData(list);
    return out;
  }
  // Looked up by id at each call, because loading or deleting a view can change which one the
  // window shows.
  SSView* Current() { return ssViewOf(ctx_, static_cast<uint32_t>(ctx_->curWin->view)); }
  bool RowShown(int32_t row) { return RowVisible(ctx_, row, Current()) != 0; }
  std::string CurView() {
    MoxData v = Value(1255, {});
    std::string text = WqStrPtrFromDataPtr(v);
    WqFreeData(v);
    return text;
  }
};

TEST_F(ViewCommandTest, SavingANamedViewKeepsItsFlagsAndItsNameWithinThirtyCharacters) {
  ASSERT_EQ(Run(1168, {Array({S("plan")})}), 0);
  // Gives an index, negative when the name is unknown. ssViewIdAt turns the index into an id and
  // ssViewOf the id into the record.
  const int i = GetView(ctx_, "plan", 0);
  ASSERT_GE(i, 0);
  const SSView* plan = ssViewOf(ctx_, ssViewIdAt(ctx_, i, false));
  // The flags are masked and compared as a group, so one missing flag fails the test.
  EXPECT_EQ(plan->viewFlags & (kPropagateWidths | kPropagateHeights | kPropagateBreaks),
            kPropagateWidths | kPropagateHeights | kPropagateBreaks);

  // Thirty characters just fit and thirty-one are refused. Different letters are used so that a
  // shortened long name couldn't pass for the good one.
  const std::string thirty(30, 'v'), thirtyOne(31, 'w');
  std::string argument;
  EXPECT_EQ(Run(1168, {Array({S(thirtyOne.c_str())})}, nullptr, &argument), 20606);
  EXPECT_EQ(argument, thirtyOne);
  EXPECT_EQ(Run(1168, {Array({S("")})}), 20606);
  ASSERT_EQ(Run(1168, {Array({S(thirty.c_str())})}), 0);
  EXPECT_EQ(Texts(Value(1225, {})), (std::vector<std::string>{"A:plan", "A:" + thirty}));
}

TEST_F(ViewCommandTest, ListsGiveDefaultViewsTooSortedBySheetThenName) {
  EXPECT_EQ(Value(1225, {}), 0);  // no named view: no value
  mkplate(ctx_, 1);
  // Saved in reverse order of name, so the list can only come out right if it is sorted.
  ASSERT_EQ(Run(1168, {Array({S("zeta")})}), 0);
  ASSERT_EQ(Run(1168, {Array({S("alpha")})}), 0);
  const std::vector<std::string> all = Texts(Value(1013, {}));
  // Two default views and two named ones; 1225 leaves out the default pair.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0], "A:");
  EXPECT_EQ(all[1], "A:alpha");
  EXPECT_EQ(all[2], "A:zeta");
  EXPECT_EQ(all[3], "B:");
  EXPECT_EQ(Texts(Value(1225, {})), (std::vector<std::string>{"A:alpha", "A:zeta"}));
}

TEST_F(ViewCommandTest, LoadingAllInAnyCaseRevealsEverythingAndKeepsTheView) {
  // Rows and a column can be hidden by one text. Column B is hidden only here, so the first word
  // of the loop has to reveal it, while the rows are hidden anew for each word.
  ASSERT_EQ(Run(1172, {S(""), S("3..5,B")}), 0);
  ASSERT_FALSE(RowShown(3));
  const std::string before = CurView();
  for (const char* word : {"aLL", "ALL", "all"}) {
    ASSERT_EQ(Run(1172, {S(""), S("3..5")}), 0);
    ASSERT_EQ(Run(1174, {Array({S(word)})}), 0) << word;
    EXPECT_TRUE(RowShown(2) && RowShown(3) && RowShown(4)) << word;
    EXPECT_TRUE(ColVisible(ctx_, 1, Current())) << word;
    EXPECT_EQ(CurView(), before);
  }
}

TEST_F(ViewCommandTest, LoadingAndDeletingNamedViews) {
  ASSERT_EQ(Run(1172, {S(""), S("3")}), 0);
  ASSERT_EQ(Run(1168, {Array({S("plan")})}), 0);
  ASSERT_EQ(Run(1174, {Array({S("A:plan")})}), 0);
  EXPECT_EQ(CurView(), "A:plan");

  std::string text;
  // A default view can't be deleted, and neither failure may switch the window away from A:plan.
  EXPECT_EQ(Run(1175, {Array({S("A:")})}, &text), 4135);
  EXPECT_EQ(text, "Cannot delete this view");
  EXPECT_EQ(Run(1175, {Array({S("nosuch")})}), 20513);
  EXPECT_EQ(CurView(), "A:plan");
  ASSERT_EQ(Run(1175, {Array({S("plan")})}), 0);
  // Deleting the view on show sends the window back to the default view of the sheet.
  EXPECT_EQ(CurView(), "A:");
  EXPECT_LT(GetView(ctx_, "plan", 0), 0);
  EXPECT_EQ(Run(1174, {Array({S("plan")})}), 20513);
}

TEST_F(ViewCommandTest, HidingAndRevealingRowsOfAView) {
  ASSERT_EQ(Run(1172, {S(""), S("3..5")}), 0);
  EXPECT_TRUE(RowShown(1));
  EXPECT_FALSE(RowShown(2) || RowShown(3) || RowShown(4));
  EXPECT_TRUE(RowShown(5));
  ASSERT_EQ(Run(1198, {S(""), S("3..5")}), 0);
  EXPECT_TRUE(RowShown(2) && RowShown(3) && RowShown(4));

  std::string text, argument;
  EXPECT_EQ(Run(1172, {S("nosuch"), S("3")}, &text, &argument), 4135);
  // The texts are compared exactly: 1172 and 1022 answer with this wording, 1267 with "Unknown
  // view name", so merging them would break a test.
  EXPECT_EQ(text, "Unknow view name");
  EXPECT_EQ(argument, "nosuch");
  EXPECT_NE(Run(1172, {S(""), S("A1..")}), 0);

  // A named view that the window does not show is changed, the window's not.
  ASSERT_EQ(Run(1168, {Array({S("other")})}), 0);
  ASSERT_EQ(Run(1172, {S("other"), S("7")}), 0);
  EXPECT_TRUE(RowShown(6));
  EXPECT_EQ(RowVisible(ctx_, 6, ssGetViewPFromName(ctx_, "other")), 0);
}

TEST_F(ViewCommandTest, NewTitlesScrollToTheOldOnesRevealThemAndReplaceThem) {
  ASSERT_EQ(Run(1145, {S(""), S("1..2")}), 0);
  EXPECT_EQ(Current()->titleRowCount, 2);
  MoxData titles = Value(1022, {S("")});
  EXPECT_STREQ(WqStrPtrFromDataPtr(titles), "A:1,A:2");
  WqFreeData(titles);
  // Scrolled away by hand, so that a top row of 0 afterwards must be the work of the next 1145.
  ctx_->curWin->topLeft.row = 20;

  ASSERT_EQ(Run(1145, {S(""), S("4")}), 0);
  EXPECT_EQ(ctx_->curWin->topLeft.row, 0);
  EXPECT_TRUE(RowShown(0) && RowShown(1));
  ASSERT_EQ(Current()->titleRowCount, 1);
  EXPECT_EQ(Current()->titleRows[0], 3);
  // A row used as a title counts as not shown in the view. That is why the old title rows must be
  // revealed when new ones replace them.
  EXPECT_FALSE(RowShown(3));

  ASSERT_EQ(Run(1145, {S(""), S("")}), 0);
  EXPECT_EQ(Current()->titleRowCount, 0);
  // With the titles gone, row 4 has to come back as an ordinary row.
  EXPECT_TRUE(RowShown(3));
  titles = Value(1022, {S("")});
  EXPECT_STREQ(WqStrPtrFromDataPtr(titles), "");
  WqFreeData(titles);
  std::string text;
  EXPECT_EQ(Run(1022, {S("nosuch")}, &text), 4135);
  EXPECT_EQ(text, "Unknow view name");
}

TEST_F(ViewCommandTest, TheViewDescriptionListsOwnWidthsAndHeightsOnce) {
  ASSERT_EQ(Run(1148, {Array({S("ZZ"), I(20)})}), 0);
  ASSERT_EQ(Run(1149, {Array({S("3"), I(30)})}), 0);
  // The same height is set twice on purpose: row 3 must still be listed once.
  ASSERT_EQ(Run(1149, {Array({S("3"), I(30)})}), 0);
  ASSERT_EQ(Run(1149, {Array({S("1"), I(14)})}), 0);  // the default height, set as its own
  ASSERT_EQ(Run(1172, {S(""), S("5")}), 0);
  MoxData info = Value(1267, {I(26), S("")});
  ASSERT_EQ(WqArraySize(info), 9);
  EXPECT_EQ(WqIntFromArray(info, 0), 0);
  EXPECT_EQ(WqIntFromArray(info, 1), Current()->defColWidth);
  EXPECT_EQ(WqIntFromArray(info, 2), 14);
  // The inner arrays are only read here; info alone is freed at the end. Each entry is a pair of
  // row and height, in row order.
  const MoxData heights = WqArrayFromArray(info, 5);
  ASSERT_EQ(WqArraySize(heights), 2);
  EXPECT_EQ(WqIntFromArray(WqArrayFromArray(heights, 0), 0), 0);
  EXPECT_EQ(WqIntFromArray(WqArrayFromArray(heights, 0), 1), 14);
  EXPECT_EQ(WqIntFromArray(WqArrayFromArray(heights, 1), 0), 2);
  EXPECT_EQ(WqIntFromArray(WqArrayFromArray(heights, 1), 1), 30);
  const MoxData widths = WqArrayFromArray(info, 6);
  ASSERT_EQ(WqArraySize(widths), 1);
  // Columns count from zero: ZZ is 26 * 26 + 26 - 1 = 701.
  EXPECT_EQ(WqIntFromArray(WqArrayFromArray(widths, 0), 0), 701);
  EXPECT_EQ(WqIntFromArray(WqArrayFromArray(widths, 0), 1), 20);
  const MoxData rows = WqArrayFromArray(info, 7);
  // Hiding row 5, index 4, splits the shown rows into two spans: the first ends at 3 and the
  // second starts at 5.
  ASSERT_EQ(WqArraySize(rows), 2);
  EXPECT_EQ(WqIntFromArray(WqArrayFromArray(rows, 0), 1), 3);
  EXPECT_EQ(WqIntFromArray(WqArrayFromArray(rows, 1), 0), 5);
  WqFreeData(info);
  std::string text;
  EXPECT_EQ(Run(1267, {I(26), S("nosuch")}, &text), 4135);
  EXPECT_EQ(text, "Unknown view name");
}

TEST_F(ViewCommandTest, TheLastViewShownIsNeverHiddenFromTheTabs) {
  // A refusal arrives as an exception, which is turned into a word here. SSrethrowMoxError goes
  // back to 0 so that one refusal doesn't carry over into the next call.
  auto hide = [&](const char* view, int flag) {
    try {
      SSMoxHideView(ctx_, view, flag);
      return std::string();
    } catch (...) {
      SSrethrowMoxError = 0;
      return std::string("refused");
    }
  };
  // The document has just one view at this point, so hiding it would leave no tab.
  EXPECT_EQ(hide("", 1), "refused");
  EXPECT_EQ(SSMoxViewHidden(ctx_, ""), 0);
  ASSERT_EQ(Run(1168, {Array({S("plan")})}), 0);
  EXPECT_EQ(hide("plan", 1), "");
  // Hidden is reported as -1 and shown as 0, so a comparison with 1 would miss it.
  EXPECT_EQ(SSMoxViewHidden(ctx_, "plan"), -1);
  EXPECT_EQ(hide("plan", 1), "");  // already hidden: nothing
  // The default view could be hidden while plan was on show, but plan is hidden now, which makes
  // this the last one.
  EXPECT_EQ(hide("A:", 1), "refused");
  EXPECT_EQ(hide("plan", 0), "");
  EXPECT_EQ(SSMoxViewHidden(ctx_, "plan"), 0);
  EXPECT_EQ(hide("nosuch", 1), "refused");
}

}  // namespace
}  // namespace gridwork::testing
