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
#include "host/testing/x11_testing.h"
#include "host/x11.h"
#include "model/export_table.h"
#include "sheet_window_fixture.h"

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
  // condition, up to five seconds.
  bool WaitFor(const Run& run, const std::function<bool(SSContext*)>& done) {
    for (int waited = 0; waited < 5000; waited += 10) {
      bool ok = false;
      InTask(run, [&](SSContext* ctx) { ok = done(ctx); });
      if (ok) return true;
      WqDelay(10);
    }
    return false;
  }

  // Waits until the task has drawn everything its messages asked for: no
  // message queued and the display pass done.
  void Settle(const Run& run) {
    WaitFor(run, [&](SSContext* ctx) {
      return hosttest::QueuedMessages(run.task) == 0 && !TestFlag(ctx, ctxflag::kDisplayWanted);
    });
    WqDelay(50);
    WqSync();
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
    Settle(run_);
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
