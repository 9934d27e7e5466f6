// A sheet task started on the bundled example with a display: one window
// named by its title name, of the default size, with its grid lines where
// the layout puts them, dotted in the phase tied to the grid origin.
#include "loop_task_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <filesystem>
#include <fstream>

#include "host/testing/prefs_testing.h"
#include "host/testing/texts_testing.h"
#include "host/testing/x11_testing.h"
#include "host/x11.h"
#include "model/cell_store.h"
#include "model/units.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

class SheetTaskWindowTest : public testing::LoopTaskTest {
 protected:
  void SetUp() override {
    // The grid is checked under a hidden edit line.
    hosttest::SetPreference(2087, "0");
    ASSERT_NO_FATAL_FAILURE(LoopTaskTest::SetUp());
    hosttest::ClearXErrors();
  }
  void TearDown() override {
    LoopTaskTest::TearDown();
    hosttest::SetPreference(2087, "");
    WqSync();
    EXPECT_EQ(hosttest::XErrors(), 0u);
  }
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
  const gwtest::Shot shot = WorkArea(id, "sheet_task_window");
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
    ASSERT_GT(w->numScrCols, 4);
    const uint32_t black = SSFgPixel & 0xffffff;
    // Below the headers, the vertical line right of each screen column but
    // the first (the cell cursor lies beside it): dotted from the line
    // above row 0, so on at the even rows.
    const int y0 = w->gridTop + 1;
    int32_t x = w->gridLeft - 1;
    for (int c = 0; c < w->numScrCols; ++c) {
      x += u.colGapPx + w->scrColWidth[c] * u.charWidthPx;
      if (x >= shot.width) break;
      for (int y = y0; y < y0 + 6; ++y) {
        EXPECT_EQ(shot.at(x, y), y % 2 == 0 ? black : 0xffffffu) << "column " << c << " y " << y;
      }
      if (c > 0) {
        EXPECT_EQ(shot.at(x - 1, y0), 0xffffffu);
      }
    }
    // The boxes of the first rows: X[c] and Y[r], the corner of each box.
    std::vector<int32_t> bx, by;
    for (int32_t px = w->gridLeft + 1, c = 0; c < 5;
         px += u.colGapPx + w->scrColWidth[c] * u.charWidthPx, ++c)
      bx.push_back(px);
    for (int32_t py = w->gridTop + 1, r = 0; r < 3;
         py += SSypointtopix(ctx, w->scrRowHeight[r]) + u.rowGapPx, ++r)
      by.push_back(py);
    const int32_t rowH = SSypointtopix(ctx, w->scrRowHeight[0]);
    const auto boxW = [&](int c) { return w->scrColWidth[c] * u.charWidthPx; };
    // "Item" inside A1's box: ink there, none in the gap beyond it up to B1.
    EXPECT_GT(shot.count(bx[0], by[0], boxW(0), rowH, black), 10);
    // The cell cursor: an outline one pixel inside A1's grid lines, that is
    // just around the box.
    for (int px = bx[0] - 1; px <= bx[0] + boxW(0); ++px) {
      EXPECT_EQ(shot.at(px, by[0] - 1), black) << px;
      EXPECT_EQ(shot.at(px, by[0] + rowH), black) << px;
    }
    for (int py = by[0] - 1; py <= by[0] + rowH; ++py) {
      EXPECT_EQ(shot.at(bx[0] - 1, py), black) << py;
      EXPECT_EQ(shot.at(bx[0] + boxW(0), py), black) << py;
    }
    // "4.5" right-aligned in B2: ink only in the right half of the box.
    const int half = boxW(1) / 2;
    EXPECT_GT(shot.count(bx[1] + half, by[1], boxW(1) - half, rowH, black), 5);
    EXPECT_EQ(shot.count(bx[1], by[1], half, rowH, black), 0);
    // D2 computed: 45, drawn right-aligned.
    const uint32_t d2 = GetCell(ctx, 3, 1, 0);
    ASSERT_NE(d2, 0u);
    EXPECT_DOUBLE_EQ(CellPtr(ctx, d2)->value, 45.0);
    EXPECT_EQ(w->scrCellId[1 * w->numScrCols + 3], static_cast<int32_t>(d2));
    EXPECT_GT(shot.count(bx[3] + boxW(3) / 2, by[1], boxW(3) - boxW(3) / 2, rowH, black), 5);
    // The "A" and "1" header buttons are drawn pressed: their faces differ
    // from those of "B" and "2".
    const gwtest::Shot cols =
        gwtest::Grab(test_, w->colHdr.window, 0, 0, static_cast<unsigned>(w->colHdr.width),
                     static_cast<unsigned>(w->colHdr.height));
    const gwtest::Shot rows =
        gwtest::Grab(test_, w->rowHdr.window, 0, 0, static_cast<unsigned>(w->rowHdr.width),
                     static_cast<unsigned>(w->rowHdr.height));
    EXPECT_NE(cols.at(bx[0] + 2, 2), cols.at(bx[1] + 2, 2));
    EXPECT_EQ(cols.at(bx[1] + 2, 2), cols.at(bx[2] + 2, 2));
    EXPECT_NE(rows.at(2, 2), rows.at(2, by[1] - w->gridTop + 2));
    EXPECT_EQ(rows.at(2, by[1] - w->gridTop + 2), rows.at(2, by[2] - w->gridTop + 2));
  });
}

}  // namespace
}  // namespace gridwork

namespace gridwork {
namespace {

// The build's install folder with the dingbat face moved off the X font
// path: its font map names a screen font the server does not have.
class MissingDingbatsTest : public testing::LoopTaskTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoopTaskTest::SetUp());
    const std::string from = std::string(GW_BINARY_DIR) + "/install";
    folder_ = PathOf("install");
    std::filesystem::copy(from, folder_, std::filesystem::copy_options::recursive);
    const std::string map = folder_ + "/fontmetrics/fontmap.dir";
    std::string text = Read(map);
    const std::string face = "-urw-dingbats-";
    ASSERT_NE(text.find(face), std::string::npos);
    text.replace(text.find(face), face.size(), "-urw-nodingbats-");
    std::ofstream(map, std::ios::binary | std::ios::trunc) << text;
    DezoMorvexDir = folder_.data();
    hosttest::ClearShownMessages();
  }
  std::string folder_;
};

TEST_F(MissingDingbatsTest, TheStartFailsWithTheFontsMessageAndNoWindow) {
  const std::vector<int16_t> before = hosttest::HostWindows();
  Run run = Start({"-f", Example()});
  EXPECT_FALSE(run.ready);
  EXPECT_NE(EndStatus(run), 0);
  bool shown = false;
  for (const auto& m : hosttest::ShownMessages()) {
    if (m.text == "Unable to load font. Aborting..." && m.argument == "Zapf Dingbats bold")
      shown = true;
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(hosttest::HostWindows(), before);
}

}  // namespace
}  // namespace gridwork
