// The in tray's queries under the window tests' X server, typed through
// XTest as a person would: the Query menu opens the combined box, a keyword
// and a date typed in "omDateFmt"'s form leave only the matching message in
// the in tray's table, and Display All Messages brings the others back.
#include <gtest/gtest.h>

// Before Xlib, which defines Status as a macro.
#include "gateway.h"

#include "mail_window_fixture.h"

#include <X11/keysym.h>

#include <string>
#include <utility>
#include <vector>

#include "host/testing/prefs_testing.h"

namespace {

using mailwire::Value;

using gwtest::BoxIn;
using gwtest::S;
using gwtest::Until;

int32_t InboxBox() { return BoxIn("om_inbox_dialog$"); }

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

class MailQueryTest : public gwtest::MailWindowFixture {
 protected:
  MailQueryTest() : MailWindowFixture("mail-query-test") {}

  void AfterLogout() override {
    hosttest::ClearSystemVariable("XUSRNAME$");
    hosttest::ClearSystemVariable("XSVRNAME$");
    hosttest::ClearSystemVariable("om_query_values$");
    hosttest::SetPreferenceByName("omDateFmt", "");
    hosttest::SetPreferenceByName("omDefaultSort", "");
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
  TaskId Start() { return MailWindowFixture::Start("intray", &gwtest::InTrayTask); }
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
