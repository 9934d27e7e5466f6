// The print preview's window over the fixture's X server, driven by the
// preview command as its keys drive it: the window made with the page's
// status, paging, true size and closing.
#include "paint_fixture.h"

#include <string>

#include "commands/command_table.h"
#include "commands/print_commands.h"
#include "host/macro_values.h"
#include "host/testing/x11_testing.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "model/units.h"
#include "printing/pagination.h"
#include "printing/preview_events.h"
#include "printing/preview_navigation.h"
#include "printing/print_preview.h"
#include "state/print_state.h"
#include "views/named_views.h"

namespace gridwork {
namespace {

class PreviewWindowTest : public testing::PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    for (int r = 0; r < 100; ++r) Text(0, r, "r" + std::to_string(r + 1));
    g()->pageSetup.printFlags &= ~pageflag::kPrintHeaders;
  }
  void TearDown() override {
    Run(2);
    PaintTest::TearDown();
  }
  void Run(int code, MoxData parameter = 0) {
    MoxData r = WqAddIntToArray(WqMakeArray(0), 0, code);
    if (parameter) r = WqWriteArray(r, 1, parameter);
    SSMoxDoPreviewCmd(ctx(), r);
    WqFreeData(r);
    WqSync();
  }
  void Start() {
    MoxData request = WqAddIntToArray(WqMakeArray(0), 1, 1);
    request = WqAddIntToArray(request, 4, 1);
    Run(1, request);
  }
  void Exposed(int count) {
    XEvent e{};
    e.type = Expose;
    e.xexpose.window = ctx()->print.previewXWindow;
    e.xexpose.count = count;
    HandlePrintPreviewEvent(ctx(), &e, 2);
    WqSync();
  }
  void Button(int type, int x, int y) {
    XEvent e{};
    e.type = type;
    e.xbutton.window = ctx()->print.previewXWindow;
    e.xbutton.x = x;
    e.xbutton.y = y;
    e.xbutton.button = Button1;
    HandlePrintPreviewEvent(ctx(), &e, 2);
    WqSync();
  }
  void Motion(int x, int y) {
    XEvent e{};
    e.type = MotionNotify;
    e.xmotion.window = ctx()->print.previewXWindow;
    e.xmotion.x = x;
    e.xmotion.y = y;
    HandlePrintPreviewEvent(ctx(), &e, 2);
    WqSync();
  }
  std::string StatusLine() {
    const auto info = hosttest::HostWindowOf(static_cast<int16_t>(ctx()->print.previewWindow));
    return info ? info->statusText : "";
  }
};

TEST_F(PreviewWindowTest, TheFirstPageShowsItsStatusAndPagesOn) {
  Start();
  const SSPrintState& p = ctx()->print;
  ASSERT_GT(p.previewWindow, 0);
  // An expose that others follow draws nothing; the last one of the series
  // the grey area, the white page and the page.
  Exposed(1);
  EXPECT_EQ(StatusLine(), "");
  Exposed(0);
  EXPECT_EQ(p.previewScale, 70);
  const gwtest::Shot s = Screen(static_cast<int16_t>(p.previewWindow));
  gwtest::WritePng(s, gwtest::ShotPath("preview_first_page"));
  const int x = SSxmiltopix(ctx(), 1250), y = SSymiltopix(ctx(), 368);
  EXPECT_NE(s.at(x - 3, y + 20), 0xffffffu);  // grey around
  EXPECT_EQ(s.at(x + 3, y + 3), 0xffffffu);   // the white page
  EXPECT_EQ(StatusLine(), "View 1 of 1          View: A:                     Page 1 of 3 ");
  Run(4);
  EXPECT_EQ(StatusLine(), "View 1 of 1          View: A:                     Page 2 of 3 ");
  Run(5);
  Run(5);  // before the first page: nothing
  EXPECT_EQ(p.previewPage, 0);
  Run(8);
  EXPECT_EQ(p.previewScale, 100);
  EXPECT_NE(StatusLine().find("Zoom"), std::string::npos);
  Run(8);
  EXPECT_EQ(p.previewScale, 70);
  const int16_t window = static_cast<int16_t>(p.previewWindow);
  Run(2);
  EXPECT_EQ(p.previewWindow, 0);
  EXPECT_FALSE(hosttest::HostWindowOf(window).has_value());
}

