// Chart kinds made from the window's menus: a line chart by Insert > Chart
// of Type... (the type box, then the drag) and a pie by Format > Chart
// Type... over a chart the chart key made. Both are kept in the saved
// document and drawn as their kind through the Java client: the line's
// series as thin lines, the pie's first series as slices in proportion.
#include "chart_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.

#include <functional>
#include <string>
#include <vector>

#include "host/menus.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/x11_testing.h"

namespace gridwork {
namespace {

bool WaitUntil(const std::function<bool()>& done) {
  for (int waited = 0; waited < 20000; waited += 10) {
    if (done()) return true;
    WqDelay(10);
  }
  return false;
}

#ifdef GW_CLIENT_JAR
// What the client's images are checked by (the client is built only with a JDK).
constexpr uint32_t kRed = 0xff0000, kBlue = 0x0000ff, kGreen = 0x00a000;

int Count(const gwtest::Shot& s, uint32_t colour) {
  return s.count(0, 0, s.width, s.height, colour);
}
// The side of the largest square of the colour's pixels within the left
// part of the image, width w (the plot; the legend's swatches lie right of
// it): a line of 30 mils stays thin, a bar or a slice does not.
int LargestSquare(const gwtest::Shot& s, int w, uint32_t colour) {
  int best = 0;
  for (int y = 0; y + best < s.height; ++y)
    for (int x = 0; x + best < w; ++x) {
      int side = best + 1;
      while (x + side <= w && y + side <= s.height &&
             s.count(x, y, side, side, colour) == side * side)
        best = side++;
    }
  return best;
}
#endif

class ChartKindsTest : public testing::ChartWindowTest {
 protected:
  void TearDown() override {
    hosttest::ClearDialogAnswers();
    ChartWindowTest::TearDown();
  }
  // Clicks the menu bar's title, then the item of its pull-down.
  void Choose(const std::string& title, const std::string& label) {
    const auto info = hosttest::HostWindowOf(window_);
    bool found = false;
    for (const hosttest::MenuTitle& t : hosttest::MenuBarTitles(window_)) {
      if (t.title != title) continue;
      int x = 0, y = 0;
      Window child = 0;
      XTranslateCoordinates(test_, info->menuBar, DefaultRootWindow(test_), t.x + t.width / 2,
                            TM_MENUBAR_HEIGHT / 2, &x, &y, &child);
      gwtest::MovePointer(test_, x, y);
      gwtest::Click(test_, 1);
      found = true;
    }
    ASSERT_TRUE(found) << title;
    ASSERT_TRUE(WaitUntil([&] {
      const hosttest::MenuBarInfo m = hosttest::LastMenuBar();
      return m.shown && m.paints > 0 && !m.labels.empty() &&
             hosttest::MenuBarTitles(window_)[static_cast<size_t>(m.menu)].title == title;
    }));
    const hosttest::MenuBarInfo m = hosttest::LastMenuBar();
    int top = 3;
    for (size_t i = 0; i < m.labels.size(); ++i) {
      const int height = m.macros[i].empty() ? 8 : 20;
      if (m.labels[i] == label) {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(test_, m.xWindow, DefaultRootWindow(test_), 20, top + height / 2, &x,
                              &y, &child);
        gwtest::MovePointer(test_, x, y);
        gwtest::Click(test_, 1);
        ASSERT_TRUE(WaitUntil([] { return !hosttest::LastMenuBar().shown; }));
        return;
      }
      top += height;
    }
    FAIL() << "no item " << label;
  }
  std::string TypeOf(const char* name) {
    MoxData t = 0;
    std::string out = "none";
    if (MoxCallByName("GR_CHART_GET_TYPE_NAME@", &t, 2, WqMakeIntData(ChartTask(name)),
                      WqMakeStrData(-1, name)) == 0 &&
        t != 0)
      out = WqStrPtrFromDataPtr(t);
    WqFreeData(t);
    return out;
  }
  bool ShownDialog(const std::string& resource) {
    for (const hosttest::ShownDialog& d : hosttest::ShownDialogs())
      if (d.resource == resource) return true;
    return false;
  }
};

TEST_F(ChartKindsTest, ALineChartAndAPieMadeFromTheMenusAreKeptAndDrawnAsTheirKind) {
  const std::string path = Example();
  ASSERT_NO_FATAL_FAILURE(OpenWide(path));
  hosttest::ClearShownDialogs();

  // A1..D4, then Insert > Chart of Type...: the type box answers the Line
  // family (the third picture), and the chart is dragged from F2 to K14.
  DragCells(0, 0, 3, 3);
  ASSERT_TRUE(Settle(run_));
  hosttest::QueueDialogAnswer({{{"Button", "2"}}, "Next"});
  ASSERT_NO_FATAL_FAILURE(Choose("Insert", "Chart of Type..."));
  ASSERT_TRUE(WaitFor(
      run_, [](SSContext* ctx) { return ctx->screen.strokeMode == strokemode::kNewObject; }));
  EXPECT_TRUE(ShownDialog("ch_step2"));
  DragCells(1, 5, 13, 10);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext* ctx) {
    const SSObject* o = GetNamedObj(ctx, "Chart");
    return o != nullptr && (o->flags & objflag::kIncomplete) == 0 && o->childTaskId > 0;
  }));
  EXPECT_EQ(TypeOf("Chart"), "line");

  // A second chart by the chart key from F16 to K28, then Format > Chart
  // Type... with it selected: the Pie family (the fifth picture).
  DragCells(0, 0, 3, 3);
  ASSERT_TRUE(Settle(run_));
  gwtest::PressKey(test_, XK_F11);
  ASSERT_TRUE(WaitFor(
      run_, [](SSContext* ctx) { return ctx->screen.strokeMode == strokemode::kNewObject; }));
  DragCells(15, 5, 27, 10);
  std::string pie;
  ASSERT_TRUE(WaitFor(run_, [&](SSContext* ctx) {
    for (int i = 0; i < ctx->curWin->objectCount; ++i) {
      const SSObject* o = GetNamedObj(ctx, ctx->curWin->objects[i].name);
      if (o != nullptr && std::string(o->name) != "Chart" &&
          (o->flags & objflag::kIncomplete) == 0 && o->childTaskId > 0)
        pie = o->name;
    }
    return !pie.empty();
  }));
  ASSERT_TRUE(Settle(run_));
  const SSRect second = Shown(pie.c_str());
  ClickAt(second.x + second.width / 2, second.y + 10);
  ASSERT_TRUE(Settle(run_));
  hosttest::QueueDialogAnswer({{{"Button", "4"}}, "Next"});
  ASSERT_NO_FATAL_FAILURE(Choose("Format", "Chart Type..."));
  ASSERT_TRUE(WaitUntil([&] { return TypeOf(pie.c_str()) == "pie"; }));
  ASSERT_TRUE(Settle(run_));
  WorkArea(window_, "chart_kinds_window");

  ASSERT_EQ(SaveByCommand(run_), 0);
  ShutDown(run_);

