// A sheet context bound to the test's task, which poses as a sheet task, and
// a way to issue MoxbSSCall as a macro does: through a registered macro
// function, so that its reported error comes back as the call's status. The
// file commands' tests also get a temporary folder, removed at tear-down.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "commands/mox_dispatch.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/tasks.h"
#include "model/instance_registry.h"
#include "model/ss_context.h"
#include "shell/instance_life.h"

namespace gridwork::testing {

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    task_ = WqHostStart("command-test");
    ASSERT_NE(task_, 0);
    savedType_ = TaskInfo[task_].app_type;
    TaskInfo[task_].app_type = WQ_APP_SPREADSHEET;
    uid_ = SSCreateSSX(task_, 1);
    ASSERT_NE(uid_, 0);
    ASSERT_EQ(SSGetSSXFromUid(uid_, &ctx_), 0);
    WqSetTaskSSXData(task_, uid_, &::WqFreeSSXbyPID, &::WqGetPIDfromSSX);
    MoxRegisterFunction("SS_CALL_TEST", &CallEntry);
  }

  void TearDown() override {
    MoxRegisterFunction("SS_CALL_TEST", nullptr);
    WqSetTaskSSXData(task_, 0, nullptr, nullptr);
    SSFreeSSXbyUID(uid_);
    TaskInfo[task_].app_type = savedType_;
  }

  static MoxData CallEntry(int32_t count, const MoxData* args) {
    return count > 0 ? MoxbSSCall(args[0]) : 0;
  }

  // [instance, uid, code, arguments...] as a macro issues it; returns the
  // status (0 or the error number) and the result.
  int32_t Call(int32_t uid, int32_t code, std::initializer_list<MoxData> arguments,
               MoxData* result = nullptr) {
    MoxData args = WqMakeArray(0);
    args = WqWriteArray(args, 0, 0);
    args = WqAddIntToArray(args, 1, uid);
    args = WqAddIntToArray(args, 2, code);
    int i = 3;
    for (MoxData a : arguments) args = WqAddDataToArray(args, i++, a);
    MoxData out = 0;
    const int32_t status = MoxCallByName("SS_CALL_TEST", &out, 1, args);
    WqFreeData(args);
    if (result != nullptr)
      *result = out;
    else
      WqFreeData(out);
    return status;
  }
  int32_t Call(int32_t code, std::initializer_list<MoxData> arguments, MoxData* result = nullptr) {
    return Call(DezoUIDPid(task_), code, arguments, result);
  }

  // Types the text into the cell as the entry command (1036) does.
  void Type(const char* cell, const char* text) {
    MoxData a = WqMakeArray(0);
    a = WqAddStrToArray(a, 0, cell);
    a = WqAddStrToArray(a, 1, text);
    ASSERT_EQ(Call(1036, {a}), 0) << cell << " " << text;
    WqFreeData(a);
  }

  // The text of the error array MoxCallByName returns.
  static std::string ErrorText(MoxData error) { return WqStrFromArray(error, 0); }
  static std::string ErrorArgument(MoxData error) { return WqStrFromArray(error, 1); }

  TaskId task_ = 0;
  int16_t savedType_ = 0;
  SSContext* ctx_ = nullptr;
  int32_t uid_ = 0;
};

class CommandFolderTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    char pattern[] = "/tmp/gw-commands-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    CommandTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::string Path(const char* name) const { return dir_ + "/" + name; }

  std::string dir_;
};

}  // namespace gridwork::testing
