// The mail client's server events and one of its dialogs under the window
// tests' X server, typed through XTest: a message delivered to anna while
// her in tray is open shows in its table (the talk listener's event), and
// the listener ends with the session; the new-mail notifier comes up with
// the message's sender and subject; the sheet's send window is warned and
// closed when the server goes away; the auto-reply box takes a condition
// and a reply text as a person types them; the in tray's Tools menu opens
// the designates box.
#include <gtest/gtest.h>

// Before Xlib, which defines Status as a macro.
#include "gateway.h"

#include "mail_window_fixture.h"

#include <X11/keysym.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "host/testing/interpreter_testing.h"
#include "host/testing/prefs_testing.h"

namespace {

using mailwire::Value;

using gwtest::BoxIn;
using gwtest::InTrayTask;
using gwtest::S;
using gwtest::Until;

std::string Call(const char* name, std::vector<MoxData> args = {}) {
  return gwtest::CallByNameText(name, args);
}

// The sheet's File > Mail... in a task of its own, as its menu runs it.
std::string g_mailDocPath, g_mailDoc;
void MailDocTask(int, char**) { g_mailDoc = Call("MAIL_DOC$", {S(g_mailDocPath)}); }

std::string g_autoReply;
void AutoReplyTask(int, char**) {
  if (Call("OM_LOGIN@") == "0 1") g_autoReply = Call("OM_SRAA_DLG@");
}

int32_t InboxBox() { return BoxIn("om_inbox_dialog$"); }

std::string Messages(int32_t box) {
  return Call("DB_TABLE_GET_DATA@", {WqMakeIntData(box), S("messages")});
}

class MailEventsTest : public gwtest::MailWindowFixture {
 protected:
  MailEventsTest() : MailWindowFixture("mail-events-test") {}

  void AfterLogout() override {
    hosttest::ClearSystemVariable("XUSRNAME$");
    hosttest::ClearSystemVariable("XSVRNAME$");
    hosttest::SetPreferenceByName("omPollInterval", "");
    hosttest::SetPreferenceByName("omPopupNotifier", "");
    hosttest::ClearMoxFunctions();
  }
};

TEST_F(MailEventsTest, AMessageDeliveredWhileTheInTrayIsOpenShowsInIt) {
  hosttest::SetPreferenceByName("omPollInterval", "1");
  const TaskId task = Start("intray", &InTrayTask);
  TypeLogin("anna", gwtest::kAnnaPassword);
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(Until([] { return InboxBox() != 0; }));
  const int32_t inbox = InboxBox();
  ASSERT_TRUE(Until([] { return Call("SYSTEM_VAR@", {S("omtalk_listener$")}) != "0 null"; }));
  EXPECT_EQ(Messages(inbox).find("Lunch"), std::string::npos);

  // ben sends from a session of his own, as another client would.
  omgateway::Gateway ben(stores_.root());
  const Value login =
      ben.Handle(Value::Array({Value::Int(1), Value::Text(""), Value::Text("ben"),
                               Value::Text(gwtest::kBenPassword), Value::Text("mailhost")}));
  ASSERT_EQ(login.At(0).AsInt(), 0);
  const Value sent = ben.Handle(Value::Array(
      {Value::Int(6), login.At(1).At(0), Value::Array({Value::Text("anna")}), Value::Array(),
       Value::Array(), Value::Text("Lunch"), Value::Text("normal"), Value::Text("company"),
       Value::Text("normal"), Value::Text("At noon?"), Value::Array(), Value::Int(0),
       Value::Text(""), Value::Text(""), Value::Text("")}));
  ASSERT_EQ(sent.At(0).AsInt(), 0) << sent.At(1).AsText();

  ASSERT_TRUE(Until([inbox] { return Messages(inbox).find("Lunch") != std::string::npos; }));
  EXPECT_NE(Messages(inbox).find("[\"ben\", \"Lunch\", "), std::string::npos) << Messages(inbox);
  Shot("mail_intray_event");

  // Closing the window leaves the session and its listener; the logout
  // ends them, and the new-mail waiter.
  gwtest::PressKey(test_, XK_Escape);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 20000));
  EXPECT_NE(Call("TASK_LIST@", {S("OMTALK_LISTENER$")}), "0 []");
  EXPECT_EQ(Call("OM_LOGOUT@"), "0 1");
  EXPECT_TRUE(Until([] {
    return Call("TASK_LIST@", {S("OMTALK_LISTENER$")}) == "0 []" &&
           Call("TASK_LIST@", {S("x_mail_waiter$")}) == "0 []";
  }));
  EXPECT_EQ(Call("SYSTEM_VAR@", {S("omtalk_listener$")}), "0 null");
}

