// The mail modules installed on a fresh interpreter against a private copy of
// the committed store, with the values and the calls their tests make: the
// base of the mail module fixtures.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/mox_call_text.h"
#include "connector/connector.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/prefs_testing.h"
#include "mail_store_fixture.h"

namespace gwtest {

// The answer that closes an error box.
inline const hosttest::DialogAnswer kSeen = {{}, "ok"};

inline MoxData S(const std::string& text) {
  return WqMakeStrData(static_cast<int32_t>(text.size()), text.data());
}

inline MoxData A(const std::vector<MoxData>& items) {
  MoxData a = WqMakeArray(0);
  for (size_t k = 0; k < items.size(); ++k) a = WqWriteArray(a, static_cast<int32_t>(k), items[k]);
  return a;
}

inline MoxData Texts(const std::vector<std::string>& texts) {
  std::vector<MoxData> items;
  for (const std::string& t : texts) items.push_back(S(t));
  return A(items);
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class MailModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ResetInterpreter();
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    hosttest::ClearPreferences();
    setenv("OM_STORE_ROOT", stores_.root().c_str(), 1);
    BeforeInstall();
    mailpack::OMailMoxInstall();
  }
  void TearDown() override {
    Call("OM_LOGOUT@");
    hosttest::ClearDialogAnswers();
    hosttest::ClearMoxFunctions();
    unsetenv("OM_STORE_ROOT");
    AfterLogout();
  }
  // What a fixture sets up before the modules are installed.
  virtual void BeforeInstall() {}
  // What it undoes once the session has ended.
  virtual void AfterLogout() { hosttest::ResetInterpreter(); }

  static std::string Call(const char* name, std::vector<MoxData> args = {}) {
    return CallByNameText(name, args);
  }
  // The text of the error the last call raised.
  static std::string LastError() {
    const char* text = "";
    MoxLastError(&text, nullptr);
    return text;
  }
  // Logs in through the login box as a user would answer it; the call's answer.
  static std::string Login(const std::string& user = "anna",
                           const std::string& password = kAnnaPassword,
                           const std::string& server = "mailhost") {
    hosttest::QueueDialogAnswer(
        {{{"user", user}, {"server", server}, {"password", password}}, "ok"});
    return Call("OM_LOGIN@");
  }
  // Logs in, which must succeed, and forgets the boxes the login showed.
  static void LogIn(const std::string& user, const std::string& password) {
    ASSERT_EQ(Login(user, password), "0 1");
    hosttest::ClearShownDialogs();
  }
  static void Answers(const std::vector<hosttest::DialogAnswer>& answers) {
    for (const hosttest::DialogAnswer& a : answers) hosttest::QueueDialogAnswer(a);
  }
  // The texts of the boxes of a kind shown since the last clearing.
  static std::vector<std::string> Shown(const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& d : hosttest::ShownDialogs())
      if (d.kind == kind)
        for (const std::string& t : d.texts) out.push_back(t);
    return out;
  }
  static std::vector<std::string> ErrorBoxes() { return Shown("error"); }

  MailStoreCopy stores_;
};

}  // namespace gwtest
