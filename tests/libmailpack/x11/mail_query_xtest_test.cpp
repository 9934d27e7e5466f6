// The in tray's queries under the window tests' X server, typed through
// XTest as a person would: the Query menu opens the combined box, a keyword
// and a date typed in "omDateFmt"'s form leave only the matching message in
// the in tray's table, and Display All Messages brings the others back.
#include <gtest/gtest.h>

// Before Xlib, which defines Status as a macro.
#include "gateway.h"

#include "../../support/x11_fixture.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "../../support/mox_call_text.h"
#include "../mail_store_fixture.h"
#include "connector/connector.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/prefs_testing.h"
#include "host/testing/tasks_testing.h"
#include "host/x11.h"

namespace {

using mailwire::Value;

MoxData S(const std::string& t) { return WqMakeStrData(static_cast<int32_t>(t.size()), t.data()); }

std::string Call(const char* name, std::vector<MoxData> args = {}) {
  return gwtest::CallByNameText(name, args);
}

void InTrayTask(int, char**) { Call("OMINBOX$"); }

bool Until(const std::function<bool()>& done) {
  for (int waited = 0; waited < 20000; waited += 10) {
    if (done()) return true;
    WqDelay(10);
  }
  return done();
}

int32_t InboxBox() {
  MoxData v = 0;
  MoxData n = S("om_inbox_dialog$");
  MoxCallByName("SYSTEM_VAR@", &v, 1, n);
  WqFreeData(n);
  const int32_t id = WqIsArray(v) ? WqIntFromArray(v, 0) : 0;
  WqFreeData(v);
  return id;
}

// The subjects the in tray's table shows, in its order.
std::string Subjects(int32_t box) {
  MoxData rows = 0;
  MoxData name = S("messages");
  MoxCallByName("DB_TABLE_GET_DATA@", &rows, 2, WqMakeIntData(box), name);
  WqFreeData(name);
  std::string out;
  for (int32_t k = 0; k < WqArraySize(rows); ++k)
    out += (out.empty() ? "" : "|") + std::string(WqStrFromArray(WqArrayElement(rows, k), 1));
  WqFreeData(rows);
  return out;
}

class MailQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_ = gwtest::OpenFixtureDisplay();
    ASSERT_NE(test_, nullptr);
    ASSERT_TRUE(gwtest::HasXTest(test_));
    ASSERT_NE(WqHostStart("mail-query-test"), 0);
    ASSERT_NE(WqXOpenDisplay(), nullptr);
    hosttest::ClearDialogAnswers();
    setenv("OM_STORE_ROOT", stores_.root().c_str(), 1);
    unsetenv("USER");
    mailpack::OMailMoxInstall();
  }
  void TearDown() override {
    Call("OM_LOGOUT@");
    hosttest::ClearSystemVariable("XUSRNAME$");
    hosttest::ClearSystemVariable("XSVRNAME$");
    hosttest::ClearSystemVariable("om_query_values$");
    hosttest::SetPreferenceByName("omDateFmt", "");
    hosttest::SetPreferenceByName("omDefaultSort", "");
    unsetenv("OM_STORE_ROOT");
    if (test_) XCloseDisplay(test_);
  }

  // ben's messages to anna, each written on a day of its own through a
  // gateway session of his, as another client would.
  void BenSends(const std::vector<std::pair<std::string, std::string>>& dayAndSubject) {
    std::string now;
    omgateway::Gateway ben(stores_.root(), [&now] { return now; });
    const Value login =
        ben.Handle(Value::Array({Value::Int(1), Value::Text(""), Value::Text("ben"),
                                 Value::Text(gwtest::kBenPassword), Value::Text("mailhost")}));
    ASSERT_EQ(login.At(0).AsInt(), 0);
    for (const auto& [day, subject] : dayAndSubject) {
      now = day + " 09:00:00";
      const Value sent = ben.Handle(Value::Array(
          {Value::Int(6), login.At(1).At(0), Value::Array({Value::Text("anna")}), Value::Array(),
           Value::Array(), Value::Text(subject), Value::Text("normal"), Value::Text("company"),
           Value::Text("normal"), Value::Text("See the figures."), Value::Array(), Value::Int(0),
           Value::Text(""), Value::Text(""), Value::Text("")}));
      ASSERT_EQ(sent.At(0).AsInt(), 0) << sent.At(1).AsText();
    }
  }
  TaskId Start() {
    const uint64_t before = hosttest::DialogPaints();
    const char* argv[] = {"intray", nullptr};
    const TaskId task = WqStartTask("intray", &InTrayTask, 1, argv, 0);
    EXPECT_NE(hosttest::WaitForDialogPaint(before, 20000), 0u);
    return task;
  }
  void Key(unsigned long sym) {
    const uint64_t before = hosttest::DialogPaints();
    gwtest::PressKey(test_, sym);
    hosttest::WaitForDialogPaint(before, 5000);
  }
  void Keys(unsigned long sym, int n) {
    for (int k = 0; k < n; ++k) Key(sym);
  }
  void Type(const std::string& text) {
    for (char c : text) {
      const uint64_t before = hosttest::DialogPaints();
      gwtest::TypeText(test_, std::string(1, c));
      hosttest::WaitForDialogPaint(before, 5000);
    }
  }
  std::string FocusTitle() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(test_, &focus, &revert);
    char* name = nullptr;
    std::string title;
    if (focus > 1 && XFetchName(test_, focus, &name) && name) {
      title = name;
      XFree(name);
    }
    return title;
  }
  // Presses a key that ends a box and waits until a window of that title
  // (another one) has the keyboard.
  void Open(unsigned long sym, const std::string& title) {
    Window before = 0;
    int revert = 0;
    XGetInputFocus(test_, &before, &revert);
    gwtest::PressKey(test_, sym);
    EXPECT_TRUE(Until([&] {
      Window now = 0;
      int r = 0;
      XGetInputFocus(test_, &now, &r);
      return now != before && FocusTitle() == title;
    })) << "no focus on "
        << title;
  }
  void Shot(const std::string& name) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(test_, &focus, &revert);
    XWindowAttributes a{};
    if (focus > 1 && XGetWindowAttributes(test_, focus, &a))
      gwtest::WritePng(gwtest::Grab(test_, focus, 0, 0, static_cast<unsigned>(a.width),
                                    static_cast<unsigned>(a.height)),
                       gwtest::ShotPath(name));
  }

  gwtest::MailStoreCopy stores_;
  Display* test_ = nullptr;
};

