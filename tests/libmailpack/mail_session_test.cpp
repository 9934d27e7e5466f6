// The session as the mail modules keep it, against the gateway stand-in on a
// copy of the committed store: the option flags and the client's version a
// login leaves, a limited store's refusals, the macros a user hooks in by
// their preferences (and a missing one), a gateway that dies within a
// session, the dialog state files, and the preferences box's date format.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "connector/connector.h"
#include "gateway.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/prefs_testing.h"
#include "mail_module_fixture.h"

namespace {

using gwtest::S;

class MailSessionTest : public gwtest::MailModuleTest {
 protected:
  // The session's work folder (and the state files in it) is under WQHOME.
  void BeforeInstall() override { setenv("WQHOME", stores_.root().c_str(), 1); }
  void AfterLogout() override {
    unsetenv("WQHOME");
    MailModuleTest::AfterLogout();
  }

  static std::string Var(const char* name) { return Call("SYSTEM_VAR@", {S(name)}); }
  static std::string Pref(const char* name) { return Call("PREFERENCES@", {S(name)}); }
};

TEST_F(MailSessionTest, ALoginKeepsTheOptionFlagsAndWritesTheClientVersion) {
  ASSERT_EQ(Login(), "0 1");
  // anna has a password; the store's directory cannot be changed.
  EXPECT_EQ(Var("OMSOFLGS$"), "0 1");
  EXPECT_EQ(Var("limited_om_session!"), "0 0");
  EXPECT_EQ(Var("openmail_service_level$"), "0 1");
  EXPECT_EQ(Pref("omClientVersion"), "0 \"1.0\"");
  EXPECT_EQ(Var("openmail_work_directory$"), "0 \"" + stores_.root() + "/openmail\"");
  const std::string info = Call("OM_SESSION_INFO_DLG@");
  EXPECT_NE(info.find("\"Password protected account\""), std::string::npos) << info;
  EXPECT_EQ(info.find("Limited"), std::string::npos) << info;
  ASSERT_EQ(Call("OM_LOGOUT@"), "0 1");
  EXPECT_EQ(Var("OMSOFLGS$"), "0 null");
  EXPECT_EQ(Var("limited_om_session!"), "0 null");
}

TEST_F(MailSessionTest, ALimitedStoreRefusesWhatItDoesNotServe) {
  std::ofstream(stores_.store() + "/service") << "limited\n";
  ASSERT_EQ(Login(), "0 1");
  EXPECT_EQ(Var("limited_om_session!"), "0 1");
  EXPECT_EQ(Var("OMSOFLGS$"), "0 5");
  EXPECT_NE(Call("OM_SESSION_INFO_DLG@").find("\"Limited OpenMail session\""), std::string::npos);
  const struct {
    const char* function;
    std::vector<std::string> args;
  } refused[] = {
      {"UAL_CREATE_BB$", {"News"}},
      {"UAL_DELETE_BB$", {"General"}},
      {"UAL_LIST_DESIGNATES$", {}},
      {"UAL_TOGGLE_AA$", {"forward", "1"}},
  };
  for (const auto& c : refused) {
    std::vector<MoxData> args;
    for (const std::string& a : c.args) args.push_back(S(a));
    EXPECT_NE(Call(c.function, args).rfind("0 ", 0), 0u) << c.function;
    EXPECT_NE(LastError().find("Operation not supported by limited OpenMail session"),
              std::string::npos)
        << c.function << ": " << LastError();
  }
  // Mail and folders are served.
  EXPECT_EQ(Call("UAL_CREATE_FOLDER$", {S("Work")}), "0 1");
  EXPECT_EQ(Call("UAL_LIST_ALL_FOLDERS$"), "0 [\"Work\"]");
}

TEST_F(MailSessionTest, HookedMacrosRunByNameAndAMissingOneIsAClearError) {
  int stomps = 0;
  hosttest::RegisterMoxFunction("gateway_name_test$", [&](std::span<const MoxData> args) {
    ++stomps;
    return WqCopyData(args[0]);
  });
  hosttest::RegisterMoxFunction("read_test$", [](std::span<const MoxData> args) -> MoxData {
    return args.size() == 3 && WqIsArray(args[2]) ? WqWriteArray(WqMakeArray(0), 0, S("seen")) : 0;
  });
  hosttest::RegisterMoxFunction("info_test$",
                                [](std::span<const MoxData>) { return S("Office: Leeds"); });
  hosttest::RegisterMoxFunction("parse_test$", [](std::span<const MoxData> args) {
    return WqWriteArray(WqMakeArray(0), 0, WqCopyData(args[0]));
  });

  // A missing macro for the gateway's name ends the login with its text.
  hosttest::SetPreferenceByName("omGtwyNameStomp", "no_such_name_test$");
  EXPECT_EQ(Login(), "0 0");
  ASSERT_EQ(ErrorBoxes().size(), 1u);
  EXPECT_EQ(ErrorBoxes()[0].rfind("The macro no_such_name_test$ of omGtwyNameStomp failed: ", 0),
            0u)
      << ErrorBoxes()[0];
  hosttest::SetPreferenceByName("omGtwyNameStomp", "gateway_name_test$");
  ASSERT_EQ(Login(), "0 1");
  EXPECT_EQ(stomps, 1);

  MoxData attrs = 0;
  ASSERT_EQ(MoxCallByName("OM_GET_DEFAULT_MSG_ATTRS$", &attrs, 0), 0);
  ASSERT_EQ(Call("UAL_SEND_MESSAGE$",
                 {WqWriteArray(WqMakeArray(12), 0, WqWriteArray(WqMakeArray(0), 0, S("anna"))),
                  WqWriteArray(attrs, 11, S("Budget")), S("Figures.")}),
            "0 \"00000001\"");
  const struct {
    const char* pref;
    const char* macro;
    const char* function;
    std::vector<std::string> args;
    const char* answer;  // the result, or the start of the error's text
  } cases[] = {
      {"omReadFunc", "read_test$", "UAL_READ_MESSAGE$", {"In tray", "00000001"}, "0 [\"seen\"]"},
      {"omReadFunc",
       "no_read_test$",
       "UAL_READ_MESSAGE$",
       {"In tray", "00000001"},
       "The macro no_read_test$ of omReadFunc failed: "},
      {"omReverseParseHook",
       "parse_test$",
       "UNFORMAT_COMPACT_NAME$",
       {"SN=Adler"},
       "0 [\"SN=Adler\"]"},
      {"omReverseParseHook",
       "no_parse_test$",
       "UNFORMAT_COMPACT_NAME$",
       {"SN=Adler"},
       "The macro no_parse_test$ of omReverseParseHook failed: "},
  };
  for (const auto& c : cases) {
    hosttest::SetPreferenceByName(c.pref, c.macro);
    std::vector<MoxData> args;
    for (const std::string& a : c.args) args.push_back(S(a));
    const std::string r = Call(c.function, args);
    if (std::string(c.answer).rfind("0 ", 0) == 0) {
      EXPECT_EQ(r, c.answer) << c.macro;
    } else {
      EXPECT_EQ(LastError().rfind(c.answer, 0), 0u) << c.macro << ": " << r;
    }
    hosttest::SetPreferenceByName(c.pref, "");
  }
  // Without the hook the parse is the module's own.
  EXPECT_NE(Call("UNFORMAT_COMPACT_NAME$", {S("SN=Adler")}).find("\"Adler\""), std::string::npos);

  // The session box adds the hook's lines, or tells that it failed.
  hosttest::SetPreferenceByName("omSessionInfoFunc", "info_test$");
  EXPECT_NE(Call("OM_SESSION_INFO_DLG@").find("\"Office: Leeds\""), std::string::npos);
  hosttest::SetPreferenceByName("omSessionInfoFunc", "no_info_test$");
  EXPECT_NE(
      Call("OM_SESSION_INFO_DLG@").find("The macro no_info_test$ of omSessionInfoFunc failed"),
      std::string::npos);
}

// A gateway that answers the login and then dies: the next operation tells
// of a fatal error and the session ends; after it an operation is an
// unexpected error.
TEST_F(MailSessionTest, AGatewayThatDiesWithinTheSessionIsFatal) {
  const std::string frame = stores_.root() + "/login.frame";
  std::ofstream(frame, std::ios::binary) << mailwire::EncodeFrame(mailwire::Value::Array(
      {mailwire::Value::Int(0),
       mailwire::Value::Array({mailwire::Value::Text("k1"), mailwire::Value::Text("Anna Adler"),
                               mailwire::Value::Int(1), mailwire::Value::Text("anna"),
                               mailwire::Value::Text(""), mailwire::Value(),
                               mailwire::Value::Int(1)})}));
  const std::string script = stores_.root() + "/dying-gateway";
  std::ofstream(script) << "#!/bin/sh\nhead -c 4 <&3 >/dev/null\ncat '" << frame << "' >&3\n";
  chmod(script.c_str(), 0700);
  hosttest::RegisterMoxFunction("dying_test$",
                                [script](std::span<const MoxData>) { return S(script); });
  hosttest::SetPreferenceByName("omGtwyNameStomp", "dying_test$");
  ASSERT_EQ(Login(), "0 1");
  hosttest::ClearShownDialogs();
  EXPECT_EQ(Call("OM_EMPTY_TRASH@"), "0 0");
  EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"A Fatal Error has occurred: The gateway ended "
                                                   "during the call\nSee the server Error Log"});
  EXPECT_EQ(Var("active_openmail_session$"), "0 null");
  EXPECT_EQ(Var("openmail_rpc_channel$"), "0 null");
  hosttest::ClearShownDialogs();
  EXPECT_EQ(Call("OM_EMPTY_TRASH@"), "0 0");
  EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Unhandled Error: No OpenMail session"});
}