#ifdef GW_CLIENT_JAR
  // The line chart: its three series in the palette's colours, each a
  // polyline (no square of its colour wider than the line).
  const std::string line = PathOf("line.png");
  ASSERT_EQ(ThroughClient(path, "Chart", line), 0);
  const gwtest::Shot lines = gwtest::ReadPng(line);
  gwtest::WritePng(lines, gwtest::ShotPath("chart_kinds_line"));
  for (uint32_t colour : {kRed, kBlue, kGreen}) {
    EXPECT_GT(Count(lines, colour), 100) << std::hex << colour;
    EXPECT_LT(LargestSquare(lines, lines.width * 2 / 3, colour), 6) << std::hex << colour;
  }
  // The pie: Paper's 4.5, 10 and 45 as red, blue and green slices.
  const std::string png = PathOf("pie.png");
  ASSERT_EQ(ThroughClient(path, pie.c_str(), png), 0);
  const gwtest::Shot slices = gwtest::ReadPng(png);
  gwtest::WritePng(slices, gwtest::ShotPath("chart_kinds_pie"));
  const double red = Count(slices, kRed), blue = Count(slices, kBlue),
               green = Count(slices, kGreen);
  ASSERT_GT(red, 0);
  EXPECT_NEAR(blue / red, 10 / 4.5, 0.4);
  EXPECT_NEAR(green / red, 45 / 4.5, 1.5);
#endif
}

}  // namespace
}  // namespace gridwork
