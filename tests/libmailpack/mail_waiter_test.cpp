// The session's own tasks, run in a task of the test against the gateway on
// a copy of the committed store: one new-mail waiter and one talk listener
// from the login to the logout, however often the login is asked for; the
// waiter hands the notifier only the messages that came while the count
// rose, within "omNewMailFilter"; when the gateway dies the session ends
// with "Server went away..." and no task of it stays.
#include <gtest/gtest.h>

#include "gateway.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "connector/connector.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/prefs_testing.h"
#include "mail_module_fixture.h"

namespace {

using mailwire::Value;

using gwtest::S;

// Waits, letting the other tasks run, until done() holds (20 s at most).
bool Until(const std::function<bool()>& done) {
  for (int waited = 0; waited < 20000; waited += 10) {
    if (done()) return true;
    WqDelay(10);
  }
  return done();
}

class MailWaiterTest : public gwtest::MailModuleTest {
 protected:
  void SetUp() override {
    ASSERT_NE(WqHostStart("mail-waiter-test"), 0);
    MailModuleTest::SetUp();
  }
  void BeforeInstall() override { hosttest::SetPreferenceByName("omPollInterval", "1"); }
  // The interpreter stays as the logout left it; the next SetUp resets it.
  void AfterLogout() override {}

  static std::string LogIn(const std::string& user, const std::string& password) {
    return Login(user, password);
  }
  static std::string Tasks(const char* name) { return Call("TASK_LIST@", {S(name)}); }
  static std::string Var(const char* name) { return Call("SYSTEM_VAR@", {S(name)}); }
  static std::vector<std::string> Texts(const char* kind) { return Shown(kind); }

