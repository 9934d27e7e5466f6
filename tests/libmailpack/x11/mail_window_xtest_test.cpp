// The mail client end to end under the window tests' X server, typed
// through XTest as a person would: anna logs in and finds her containers
// (a tree), composes "Budget" to ben with a body of two lines and sends it
// ("Message sent"); ben logs in, finds it from anna in the in tray's table and
// replies ("Re: Budget", the two lines quoted).
#include <gtest/gtest.h>

#include "mail_window_fixture.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <string>

namespace {

using gwtest::S;
using gwtest::Until;

std::string SystemVar(const char* name) { return gwtest::CallByNameText("SYSTEM_VAR@", {S(name)}); }

int32_t BoxOf(const char* name) { return gwtest::BoxIn(name); }

std::string Control(int32_t box, const char* builtin, const char* control) {
  return gwtest::CallByNameText(builtin, {WqMakeIntData(box), S(control)});
}

class MailWindowTest : public gwtest::MailWindowFixture {
 protected:
  MailWindowTest() : MailWindowFixture("mail-window-test") {}

  // Starts the in tray and waits for its first box (the login box) painted.
  TaskId Start() { return MailWindowFixture::Start("mail-intray", &gwtest::InTrayTask); }
  // Presses a key that shows a box (a new one, or one shown again), and waits
  // for a paint of the window of that title: the box has the keyboard then.
  void Open(unsigned long sym, const std::string& title) {
    uint64_t before = hosttest::DialogPaints();
    gwtest::PressKey(test_, sym);
    for (int k = 0; k < 200; ++k) {
      const unsigned long w = hosttest::WaitForDialogPaint(before, 100);
      before = hosttest::DialogPaints();
      char* name = nullptr;
      if (w && XFetchName(test_, w, &name) && name) {
        const bool found = title == name;
        XFree(name);
        if (found) return;
      }
    }
    ADD_FAILURE() << "no paint of " << title;
  }
  // Waits until the box of that title has the keyboard and is drawn: it
  // takes the keyboard when its map reaches its loop, which may come after
  // its lists are filled, and before its first paint.
  void WaitForFocus(const std::string& title) {
    for (int k = 0; k < 2000; ++k) {
      Window focus = 0;
      int revert = 0;
      XGetInputFocus(test_, &focus, &revert);
      if (FocusTitle() == title && hosttest::DialogPaintsOf(focus) > 0) return;
      WqDelay(10);
    }
    ADD_FAILURE() << "no focus on " << title;
  }
  // Logs in through the login box: user, Tab, server, Tab, password, Return;
  // then waits for the in tray's box painted.
  int32_t LogIn(const std::string& user, const std::string& password) {
    TypeLogin(user, password);
    gwtest::PressKey(test_, XK_Return);
    EXPECT_TRUE(Until([] { return BoxOf("om_inbox_dialog$") != 0; }));
    const int32_t box = BoxOf("om_inbox_dialog$");
    EXPECT_TRUE(Until([box] { return !hosttest::ShownTreeRows(box, "containers").empty(); }));
    return box;
  }
};

TEST_F(MailWindowTest, AnnaSendsBudgetToBenAndBenReplies) {
  TaskId task = Start();
  int32_t inbox = LogIn("anna", gwtest::kAnnaPassword);
  // The containers are a tree, the In tray selected: the board area is
  // open with its board.
  std::string containers;
  for (const std::string& row : hosttest::ShownTreeRows(inbox, "containers"))
    containers += (containers.empty() ? "" : "|") + row;
  EXPECT_EQ(containers,
            "In tray|Out tray|Pending tray|Filing Cabinet|- Bulletin Board|  News|WASTE BASKET|"
            "Message Log");
  EXPECT_EQ(Control(inbox, "DB_TRAY_GET_SELECTIONS@", "containers"), "0 [[0]]");
  Shot("mail_intray_anna");

  // Compose (the fourth control after the two lists and Open), To "ben",
  // Subject "Budget", Return sends.
  WaitForFocus("OpenMail - anna");
  Tabs(3);
  Open(XK_Return, "Send Message");
  ASSERT_TRUE(Until([] { return BoxOf("om_send_dialog$") != 0; }));
  const int32_t send = BoxOf("om_send_dialog$");
  ASSERT_TRUE(Until([send] { return Control(send, "DB_CTRL_GET_VALUE@", "subject") == "0 \"\""; }));
  Type("ben");
  Tabs(3);
  Type("Budget");
  // The body takes two lines (Return starts the second); Tab goes on to
  // Send, whose Return sends.
  Tabs(1);
  Type("See the figures.");
  Key(XK_Return);
  Type("anna");
  Shot("mail_send_budget");
  Tabs(1);
  // The in tray takes the keyboard back when it shows again.
  Open(XK_Return, "OpenMail - anna");
  ASSERT_TRUE(Until([] { return SystemVar("om_inbox_status$") == "0 \"Message sent\""; }));
  ASSERT_TRUE(Until([] { return BoxOf("om_send_dialog$") == 0; }));
  WaitForFocus("OpenMail - anna");
  Shot("mail_intray_sent");
  gwtest::PressKey(test_, XK_Escape);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 20000));
  EXPECT_EQ(gwtest::CallByNameText("OM_LOGOUT@", {}), "0 1");
  hosttest::ClearSystemVariable("XUSRNAME$");
  hosttest::ClearSystemVariable("XSVRNAME$");
  hosttest::ClearSystemVariable("om_inbox_status$");

  task = Start();
  inbox = LogIn("ben", gwtest::kBenPassword);
  ASSERT_TRUE(Until([inbox] {
    return Control(inbox, "DB_TABLE_GET_DATA@", "messages").find("Budget") != std::string::npos;
  }));
  EXPECT_NE(Control(inbox, "DB_TABLE_GET_DATA@", "messages").find("[\"anna\", \"Budget\", "),
            std::string::npos)
      << Control(inbox, "DB_TABLE_GET_DATA@", "messages");
  Shot("mail_intray_ben");
  // Reply: the fifth control after the containers list.
  WaitForFocus("OpenMail - ben");
  Tabs(5);
  Open(XK_Return, "Reply: Re: Budget");
  ASSERT_TRUE(Until([] { return BoxOf("om_send_dialog$") != 0; }));
  const int32_t reply = BoxOf("om_send_dialog$");
  ASSERT_TRUE(
      Until([reply] { return Control(reply, "DB_CTRL_GET_VALUE@", "subject") != "0 null"; }));
  EXPECT_EQ(Control(reply, "DB_CTRL_GET_VALUE@", "subject"), "0 \"Re: Budget\"");
  EXPECT_EQ(Control(reply, "DB_CTRL_GET_VALUE@", "to"), "0 \"anna\"");
  // The reply quotes the two lines of the body, each on a line of its own.
  EXPECT_NE(Control(reply, "DB_EDITBOX_GET_DATA@", "body").find("> See the figures.\n> anna"),
            std::string::npos)
      << Control(reply, "DB_EDITBOX_GET_DATA@", "body");
  Shot("mail_reply_budget");
  Open(XK_Escape, "OpenMail - ben");
  ASSERT_TRUE(Until([] { return BoxOf("om_send_dialog$") == 0; }));
  WaitForFocus("OpenMail - ben");
  gwtest::PressKey(test_, XK_Escape);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 20000));
}

