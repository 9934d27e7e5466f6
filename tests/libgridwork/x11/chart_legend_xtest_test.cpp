// A chart of the example's A1..D4 made with the chart key names each series
// in its legend entry, beside its colour: Paper, Pens and Folders (the cells
// the legend strings point at) in the window, after a save and reopen, on
// the printed page and through the Java client. A row selected under the
// chart and a click on a cell at its edge leave no highlight on it, and a
// window over part of the row takes none of the row's highlight away.
#include "chart_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.

#include <algorithm>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace gridwork {
namespace {

constexpr const char* kChart = "Chart";  // the first chart's own name
constexpr uint32_t kRed = 0xff0000, kBlue = 0x0000ff, kGreen = 0x00a000;

// [group name, legend label] of each data group of a graphics document's
// text, in group order (the palette's order).
std::vector<std::pair<std::string, std::string>> Legend(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  static const std::regex group("DATGROUP <\"([^\"]*)\"[^\\n]*\\n\\s*LABEL \"?([^\"\\n]*)\"?");
  for (std::sregex_iterator it(text.begin(), text.end(), group), end; it != end; ++it)
    out.emplace_back((*it)[1], (*it)[2]);
  return out;
}

class ChartLegendTest : public testing::ChartWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ChartWindowTest::SetUp());
    path_ = Example();
    ASSERT_NO_FATAL_FAILURE(OpenWide(path_));
  }

  // A1..D4 selected with the pointer, the chart dragged between the
  // centres of two cells.
  void MakeChart(int row, int column, int row2, int column2) {
    DragCells(0, 0, 3, 3);
    ASSERT_TRUE(Settle(run_));
    ASSERT_NO_FATAL_FAILURE(DragOutChart(kChart, row, column, row2, column2));
  }

  // The legend's entries in an image of the chart (the area x, y, w, h):
  // for each of the palette's first three colours, the swatch is where it
  // stands furthest right (the legend lies right of the plot); its entry
  // is [swatch top, width of the dark text right of it].
  static std::vector<std::pair<int, int>> Entries(const gwtest::Shot& s, const SSRect& area) {
    std::vector<std::pair<int, int>> out;
    for (uint32_t colour : {kRed, kBlue, kGreen}) {
      int right = -1, top = -1, bottom = -1;
      for (int x = area.x + area.width - 1; x >= area.x && right < 0; --x)
        for (int y = area.y; y < area.y + area.height; ++y)
          if ((s.at(x, y) & 0xffffffu) == colour) {
            if (right < 0) right = x, top = y;
            bottom = y;
          }
      if (right < 0) {
        out.emplace_back(-1, 0);
        continue;
      }
      const int side = bottom - top + 1;
      // The label ends at a gap of twice the swatch's side (the frame lies
      // further right).
      int first = -1, last = -1;
      for (int x = right + 1; x < area.x + area.width - 2; ++x) {
        if (first >= 0 && x - last > 2 * side) break;
        for (int y = top - side / 2; y <= bottom + side / 4; ++y)
          if ((s.at(x, y) & 0x808080u) == 0) {
            if (first < 0) first = x;
            last = x;
          }
      }
      out.emplace_back(top, first < 0 ? 0 : last - first + 1);
    }
    return out;
  }
  // Red, blue and green entries one under the other, their labels as wide
  // as "Paper", "Pens" and "Folders" are to each other.
  static void ExpectLegend(const gwtest::Shot& s, const SSRect& area, const char* what) {
    const auto e = Entries(s, area);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_GT(e[0].first, 0) << what;
    EXPECT_GT(e[1].first, e[0].first) << what;
    EXPECT_GT(e[2].first, e[1].first) << what;
    EXPECT_GT(e[1].second, 0) << what << ": Pens";
    EXPECT_GT(e[0].second, e[1].second) << what << ": Paper is wider than Pens";
    EXPECT_GT(e[2].second, e[0].second) << what << ": Folders is wider than Paper";
  }
  static SSRect Whole(const gwtest::Shot& s) { return SSRect{0, 0, s.width, s.height}; }
  std::string path_;
};

TEST_F(ChartLegendTest, EachLegendEntryNamesItsOwnSeriesOnScreenAfterReopenInPrintAndForTheClient) {
  // From A10 to F24: on the printed page beside the cells' columns.
  ASSERT_NO_FATAL_FAILURE(MakeChart(9, 0, 23, 5));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"data 1", "Paper"}, {"data 2", "Pens"}, {"data 3", "Folders"}};
  EXPECT_EQ(Legend(GraphicText(kChart)), expected);
  // A click in H10 leaves the chart unselected, so no handle stands on it.
  const SSRect h10 = At(9, 7);
  ClickAt(h10.x + h10.width / 2, h10.y + h10.height / 2);
  const gwtest::Shot made = Painted(kChart, kRed, "chart_legend_made");
  const SSRect shown = Shown(kChart);
  ExpectLegend(made, shown, "made");

  // Saved and opened again: the same legend, drawn the same.
  ASSERT_EQ(SaveByCommand(run_), 0);
  ShutDown(run_);
  ASSERT_NO_FATAL_FAILURE(OpenWide(path_));
  const gwtest::Shot reopened = Painted(kChart, kRed, "chart_legend_reopened");
  ASSERT_EQ(Shown(kChart).x, shown.x);
  EXPECT_EQ(Legend(GraphicText(kChart)), expected);
  ExpectLegend(reopened, shown, "reopened");
  const std::string saved = Read(path_);
  for (const char* line : {"Legend Strings: ~A:A2,data 1~", "Legend Strings: ~A:A3,data 2~",
                           "Legend Strings: ~A:A4,data 3~"})
    EXPECT_NE(saved.find(line), std::string::npos) << line;

  // Printed to a PDF file, its page made a picture at 150 dpi.
  const std::string pdf = PathOf("printed.pdf");
  ASSERT_EQ(
      std::system((std::string(GW_LAUNCHER) + " --print '" + pdf + "' '" + path_ + "'").c_str()),
      0);
  ASSERT_EQ(std::system(("pdftoppm -r 150 -aa no -aaVector no -png -singlefile '" + pdf + "' '" +
                         PathOf("printed") + "'")
                            .c_str()),
            0);
  const gwtest::Shot page = gwtest::ReadPng(PathOf("printed.png"));
  ASSERT_GT(page.width, 0);
  gwtest::WritePng(page, gwtest::ShotPath("chart_legend_printed"));
  ExpectLegend(page, Whole(page), "printed");

