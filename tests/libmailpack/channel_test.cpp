// The private channel builtins with the gateway stand-in as the slaved
// process: a login and a logout over the socket pair, the channel's end, a
// gateway host that names another machine refused, a program that does not
// answer cut off at the limit, a program that cannot start, and one that
// ends within a call or answers garbage.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "../support/mox_call_text.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/mail_testing.h"
#include "mail_store_fixture.h"

namespace {

MoxData S(const std::string& text) {
  return WqMakeStrData(static_cast<int32_t>(text.size()), text.data());
}
MoxData I(int32_t n) { return WqMakeIntData(n); }
MoxData Argv(std::initializer_list<std::string> args) {
  MoxData a = WqMakeArray(0);
  int32_t k = 0;
  for (const std::string& s : args) a = WqWriteArray(a, k++, S(s));
  return a;
}

class ChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ResetInterpreter();
    setenv("OM_STORE_ROOT", stores_.root().c_str(), 1);
  }
  void TearDown() override { unsetenv("OM_STORE_ROOT"); }

  // The handle of a started program, or -1 with the call's text in *text.
  static int32_t Start(const std::string& host, MoxData argv, std::string* text = nullptr) {
    MoxData list = WqWriteArray(WqWriteArray(WqMakeArray(0), 0, S(host)), 1, argv);
    MoxData result = 0;
    const int32_t status = MoxCallByNameMoxArgArray("WQNET_START_SLAVED_PROCESS@", &result, list);
    WqFreeData(list);
    const char* error = "";
    if (status != 0) MoxLastError(&error, nullptr);
    if (text) *text = error;
    const int32_t handle = status == 0 ? WqIntFromDataPtr(result) : -1;
    WqFreeData(result);
    return handle;
  }

  gwtest::MailStoreCopy stores_;
};

TEST_F(ChannelTest, ALoginAndLogoutGoOverTheSocketPair) {
  const int32_t process = Start("", Argv({GW_OMGATEWAY}));
  ASSERT_GT(process, 0);
  const std::string channel = gwtest::CallByNameText("RPC_START_SERVER@", {I(process)});
  ASSERT_EQ(channel, "0 " + std::to_string(process));
  const std::string login = gwtest::CallByNameText(
      "RPC_CHANNEL_CALL@",
      {I(process), I(1), S(""), S("anna"), S(gwtest::kAnnaPassword), S("mailhost")});
  ASSERT_EQ(login.rfind("0 [0, [\"", 0), 0u) << login;
  EXPECT_NE(login.find("\"Anna Adler\", 1, \"anna\", \"\", null, 1]]"), std::string::npos) << login;
  EXPECT_EQ(gwtest::CallByNameText("RPC_CHANNEL_CALL@", {I(process), I(11), S("nokey")}),
            "0 [2, \"No OpenMail session\"]");
  EXPECT_EQ(gwtest::CallByNameText("SOCKET_CLOSE_CHANNEL@", {I(process)}), "0 1");
  EXPECT_EQ(gwtest::CallByNameText("SOCKET_CLOSE_CHANNEL@", {I(process)}), "0 0");
  const std::string after = gwtest::CallByNameText("RPC_CHANNEL_CALL@", {I(process), I(2), S("")});
  EXPECT_NE(after, "0 null");
  const char* text = "";
  MoxLastError(&text, nullptr);
  EXPECT_STREQ(text, "Server went away...");
}

TEST_F(ChannelTest, AGatewayOnAnotherMachineIsRefused) {
  std::string text;
  EXPECT_EQ(Start("mail.example.com", Argv({GW_OMGATEWAY}), &text), -1);
  EXPECT_EQ(text, "The gateway runs on this machine only");
  const int32_t local = Start("localhost", Argv({GW_OMGATEWAY}));
  EXPECT_GT(local, 0);
  EXPECT_EQ(gwtest::CallByNameText("SOCKET_CLOSE_CHANNEL@", {I(local)}), "0 1");
  EXPECT_EQ(Start("", Argv({"/nonexistent/omgateway"}), &text), -1);
  EXPECT_EQ(text, "The gateway cannot be started");
}

TEST_F(ChannelTest, AProgramThatDoesNotAnswerIsCutOffAtTheLimit) {
  const auto old = hosttest::SetMailCallLimit(std::chrono::milliseconds(200));
  const int32_t process = Start("", Argv({"sleep", "30"}));
  ASSERT_GT(process, 0);
  const auto began = std::chrono::steady_clock::now();
  EXPECT_NE(gwtest::CallByNameText("RPC_CHANNEL_CALL@", {I(process), I(11), S("")}).rfind("0 ", 0),
            0u);
  const char* text = "";
  MoxLastError(&text, nullptr);
  EXPECT_STREQ(text, "Time limit (60 seconds) exceeded");
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
  hosttest::SetMailCallLimit(old);
  EXPECT_EQ(gwtest::CallByNameText("SOCKET_CLOSE_CHANNEL@", {I(process)}), "0 1");
}

// A gateway that ends within a call, or answers bytes that are no reply
// frame, is fatal (4136); the channel is not used again after it.
TEST_F(ChannelTest, AGatewayThatEndsOrAnswersGarbageIsFatal) {
  const struct {
    const char* script;
    const char* text;
  } cases[] = {
      {"head -c 1 <&3 >/dev/null", "The gateway ended during the call"},
      // A value of an unknown kind; a null where [status, value] belongs.
      {"printf '\\001\\000\\000\\000\\011' >&3; exec cat <&3 >/dev/null",
       "The gateway's reply is corrupt"},
      {"printf '\\001\\000\\000\\000\\000' >&3; exec cat <&3 >/dev/null",
       "The gateway's reply is corrupt"},
  };
  for (const auto& c : cases) {
    const int32_t process = Start("", Argv({"sh", "-c", c.script}));
    ASSERT_GT(process, 0);
    const std::string r = gwtest::CallByNameText("RPC_CHANNEL_CALL@", {I(process), I(11), S("")});
    EXPECT_EQ(r.substr(0, 5), "4136 ") << c.script << ": " << r;
    const char* text = "";
    MoxLastError(&text, nullptr);
    EXPECT_STREQ(text, c.text) << c.script;
    EXPECT_EQ(gwtest::CallByNameText("RPC_CHANNEL_CALL@", {I(process), I(11), S("")}).substr(0, 5),
              "4135 ");
    MoxLastError(&text, nullptr);
    EXPECT_STREQ(text, "Server went away...");
    EXPECT_EQ(gwtest::CallByNameText("SOCKET_CLOSE_CHANNEL@", {I(process)}), "0 1");
  }
}

}  // namespace