// The windows' menu bars: F10 and Return choose the in tray's File >
// Compose..., which opens the send window; there View > Express Line hides
// the send window's express line (the item unchecked), and File > Close
// (Up from the first item) closes it, back to the in tray.
// With the boards hidden they sit under "(Hidden items)", last in the tree,
// and a board chosen there opens as any board does.
TEST_F(MailWindowTest, HiddenBoardsOpenFromTheHiddenItemsNode) {
  hosttest::SetPreferenceByName("omHideBBs", "1");
  const TaskId task = Start();
  const int32_t inbox = LogIn("anna", gwtest::kAnnaPassword);
  std::string containers;
  for (const std::string& row : hosttest::ShownTreeRows(inbox, "containers"))
    containers += (containers.empty() ? "" : "|") + row;
  EXPECT_EQ(containers,
            "In tray|Out tray|Pending tray|Filing Cabinet|WASTE BASKET|Message Log|- (Hidden "
            "items)|  - Bulletin Board|    News");
  WaitForFocus("OpenMail - anna");
  Key(XK_End);
  Tabs(2);
  gwtest::PressKey(test_, XK_Return);
  EXPECT_TRUE(
      Until([] { return SystemVar("om_current_container$") == "0 \"Bulletin Board/News\""; }));
  EXPECT_TRUE(Until([inbox] {
    return Control(inbox, "DB_TRAY_GET_SELECTIONS@", "containers") == "0 [[6, 0, 0]]";
  }));
  Shot("mail_intray_hidden_boards");
  WaitForFocus("OpenMail - anna");
  gwtest::PressKey(test_, XK_Escape);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 20000));
  hosttest::SetPreferenceByName("omHideBBs", "");
}

