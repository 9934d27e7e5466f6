// A sheet task started on the bundled example with a display: one window
// named by its title name, of the default size, with its grid lines where
// the layout puts them, dotted in the phase tied to the grid origin.
#include <gtest/gtest.h>

#include "../../support/x11_fixture.h"

#include <fstream>
#include <sstream>

#include "../model/sheet_task_fixture.h"
#include "sheet_window_fixture.h"
#include "host/testing/x11_testing.h"
#include "host/x11.h"
#include "model/export_table.h"
#include "model/units.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

class SheetTaskWindowTest : public testing::SheetTaskTest {
 protected:
  void SetUp() override {
    test_ = gwtest::OpenFixtureDisplay();
    ASSERT_NE(test_, nullptr);
    testing::UseBuildInstallFolder();
    SheetTaskTest::SetUp();
    WqSetModuleExports(WQ_APP_SPREADSHEET, SSGetExportTable());
    hosttest::ClearXErrors();
  }
  void TearDown() override {
    SheetTaskTest::TearDown();
    WqSync();
    EXPECT_EQ(hosttest::XErrors(), 0u);
    if (test_) XCloseDisplay(test_);
  }
  std::string Example() {
    std::ifstream in(std::string(GW_SOURCE_DIR) + "/examples/budget.ms");
    std::stringstream text;
    text << in.rdbuf();
    return Write("budget.ms", text.str());
  }
  Display* test_ = nullptr;
};

TEST_F(SheetTaskWindowTest, OpensOneWindowAndDrawsTheGrid) {
  Run run = Start({"-f", Example()});
  ASSERT_TRUE(run.ready);
  int windows = 0;
  int16_t id = 0;
  for (int16_t w : hosttest::HostWindows())
    if (hosttest::HostWindowOf(w)->owner == run.task) ++windows, id = w;
  ASSERT_EQ(windows, 1);
  const auto info = hosttest::HostWindowOf(id);
  EXPECT_EQ(info->title, "budget.ms");
  EXPECT_TRUE(info->mapped);
  WqSync();
  const gwtest::Shot shot = gwtest::Grab(test_, info->work, 0, 0,
                                         static_cast<unsigned>(info->workWidth),
                                         static_cast<unsigned>(info->workHeight));
  gwtest::WritePng(shot, gwtest::ShotPath("sheet_task_window"));
  XWindowAttributes frame{};
  XGetWindowAttributes(test_, info->frame, &frame);
  gwtest::WritePng(gwtest::Grab(test_, info->frame, 0, 0, static_cast<unsigned>(frame.width),
                                static_cast<unsigned>(frame.height)),
                   gwtest::ShotPath("sheet_task_frame"));
  InTask(run, [&](SSContext* ctx) {
    const SSWindowRec* w = ctx->curWin;
    const SSScreenUnits& u = ctx->units;
    EXPECT_EQ(w->hostWindow, id);
    // No stored size: 90 widths by 24 heights of "0" in the default font.
    EXPECT_EQ(w->desc.width, 90 * u.charCellWidthMils);
    EXPECT_EQ(w->desc.height, 24 * u.charCellHeightMils);
    ASSERT_GT(w->numScrRows, 2);
    ASSERT_GT(w->numScrCols, 2);
    const unsigned long black = SSFgPixel & 0xffffff;
    // Below the headers, the vertical line right of each screen column:
    // dotted from the line above row 0, so on at the even rows.
    const int y0 = w->gridTop + 1;
    int32_t x = w->gridLeft - 1;
    for (int c = 0; c < w->numScrCols; ++c) {
      x += u.colGapPx + w->scrColWidth[c] * u.charWidthPx;
      if (x >= shot.width) break;
      for (int y = y0; y < y0 + 6; ++y)
        EXPECT_EQ(shot.at(x, y), y % 2 == 0 ? black : 0xffffffu) << "column " << c << " y " << y;
      EXPECT_EQ(shot.at(x - 1, y0), 0xffffffu);
    }
    // The line below each screen row: dotted, on at the even columns.
    int32_t y = w->gridTop - 1;
    const int x0 = w->gridLeft + 1;
    for (int r = 0; r < w->numScrRows; ++r) {
      y += SSypointtopix(ctx, w->scrRowHeight[r]) + u.rowGapPx;
      if (y >= shot.height) break;
      for (int px = x0; px < x0 + 6; ++px)
        EXPECT_EQ(shot.at(px, y), px % 2 == 0 ? black : 0xffffffu) << "row " << r << " x " << px;
    }
  });
}

}  // namespace
}  // namespace gridwork
