// A box's menu bar, express line and the builtins of a box as a whole, as
// the modules call them without a display: the scripted answerer picks a
// menu item by its macro, and what a box answers about its end, its size,
// its focus and its window when it has none.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "../../support/mox_call_text.h"
#include "../interpreter/interpreter_fixture.h"
#include "host/testing/dialogs_testing.h"

namespace {

// Drives the dialog builtins through a macro call by name and compares the answer as one text: the
// status, a blank, then the value, so "0 1" is success with 1 and "4135 [...]" an error with its
// message and the name at fault. The fixture builds a box from the wqdeldoc resource before each
// test and closes it afterwards; its Call helper puts that box in front of the arguments. Displays
// need no screen, because each takes an answer queued beforehand, and one without an answer ends
// cancelled. Answers and the record of shown boxes live outside the fixture, so an answer has to
// be queued before the call that uses it.
MoxData Text(const char* s) { return WqMakeStrData(static_cast<int32_t>(std::strlen(s)), s); }

// Builds a list of texts in the order given. Each write returns the array to go on with, so the
// result has to be assigned back.
MoxData Texts(std::initializer_list<const char*> texts) {
  MoxData a = WqMakeArray(0);
  int32_t i = 0;
  for (const char* t : texts) a = WqAddStrToArray(a, i++, t);
  return a;
}

// [[title, [[label, macro]...]]...] from (title, {label, macro, ...}) pairs.
MoxData Menus(std::initializer_list<std::pair<const char*, std::vector<const char*>>> menus) {
  // The pairs of a menu are flattened: {"Compose...", m1, "Logout", m2} is read at k = 0 and k = 2
  // and gives two [label, macro] items. The test k + 1 < size keeps an empty list out of the loop
  // and drops a last label that has no macro.
  MoxData bar = WqMakeArray(0);
  for (const auto& [title, items] : menus) {
    MoxData list = WqMakeArray(0);
    for (size_t k = 0; k + 1 < items.size(); k += 2)
      list = WqWriteArray(list, WqArraySize(list), Texts({items[k], items[k + 1]}));
    // Starting from 0 instead of an array is enough here: the first write makes the array, the
    // second puts the items at index 1.
    MoxData menu = WqWriteArray(WqAddStrToArray(0, 0, title), 1, list);
    bar = WqWriteArray(bar, WqArraySize(bar), menu);
  }
  return bar;
}

// Gives each test a box of its own that has not been displayed yet, with no answers or shown boxes
// left from an earlier test.
class DialogFrameTest : public InterpreterTest {
 protected:
  void SetUp() override {
    InterpreterTest::SetUp();
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    box_ = 0;
    // MoxCallByName leaves its arguments with the caller, so the resource name is freed here after
    // the call.
    MoxData resource = Text("wqdeldoc");
    ASSERT_EQ(MoxCallByName("STD_DIALOG$", &box_, 1, resource), 0);
    WqFreeData(resource);
  }
  void TearDown() override {
    // The box goes in uncopied, as this is its last use, and it is closed while the interpreter is
    // still up.
    gwtest::CallByNameText("DB_CLOSE@", {box_});
    hosttest::ClearDialogAnswers();
    InterpreterTest::TearDown();
  }
  std::string Call(const char* name, std::vector<MoxData> args = {}) {
    // A copy is passed so that box_ stays usable for further calls and for TearDown.
    args.insert(args.begin(), WqCopyData(box_));
    return gwtest::CallByNameText(name, args);
  }

