// Buttons and charts made by macro commands on the budget example, used as
// a person uses them, with the pointer through XTest: a button inserted at
// C3 is drawn there and a click on it runs its macro; deleted, C3 shows the
// empty cell again. A chart asked for by 1081 puts the window into the
// chart-creation mode (status text, chart pointer); the area dragged from
// B2 to D6 starts the chart's macro, whose 1084 and 1266 make the chart
// anchored on those cells.
#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>

#include <atomic>
#include <sstream>
#include <string>

#include "host/testing/interpreter_testing.h"
#include "host/testing/prefs_testing.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_geometry.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "state/stroke_state.h"

namespace gridwork {
namespace {

// Sends macro commands to an open sheet and checks the result in its records and in pictures of
// the window. SetUp opens the example and keeps the work window's place on the root window, which
// turns cell and object rectangles into pointer positions. A test sends a command with Call, waits
// for its effect with WaitFor, and lets the task settle before it takes a picture. The macros are
// lambdas of the tests, which hand their results back through atomics that the test body polls.
class InsetWindowTest : public testing::MacroWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MacroWindowTest::SetUp());
    hosttest::SetPreferenceByName("docMacros", "always");
    // Cleared before recording starts, so that Recorded finds only calls made since this set-up.
    hosttest::ClearRecordedMoxCalls();
    hosttest::SetMoxCallRecording(true);
    ASSERT_NO_FATAL_FAILURE(Open(Example()));
    Focus(window_);
    work_ = hosttest::HostWindowOf(window_)->work;
    Window child = 0;
    // The offset is taken once, so MoveTo hits its mark only while the window stays where it is.
    XTranslateCoordinates(test_, work_, DefaultRootWindow(test_), 0, 0, &ox_, &oy_, &child);
  }
  void TearDown() override {
    // The registered lambdas refer to locals of a test body, so a name left behind would reach
    // variables that are gone.
    for (const char* name : {"go_macro@", "make_chart@"}) hosttest::UnregisterMoxFunction(name);
    hosttest::SetMoxCallRecording(false);
    hosttest::SetPreferenceByName("docMacros", "");
    MacroWindowTest::TearDown();
  }
  // Row and column count from 0, so C3 is At(2, 2). The rectangle is relative to the work window,
  // as MoveTo expects.
  SSRect At(int row, int column) {
    SSRect r{};
    InTask(run_, [&](SSContext* ctx) {
      const SSCoord c{row, static_cast<int16_t>(column), 0};
      SSCvtCellToScreenPos(ctx, &c, &r);
    });
    return r;
  }
  // A name that is not in the window's list gives width 0. The tests rely on this both ways: they
  // wait for a width above 0 after an insertion and for 0 after a deletion.
  SSRect Shown(const char* name) {
    SSRect r{-1, -1, 0, 0};
    InTask(run_, [&](SSContext* ctx) {
      if (const SSWinObjEntry* e = ssWinObjEntry(ctx->curWin, name))
        r = SSRect{e->x, e->y, e->width, e->height};
    });
    return r;
  }
  void MoveTo(int x, int y) {
    gwtest::MovePointer(test_, ox_ + x, oy_ + y);
    XSync(test_, False);
  }
  // A press as after a pause (no double click), moves in steps, a release.
  void Drag(int x, int y, int x2, int y2) {
    MoveTo(x, y);
    // Earlier input is handled first; a press still waiting could otherwise set lastPressTime
    // again after it is cleared.
    ASSERT_TRUE(Settle(run_));
    InTask(run_, [](SSContext* ctx) { ctx->ui.drag.lastPressTime = 0; });
    gwtest::PressButton(test_, 1);
    // Multiplying before dividing makes the last step land exactly on the end: from 100 to 183 the
    // steps are 120, 141, 162 and 183. With equal ends every step is the same point, and the drag
    // is a plain click.
    for (int step = 1; step <= 4; ++step) MoveTo(x + (x2 - x) * step / 4, y + (y2 - y) * step / 4);
    gwtest::ReleaseButton(test_, 1);
    XSync(test_, False);
  }
  void ClickCell(int row, int column) {
    const SSRect c = At(row, column);
    Drag(c.x + c.width / 2, c.y + c.height / 2, c.x + c.width / 2, c.y + c.height / 2);
    ASSERT_TRUE(WaitFor(run_, [&](SSContext* ctx) {
      return ctx->curWin->currentCell.row == row && ctx->curWin->currentCell.column == column;
    }));
    ASSERT_TRUE(Settle(run_));
  }
  // Pixels of the rectangle that differ between the two shots.
  static int Differ(const gwtest::Shot& a, const gwtest::Shot& b, const SSRect& r) {
    // The outermost pixel on each side is left out, so a change of the border alone does not
    // count: an 80 by 20 cell is compared over 78 by 18 pixels.
    int n = 0;
    for (int y = r.y + 1; y < r.y + r.height - 1; ++y)
      for (int x = r.x + 1; x < r.x + r.width - 1; ++x)
        if (a.at(x, y) != b.at(x, y)) ++n;
    return n;
  }
  static bool Recorded(const std::string& name) {
    for (const auto& c : hosttest::RecordedMoxCalls())
      if (c.name == name) return true;
    return false;
  }

  Window work_ = 0;
  int ox_ = 0, oy_ = 0;
};

