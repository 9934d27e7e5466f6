// Sheet tasks started at SSruzudid through the host stand-in, as the host
// starts them: the fixture starts one with an argument vector, waits until
// it is ready (ACImOk) or has ended, runs checks in its context, and shuts
// it down. Documents live in a temporary folder removed at tear-down.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "commands/mox_dispatch.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/testing/tasks_testing.h"
#include "model/instance_registry.h"
#include "model/ss_context.h"
#include "shell/shutdown.h"
#include "shell/task_entry.h"

namespace gridwork::testing {

// A small document of the native format: B2 = 4.5, C2 = 10, D2 = B2*C2.
inline constexpr char kSmallDoc[] =
    "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
    "Spreadsheet Dump Rev 4.41 Line Length 80\n"
    "(DN||) A!B2: 4.5\n"
    "(DN||) A!C2: 10\n"
    "(DN||) A!D2; 0  =B2*C2\n"
    "*END SPREADSHEETS\n";

class SheetTaskTest : public ::testing::Test {
 protected:
  static constexpr int kWaitMs = 20000;

  struct Run {
    TaskId task = 0;
    int32_t uid = 0;
    bool ready = false;
    std::optional<hosttest::TaskEnd> end;  // set when the task ended at start-up
  };

  void SetUp() override {
    self_ = WqHostStart("sheet-task-test");
    ASSERT_NE(self_, 0);
    char pattern[] = "/tmp/gw-sheet-task-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }

  void TearDown() override {
    for (Run& run : live_)
      if (run.ready && !hosttest::TaskEndOf(run.uid)) ShutDown(run);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }

  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Starts a sheet task with the switches (argument 0 is added) and waits
  // until it is ready or has ended.
  Run Start(const std::vector<std::string>& switches) {
    std::vector<const char*> argv{"gridwork"};
    for (const std::string& s : switches) argv.push_back(s.c_str());
    argv.push_back(nullptr);
    Run run;
    run.task = WqStartTask("sheet-under-test", &SSruzudid, static_cast<int>(argv.size() - 1),
                           argv.data(), WQ_APP_SPREADSHEET);
    if (run.task == 0) return run;
    run.uid = DezoUIDPid(run.task);
    for (int waited = 0; waited < kWaitMs; waited += 5) {
      if ((run.end = hosttest::TaskEndOf(run.uid))) break;
      if (IsReady(run)) {
        run.ready = true;
        break;
      }
      WqDelay(5);
    }
    live_.push_back(run);
    return run;
  }

  // The task's exit status once it ended by itself, -1000 when it did not.
  int EndStatus(const Run& run) {
    if (!run.task) return -1000;
    hosttest::WaitTaskEnded(run.task, kWaitMs);
    const auto end = hosttest::TaskEndOf(run.uid);
    return end ? end->status : -1000;
  }

  // Runs the check in the waiting task's context with its sheet context.
  void InTask(const Run& run, const std::function<void(SSContext*)>& check) {
    ASSERT_TRUE(run.ready);
    ASSERT_EQ(VfyContext(run.task), 0);
    SSContext* ctx = WqGetSSTaskInfo(run.task);
    if (ctx) check(ctx);
    VfyContext(WqInTask());
    ASSERT_NE(ctx, nullptr);
  }

  // Shuts the instance down in the task's context (as the exit command
  // does), runs the check there, then lets the task end; its status.
  int ShutDown(Run& run, const std::function<void()>& afterShutDown = {}) {
    if (!run.ready) return -1000;
    VfyContext(run.task);
    if (SSContext* ctx = WqGetSSTaskInfo(run.task)) SSShutDown(ctx);
    if (afterShutDown) afterShutDown();
    VfyContext(WqInTask());
    run.ready = false;
    WqSendMes(run.task, "", 0, 1);
    return EndStatus(run);
  }

  // The save command (1010) sent to the task as macro code sends it; its
  // status.
  int32_t SaveByCommand(const Run& run) {
    MoxRegisterFunction("SS_CALL_SAVE", &CallSheet);
    MoxData args = WqMakeArray(0);
    args = WqWriteArray(args, 0, 0);
    args = WqAddIntToArray(args, 1, run.uid);
    args = WqAddIntToArray(args, 2, 1010);
    MoxData out = 0;
    const int32_t status = MoxCallByName("SS_CALL_SAVE", &out, 1, args);
    WqFreeData(args);
    WqFreeData(out);
    MoxRegisterFunction("SS_CALL_SAVE", nullptr);
    return status;
  }

  TaskId self_ = 0;
  std::string dir_;

 private:
  static MoxData CallSheet(int32_t count, const MoxData* args) {
    return count > 0 ? MoxbSSCall(args[0]) : 0;
  }
  static bool IsReady(const Run& run) {
    for (const hosttest::TaskEvent& e : hosttest::TaskEvents())
      if (e.kind == hosttest::TaskEventKind::kReady && e.uid == run.uid) return true;
    return false;
  }

  std::vector<Run> live_;
};

}  // namespace gridwork::testing