TEST_F(MailWindowTest, MenuItemsChosenByKeysRunTheirMacros) {
  const TaskId task = Start();
  const int32_t inbox = LogIn("anna", gwtest::kAnnaPassword);
  EXPECT_EQ(gwtest::CallByNameText("DB_EXPRESSLINE_STATUS@", {WqMakeIntData(inbox)})
                .rfind("0 \"In tray: ", 0),
            0u)
      << gwtest::CallByNameText("DB_EXPRESSLINE_STATUS@", {WqMakeIntData(inbox)});
  WaitForFocus("OpenMail - anna");
  Key(XK_F10);
  Shot("mail_intray_file_menu");
  Open(XK_Return, "Send Message");
  ASSERT_TRUE(Until([] { return BoxOf("om_send_dialog$") != 0; }));
  const int32_t send = BoxOf("om_send_dialog$");
  WaitForFocus("Send Message");
  EXPECT_EQ(gwtest::CallByNameText("DB_EXPRESSLINE_STATUS@", {WqMakeIntData(send)}),
            "0 \"New message\"");
  Key(XK_F10);
  for (int k = 0; k < 3; ++k) Key(XK_Right);
  Shot("mail_send_view_menu");
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(Until([] { return SystemVar("om_send_expressline$") == "0 0"; }));
  EXPECT_TRUE(Until([send] {
    return gwtest::CallByNameText("DB_MENU_STATUS@",
                                  {WqMakeIntData(send), S("om_send_toggle_expressline@")}) == "0 1";
  }));
  Key(XK_F10);
  Key(XK_Up);
  Open(XK_Return, "OpenMail - anna");
  ASSERT_TRUE(Until([] { return BoxOf("om_send_dialog$") == 0; }));
  WaitForFocus("OpenMail - anna");
  gwtest::PressKey(test_, XK_Escape);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 20000));
  hosttest::ClearSystemVariable("om_send_expressline$");
}

// The in tray's message columns start as wide as the preferences say,
// scaled by "omInboxScale"; a border the user drags is kept in them (in
// unscaled pixels) when the box's display ends.
TEST_F(MailWindowTest, TheInTraysColumnsKeepTheirWidthsInThePreferences) {
  hosttest::SetPreferenceByName("omSenderColWidth", "200");
  hosttest::SetPreferenceByName("omInboxScale", "50");
  TaskId task = Start();
  const int32_t inbox = LogIn("anna", gwtest::kAnnaPassword);
  EXPECT_EQ(Control(inbox, "DB_TABLE_ALLOW_COLUMN_RESIZING@", "messages"), "0 [100, 130, 0]");
  WaitForFocus("OpenMail - anna");
  Window w = 0;
  int revert = 0;
  XGetInputFocus(test_, &w, &revert);
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(test_, w, &a));
  gwtest::Shot shot =
      gwtest::Grab(test_, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height));
  gwtest::WritePng(shot, gwtest::ShotPath("mail_intray_columns"));
  // The Sender column's right border: a black line 100 pixels right of the
  // table's left edge, from the top of the titles row down.
  int border = -1, top = -1;
  for (int x = 240; x < 300 && border < 0; ++x)
    for (int y = a.height / 3; y + 60 < a.height; ++y)
      if (shot.count(x, y, 1, 60, 0x000000) == 60 &&
          shot.count(x - 8, y + 4, 6, 1, 0x000000) == 0) {
        border = x;
        top = y;
        break;
      }
  ASSERT_GT(border, 0);
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(test_, w, DefaultRootWindow(test_), border, top + 6, &x, &y, &child);
  gwtest::MovePointer(test_, x, y);
  uint64_t before = hosttest::DialogPaints();
  gwtest::PressButton(test_, 1);
  hosttest::WaitForDialogPaint(before, 5000);
  gwtest::MovePointer(test_, x + 50, y);
  before = hosttest::DialogPaints();
  gwtest::ReleaseButton(test_, 1);
  hosttest::WaitForDialogPaint(before, 5000);
  EXPECT_EQ(Control(inbox, "DB_TABLE_ALLOW_COLUMN_RESIZING@", "messages"), "0 [150, 130, 0]");
  gwtest::PressKey(test_, XK_Escape);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 20000));
  EXPECT_EQ(gwtest::CallByNameText("PREFERENCES@", {S("omSenderColWidth")}), "0 \"300\"");
  EXPECT_EQ(gwtest::CallByNameText("PREFERENCES@", {S("omSubjectColWidth")}), "0 \"\"");
  hosttest::SetPreferenceByName("omSenderColWidth", "");
  hosttest::SetPreferenceByName("omInboxScale", "");
}

}  // namespace
