// A chart as a person makes and uses it, in a sheet window with the chart
// modules and the graphics inset installed: "Q1"-"Q4" in A2:A5 and 1-4 in
// B2:B5 selected with the pointer, the chart key, a rectangle dragged from
// D2 to I14. The bars stand where the layout puts them (one group: the
// palette's red); an edit redraws them, the body and the bottom-right
// handle move and scale the chart under the pointer, two rows inserted
// above move it and its ranges down, and the saved document reopens and
// prints with the same bars.
#include "chart_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "host/shlib.h"
#include "host/testing/macro_testing.h"
#include "host/testing/shlib_testing.h"
#include "macros/mox_install.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_geometry.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "state/stroke_state.h"

namespace gridwork {
namespace {

constexpr uint32_t kRed = 0xff0000;
constexpr const char* kChart = "Chart";  // the first chart's own name

// Where the layout puts the bars of one group of four points in the
// chart's extent (mils), mapped onto the rectangle the chart is shown in.
struct Bars {
  double left, top, scaleX, scaleY;  // pixels of the extent's corner, pixels a mil
  int x1, y1, plotLeft, plotRight, plotTop, plotBottom;
  double slot() const { return (plotRight - plotLeft) / 4.0; }
  int centreX(int j) const {
    return static_cast<int>(left + (plotLeft + slot() * j + slot() / 2 - x1) * scaleX);
  }
  int y(int mils) const { return static_cast<int>(std::lround(top + (mils - y1) * scaleY)); }
};

Bars BarsOf(int x1, int y1, int x2, int y2, const SSRect& shown) {
  const int w = x2 - x1, h = y2 - y1;
  Bars b{};
  b.left = shown.x;
  b.top = shown.y;
  b.scaleX = static_cast<double>(shown.width) / (w + 1);
  b.scaleY = static_cast<double>(shown.height) / (h + 1);
  b.x1 = x1, b.y1 = y1;
  b.plotLeft = x1 + std::min(w / 6, 500);
  b.plotRight = x2 - std::min(w / 4, 1200) - 100;
  b.plotTop = y1 + 300;  // no title: B1 is empty
  b.plotBottom = y2 - std::min(h / 6, 300);
  return b;
}

class ChartRoadTest : public testing::ChartWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ChartWindowTest::SetUp());
    path_ = Write("quarters.ms", Read(std::string(GW_SOURCE_DIR) +
                                      "/tests/libgridwork/objects/fixtures/quarters.ms"));
    ASSERT_NO_FATAL_FAILURE(OpenHere());
  }
  // Wide enough for the chart to be dragged out to I14, moved and grown.
  void OpenHere() { ASSERT_NO_FATAL_FAILURE(OpenWide(path_)); }
  SSRect Shown() { return ChartWindowTest::Shown(kChart); }

  std::string Selection() {
    MoxData args = WqAddIntToArray(WqAddIntToArray(WqMakeArray(0), 0, 1), 1, 0);
    MoxData out = 0;
    std::string text = "error";
    if (Call(1004, {args}, &out) == 0 && WqArraySize(out) > 0) text = WqStrPtrFromArray(out, 0);
    WqFreeData(out);
    return text;
  }

  // The chart's extent in mils, as the engine keeps it.
  void Extent(int* x1, int* y1, int* x2, int* y2) {
    int32_t task = -1;
    InTask(run_, [&](SSContext* ctx) {
      if (const SSObject* o = GetNamedObj(ctx, kChart)) task = o->childTaskId;
    });
    MoxData e = 0;
    ASSERT_EQ(MoxCallByName("GR_CHART_GET_EXTENT@", &e, 2, WqMakeIntData(task),
                            WqMakeStrData(-1, kChart)),
              0);
    *x1 = WqIntFromArray(e, 0), *y1 = WqIntFromArray(e, 1);
    *x2 = WqIntFromArray(e, 2), *y2 = WqIntFromArray(e, 3);
    WqFreeData(e);
  }
  Bars Layout() {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Extent(&x1, &y1, &x2, &y2);
    return BarsOf(x1, y1, x2, y2, Shown());
  }

  // The work area once the chart shows red (the inset paints after the
  // macro that made or changed it ends).
  gwtest::Shot Painted(const std::string& name) {
    gwtest::Shot s;
    for (int tries = 0; tries < 400; ++tries) {
      EXPECT_TRUE(Settle(run_));
      s = WorkArea(window_, name);
      const SSRect r = Shown();
      if (r.width > 0 && s.count(r.x, r.y, r.width, r.height, kRed) > 0) break;
      WqDelay(5);
    }
    return s;
  }
  // The height of bar j: red pixels up from the plot's bottom at its centre.
  static int BarHeight(const gwtest::Shot& s, const Bars& b, int j) {
    const int x = b.centreX(j);
    int y = b.y(b.plotBottom) - 2;
    while (y > 0 && (s.at(x, y - 1) & 0xffffffu) == kRed) --y;
    return b.y(b.plotBottom) - y;
  }
  // The bars of 1, 2, 3, 4: red at the fourth's centre, its top at the
  // plot's top, the first a quarter of its height.
  void ExpectQuarters(const gwtest::Shot& s, const Bars& b, const char* what) {
    const int centreY = (b.y(b.plotTop) + b.y(b.plotBottom)) / 2;
    EXPECT_EQ(s.at(b.centreX(3), centreY) & 0xffffffu, kRed) << what;
    int top = centreY;
    while (top > 0 && (s.at(b.centreX(3), top - 1) & 0xffffffu) == kRed) --top;
    EXPECT_NEAR(top, b.y(b.plotTop), 1) << what << ": the fourth bar reaches the plot's top";
    EXPECT_NEAR(BarHeight(s, b, 0), BarHeight(s, b, 3) / 4.0, 1) << what;
  }

  // The chart made the way a person makes it.
  void MakeChart() {
    DragCells(0, 0, 4, 1);
    ASSERT_TRUE(Settle(run_));
    ASSERT_EQ(Selection(), "A:A1..A:B5");
    gwtest::PressKey(test_, XK_F11);
    ASSERT_TRUE(WaitFor(
        run_, [](SSContext* ctx) { return ctx->screen.strokeMode == strokemode::kNewObject; }));
    EXPECT_EQ(hosttest::HostWindowOf(window_)->statusText, "Click and drag to create chart");
    DragCells(1, 3, 13, 8);
    ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
      const SSObject* o = GetNamedObj(ctx, kChart);
      return o != nullptr && (o->flags & objflag::kIncomplete) == 0 && o->childTaskId > 0;
    }));
  }

  std::string path_;
};