  // The value STD_DIALOG$ answered, by which the builtins find the box.
  MoxData box_ = 0;
};

TEST_F(DialogFrameTest, AMenuBarIsReadFromItsDataAndBadDataIsRefused) {
  EXPECT_EQ(Call("DB_MENU_BAR@",
                 {Menus({{"File", {"Compose...", "om_send_message_dlg@", "Logout", "om_logout@"}},
                         {"Sort", {"Unsorted", "om_sort_none@"}}})}),
            "0 null");
  // The bar was given om_logout@ in small letters, so finding it by capitals shows that macro
  // names match whatever their case. An item whose status was not set has 1.
  EXPECT_EQ(Call("DB_MENU_STATUS@", {Text("OM_LOGOUT@")}), "0 1");
  // Each entry breaks the shape one level deeper: no list at all, a menu of a title alone, an item
  // that is a text and not a list, and an item list with a label only.
  const std::pair<MoxData, const char*> kBad[] = {
      {Text("File"), "not a list"},
      {WqWriteArray(WqMakeArray(0), 0, Texts({"File"})), "a menu without items"},
      {WqWriteArray(WqMakeArray(0), 0,
                    WqWriteArray(WqAddStrToArray(0, 0, "File"), 1, Texts({"Open"}))),
       "an item that is a bare text"},
      {WqWriteArray(WqMakeArray(0), 0,
                    WqWriteArray(WqAddStrToArray(0, 0, "File"), 1,
                                 WqWriteArray(WqMakeArray(0), 0, Texts({"Open"})))),
       "an item without its macro"}};
  for (const auto& [data, what] : kBad)
    EXPECT_EQ(Call("DB_MENU_BAR@", {data}),
              "4135 [\"A menu bar is a list of [title, [[label, macro]...]]\", \"DB_MENU_BAR@\"]")
        << what;
  // A refused bar leaves the one the box had.
  EXPECT_EQ(Call("DB_MENU_STATUS@", {Text("om_sort_none@")}), "0 1");
  // Null takes the bar away.
  EXPECT_EQ(Call("DB_MENU_BAR@", {0}), "0 null");
  // With the bar gone the item is unknown, which is an error naming the macro, not a status of 0.
  EXPECT_EQ(Call("DB_MENU_STATUS@", {Text("om_sort_none@")}),
            "4135 [\"The menu bar has no such item\", \"om_sort_none@\"]");
}

TEST_F(DialogFrameTest, TheMenuBarMacroGivesTheDataAndAFailingOneIsReported) {
  // Stands in for a macro that hands back menu bar data; MENU_BAR_DLG@ calls it by name and
  // installs what it returns.
  hosttest::RegisterMoxFunction("bar_data@", [](std::span<const MoxData>) -> MoxData {
    return Menus({{"View", {"Express Line", "toggle@"}}});
  });
  // Unlike DB_MENU_BAR@, which answers null, this builtin answers the data of the bar it
  // installed.
  EXPECT_EQ(Call("MENU_BAR_DLG@", {Text("bar_data@")}),
            "0 [[\"View\", [[\"Express Line\", \"toggle@\"]]]]");
  // Setting a status answers the one before it: 1 comes back while 2 is stored, and the next call,
  // which gives no status, reads the 2.
  EXPECT_EQ(Call("DB_MENU_STATUS@", {Text("toggle@"), WqMakeIntData(2)}), "0 1");
  EXPECT_EQ(Call("DB_MENU_STATUS@", {Text("toggle@")}), "0 2");
  EXPECT_EQ(Call("DB_MENU_STATUS@", {Text("toggle@"), WqMakeIntData(3)}),
            "4135 [\"A menu item's status is 0, 1 or 2\", \"DB_MENU_STATUS@\"]");
  // The error names the macro that was asked for, not the builtin, so a caller can tell which name
  // failed.
  EXPECT_EQ(Call("MENU_BAR_DLG@", {Text("no_such_macro@")}),
            "4135 [\"The menu bar's macro failed\", \"no_such_macro@\"]");
  hosttest::RegisterMoxFunction("bad_bar@",
                                [](std::span<const MoxData>) -> MoxData { return Text("File"); });
  // The macro ran, but its data goes through the same shape check as DB_MENU_BAR@; only the name
  // in the error differs.
  EXPECT_EQ(Call("MENU_BAR_DLG@", {Text("bad_bar@")}),
            "4135 [\"A menu bar is a list of [title, [[label, macro]...]]\", \"bad_bar@\"]");
}

// The answerer picks items by their macros, as a click would: an enabled
// item ends the display with its macro; a grayed one is not there to pick.
TEST_F(DialogFrameTest, AChosenMenuItemEndsTheDisplayWithItsMacro) {
  Call("DB_MENU_BAR@",
       {Menus({{"File", {"Compose...", "om_send_message_dlg@", "Print", "om_inb_devsend_dlg@"}}})});
  // An answer is a list of control values and the exit. The exit here is a macro of the bar, not
  // the name of a control.
  hosttest::QueueDialogAnswer({{}, "om_send_message_dlg@"});
  EXPECT_EQ(Call("DB_DISPLAY@"), "0 \"om_send_message_dlg@\"");
  EXPECT_EQ(Call("DB_MENU_BAR_WORD@"), "0 [\"File\", \"Compose...\"]");
  EXPECT_EQ(Call("DB_EXIT_INFO@"), "0 [\"om_send_message_dlg@\", \"menu\"]");
  // Leaving by a menu item counts as a regular end, not as a cancel.
  EXPECT_EQ(Call("DB_CANCELLED@"), "0 0");
  // A button: no menu word.
  hosttest::QueueDialogAnswer({{}, "do"});
  EXPECT_EQ(Call("DB_DISPLAY@"), "0 \"do\"");
  // The word belongs to the latest display only, so the "File" item picked before must not linger
  // after a button ended the box.
  EXPECT_EQ(Call("DB_MENU_BAR_WORD@"), "0 null");
  EXPECT_EQ(Call("DB_EXIT_INFO@"), "0 [\"do\", \"button\"]");
  // Status 0 grays the item. The answer queued next names it all the same and finds nothing to
  // pick, so the box ends as by Escape, with a null exit.
  Call("DB_MENU_STATUS@", {Text("om_inb_devsend_dlg@"), WqMakeIntData(0)});
  hosttest::QueueDialogAnswer({{}, "om_inb_devsend_dlg@"});
  EXPECT_EQ(Call("DB_DISPLAY@"), "0 null");
  EXPECT_EQ(Call("DB_EXIT_INFO@"), "0 [null, \"escape\"]");
  EXPECT_EQ(Call("DB_MENU_BAR_WORD@"), "0 null");
}

TEST_F(DialogFrameTest, TheExpressLineIsShownAndTakesItsText) {
  // Each call answers the state before it: the first, without a value, answers 0 and leaves the
  // line shown; giving 0 hides it and answers 1; giving 1 shows it again and answers 0.
  EXPECT_EQ(Call("DB_VIEW_EXPRESSLINE@"), "0 0");
  EXPECT_EQ(Call("DB_VIEW_EXPRESSLINE@", {WqMakeIntData(0)}), "0 1");
  EXPECT_EQ(Call("DB_VIEW_EXPRESSLINE@", {WqMakeIntData(1)}), "0 0");
  EXPECT_EQ(Call("DB_EXPRESSLINE_STATUS@", {Text("In tray: 3 messages")}), "0 \"\"");
  EXPECT_EQ(Call("DB_EXPRESSLINE_STATUS@"), "0 \"In tray: 3 messages\"");
  // Called without the Call helper, which would put the fixture's own box in front of the unknown
  // number.
  EXPECT_EQ(gwtest::CallByNameText("DB_VIEW_EXPRESSLINE@", {WqMakeIntData(99999)}),
            "4135 [\"No such dialog box\", \"DB_VIEW_EXPRESSLINE@\"]");
}

// A box made by a macro: its controls' values at its end, the no-echo
// field's text left out; nothing when it was cancelled.
TEST_F(DialogFrameTest, ABoxMadeByAMacroTellsItsValuesAtItsEnd) {
  MoxData made = 0;
  MoxData title = Text("Find Messages");
  ASSERT_EQ(MoxCallByName("DB_CREATE_DIALOG@", &made, 1, title), 0);
  WqFreeData(title);
  // The description starts with the box's number, which can differ from run to run, so the
  // comparison begins at the first comma.
  EXPECT_EQ(hosttest::DescribeValue(made).substr(hosttest::DescribeValue(made).find(',')),
            ", \"\", \"Find Messages\", [], null, 0]");
  const std::array<const char*, 3> kControls[] = {{"field", "sender", "Sender:"},
                                                  {"noecho", "pw", "Password:"},
                                                  {"toggle", "unread", "Unread only"},
                                                  {"label", "note", "Look for:"},
                                                  {"button", "find", "Find"}};
  for (const auto& c : kControls)
    EXPECT_EQ(gwtest::CallByNameText("DB_CREATE_CTRL@",
                                     {WqCopyData(made), Text(c[0]), Text(c[1]), Text(c[2])}),
              "0 null");
  // Before the first display there is no end to report, so the answer is null and not an empty
  // list.
  EXPECT_EQ(gwtest::CallByNameText("DB_EXIT_DATA@", {WqCopyData(made)}), "0 null");
  hosttest::QueueDialogAnswer({{{"sender", "anna"}, {"pw", "secret"}, {"unread", "1"}}, "find"});
  EXPECT_EQ(gwtest::CallByNameText("DB_DISPLAY@", {WqCopyData(made)}), "0 \"find\"");
  // The toggle's "1" comes back as a number. The label and the button are left out along with the
  // password.
  EXPECT_EQ(gwtest::CallByNameText("DB_EXIT_DATA@", {WqCopyData(made)}),
            "0 [[\"sender\", \"anna\"], [\"unread\", 1]]");
  // No answer is left in the queue, so this display is cancelled, and the values of the earlier
  // one are no longer told.
  EXPECT_EQ(gwtest::CallByNameText("DB_DISPLAY@", {WqCopyData(made)}), "0 null");
  EXPECT_EQ(gwtest::CallByNameText("DB_EXIT_DATA@", {WqCopyData(made)}), "0 null");
  gwtest::CallByNameText("DB_CLOSE@", {made});
}

// Without a window: sizes asked for, a focus kept for the next showing, no
// window to name, promote or set aside.
TEST_F(DialogFrameTest, ABoxWithoutAWindowKeepsWhatIsAskedForItsNextShowing) {
  EXPECT_EQ(Call("DB_RESIZE_INFO@"), "0 [0, 0]");
  EXPECT_EQ(Call("DB_VAR_SIZE@", {WqMakeIntData(640), WqMakeIntData(480)}), "0 null");
  // Naming a resize macro as an extra argument does not change the answer, which is the size asked
  // for just before.
  EXPECT_EQ(Call("DB_RESIZE_INFO@", {Text("OMINBOX_DIALOG_RESIZE$")}), "0 [640, 480]");
  // One bad side is enough for the error, although the height is valid.
  EXPECT_EQ(Call("DB_VAR_SIZE@", {WqMakeIntData(-1), WqMakeIntData(480)}),
            "4135 [\"Not a window size\", \"DB_VAR_SIZE@\"]");
  EXPECT_EQ(Call("DB_SET_KEYFOCUS@", {Text("do")}), "0 null");
  EXPECT_EQ(Call("DB_SET_KEYFOCUS@", {Text("nothing")}),
            "4135 [\"The dialog box has no such control to take the focus\", \"nothing\"]");
  EXPECT_EQ(Call("DB_CURSOR_IN_ENTRY@"), "0 null");
  EXPECT_EQ(Call("DIALOG_WINDOW_ID@"), "0 0");
  EXPECT_EQ(Call("PROMOTE_DIALOG@"), "0 0");
  EXPECT_EQ(Call("DB_IS_SETASIDE@"), "0 0");
  EXPECT_EQ(Call("DB_DISPLAY_ONLY@"), "0 0");
  // A box cannot be its own parent, and it gets the same error as a number that names no box.
  EXPECT_EQ(Call("DB_SET_PARENT_DLG_ID@", {WqCopyData(box_)}),
            "4135 [\"No such parent dialog box\", \"DB_SET_PARENT_DLG_ID@\"]");
  EXPECT_EQ(Call("DB_SET_PARENT_DLG_ID@", {WqMakeIntData(99999)}),
            "4135 [\"No such parent dialog box\", \"DB_SET_PARENT_DLG_ID@\"]");
}

TEST_F(DialogFrameTest, TheYesNoQuestionShowsItsHelpAndAsksAgain) {
  // One call uses up three answers: "help" opens the help box, "OK" closes it, and the question
  // shown again takes "yes", which gives 1.
  hosttest::QueueDialogAnswer({{}, "help"});
  hosttest::QueueDialogAnswer({{}, "OK"});
  hosttest::QueueDialogAnswer({{}, "yes"});
  EXPECT_EQ(gwtest::CallByNameText("YES_NO_HELP_PROMPT@",
                                   {Text("Do you really want to delete this message?"),
                                    Text("Deleted messages go to the WASTE BASKET.")}),
            "0 1");
  const auto shown = hosttest::ShownDialogs();
  // The size is asserted before the records are indexed: the question, the help text, then the
  // question again.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].kind, "yesnohelp");
  EXPECT_EQ(shown[0].controls, (std::vector<std::string>{"yes", "no", "help"}));
  EXPECT_EQ(shown[1].texts, std::vector<std::string>{"Deleted messages go to the WASTE BASKET."});
  EXPECT_EQ(shown[2].texts, std::vector<std::string>{"Do you really want to delete this message?"});
  hosttest::QueueDialogAnswer({{}, "no"});
  // The help text may be left out; the question then still takes its answer, and "no" gives 0.
  EXPECT_EQ(gwtest::CallByNameText("YES_NO_HELP_PROMPT@", {Text("Overwrite existing message?")}),
            "0 0");
  // Unanswered (no display), the question answers no.
  EXPECT_EQ(gwtest::CallByNameText("YES_NO_HELP_PROMPT@", {Text("Overwrite existing message?")}),
            "0 0");
}

}  // namespace