TEST_F(InsetWindowTest, AButtonAtC3IsDrawnThereAndAClickRunsItsMacro) {
  std::atomic<int> ran{0};
  hosttest::RegisterMoxFunction("go_macro@", [&](auto) {
    ++ran;
    return MoxData{0};
  });
  // The insert command below carries no position: the button goes to the current cell. Selecting
  // C3 before the first picture also keeps the cell cursor itself out of the difference.
  ASSERT_NO_FATAL_FAILURE(ClickCell(2, 2));
  const SSRect c3 = At(2, 2);
  const gwtest::Shot empty = WorkArea(window_, "inset_button_before");

  ASSERT_EQ(Call(1064, {Texts({"Go", "Go", "go_macro@"})}), 0);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext*) { return Shown("Go").width > 0; }));
  ASSERT_TRUE(Settle(run_));
  const gwtest::Shot drawn = WorkArea(window_, "inset_button_drawn");
  const SSRect button = Shown("Go");
  EXPECT_EQ(button.x, c3.x);
  EXPECT_EQ(button.y, c3.y);
  EXPECT_GT(Differ(empty, drawn, c3), 0) << "the button is drawn in C3";

  Drag(button.x + button.width / 2, button.y + button.height / 2, button.x + button.width / 2,
       button.y + button.height / 2);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext*) { return ran.load() > 0; }));
  ASSERT_TRUE(Settle(run_));
  EXPECT_TRUE(Recorded("go_macro@"));
}

TEST_F(InsetWindowTest, DeletingTheButtonGivesC3ItsCellBack) {
  ASSERT_NO_FATAL_FAILURE(ClickCell(2, 2));
  const SSRect c3 = At(2, 2);
  const gwtest::Shot empty = WorkArea(window_, "inset_button_none");
  // No macro is registered under this name here, as the button is never clicked.
  ASSERT_EQ(Call(1064, {Texts({"Go", "Go", "go_macro@"})}), 0);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext*) { return Shown("Go").width > 0; }));
  ASSERT_TRUE(Settle(run_));
  // Without this check the comparison after the deletion would also pass for a button that was
  // never painted.
  ASSERT_GT(Differ(empty, WorkArea(window_), c3), 0);

  ASSERT_EQ(Call(1110, {WqMakeStrData(-1, "Go")}), 0);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext*) { return Shown("Go").width == 0; }));
  ASSERT_TRUE(Settle(run_));
  EXPECT_EQ(Differ(empty, WorkArea(window_, "inset_button_deleted"), c3), 0);
  // The command's own list of names is asked too, since Shown looks only at the window's entries.
  // The array is the test's to free.
  MoxData names = 0;
  ASSERT_EQ(Call(1240, {}, &names), 0);
  for (int32_t i = 0; i < WqArraySize(names); ++i) EXPECT_STRNE(WqStrPtrFromArray(names, i), "Go");
  WqFreeData(names);
}