TEST_F(MailQueryTest, TheCombinedQueryLeavesOnlyTheMatchesInTheInTray) {
  BenSends({{"2026-03-01", "Budget"}, {"2026-05-02", "Lunch"}, {"2026-07-03", "Budget review"}});
  hosttest::SetPreferenceByName("omDateFmt", "MM/DD/YYYY");
  hosttest::SetPreferenceByName("omDefaultSort", "0");
  const TaskId task = Start();
  Type("anna");
  Keys(XK_Tab, 1);
  Type("mailhost");
  Keys(XK_Tab, 1);
  Type(gwtest::kAnnaPassword);
  Open(XK_Return, "OpenMail - anna");
  ASSERT_TRUE(Until([] { return InboxBox() != 0; }));
  const int32_t inbox = InboxBox();
  ASSERT_TRUE(Until([inbox] { return Subjects(inbox) == "Budget|Lunch|Budget review"; }))
      << Subjects(inbox);

  // Query is the fifth menu; Combined Query... its fifth item.
  Key(XK_F10);
  Keys(XK_Right, 4);
  Keys(XK_Down, 4);
  Shot("mail_intray_query_menu");
  Open(XK_Return, "Combined Query");
  // On to "Match a keyword" (Space), the keyword; past where to look, on to
  // "Match the dates" (Space) and the From date; Return searches.
  Keys(XK_Tab, 4);
  Key(XK_space);
  Keys(XK_Tab, 1);
  Type("budget");
  Keys(XK_Tab, 2);
  Key(XK_space);
  Keys(XK_Tab, 1);
  Type("06/01/2026");
  Shot("mail_combined_query");
  Open(XK_Return, "OpenMail - anna");
  ASSERT_TRUE(Until([inbox] { return Subjects(inbox) == "Budget review"; })) << Subjects(inbox);
  EXPECT_EQ(Call("DB_EXPRESSLINE_STATUS@", {WqMakeIntData(inbox)}),
            "0 \"In tray: 1 message matches the query\"");
  Shot("mail_intray_query_result");

  // Display All Messages, the Query menu's last item (Up from its first).
  Key(XK_F10);
  Keys(XK_Right, 4);
  Key(XK_Up);
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(Until([inbox] { return Subjects(inbox) == "Budget|Lunch|Budget review"; }))
      << Subjects(inbox);
  gwtest::PressKey(test_, XK_Escape);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 20000));
}

}  // namespace