TEST_F(ChartRoadTest, AChartMadeByKeyAndDragFollowsAnEditAndMovesAndScalesUnderThePointer) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  const gwtest::Shot made = Painted("chart_road_made");
  EXPECT_EQ(hosttest::HostWindowOf(window_)->statusText, "") << "the drag's prompt goes";
  const SSRect d2 = At(1, 3);
  const SSRect shown = Shown();
  EXPECT_NEAR(shown.x, d2.x + d2.width / 2, 1);
  EXPECT_NEAR(shown.y, d2.y + d2.height / 2, 1);
  const Bars bars = Layout();
  ExpectQuarters(made, bars, "made");

  // 8 typed into B2: the first bar is the tallest.
  const SSRect b2 = At(1, 1);
  Drag(b2.x + b2.width / 2, b2.y + b2.height / 2, b2.x + b2.width / 2, b2.y + b2.height / 2);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    return ctx->curWin->currentCell.row == 1 && ctx->curWin->currentCell.column == 1;
  }));
  gwtest::TypeText(test_, "8");
  gwtest::PressKey(test_, XK_Return);
  gwtest::Shot edited;
  for (int tries = 0; tries < 400; ++tries) {
    ASSERT_TRUE(Settle(run_));
    edited = WorkArea(window_, "chart_road_edited");
    if ((edited.at(bars.centreX(0), bars.y(bars.plotTop) + 2) & 0xffffffu) == kRed) break;
    WqDelay(5);
  }
  EXPECT_EQ(edited.at(bars.centreX(0), bars.y(bars.plotTop) + 2) & 0xffffffu, kRed)
      << "the first bar reaches the top";
  EXPECT_EQ(BarHeight(edited, bars, 3), (BarHeight(edited, bars, 0) + 1) / 2)
      << "the fourth is half of it";

  // The body taken 64 right and 40 down: the same pixels there.
  const int x = shown.x + shown.width / 2, y = shown.y + 20;
  Drag(x, y, x + 64, y + 40);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext*) { return Shown().x == shown.x + 64; }));
  const gwtest::Shot moved = Painted("chart_road_moved");
  const SSRect there = Shown();
  EXPECT_EQ(there.y, shown.y + 40);
  int differ = 0;
  // (The selected chart's handles stand on its edges.)
  for (int j = 5; j < shown.height - 5; ++j)
    for (int i = 5; i < shown.width - 5; ++i)
      if (moved.at(there.x + i, there.y + j) != edited.at(shown.x + i, shown.y + j)) ++differ;
  EXPECT_EQ(differ, 0) << "the chart's pixels moved with it";

  // Its bottom-right handle taken out by a quarter: laid out at the new size.
  const int cx = there.x + there.width - 1, cy = there.y + there.height - 1;
  MoveTo(cx, cy);
  ASSERT_TRUE(Settle(run_));
  InTask(run_, [](SSContext* ctx) { EXPECT_EQ(ctx->screen.objectHandle, 5); });
  Drag(cx, cy, cx + there.width / 4, cy + there.height / 4);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext*) { return Shown().width != there.width; }));
  const gwtest::Shot scaled = Painted("chart_road_scaled");
  const SSRect grown = Shown();
  EXPECT_NEAR(grown.width, there.width * 5 / 4, 2);
  EXPECT_NEAR(grown.height, there.height * 5 / 4, 2);
  const Bars larger = Layout();
  const int top = larger.y(larger.plotTop);
  EXPECT_EQ(scaled.at(larger.centreX(0), top + 2) & 0xffffffu, kRed) << "at the new size";
  EXPECT_EQ(scaled.at(larger.centreX(3), (top + larger.y(larger.plotBottom)) / 2) & 0xffffffu,
            kRed);
  EXPECT_NEAR(BarHeight(scaled, larger, 3), BarHeight(scaled, larger, 0) / 2.0, 1);
}