TEST_F(PreviewWindowTest, TheLeftMarginLineIsGrabbedWithinAPixelAndItsDropSetsTheMargin) {
  Start();
  SSPrintState& p = ctx()->print;
  ASSERT_GT(p.previewWindow, 0);
  Exposed(0);
  Run(9);  // the margin lines
  const int left = SSxmiltopix(ctx(), p.previewMarginLines[0]);
  const int y = SSymiltopix(ctx(), p.previewOriginY) + 200;
  // Two pixels off grabs nothing, one pixel off grabs the line.
  Button(ButtonPress, left - 2, y);
  EXPECT_EQ(p.previewDragState, 0u);
  Button(ButtonRelease, left - 2, y);
  Button(ButtonPress, left - 1, y);
  EXPECT_NE(p.previewDragState & previewdrag::kLeft, 0u);
  EXPECT_NE(p.previewDragState & previewdrag::kDragging, 0u);
  // A second press while dragging starts nothing.
  const uint32_t state = p.previewDragState;
  Button(ButtonPress, left + 40, y);
  EXPECT_EQ(p.previewDragState, state);
  // Dropped where the line lies 700 mils right of the page's left edge.
  const int boxLeft = SSxmiltopix(ctx(), p.previewOriginX);
  int drop = boxLeft;
  while (SSxpixtomil(ctx(), drop - boxLeft) < 700) ++drop;
  Motion(drop, y);
  Button(ButtonRelease, drop, y);
  EXPECT_EQ(p.previewDragState, 0u);
  EXPECT_EQ(g()->pageSetup.leftMargin, SSxpixtomil(ctx(), drop - boxLeft) * 100 / 70);
}

TEST_F(PreviewWindowTest, UnknownScrollReasonsChangeNothingAndFittedScrollingPagesOn) {
  Start();
  SSPrintState& p = ctx()->print;
  ASSERT_GT(p.previewWindow, 0);
  Exposed(0);
  const int32_t unknown[5] = {7, 9, 0, 0, p.previewWindow};
  HandlePrintPreviewEvent(ctx(), unknown, 3);
  EXPECT_EQ(p.previewPage, 0);
  EXPECT_EQ(p.previewOriginX, 1250);
  // Fitted: a page forward on the vertical bar is the next page, a step
  // changes nothing.
  const int32_t step[5] = {1, 1, 0, 0, p.previewWindow};
  HandlePrintPreviewEvent(ctx(), step, 3);
  EXPECT_EQ(p.previewPage, 0);
  EXPECT_EQ(p.previewOriginX, 1250);
  const int32_t page[5] = {0, 3, 0, 0, p.previewWindow};
  HandlePrintPreviewEvent(ctx(), page, 3);
  EXPECT_EQ(p.previewPage, 1);
}

TEST_F(PreviewWindowTest, AScrollAtTrueSizeDrawsItsStripAsTheWholePageWouldBe) {
  g()->pageSetup.gridFlags |= 1u;
  for (int r = 0; r < 100; ++r) Number(2, r, r * 1.5);
  Start();
  SSPrintState& p = ctx()->print;
  ASSERT_GT(p.previewWindow, 0);
  Run(8);
  ASSERT_EQ(p.previewScale, 100);
  Exposed(0);
  const int16_t window = static_cast<int16_t>(p.previewWindow);
  const int32_t top = p.previewOriginY;
  // The vertical bar's steps and pages: down by strips of 10 and 30
  // pixels, and up by one of 10.
  for (int reason : {1, 1, 3, 1, 2}) {
    const int32_t bar[5] = {0, reason, 0, 0, p.previewWindow};
    HandlePrintPreviewEvent(ctx(), bar, 3);
    WqSync();
  }
  ASSERT_LT(p.previewOriginY, top);
  const gwtest::Shot scrolled = Screen(window);
  gwtest::WritePng(scrolled, gwtest::ShotPath("preview_scrolled"));
  Exposed(0);
  const gwtest::Shot whole = Screen(window);
  int differ = 0, firstX = -1, firstY = -1, lastY = -1;
  for (int y = 0; y < whole.height; ++y)
    for (int x = 0; x < whole.width; ++x)
      if (whole.at(x, y) != scrolled.at(x, y)) {
        if (!differ++) firstX = x, firstY = y;
        lastY = y;
      }
  if (differ) gwtest::WritePng(whole, gwtest::ShotPath("preview_scrolled_whole"));
  EXPECT_EQ(differ, 0) << "first at " << firstX << "," << firstY << " last row " << lastY;
}

