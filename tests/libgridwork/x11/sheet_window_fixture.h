// Sheet windows over the fixture's X server: a sheet context of the test's
// own task with a main window made as start-up makes it (mkwindow), its
// screen read back by pixels. Tear-down unbinds every window and
// checks that no X error was raised.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../../support/x11_fixture.h"

#include "display/paint/drawing_contexts.h"
#include "host/shlib.h"
#include "host/suite_libs.h"
#include "host/tasks.h"
#include "host/testing/x11_testing.h"
#include "host/x11.h"
#include "interaction/host_windows.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/instance_registry.h"
#include "model/object_heap.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "runtime/font_metrics.h"
#include "shell/context_init.h"
#include "shell/export_table.h"
#include "shell/instance_life.h"

namespace gridwork::testing {

// The fonts come from the build's install folder (its font map and metrics);
// set before the host starts and opens its display.
inline void UseBuildInstallFolder() {
  static std::string folder = std::string(GW_BINARY_DIR) + "/install";
  DezoMorvexDir = folder.data();
}

class SheetWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_ = gwtest::OpenFixtureDisplay(Dpi());
    ASSERT_NE(test_, nullptr);
    UseBuildInstallFolder();
    task_ = WqHostStart("sheet-window-test");
    ASSERT_NE(WqXOpenDisplay(), nullptr);
    WqSetModuleExports(WQ_APP_SPREADSHEET, SSGetExportTable());
    TaskInfo[task_].app_type = WQ_APP_SPREADSHEET;
    // The painting tests lay the grid out under a hidden edit line.
    savedEditLine_ = SSShowEditline;
    SSShowEditline = showEditLine_;
    if (Attached()) {
      uid_ = SSCreateSSX(task_, 1);
      ASSERT_NE(uid_, 0);
      ASSERT_EQ(SSGetSSXFromUid(uid_, &ctx_), 0);
      WqSetTaskSSXData(task_, uid_, nullptr, nullptr);
    } else {
      ctx_ = initSS(task_);
    }
    ASSERT_NE(ctx_, nullptr);
    ssSetDocText(ctx_, textbuf::kWindowTitle, "budget.ms");
    ssSetDocText(ctx_, textbuf::kDocName, "budget");
    ssSetDocText(ctx_, textbuf::kFullPath, "/tmp/budget.ms");
    ctx_->startup.writable = 1;
    hosttest::ClearXErrors();
  }

  void TearDown() override {
    if (ctx_) {
      for (int i = ctx_->winCount - 1; i >= 0; --i) {
        SSSetCurWin(ctx_, i);
        ssFreeWindowParts(ctx_, i);
      }
      if (uid_ != 0) {
        WqSetTaskSSXData(task_, 0, nullptr, nullptr);
        SSFreeSSXbyUID(uid_);
      } else {
        ssFreeSSXObj(ctx_);
      }
    }
    WqSync();
    EXPECT_EQ(hosttest::XErrors(), 0u);
    if (test_) XCloseDisplay(test_);
    SSShowEditline = savedEditLine_;
  }

  // The resolution of the fixture's server the window goes to (100 or 75).
  virtual int Dpi() const { return 100; }

  // A fixture whose context is registered and attached to the task, as
  // start-up attaches it, so that the host's callbacks (the tab strip, the
  // scroll bars) find it.
  virtual bool Attached() const { return false; }

  // The main window as start-up makes it.
  void MakeMainWindow() {
    mkwindow(ctx_, 0, "/tmp/budget.ms", 0);
    ASSERT_GT(ctx_->windows[0].hostWindow, 0);
  }

  // The add-window road: a record, window 0 numbered, the new one active.
  void AddSecondWindow() {
    ssInitWindow(ctx_, 1);
    auto* info =
        static_cast<SSWinInfo*>(TaskRealloc(OwnerTask(ctx_), ctx_->winInfo, 2 * sizeof(SSWinInfo)));
    ASSERT_NE(info, nullptr);
    ctx_->winInfo = info;
    info[1] = info[0];
    UpdateWinTitle(ctx_, 1, 0);
    ctx_->curWinIndex = 1;
    SSSetCurWin(ctx_, 1);
    ASSERT_EQ(SSAddWindow(ctx_, 1, 3), 0);
  }

  // The host's connection is flushed first: the drawing went through it.
  gwtest::Shot Screen(int16_t hostWindow) {
    WqSync();
    const auto info = hosttest::HostWindowOf(hostWindow);
    return gwtest::Grab(test_, info->work, 0, 0, static_cast<unsigned>(info->workWidth),
                        static_cast<unsigned>(info->workHeight));
  }

  SSContext* ctx() { return ctx_; }
  SSDocGlobals* g() { return ctx_->docGlobals; }
  SSWindowRec* Win() { return ctx_->curWin; }

  Display* test_ = nullptr;
  TaskId task_ = 0;
  int32_t uid_ = 0;
  SSContext* ctx_ = nullptr;
  int16_t showEditLine_ = 0;  // a fixture that tests the edit line sets 1 before SetUp
  int16_t savedEditLine_ = 1;
};

}  // namespace gridwork::testing