TEST_F(InsetWindowTest, DraggingTheAreaOfAChartMakesItOnTheDraggedCells) {
  // -1 means that the macro has not got so far; the commands are expected to answer 0.
  std::atomic<int> status1084{-1}, status1266{-1};
  const int32_t uid = run_.uid;
  hosttest::RegisterMoxFunction("make_chart@", [&, uid](std::span<const MoxData> args) {
    // The argument is "name path sheet-task".
    std::istringstream words(args.empty() ? "" : WqStrPtrFromDataPtr(args[0]));
    std::string name, path;
    words >> name >> path;
    // Slot 0 takes the name and slot 7 the path, both from the macro's argument.
    MoxData chart = WqMakeArray(0);
    chart = WqAddStrToArray(chart, 0, name.c_str());
    chart = WqAddStrToArray(chart, 7, path.c_str());
    MoxData type = WqMakeStrData(-1, "Comparative Bar");
    status1084 = gwtest::SendMacroCommand(kVia, uid, 1084, {chart, type});
    WqFreeData(chart);
    WqFreeData(type);
    MoxData n = WqMakeStrData(-1, name.c_str());
    status1266 = gwtest::SendMacroCommand(kVia, uid, 1266, {n});
    WqFreeData(n);
    return MoxData{0};
  });
  // In this request slot 0 is the chart's name, slot 1 the object type and slot 8 the macro that
  // the finished drag starts.
  MoxData d = Texts({"Sales"});
  d = WqAddIntToArray(d, 1, objtype::kChart);
  d = WqAddStrToArray(d, 8, "make_chart@");
  ASSERT_EQ(Call(1081, {d, WqMakeStrData(-1, "sales.gx")}), 0);
  ASSERT_TRUE(Settle(run_));
  InTask(run_, [](SSContext* ctx) { EXPECT_EQ(ctx->screen.strokeMode, strokemode::kNewObject); });
  EXPECT_EQ(hosttest::HostWindowOf(window_)->statusText, "Click and drag to create chart");
  EXPECT_EQ(hosttest::ShownCursor(work_), ZXmGetCursor(2)) << "the chart pointer";

  const SSRect b2 = At(1, 1), d6 = At(5, 3);
  // Both ends lie in the middle of their cells, so the chart has to be anchored on whole cells and
  // not on the dragged pixels.
  Drag(b2.x + b2.width / 2, b2.y + b2.height / 2, d6.x + d6.width / 2, d6.y + d6.height / 2);
  // status1266 is stored last, so once it has changed status1084 is set as well.
  ASSERT_TRUE(WaitFor(run_, [&](SSContext*) { return status1266.load() != -1; }));
  EXPECT_EQ(status1084.load(), 0);
  EXPECT_EQ(status1266.load(), 0);
  ASSERT_TRUE(Settle(run_));
  InTask(run_, [](SSContext* ctx) {
    EXPECT_EQ(ctx->screen.strokeMode, strokemode::kNone);
    const SSObject* o = GetNamedObj(ctx, "Sales");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->flags & objflag::kIncomplete, 0u);
    // The anchor counts from 0 and includes its last cell: rows 1 to 5 and columns 1 to 3 are B2
    // to D6.
    EXPECT_EQ(o->anchor.firstRow, 1);
    EXPECT_EQ(o->anchor.firstColumn, 1);
    EXPECT_EQ(o->anchor.lastRow, 5);
    EXPECT_EQ(o->anchor.lastColumn, 3);
  });
  WorkArea(window_, "inset_chart_dragged");
  // The location command reads the anchors back: B2 and D6.
  MoxData where = 0;
  ASSERT_EQ(Call(1238, {WqMakeStrData(-1, "Sales")}, &where), 0);
  // A corner is column, row, sheet, while SSCoord in At begins with the row. D6 therefore reads 3,
  // 5, 0.
  for (int i = 0; i < 2; ++i) {
    const MoxData corner = WqArrayElement(where, i);
    EXPECT_EQ(WqIntFromArray(corner, 0), i == 0 ? 1 : 3) << "column of corner " << i;
    EXPECT_EQ(WqIntFromArray(corner, 1), i == 0 ? 1 : 5) << "row of corner " << i;
    EXPECT_EQ(WqIntFromArray(corner, 2), 0) << "sheet of corner " << i;
  }
  WqFreeData(where);
}

}  // namespace
}  // namespace gridwork
