// A sheet served by a Java client: the test's task carries the bound flag,
// the current window has host window 7 and a client record, and every record
// the host sends to a client is read back from the notice log as
// "kind code value" texts.
#pragma once

#include <string>
#include <vector>

#include "../command_fixture.h"
#include "commands/java/java_bridge.h"
#include "host/tasks.h"
#include "host/testing/notices_testing.h"
#include "model/java_client/java_client_rec.h"
#include "model/java_client/java_followups.h"
#include "model/java_client/java_notes.h"
#include "model/window_record.h"

namespace gridwork::testing {

class JavaClientTest : public CommandTest {
 protected:
  static constexpr int16_t kHostWindow = 7;
  static constexpr int32_t kClientId = kHostWindow << 16 | 1;

  void SetUp() override {
    CommandTest::SetUp();
    TaskInfo[task_].flags |= WQ_TASK_BOUND;
    savedBound_ = TaskInfo[task_].bound_win;
    TaskInfo[task_].bound_win = kClientId;
    Serve(ctx_->curWin, kHostWindow);
    hosttest::ClearJavaNotices();
  }
  void TearDown() override {
    for (int i = 0; i < ctx_->winCount; ++i) SSFreeJavaInfo(ctx_, &ctx_->windows[i]);
    TaskInfo[task_].flags &= ~WQ_TASK_BOUND;
    TaskInfo[task_].bound_win = savedBound_;
    hosttest::ClearJavaNotices();
    CommandTest::TearDown();
  }

  void Serve(SSWindowRec* w, int16_t hostWindow) {
    w->hostWindow = hostWindow;
    w->javaClientId = hostWindow << 16 | 1;
    if (w->javaClient == nullptr) JavaCreateTaskInfo(ctx_, w);
    w->javaClient->boundWord = w->javaClientId;  // each window's own client
  }
  SSJavaClientRec* Rec() { return ctx_->curWin->javaClient; }

  // Every record since the last call, as "kind code value".
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& n : hosttest::JavaNotices())
      out.push_back(n.kind + " " + std::to_string(n.code) + " " + n.value);
    hosttest::ClearJavaNotices();
    return out;
  }
  // Only the records of one kind and code.
  std::vector<std::string> Sent(const std::string& kind, int32_t code) {
    std::vector<std::string> out;
    for (const auto& n : hosttest::JavaNotices())
      if (n.kind == kind && n.code == code) out.push_back(n.value);
    return out;
  }

  int32_t savedBound_ = 0;
};

}  // namespace gridwork::testing