#ifdef GW_CLIENT_JAR
  // The client's image of the chart: the window's legend, pixel for pixel.
  const std::string png = PathOf("client.png");
  ASSERT_EQ(ThroughClient(path_, kChart, png), 0);
  const gwtest::Shot image = gwtest::ReadPng(png);
  ASSERT_EQ(image.width, shown.width);
  gwtest::WritePng(image, gwtest::ShotPath("chart_legend_client"));
  ExpectLegend(image, Whole(image), "client");
#endif
}

TEST_F(ChartLegendTest, ASelectedRowAndAClickAtTheChartsEdgeLeaveNoHighlightOnIt) {
  ASSERT_NO_FATAL_FAILURE(MakeChart(1, 5, 13, 10));
  const SSRect a10 = At(9, 0);
  ClickAt(a10.x + a10.width / 2, a10.y + a10.height / 2);
  const gwtest::Shot before = Painted(kChart, kRed, "chart_highlight_before");
  const SSRect shown = Shown(kChart);
  const auto changed = [&](const gwtest::Shot& s) {
    int n = 0;
    for (int y = shown.y; y < shown.y + shown.height; ++y)
      for (int x = shown.x; x < shown.x + shown.width; ++x)
        if ((s.at(x, y) & 0xffffffu) != (before.at(x, y) & 0xffffffu)) ++n;
    return n;
  };

  // Row 6, under the chart, selected by its header.
  const SSRect a6 = At(5, 0);
  ClickAt(a6.x / 2, a6.y + a6.height / 2);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    SSRange r{};
    return InfoMarks(ctx, 1) == 1 && GetMark(ctx, 0, 0, &r) == 0 && r.firstRow == 5 &&
           r.lastRow == 5 && r.lastColumn > 10;
  }));
  ASSERT_TRUE(Settle(run_));
  const gwtest::Shot row = WorkArea(window_, "chart_highlight_row");
  const SSRect b6 = At(5, 1);
  const int bx = b6.x + b6.width / 2, by = b6.y + 2;
  EXPECT_EQ(row.at(bx, by), before.at(bx, by) ^ 0xffffffu) << "the row is highlighted";
  EXPECT_EQ(changed(row), 0) << "nothing of the highlight over the chart";

  // A window over A6..C6 for a while: the cells it uncovers are painted
  // again with their highlight, and the rest of the row keeps its own.
  const SSRect c6 = At(5, 2), e6 = At(5, 4);
  XSetWindowAttributes over{};
  over.override_redirect = True;
  over.background_pixel = 0x808080;
  const Window cover =
      XCreateWindow(test_, DefaultRootWindow(test_), ox_ + a6.x + 5, oy_ + a6.y - 20,
                    static_cast<unsigned>(c6.x + c6.width - a6.x - 10), 60, 0, CopyFromParent,
                    InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &over);
  XMapRaised(test_, cover);
  XSync(test_, False);
  ASSERT_TRUE(Settle(run_));
  XDestroyWindow(test_, cover);
  XSync(test_, False);
  ASSERT_TRUE(Settle(run_));
  const gwtest::Shot uncovered = WorkArea(window_, "chart_highlight_uncovered");
  EXPECT_EQ(uncovered.at(bx, by), row.at(bx, by)) << "B6, uncovered, is highlighted again";
  EXPECT_EQ(uncovered.at(e6.x + e6.width / 2, by), row.at(e6.x + e6.width / 2, by))
      << "E6, never covered, keeps its highlight";
  EXPECT_EQ(changed(uncovered), 0);

  // K14, whose centre is the chart's bottom right corner, clicked outside it.
  const SSRect k14 = At(13, 10);
  ClickAt(k14.x + k14.width - 3, k14.y + k14.height - 3);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    return ctx->curWin->currentCell.row == 13 && ctx->curWin->currentCell.column == 10;
  }));
  ASSERT_TRUE(Settle(run_));
  const gwtest::Shot cell = WorkArea(window_, "chart_highlight_cell");
  EXPECT_EQ(cell.at(bx, by), before.at(bx, by)) << "the row's highlight is gone";
  EXPECT_EQ(changed(cell), 0) << "neither the row's highlight nor the cursor over the chart";
}

}  // namespace
}  // namespace gridwork