TEST_F(ChartRoadTest, AChartFollowsInsertedRowsAndComesBackAfterASaveAndOnThePrintedPage) {
  ASSERT_NO_FATAL_FAILURE(MakeChart());
  Painted("chart_road_rows_before");
  const SSRect d2 = At(1, 3);

  // Two rows inserted above row 1: the chart and its ranges two rows down.
  ASSERT_EQ(Call(1141, {WqMakeStrData(-1, "A:A1"), WqMakeIntData(2), WqMakeIntData(0)}), 0);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    const SSObject* o = GetNamedObj(ctx, kChart);
    return o != nullptr && o->anchor.firstRow == 3;
  }));
  const gwtest::Shot inserted = Painted("chart_road_rows_inserted");
  const SSRect d4 = At(3, 3), shown = Shown();
  EXPECT_EQ(shown.x, d4.x + d4.width / 2);
  EXPECT_EQ(shown.y - d4.y, d2.height / 2) << "as far into D4 as it was into D2";
  // Its hidden formulas: the values B4..B7, their title B3, the labels A4..A7.
  const auto ranges = [&](int op, const char* group) {
    MoxData args = WqAddStrToArray(WqAddIntToArray(WqMakeArray(0), 0, op), 1, kChart);
    if (group != nullptr) args = WqAddStrToArray(args, 2, group);
    MoxData out = 0;
    const int32_t status = Call(1282, {args}, &out);
    const std::string text = status == 0 ? hosttest::DescribeValue(out) : "error";
    WqFreeData(out);
    return text;
  };
  EXPECT_EQ(ranges(7, "data 1"), "[[\"A:B4..A:B7\"], \"A:B3\"]");
  EXPECT_EQ(ranges(3, "axis x0"), "[\"\", \"A:A4..A:A7\"]");
  const Bars bars = Layout();
  ExpectQuarters(inserted, bars, "after the insert");

  // Saved and opened again: the same pixels.
  ASSERT_EQ(SaveByCommand(run_), 0);
  ShutDown(run_);
  ASSERT_NO_FATAL_FAILURE(OpenHere());
  const gwtest::Shot reopened = Painted("chart_road_reopened");
  ASSERT_EQ(Shown().x, shown.x);
  int differ = 0;
  for (int j = 0; j < shown.height; ++j)
    for (int i = 0; i < shown.width; ++i)
      if (reopened.at(shown.x + i, shown.y + j) != inserted.at(shown.x + i, shown.y + j)) ++differ;
  EXPECT_EQ(differ, 0) << "the reopened chart draws the same pixels";

  // Printed by the launcher to a PNG page of 300 dpi.
  const std::string png = PathOf("printed.png");
  ASSERT_EQ(
      std::system((std::string(GW_LAUNCHER) + " --print '" + png + "' '" + path_ + "'").c_str()),
      0);
  const gwtest::Shot page = gwtest::ReadPng(png);
  ASSERT_GT(page.width, 0);
  gwtest::WritePng(page, gwtest::ShotPath("chart_road_printed"));
  // On the page the chart stands where its corner's cell is printed: D4,
  // half way across and down (the saved offsets). The printed cells span
  // A1:F16 in equal columns and rows, framed by a line; the chart's own
  // frame starts at its corner and is cut at the page's right edge.
  const auto black = [&](int x, int y) { return (page.at(x, y) & 0x808080u) == 0; };
  const auto firstBlack = [&](int x, int y, int dx, int dy) {
    while (x > 0 && y > 0 && x < page.width - 1 && y < page.height - 1 && !black(x, y))
      x += dx, y += dy;
    return dx != 0 ? x : y;
  };
  const int cellsTop = firstBlack(page.width / 4, 1, 0, 1);
  const int cellsLeft = firstBlack(1, cellsTop + 2, 1, 0);
  const int cellsRight = firstBlack(page.width - 2, cellsTop + 2, -1, 0);
  const int cellsBottom = firstBlack(cellsLeft + 2, page.height - 2, 0, -1);
  const double column = (cellsRight - cellsLeft) / 6.0, row = (cellsBottom - cellsTop) / 16.0;
  const int left = static_cast<int>(cellsLeft + (3 + 0.495146) * column);
  const int top = static_cast<int>(cellsTop + (3 + 0.478261) * row);
  const int frameLeft = firstBlack(left - 30, top + 60, 1, 0);
  const int frameTop = firstBlack(left + 60, top - 30, 0, 1);
  EXPECT_NEAR(frameLeft, left, 3) << "the chart's left on the page";
  EXPECT_NEAR(frameTop, top, 3) << "its top";
  // Its layout at the printed size, 300 pixels an inch: from inside, the
  // frame's right and bottom bars (20 mils, 6 pixels) end it.
  const int right = firstBlack(frameLeft + 60, frameTop + 60, 1, 0) + 5;
  const int bottom = firstBlack(frameLeft + 40, frameTop + 60, 0, 1) + 5;
  EXPECT_NEAR(right, cellsRight, 4) << "cut at the page's edge";
  Bars printed = BarsOf(0, 0, static_cast<int>((right - frameLeft) / 0.3),
                        static_cast<int>((bottom - frameTop) / 0.3),
                        SSRect{frameLeft, frameTop, right - frameLeft + 1, bottom - frameTop + 1});
  printed.scaleX = printed.scaleY = 0.3;
  ExpectQuarters(page, printed, "printed");
}

}  // namespace
}  // namespace gridwork