  // ben sends to anna from a gateway session of his own.
  void BenSends(const std::string& subject) {
    omgateway::Gateway ben(stores_.root());
    const Value login =
        ben.Handle(Value::Array({Value::Int(1), Value::Text(""), Value::Text("ben"),
                                 Value::Text(gwtest::kBenPassword), Value::Text("mailhost")}));
    ASSERT_EQ(login.At(0).AsInt(), 0);
    const Value sent = ben.Handle(Value::Array(
        {Value::Int(6), login.At(1).At(0), Value::Array({Value::Text("anna")}), Value::Array(),
         Value::Array(), Value::Text(subject), Value::Text("normal"), Value::Text("company"),
         Value::Text("normal"), Value::Text("Figures."), Value::Array(), Value::Int(0),
         Value::Text(""), Value::Text(""), Value::Text("")}));
    ASSERT_EQ(sent.At(0).AsInt(), 0) << sent.At(1).AsText();
  }
};

TEST_F(MailWaiterTest, TheSessionRunsOneWaiterAndOneListenerUntilTheLogout) {
  ASSERT_EQ(LogIn("anna", gwtest::kAnnaPassword), "0 1");
  const std::string waiter = Var("x_mail_waiter$");
  const std::string listener = Var("omtalk_listener$");
  ASSERT_NE(waiter, "0 null");
  ASSERT_NE(listener, "0 null");
  // A login asked for again, and the waiter started again, keep the ones
  // that run.
  EXPECT_EQ(Call("OM_LOGIN@"), "0 1");
  EXPECT_EQ(Call("START_X_MAIL_WAITER$"), waiter);
  EXPECT_EQ(Var("omtalk_listener$"), listener);
  EXPECT_EQ(Tasks("x_mail_waiter$"), "0 [" + waiter.substr(2) + "]");
  EXPECT_EQ(Tasks("OMTALK_LISTENER$"), "0 [" + listener.substr(2) + "]");

  // A waiter that was stopped is started anew, still alone.
  EXPECT_EQ(Call("STOP_X_MAIL_WAITER$"), "0 1");
  EXPECT_TRUE(Until([] { return Tasks("x_mail_waiter$") == "0 []"; }));
  const std::string again = Call("START_X_MAIL_WAITER$");
  EXPECT_NE(again, waiter);
  EXPECT_EQ(Tasks("x_mail_waiter$"), "0 [" + again.substr(2) + "]");

  EXPECT_EQ(Call("OM_LOGOUT@"), "0 1");
  EXPECT_TRUE(Until(
      [] { return Tasks("x_mail_waiter$") == "0 []" && Tasks("OMTALK_LISTENER$") == "0 []"; }));
  EXPECT_EQ(Var("x_mail_waiter$"), "0 null");
  EXPECT_EQ(Var("omtalk_listener$"), "0 null");
}

// The count is the test's, so that each rise is its own; which messages are
// new comes from the In tray as the gateway keeps it.
TEST_F(MailWaiterTest, ARisingCountHandsTheNotifierTheNewMessagesWithinTheFilter) {
  static std::atomic<int> count{0}, polls{0};
  static std::mutex mu;
  static std::vector<std::string> told;
  count = 0;
  polls = 0;
  told.clear();
  hosttest::RegisterMoxFunction("UAL_NEW_MESSAGE_COUNT$", [](std::span<const MoxData>) {
    ++polls;
    return WqMakeIntData(count);
  });
  hosttest::RegisterMoxFunction("NOTIFY_TEST$", [](std::span<const MoxData> args) {
    std::lock_guard<std::mutex> guard(mu);
    told.push_back(args.empty() ? "" : hosttest::DescribeValue(args[0]));
    return MoxData{0};
  });
  hosttest::SetPreferenceByName("omNotifyMacro", "notify_test$");
  hosttest::SetPreferenceByName("omNewMailFilter", "BUDGET");
  const auto toldNow = [] {
    std::lock_guard<std::mutex> guard(mu);
    return told;
  };

  BenSends("Budget draft");  // there before the login: not new
  ASSERT_EQ(LogIn("anna", gwtest::kAnnaPassword), "0 1");
  // Past the first poll and the In tray it read then.
  ASSERT_TRUE(Until([] { return polls >= 2; }));
  BenSends("Lunch");
  BenSends("The budget, final");
  count = 3;
  ASSERT_TRUE(Until([&] { return !toldNow().empty(); }));
  ASSERT_EQ(toldNow().size(), 1u);
  const std::string list = toldNow()[0];
  EXPECT_NE(list.find("\"ben\", \"The budget, final\""), std::string::npos) << list;
  EXPECT_EQ(list.find("Budget draft"), std::string::npos) << list;
  EXPECT_EQ(list.find("Lunch"), std::string::npos) << list;
  EXPECT_EQ(Texts("status").back(), "Morvexware/OpenMail: 1 new message");

  // Mail that comes while the count does not rise tells nothing; the next
  // rise tells of it with the one after.
  BenSends("Budget notes");
  const int seen = polls;
  ASSERT_TRUE(Until([seen] { return polls >= seen + 2; }));
  EXPECT_EQ(toldNow().size(), 1u);
  BenSends("Budget plan");
  count = 5;
  ASSERT_TRUE(Until([&] { return toldNow().size() == 2; }));
  EXPECT_NE(toldNow()[1].find("\"Budget notes\""), std::string::npos) << toldNow()[1];
  EXPECT_NE(toldNow()[1].find("\"Budget plan\""), std::string::npos) << toldNow()[1];
  EXPECT_EQ(Texts("status").back(), "Morvexware/OpenMail: 2 new messages");
}

TEST_F(MailWaiterTest, WhenTheGatewayDiesTheSessionEndsWithNoTaskLeft) {
  ASSERT_EQ(LogIn("anna", gwtest::kAnnaPassword), "0 1");
  ASSERT_NE(Var("omtalk_listener$"), "0 null");
  const pid_t gateway = gwtest::GatewayChild();
  ASSERT_GT(gateway, 0);
  ASSERT_EQ(kill(gateway, SIGKILL), 0);
  EXPECT_TRUE(Until([] {
    return Var("active_openmail_session$") == "0 null" && Tasks("x_mail_waiter$") == "0 []" &&
           Tasks("OMTALK_LISTENER$") == "0 []";
  }));
  EXPECT_EQ(Var("openmail_rpc_channel$"), "0 null");
  const std::vector<std::string> errors = Texts("error");
  EXPECT_NE(std::find(errors.begin(), errors.end(), "Server went away..."), errors.end());
  EXPECT_EQ(gwtest::GatewayChild(), 0);  // reaped
  // A new login starts a gateway and the session's tasks again.
  ASSERT_EQ(LogIn("anna", gwtest::kAnnaPassword), "0 1");
  EXPECT_NE(Var("x_mail_waiter$"), "0 null");
}

}  // namespace
