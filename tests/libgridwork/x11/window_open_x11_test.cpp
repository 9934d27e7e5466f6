// A document as it opens in its window, on the task road (a sheet task
// started on the file, its first picture read back once everything it was
// asked to draw is drawn): a tab for each sheet with the current one
// pressed, the current cell's row and column headers pressed, the view the
// V switch names, and the current cell remembered as the last one.
#include "loop_task_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>

#include <string>

#include "display/paint/painter_services.h"
#include "display/tabs/sheet_tabs.h"
#include "host/widgets.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

class WindowOpenTest : public testing::LoopTaskTest {
 protected:
  // The frame of the window as the server shows it.
  gwtest::Shot Frame(const std::string& name) {
    const auto info = hosttest::HostWindowOf(window_);
    XWindowAttributes a{};
    XGetWindowAttributes(test_, info->frame, &a);
    gwtest::Shot shot = gwtest::Grab(test_, info->frame, 0, 0, static_cast<unsigned>(a.width),
                                     static_cast<unsigned>(a.height));
    gwtest::WritePng(shot, gwtest::ShotPath(name));
    return shot;
  }
  // Where a widget lies in the frame.
  void Place(WqWidget w, int* x, int* y) {
    Window child = 0;
    XTranslateCoordinates(test_, w->window, hosttest::HostWindowOf(window_)->frame, 0, 0, x, y,
                          &child);
  }
};

constexpr char kThreeSheets[] =
    "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
    "Spreadsheet Dump Rev 4.41 Line Length 80\n"
    "('||) A!A1: first\n"
    "('||) B!A1: second\n"
    "('||) C!A1: third\n"
    "*END SPREADSHEETS\n";

TEST_F(WindowOpenTest, AThreeSheetFileShowsThreeTabsTheFirstPressed) {
  ASSERT_NO_FATAL_FAILURE(Open(Write("three.ms", kThreeSheets)));
  const gwtest::Shot shot = Frame("window_open_three_sheets");
  struct Tab {
    WqWidget widget;
    bool pressed;
  };
  std::vector<Tab> tabs;
  InTask(run_, [&](SSContext* ctx) {
    const auto* data = static_cast<const SSPlatesData*>(ctx->curWin->tabStripData);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->outOfDate, 0);
    for (int i = 0; i < data->tabCount; ++i) {
      intptr_t set = 0;
      const WqArg get[] = {{WQN_SET, reinterpret_cast<intptr_t>(&set)}};
      WqXtGetValues(data->tabs[i].widget, get, 1);
      tabs.push_back({data->tabs[i].widget, set != 0});
    }
  });
  ASSERT_EQ(tabs.size(), 3u);
  EXPECT_TRUE(tabs[0].pressed);
  EXPECT_FALSE(tabs[1].pressed);
  EXPECT_FALSE(tabs[2].pressed);
  // Each tab is drawn: its text leaves dark pixels; the pressed one has its
  // shadow on the upper edge, where the raised ones are lit.
  for (const Tab& t : tabs) {
    int x = 0, y = 0;
    Place(t.widget, &x, &y);
    int dark = 0;
    for (int j = y; j < y + t.widget->height; ++j)
      for (int i = x; i < x + t.widget->width; ++i) dark += (shot.at(i, j) & 0xff) < 0x40 ? 1 : 0;
    EXPECT_GT(dark, 10);
  }
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Place(tabs[0].widget, &x0, &y0);
  Place(tabs[1].widget, &x1, &y1);
  EXPECT_NE(shot.at(x0 + 3, y0), shot.at(x1 + 3, y1));
}

TEST_F(WindowOpenTest, TheCurrentCellsHeadersArePressedInTheFirstPicture) {
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  const gwtest::Shot shot = WorkArea(window_, "window_open_headers");
  InTask(run_, [&](SSContext* ctx) {
    ASSERT_EQ(ctx->curWin->currentCell.row, 0);
    ASSERT_EQ(ctx->curWin->currentCell.column, 0);
    // The "A" and "1" buttons differ from "B" and "2" beside them.
    const int hy = ctx->curWin->colHdrTop + 2;
    EXPECT_NE(shot.at(ScrColX(ctx, 0) + 3, hy), shot.at(ScrColX(ctx, 1) + 3, hy));
    const int hx = ctx->curWin->gridLeft - 4;
    EXPECT_NE(shot.at(hx, ScrRowY(ctx, 0) + 3), shot.at(hx, ScrRowY(ctx, 1) + 3));
  });
}

constexpr char kSummaryView[] =
    "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
    "Spreadsheet Dump Rev 4.41 Line Length 80\n"
    "View Start, Name: ~A:~\n"
    "View Top Left: A:A1\n"
    "View Open Cell: A:B2\n"
    "View Rows Visible: A:1-2\n"
    "View Rows Visible: A:6-32767\n"
    "View Columns Visible: A:A-ZZ\n"
    "View End, Name: ~A:~\n"
    "View Start, Name: ~A:Summary~\n"
    "View Top Left: A:C10\n"
    "View Open Cell: A:C10\n"
    "View Rows Visible: A:1-32767\n"
    "View Columns Visible: A:A-ZZ\n"
    "View End, Name: ~A:Summary~\n"
    "Window Start: 1\n"
    "Window Open Cell: A:B2\n"
    "Window Top Left: A:A1\n"
    "Window View: ~A:~\n"
    "Window End: 1\n"
    "(DN||) A!B2: 5\n"
    "(DN||) A!C10: 7\n"
    "*END SPREADSHEETS\n";

// The view between the delimiters of the V switch is the one the window
// shows first; "All" shows every row; the current cell is the last one
// remembered.
TEST_F(WindowOpenTest, TheVSwitchChoosesTheViewTheWindowOpensWith) {
  const std::string path = Write("views.ms", kSummaryView);
  const struct {
    const char* view;
    int32_t topRow, cellRow;
    bool row4Shown;
  } cases[] = {
      {"~Current~", 0, 1, false},
      {"~Summary~", 9, 9, true},
      {"~All~", 0, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    Run run = Start({"-f", path, "-V", c.view});
    ASSERT_TRUE(run.ready);
    InTask(run, [&](SSContext* ctx) {
      const SSWindowRec* w = ctx->curWin;
      EXPECT_EQ(w->topLeft.row, c.topRow);
      EXPECT_EQ(w->currentCell.row, c.cellRow);
      EXPECT_EQ(RowVisible(ctx, 3, ssCurViewPtr(ctx)) != 0, c.row4Shown);
      EXPECT_EQ(ctx->edit.lastCell.at.row, w->currentCell.row);
      EXPECT_EQ(ctx->edit.lastCell.at.column, w->currentCell.column);
    });
    ShutDown(run);
  }
}

}  // namespace
}  // namespace gridwork