// The server's new-message count, asked as the waiter asks it, and how
// often it was asked: the test sends once the waiter knows the In tray.
std::atomic<int> g_countPolls{0};
MoxData CountedNewMessageCount(std::span<const MoxData>) {
  ++g_countPolls;
  MoxData channel = 0, key = 0, reply = 0;
  MoxData name = S("openmail_rpc_channel$");
  MoxCallByName("SYSTEM_VAR@", &channel, 1, name);
  WqFreeData(name);
  name = S("active_openmail_session$");
  MoxCallByName("SYSTEM_VAR@", &key, 1, name);
  WqFreeData(name);
  MoxData op = WqMakeIntData(11);
  const int32_t status = MoxCallByName("RPC_CHANNEL_CALL@", &reply, 3, channel, op, key);
  WqFreeData(op);
  WqFreeData(channel);
  WqFreeData(key);
  const int32_t count = status == 0 && WqIsArray(reply) && WqIntFromArray(reply, 0) == 0
                            ? WqIntFromArray(reply, 1)
                            : 0;
  WqFreeData(reply);
  if (status != 0) MoxStrAbort(4135, "Server went away...", "UAL_NEW_MESSAGE_COUNT$");
  return WqMakeIntData(count);
}

// A message delivered by another session brings up the notifier over the
// open in tray with its sender and subject; OK puts it away, and the
// logout closes the in tray in its own task.
TEST_F(MailEventsTest, ANewMessageBringsUpTheNotifierWithItsSenderAndSubject) {
  hosttest::SetPreferenceByName("omPollInterval", "1");
  hosttest::SetPreferenceByName("omPopupNotifier", "1");
  g_countPolls = 0;
  hosttest::RegisterMoxFunction("UAL_NEW_MESSAGE_COUNT$", &CountedNewMessageCount);
  const TaskId task = Start("intray", &InTrayTask);
  TypeLogin("anna", gwtest::kAnnaPassword);
  Open(XK_Return, "OpenMail - anna");
  ASSERT_TRUE(Until([] { return g_countPolls >= 2; }));

  omgateway::Gateway ben(stores_.root());
  const Value login =
      ben.Handle(Value::Array({Value::Int(1), Value::Text(""), Value::Text("ben"),
                               Value::Text(gwtest::kBenPassword), Value::Text("mailhost")}));
  ASSERT_EQ(login.At(0).AsInt(), 0);
  const Value sent = ben.Handle(Value::Array(
      {Value::Int(6), login.At(1).At(0), Value::Array({Value::Text("anna")}), Value::Array(),
       Value::Array(), Value::Text("Quarterly figures"), Value::Text("normal"),
       Value::Text("company"), Value::Text("normal"), Value::Text("Attached."), Value::Array(),
       Value::Int(0), Value::Text(""), Value::Text(""), Value::Text("")}));
  ASSERT_EQ(sent.At(0).AsInt(), 0) << sent.At(1).AsText();

  ASSERT_TRUE(Until([&] { return FocusTitle() == "Morvexware/OpenMail"; }));
  const int32_t notifier = BoxIn("om_notify_dialog$");
  ASSERT_NE(notifier, 0);
  const std::string rows = Call("DB_TABLE_GET_DATA@", {WqMakeIntData(notifier), S("messages")});
  EXPECT_EQ(rows.rfind("0 [[\"ben\", \"", 0), 0u) << rows;
  EXPECT_NE(rows.find("\"Quarterly figures\"]]"), std::string::npos) << rows;
  // The shot shows the columns "Sender", "Date Sent" and "Subject" and ben's
  // row under them.
  Shot("mail_notifier");

  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(Until([] { return Call("SYSTEM_VAR@", {S("om_notify_dialog$")}) == "0 null"; }));
  EXPECT_EQ(Call("OM_LOGOUT@"), "0 1");
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 20000));
  EXPECT_TRUE(Until([] {
    return Call("TASK_LIST@", {S("OMTALK_LISTENER$")}) == "0 []" &&
           Call("TASK_LIST@", {S("x_mail_waiter$")}) == "0 []";
  }));
}

