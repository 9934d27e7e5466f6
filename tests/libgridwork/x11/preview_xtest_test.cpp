// The print preview as a person opens it: Control+Shift+P, sent through
// XTest to the sheet window, maps the preview window with the first page's
// status; its own keys page on and close it, and the sheet window keeps its
// keys afterwards. On a three-page grid, the page, its grid line and its
// margin lines at their pixels, a margin dragged with the pointer.
#include <gtest/gtest.h>

#include "../../support/x11_fixture.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "commands/mox_dispatch.h"
#include "host/macro_values.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/x11_testing.h"
#include "loop_task_fixture.h"
#include "macros/mox_install.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"
#include "printing/print_sizes.h"
#include "state/print_state.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

class PreviewKeyTest : public testing::LoopTaskTest {
 protected:
  // Control+Shift+P starts the dialog module's preview macro.
  void Open(const std::string& path) {
    ASSERT_NO_FATAL_FAILURE(LoopTaskTest::Open(path));
    ASSERT_EQ(SSMoxInstall(), 0);
  }
  void TearDown() override {
    LoopTaskTest::TearDown();
    hosttest::ResetInterpreter();
  }
  std::string Document(const std::string& name = "rows.ms",
                       const std::string& fixture = "print_r60.ms") {
    std::ifstream in(std::string(GW_SOURCE_DIR) + "/tests/tools/fixtures/" + fixture);
    std::stringstream text;
    text << in.rdbuf();
    return Write(name, text.str());
  }
  void ControlShiftP() {
    const auto press = [&](KeySym k, bool down) {
      XTestFakeKeyEvent(test_, XKeysymToKeycode(test_, k), down ? True : False, CurrentTime);
    };
    press(XK_Control_L, true);
    press(XK_Shift_L, true);
    press(XK_p, true);
    press(XK_p, false);
    press(XK_Shift_L, false);
    press(XK_Control_L, false);
    XSync(test_, False);
  }
  // The window that is not the sheet's, once its status line says `start`.
  int16_t WaitForPreview(const std::string& start) {
    for (int waited = 0; waited < 20000; waited += 20) {
      for (int16_t w : hosttest::HostWindows()) {
        if (w == window_) continue;
        const auto info = hosttest::HostWindowOf(w);
        if (info && info->mapped && info->statusText.rfind(start, 0) == 0) return w;
      }
      WqDelay(20);
    }
    return 0;
  }
  std::string StatusOf(int16_t w, const std::string& wanted) {
    std::string status;
    for (int waited = 0; waited < 20000; waited += 20) {
      const auto info = hosttest::HostWindowOf(w);
      status = info ? info->statusText : "";
      if (status.find(wanted) != std::string::npos) break;
      WqDelay(20);
    }
    return status;
  }
  bool Gone(int16_t w) {
    for (int waited = 0; waited < 20000; waited += 20) {
      if (!hosttest::HostWindowOf(w).has_value()) return true;
      WqDelay(20);
    }
    return false;
  }
};

TEST_F(PreviewKeyTest, ControlShiftPOpensThePreviewItsKeysPageOnAndEscapeClosesIt) {
  ASSERT_NO_FATAL_FAILURE(Open(Document()));
  Focus(window_);
  ControlShiftP();
  const int16_t preview = WaitForPreview("View 1 of 1");
  ASSERT_GT(preview, 0);
  EXPECT_NE(StatusOf(preview, "Page 1 of 2 ").find("Page 1 of 2 "), std::string::npos);
  Focus(preview);
  gwtest::PressKey(test_, XK_Next);
  EXPECT_NE(StatusOf(preview, "Page 2 of 2 ").find("Page 2 of 2 "), std::string::npos);
  gwtest::PressKey(test_, XK_Escape);
  EXPECT_TRUE(Gone(preview));
  EXPECT_TRUE(hosttest::HostWindowOf(window_).has_value());
}

