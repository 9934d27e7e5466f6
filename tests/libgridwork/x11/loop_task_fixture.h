// A sheet task started as the launcher starts it, with its window on the
// fixture's server: its host window, waiting (with the baton released) for
// a condition of its context or for everything its messages asked to be
// drawn, the input focus on its frame, and its work area read back. Open
// starts the one task most tests drive and keeps it in run_ and window_.
#pragma once

#include <gtest/gtest.h>
// gtest before any X11 header.
#include <X11/Xlib.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "../../support/x11_fixture.h"
#include "../model/sheet_task_fixture.h"
#include "host/suite_libs.h"
#include "host/testing/x11_testing.h"
#include "host/x11.h"
#include "sheet_window_fixture.h"
#include "shell/export_table.h"

namespace gridwork::testing {

class LoopTaskTest : public SheetTaskTest {
 protected:
  void SetUp() override {
    test_ = gwtest::OpenFixtureDisplay();
    ASSERT_NE(test_, nullptr);
    UseBuildInstallFolder();
    SheetTaskTest::SetUp();
    WqSetModuleExports(WQ_APP_SPREADSHEET, SSGetExportTable());
  }
  void TearDown() override {
    SheetTaskTest::TearDown();
    if (test_) XCloseDisplay(test_);
  }

  std::string Example() {
    std::ifstream in(std::string(GW_SOURCE_DIR) + "/examples/budget.ms");
    std::stringstream text;
    text << in.rdbuf();
    return Write("budget.ms", text.str());
  }

  // The task's one host window.
  int16_t WindowOf(const Run& run) {
    for (int16_t w : hosttest::HostWindows())
      if (hosttest::HostWindowOf(w)->owner == run.task) return w;
    return 0;
  }

  // Waits (releasing the baton) until the task's context satisfies the
  // condition, up to twenty seconds (a bound for a loaded machine, not a
  // delay: the wait ends as soon as the condition holds).
  bool WaitFor(const Run& run, const std::function<bool(SSContext*)>& done) {
    for (int waited = 0; waited < 20000; waited += 5) {
      bool ok = false;
      InTask(run, [&](SSContext* ctx) { ok = done(ctx); });
      if (ok) return true;
      WqDelay(5);
    }
    return false;
  }

  // Waits until the task has drawn everything it was asked for: every event
  // the server made so far (input sent through XTest included) has reached
  // the task, no message is queued and the display pass is done; and again,
  // until what the task drew made no further events (exposures of windows
  // it mapped). The task's drawing is then at the server.
  bool Settle(const Run& run) {
    for (int round = 0; round < 50; ++round) {
      const size_t before = hosttest::RoutedXEvents();
      if (!hosttest::SyncXEvents()) return false;
      const bool idle = WaitFor(run, [&](SSContext* ctx) {
        return hosttest::QueuedMessages(run.task) == 0 && !TestFlag(ctx, ctxflag::kDisplayWanted);
      });
      if (!idle) return false;
      if (round > 0 && hosttest::RoutedXEvents() == before) break;
    }
    WqSync();
    return true;
  }

  void Focus(int16_t window) {
    XSetInputFocus(test_, hosttest::HostWindowOf(window)->frame, RevertToParent, CurrentTime);
    XSync(test_, False);
  }

  // Starts a task on the document and waits until its window has drawn
  // everything (no focus given: a test that types gives it).
  void Open(const std::string& path) {
    run_ = Start({"-f", path});
    ASSERT_TRUE(run_.ready);
    window_ = WindowOf(run_);
    ASSERT_GT(window_, 0);
    ASSERT_TRUE(Settle(run_));
  }

  // The window's whole work area as the server shows it, written to the
  // screenshot folder when named.
  gwtest::Shot WorkArea(int16_t window, const std::string& name = "") {
    const auto info = hosttest::HostWindowOf(window);
    gwtest::Shot shot =
        gwtest::Grab(test_, info->work, 0, 0, static_cast<unsigned>(info->workWidth),
                     static_cast<unsigned>(info->workHeight));
    if (!name.empty()) gwtest::WritePng(shot, gwtest::ShotPath(name));
    return shot;
  }

  Display* test_ = nullptr;
  Run run_;
  int16_t window_ = 0;
};

}  // namespace gridwork::testing