// The send window that File > Mail... opens takes the session's events:
// when the gateway dies the session tells "Server went away..." and where it
// kept the message being written, and, once that is seen, ends, closing the
// send window; no task of it is left.
TEST_F(MailEventsTest, TheSheetsSendWindowIsWarnedAndClosedWhenTheServerGoesAway) {
  hosttest::SetPreferenceByName("omPollInterval", "1");
  g_mailDocPath = stores_.root() + "/budget.ms";
  std::filesystem::copy_file(std::string(GW_SOURCE_DIR) + "/examples/budget.ms", g_mailDocPath);
  g_mailDoc.clear();
  const TaskId task = Start("maildoc", &MailDocTask);
  TypeLogin("anna", gwtest::kAnnaPassword);
  Open(XK_Return, "Send Message");
  Type("ben");  // into To, the message being written
  const std::string work = Call("SYSTEM_VAR@", {S("openmail_work_directory$")});
  ASSERT_EQ(work.rfind("0 \"", 0), 0u) << work;
  const std::string unsent = work.substr(3, work.size() - 4) + "/unsent.txt";
  const pid_t gateway = gwtest::GatewayChild();
  ASSERT_GT(gateway, 0);
  ASSERT_EQ(kill(gateway, SIGKILL), 0);
  ASSERT_TRUE(Until([&] { return FocusTitle() == "Error"; }));
  // The shot shows the error box with "Server went away..." and where the unsent message is.
  Shot("mail_server_went_away");
  std::ifstream kept(unsent);
  std::string to;
  std::getline(kept, to);
  EXPECT_EQ(to, "To: ben") << unsent;
  EXPECT_NE(Call("SYSTEM_VAR@", {S("om_send_dialog$")}), "0 null");
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 20000));
  EXPECT_EQ(g_mailDoc, "0 null");
  EXPECT_TRUE(Until([] {
    return Call("SYSTEM_VAR@", {S("active_openmail_session$")}) == "0 null" &&
           Call("TASK_LIST@", {S("OMTALK_LISTENER$")}) == "0 []" &&
           Call("TASK_LIST@", {S("x_mail_waiter$")}) == "0 []";
  }));
}

TEST_F(MailEventsTest, TheAutoReplyBoxTakesAConditionAndItsText) {
  g_autoReply.clear();
  const TaskId task = Start("autoreply", &AutoReplyTask);
  TypeLogin("anna", gwtest::kAnnaPassword);
  Open(XK_Return, "AutoReply");
  // On (Space), then past the conditions table to the condition's type
  // (Right: "subject") and its text; past "Not", the names, the subject and
  // its toggle to the reply's text; Add Condition.
  Key(XK_space);
  Tabs(2);
  Key(XK_Right);
  Tabs(1);
  Type("budget");
  Tabs(5);
  Type("Away until Monday.");
  Tabs(1);
  Open(XK_Return, "AutoReply");
  Shot("mail_autoreply");
  // The box again, the condition in its table: on to OK.
  Tabs(11);
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 20000));
  EXPECT_EQ(g_autoReply, "0 1");
  const std::string reply = Call("UAL_GET_SRAA_INFO$");
  EXPECT_EQ(reply.rfind("0 [[0, ", 0), 0u) << reply;
  EXPECT_NE(reply.find("[[\"subject\", 0, null, null, null, \"budget\", null]]"), std::string::npos)
      << reply;
  EXPECT_NE(reply.find("\"Away until Monday.\"]"), std::string::npos) << reply;
}

// The in tray's Tools menu reaches the mail dialogs: F10, Right to Tools,
// Return on its first item opens the designates box; Escape closes it, back
// to the in tray.
TEST_F(MailEventsTest, TheToolsMenuOpensTheDesignatesBox) {
  const TaskId task = Start("intray", &InTrayTask);
  TypeLogin("anna", gwtest::kAnnaPassword);
  Open(XK_Return, "OpenMail - anna");
  Key(XK_F10);
  for (int k = 0; k < 3; ++k) Key(XK_Right);
  Shot("mail_intray_tools_menu");
  Open(XK_Return, "Designates");
  Shot("mail_designates");
  Open(XK_Escape, "OpenMail - anna");
  gwtest::PressKey(test_, XK_Escape);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 20000));
}

}  // namespace