TEST_F(PreviewWindowTest, EverySubCodeLeavesThePrintViewSlotAsItFoundIt) {
  Start();
  SSPrintState& p = ctx()->print;
  ASSERT_GT(p.previewWindow, 0);
  const uint32_t kept = SSGetView(ctx(), "", 0);
  ASSERT_NE(kept, 0u);
  ASSERT_EQ(ssSetViewFromPrintFromVID(ctx(), kept), 0);
  MoxData none = WqMakeStrData(-1, "");
  for (int code : {10, 4, 5, 6, 7, 8, 8, 9, 9, 3, 99}) {
    Run(code, code == 3 ? none : 0);
    EXPECT_EQ(p.printViewId, kept) << code;
    EXPECT_EQ(p.printView, ssViewOf(ctx(), kept)) << code;
  }
  // Margins twice: as they were; the empty range formatted the views again.
  EXPECT_EQ(p.previewMarginsShown, 0);
  EXPECT_EQ(p.previewPage, 0);
  // A second start raises its error with the slot put back.
  MoxData request = WqAddIntToArray(WqMakeArray(0), 4, 1);
  MoxData again = WqWriteArray(WqAddIntToArray(WqMakeArray(0), 0, 1), 1, request);
  EXPECT_ANY_THROW(SSMoxDoPreviewCmd(ctx(), again));
  EXPECT_EQ(p.printViewId, kept);
  WqFreeData(again);
  WqFreeData(none);
  p.printViewId = 0;
  p.printView = nullptr;
  ssDelPrintView(ctx(), kept);
}

TEST_F(PreviewWindowTest, ALandscapeSetupWhileOpenFormatsItAgain) {
  Start();
  SSPrintState& p = ctx()->print;
  ASSERT_GT(p.previewWindow, 0);
  const int32_t portrait = SSPreviewPageCount(ctx());
  MoxData setup = cmdentry::SSMoxGetPageSetup(ctx(), 1079, SSMoxArgs{});
  // Landscape as the dialog gives it: the paper turned.
  setup = WqAddIntToArray(setup, 6, 1);
  setup = WqAddFloatToArray(setup, 0, 11.0);
  setup = WqAddFloatToArray(setup, 1, 8.5);
  SSMoxArgs args{};
  args.a[0] = setup;
  cmdentry::SSMoxSetPageSetup(ctx(), 1078, args);
  WqFreeData(setup);
  EXPECT_GT(SSPreviewPageCount(ctx()), portrait);
  EXPECT_NE(StatusLine().find(" of " + std::to_string(SSPreviewPageCount(ctx())) + " "),
            std::string::npos)
      << StatusLine();
}

TEST_F(PreviewWindowTest, ASecondStartIsRefused) {
  Start();
  ASSERT_GT(ctx()->print.previewWindow, 0);
  MoxData request = WqAddIntToArray(WqMakeArray(0), 4, 1);
  EXPECT_EQ(SSStartPreview(ctx(), request), 1);
  WqFreeData(request);
  EXPECT_STREQ(ctx()->display.pendingError.text, "Print Preview already running");
}

}  // namespace
}  // namespace gridwork