// A three-page document with grid lines and no headers, as a person looks
// at it: the grey around the white page and the first inner grid line where
// the page's scale puts them, the pages, the margin lines drawn and taken
// away again, the left margin dragged (the page setup then holds it), true
// size and closing.
TEST_F(PreviewKeyTest, AThreePageGridPagesShowsItsMarginsTakesADragAndCloses) {
  ASSERT_NO_FATAL_FAILURE(Open(Document("grid.ms", "print_grid120.ms")));
  Focus(window_);
  ControlShiftP();
  const int16_t preview = WaitForPreview("View 1 of 1");
  ASSERT_GT(preview, 0);
  EXPECT_NE(StatusOf(preview, "Page 1 of 3 ").find("Page 1 of 3 "), std::string::npos);
  ASSERT_TRUE(Settle(run_));
  // Where the page and its first inner column line lie, in the work area's
  // pixels.
  int boxX = 0, boxY = 0, line = 0, scale = 0, rowsTop = 0;
  InTask(run_, [&](SSContext* ctx) {
    const SSPrintState& p = ctx->print;
    scale = p.previewScale;
    boxX = SSxmiltopix(ctx, p.previewOriginX);
    boxY = SSymiltopix(ctx, p.previewOriginY);
    const int32_t width = SSGetPrtColPixelWidth(ctx, ssCurViewPtr(ctx), 0, nullptr);
    line = SSxmiltopix(ctx, static_cast<int32_t>(0.7 * (500 + width)) + 1250);
    rowsTop = SSymiltopix(ctx, p.previewOriginY + 700) + 4;  // below the 1-inch top margin
    EXPECT_EQ(p.previewOriginX, 1250);
    EXPECT_EQ(p.previewOriginY, 368);
  });
  ASSERT_EQ(scale, 70);
  const gwtest::Shot first = WorkArea(preview, "preview_grid_first");
  EXPECT_NE(first.at(boxX - 3, boxY + 20), 0xffffffu);  // grey around
  EXPECT_NE(first.at(boxX + 20, boxY - 3), 0xffffffu);
  EXPECT_EQ(first.at(boxX + 2, boxY + 2), 0xffffffu);  // the white page
  // The inner column line after A is drawn down the page's rows, at that
  // pixel and not beside it (where only the row lines cross).
  const int rowsBottom = rowsTop + 200;
  const auto inked = [&](const gwtest::Shot& s, int x) {
    return rowsBottom - rowsTop - s.count(x, rowsTop, 1, rowsBottom - rowsTop, 0xffffff);
  };
  EXPECT_GT(inked(first, line), (rowsBottom - rowsTop) / 4);  // dotted
  EXPECT_LT(inked(first, line - 1), inked(first, line) / 2);
  EXPECT_LT(inked(first, line + 1), inked(first, line) / 2);

  Focus(preview);
  gwtest::PressKey(test_, XK_Next);
  EXPECT_NE(StatusOf(preview, "Page 2 of 3 ").find("Page 2 of 3 "), std::string::npos);
  ASSERT_TRUE(Settle(run_));
  const gwtest::Shot second = WorkArea(preview, "preview_grid_second");
  // The margin lines come and go again. M runs the margin macro, which
  // calls the sheet from its own task: the toggle is waited for, since the
  // sheet's queue can be empty before that call arrives.
  const auto toggleMargins = [&](int shown) {
    gwtest::PressKey(test_, XK_m);
    return WaitFor(run_, [&](SSContext* ctx) { return ctx->print.previewMarginsShown == shown; }) &&
           Settle(run_);
  };
  ASSERT_TRUE(toggleMargins(1));
  const gwtest::Shot margins = WorkArea(preview, "preview_grid_margins");
  EXPECT_NE(margins.rgb, second.rgb);
  int left = 0, top = 0, right = 0, bottom = 0;
  InTask(run_, [&](SSContext* ctx) {
    const SSPrintState& p = ctx->print;
    left = SSxmiltopix(ctx, p.previewMarginLines[0]);
    right = SSxmiltopix(ctx, p.previewMarginLines[1]);
    top = SSymiltopix(ctx, p.previewMarginLines[2]);
    bottom = SSymiltopix(ctx, p.previewMarginLines[3]);
  });
  const int midY = (top + bottom) / 2;
  // Each line is drawn whole over the page, across what it left white and
  // the lines it drew alike; hidden again, the page is as it was.
  const auto white = [](const gwtest::Shot& s, int x, int y, int w, int h) {
    return s.count(x, y, w, h, 0xffffff);
  };
  for (const int x : {left, right}) {
    EXPECT_EQ(white(margins, x, top, 1, bottom - top), 0) << x;
    EXPECT_GT(white(second, x, top, 1, bottom - top), 0) << x;
  }
  for (const int y : {top, bottom}) {
    EXPECT_EQ(white(margins, left, y, right - left, 1), 0) << y;
    EXPECT_GT(white(second, left, y, right - left, 1), 0) << y;
  }
  ASSERT_TRUE(toggleMargins(0));
  EXPECT_EQ(WorkArea(preview).rgb, second.rgb);

  // Dragging the left margin line 20 pixels right.
  ASSERT_TRUE(toggleMargins(1));
  const auto info = hosttest::HostWindowOf(preview);
  ASSERT_TRUE(info.has_value());
  int ox = 0, oy = 0;
  Window child = 0;
  XTranslateCoordinates(test_, info->work, DefaultRootWindow(test_), 0, 0, &ox, &oy, &child);
  gwtest::MovePointer(test_, ox + left, oy + midY);
  gwtest::PressButton(test_, Button1);
  gwtest::MovePointer(test_, ox + left + 10, oy + midY);
  gwtest::MovePointer(test_, ox + left + 20, oy + midY);
  gwtest::ReleaseButton(test_, Button1);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return ctx->print.previewDragState == 0; }));
  ASSERT_TRUE(Settle(run_));
  int32_t wanted = 0, kept = 0;
  double answered = 0;
  InTask(run_, [&](SSContext* ctx) {
    wanted = SSxpixtomil(ctx, left + 20 - boxX) * 100 / 70;
    kept = ctx->docGlobals->pageSetup.leftMargin;
    MoxData a = SSMoxDoIt(ctx, 1079, 0, 0, 0, 0, 0);
    answered = WqFloatFromArray(a, 2);
    WqFreeData(a);
  });
  EXPECT_EQ(kept, wanted);
  EXPECT_DOUBLE_EQ(answered, wanted / 1000.0);
  EXPECT_NE(WorkArea(preview, "preview_grid_dragged").rgb, margins.rgb);

  gwtest::PressKey(test_, XK_t);
  EXPECT_NE(StatusOf(preview, "Zoom").find("Zoom"), std::string::npos);
  ASSERT_TRUE(Settle(run_));
  InTask(run_, [&](SSContext* ctx) { EXPECT_EQ(ctx->print.previewScale, 100); });
  WorkArea(preview, "preview_grid_true_size");
  gwtest::PressKey(test_, XK_Escape);
  EXPECT_TRUE(Gone(preview));
  // The sheet window takes the keys again.
  Focus(window_);
  gwtest::PressKey(test_, XK_Down);
  EXPECT_TRUE(WaitFor(run_, [](SSContext* ctx) { return ctx->curWin->currentCell.row == 1; }));
}