// Each date box keeps the date last typed into it in its own state file
// in the work folder (mode 0600), offered when the message has none.
TEST_F(MailSessionTest, TheDateBoxesKeepTheirLastDateInStateFiles) {
  ASSERT_EQ(Login(), "0 1");
  const std::string work = stores_.root() + "/openmail/";
  const struct {
    const char* function;
    const char* file;
    const char* date;
  } boxes[] = {
      {"OM_DEFER_DATE_DLG@", "omdeftim.d", "2027-01-05"},
      {"OM_EXPIRE_DATE_DLG@", "omexptim.d", "2027-02-06"},
      {"OM_REPLY_DATE_DLG@", "omreptim.d", "2027-03-07"},
  };
  for (const auto& b : boxes) {
    hosttest::QueueDialogAnswer({{{"date", b.date}}, "ok"});
    std::string r = Call(b.function, {0});
    EXPECT_NE(r.find(std::string("\"") + b.date + " 00:00:00\""), std::string::npos) << r;
    const std::filesystem::path kept = work + b.file;
    ASSERT_TRUE(std::filesystem::exists(kept)) << kept;
    EXPECT_EQ(std::filesystem::status(kept).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The next box starts with the kept date: OK alone sets it again.
    hosttest::QueueDialogAnswer({{}, "ok"});
    r = Call(b.function, {0});
    EXPECT_NE(r.find(std::string("\"") + b.date + " 00:00:00\""), std::string::npos) << r;
  }
  // A work folder that cannot be written is told of; the date still holds.
  std::filesystem::permissions(
      work, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  hosttest::ClearShownDialogs();
  hosttest::QueueDialogAnswer({{{"date", "2027-04-08"}}, "ok"});
  EXPECT_NE(Call("OM_DEFER_DATE_DLG@", {0}).find("\"2027-04-08 00:00:00\""), std::string::npos);
  std::filesystem::permissions(work, std::filesystem::perms::owner_all);
  if (geteuid() != 0) {
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Error creating configuration file!"});
  }
}

// The gateway's trace of a login names the user and the client's version;
// its password, the argument between them, never shows. "omDebugServer"
// starts the gateway with its trace on.
TEST_F(MailSessionTest, TheGatewaysTraceNeverHoldsAPassword) {
  omgateway::Gateway gateway(stores_.root());
  using mailwire::Value;
  const std::string login = gateway.TraceLine(Value::Array(
      {Value::Int(1), Value::Text(""), Value::Text("anna"), Value::Text(gwtest::kAnnaPassword),
       Value::Text("mailhost"), Value::Text("1.0")}));
  EXPECT_EQ(login, "omgateway: login (1) user anna client 1.0");
  const std::string designate = gateway.TraceLine(Value::Array(
      {Value::Int(36), Value::Text(""), Value::Text("anna"), Value::Text("ben"),
       Value::Text(gwtest::kBenPassword), Value::Text("mailhost"), Value::Text("1.0")}));
  EXPECT_EQ(designate, "omgateway: designate-login (36) user anna client 1.0");
  // The gateway started through a wrapper that keeps its arguments and its trace.
  const std::string wrapper = stores_.root() + "/traced-gateway";
  std::ofstream(wrapper) << "#!/bin/sh\necho \"$@\" > '" << stores_.root() << "/args'\nexec '"
                         << GW_OMGATEWAY << "' \"$@\" 2> '" << stores_.root() << "/trace'\n";
  chmod(wrapper.c_str(), 0700);
  hosttest::RegisterMoxFunction("traced_test$",
                                [wrapper](std::span<const MoxData>) { return S(wrapper); });
  hosttest::SetPreferenceByName("omGtwyNameStomp", "traced_test$");
  hosttest::SetPreferenceByName("omDebugServer", "1");
  ASSERT_EQ(Login(), "0 1");
  ASSERT_EQ(Call("UAL_LIST_ALL_FOLDERS$"), "0 []");
  ASSERT_EQ(Call("OM_LOGOUT@"), "0 1");
  std::ifstream args(stores_.root() + "/args");
  std::string line;
  std::getline(args, line);
  EXPECT_EQ(line, "--debug 1");
  std::ifstream trace(stores_.root() + "/trace");
  std::string all((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("omgateway: login (1) user anna client 1.0\n"), std::string::npos) << all;
  EXPECT_NE(all.find("omgateway: containers (3) user anna\n"), std::string::npos) << all;
  EXPECT_EQ(all.find(gwtest::kAnnaPassword), std::string::npos) << all;
}

// The preferences box's date format list: "Keep same date format" leaves
// "omDateFmt" as it is, another choice sets it; the macro "omUserPrefFunc"
// names is told which preferences the box set.
TEST_F(MailSessionTest, ThePreferencesBoxKeepsOrSetsTheDateFormat) {
  hosttest::SetPreferenceByName("omDateFmt", "MM/DD/YYYY");
  std::vector<std::string> told;
  hosttest::RegisterMoxFunction("prefs_test$", [&](std::span<const MoxData> args) -> MoxData {
    told.push_back(hosttest::DescribeValue(args[0]));
    return 0;
  });
  hosttest::SetPreferenceByName("omUserPrefFunc", "prefs_test$");
  hosttest::QueueDialogAnswer({{{"omDateFmt", "0"}}, "ok"});
  EXPECT_EQ(Call("OM_PREFS_DLG@"), "0 1");
  EXPECT_EQ(Pref("omDateFmt"), "0 \"MM/DD/YYYY\"");
  hosttest::QueueDialogAnswer({{{"omDateFmt", "2"}}, "ok"});
  EXPECT_EQ(Call("OM_PREFS_DLG@"), "0 1");
  EXPECT_EQ(Pref("omDateFmt"), "0 \"DD/MM/YYYY\"");
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].find("omDateFmt"), std::string::npos) << told[0];
  EXPECT_NE(told[1].find("\"omDateFmt\""), std::string::npos) << told[1];
  EXPECT_NE(told[1].find("\"omConfirmMsgDel\""), std::string::npos) << told[1];
}

}  // namespace