// Twelve columns of numbers in 150 rows print on two pages across and
// four down (the launcher's print of the same cells makes eight PDF
// pages): the status counts those eight, an across page by its letter.
TEST_F(PreviewKeyTest, AnEightPagePrintCountsItsEightPagesAcrossPagesToo) {
  std::string text =
      "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
      "Spreadsheet Dump Rev 4.41 Line Length 80\n";
  for (int r = 1; r <= 150; ++r)
    for (int c = 0; c < 12; ++c)
      text += "(DN||) A!" + std::string(1, static_cast<char>('A' + c)) + std::to_string(r) + ": " +
              std::to_string(r) + "\n";
  ASSERT_NO_FATAL_FAILURE(Open(Write("eight.ms", text + "*END SPREADSHEETS\n")));
  Focus(window_);
  ControlShiftP();
  const int16_t preview = WaitForPreview("View 1 of 1");
  ASSERT_GT(preview, 0);
  Focus(preview);
  int shown = 0;
  for (const char* page : {"1", "1A", "2", "2A", "3", "3A", "4", "4A"}) {
    if (shown++ > 0) gwtest::PressKey(test_, XK_Next);
    const std::string wanted = std::string("Page ") + page + " of 8 ";
    EXPECT_NE(StatusOf(preview, wanted).find(wanted), std::string::npos) << wanted;
  }
  gwtest::PressKey(test_, XK_Next);  // past the last page it stays there
  ASSERT_TRUE(Settle(run_));
  EXPECT_NE(StatusOf(preview, "Page 4A of 8 ").find("Page 4A of 8 "), std::string::npos);
  WorkArea(preview, "preview_eight_pages_last");
  gwtest::PressKey(test_, XK_Escape);
  EXPECT_TRUE(Gone(preview));
}

}  // namespace
}  // namespace gridwork
