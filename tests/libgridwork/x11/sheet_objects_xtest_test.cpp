// Objects as a person meets them: a sheet task started as the launcher
// starts it, on a committed document with a button and two overlapping
// graphics objects. A click through XTest on the upper one draws its eight
// handles where the geometry puts them and names it in the status line, the
// pointer over its bottom-right handle takes that shape, and two rows
// inserted at row 1 by a macro move every object down in the saved file.
// Dragging an object's body moves it and its bottom-right handle resizes
// it, saved at its new cells, and neither leaves a trace of its outline.
#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>

#include <string>

#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_marks.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"

namespace gridwork {
namespace {

class SheetObjectsTest : public testing::MacroWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MacroWindowTest::SetUp());
    path_ = Write("three objects.ms", Read(std::string(GW_SOURCE_DIR) +
                                           "/tests/libgridwork/objects/fixtures/three_objects.ms"));
    ASSERT_NO_FATAL_FAILURE(Open(path_));
    Focus(window_);
    const auto info = hosttest::HostWindowOf(window_);
    work_ = info->work;
    Window child = 0;
    XTranslateCoordinates(test_, work_, DefaultRootWindow(test_), 0, 0, &ox_, &oy_, &child);
  }
  // The object's rectangle in the window, from the window's object list.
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
  // Pixels that differ between two shots, outside the rectangle grown by
  // the handles' reach (the object and its marks may be drawn again).
  static int Differ(const gwtest::Shot& a, const gwtest::Shot& b, const SSRect& skip) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        const bool near = x >= skip.x - 4 && x < skip.x + skip.width + 4 && y >= skip.y - 4 &&
                          y < skip.y + skip.height + 4;
        if (!near && a.at(x, y) != b.at(x, y)) ++n;
      }
    return n;
  }
  bool Selected(SSContext* ctx, const char* name) {
    const SSObject* o = GetNamedObj(ctx, name);
    return o != nullptr && (o->flags & objflag::kSelected) != 0;
  }

  std::string path_;
  Window work_ = 0;
  int ox_ = 0, oy_ = 0;
};

TEST_F(SheetObjectsTest, AClickSelectsTheUpperObjectAndAMacroInsertMovesThemAllInTheSave) {
  const SSRect upper = Shown("Upper"), lower = Shown("Lower");
  ASSERT_GT(upper.width, 20);
  ASSERT_GT(lower.width, 20);
  ASSERT_GT(Shown("Go").width, 0) << "the button is laid out too";
  const gwtest::Shot before = WorkArea(window_, "sheet_objects_before");

  // A click where the two overlap: the upper one, drawn later, is hit.
  const int x = upper.x + 4, y = upper.y + 4;
  ASSERT_LT(x, lower.x + lower.width);
  ASSERT_LT(y, lower.y + lower.height);
  MoveTo(x, y);
  gwtest::Click(test_, 1);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext* ctx) {
    const SSWinObjEntry* e = ssWinObjEntry(ctx->curWin, "Upper");
    return Selected(ctx, "Upper") && e != nullptr && e->handlesDrawn == 1;
  }));
  ASSERT_TRUE(Settle(run_));
  InTask(run_, [&](SSContext* ctx) { EXPECT_FALSE(Selected(ctx, "Lower")); });
  const gwtest::Shot after = WorkArea(window_, "sheet_objects_selected");
  SSRect squares[8];
  ssObjHandleSquares(upper, squares);
  for (const SSRect& s : squares)
    for (int dy = 0; dy < s.height; dy += s.height - 1)
      for (int dx = 0; dx < s.width; dx += s.width - 1)
        EXPECT_EQ(after.at(s.x + dx, s.y + dy), before.at(s.x + dx, s.y + dy) ^ 0xffffffu)
            << "handle at " << s.x << "," << s.y;
  EXPECT_EQ(hosttest::HostWindowOf(window_)->statusText, "Selected Object(s): Upper");

  // Over the bottom-right handle, without a button held (the part of its
  // square inside the object: only the object is a hot spot).
  const Cursor bottomRight = ZXmBindCursor("bottom right");
  ASSERT_NE(bottomRight, 0u);
  MoveTo(upper.x + upper.width - 2, upper.y + upper.height - 2);
  ASSERT_TRUE(Settle(run_));
  EXPECT_EQ(hosttest::ShownCursor(work_), bottomRight);

  // Two rows at row 1 through the macro road, then the save command.
  ASSERT_EQ(Call(1141, {WqMakeStrData(-1, "A1"), WqMakeIntData(2), WqMakeIntData(0)}), 0);
  ASSERT_EQ(SaveByCommand(run_), 0);
  const std::string saved = Read(path_);
  for (const char* corner : {"Top Corner A:B12 ", "Bot Corner A:C13 ", "Top Corner A:B4 ",
                             "Bot Corner A:C7 ", "Top Corner A:C6 ", "Bot Corner A:D9 "})
    EXPECT_NE(saved.find(corner), std::string::npos) << corner;
  EXPECT_EQ(saved.find("Top Corner A:B2 "), std::string::npos);
}

TEST_F(SheetObjectsTest, DraggingMovesAndResizesAndLeavesNoOutlineBehind) {
  const SSRect upper = Shown("Upper");
  ASSERT_GT(upper.width, 20);
  // The body, away from the handles, taken 64 right and 40 down.
  const int x = upper.x + upper.width / 2, y = upper.y + upper.height / 2;
  MoveTo(x, y);
  gwtest::PressButton(test_, 1);
  for (int step = 1; step <= 4; ++step) MoveTo(x + 16 * step, y + 10 * step);
  gwtest::ReleaseButton(test_, 1);
  XSync(test_, False);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext*) { return Shown("Upper").x == upper.x + 64; }));
  ASSERT_TRUE(Settle(run_));
  const SSRect moved = Shown("Upper");
  EXPECT_EQ(moved.y, upper.y + 40);
  EXPECT_EQ(moved.width, upper.width);
  const gwtest::Shot dropped = WorkArea(window_, "sheet_objects_moved");
  // A full repaint of the window shows the same: nothing of an outline stayed.
  XClearArea(test_, work_, 0, 0, 0, 0, True);
  XSync(test_, False);
  ASSERT_TRUE(Settle(run_));
  const gwtest::Shot repainted = WorkArea(window_, "sheet_objects_moved_repainted");
  EXPECT_EQ(Differ(dropped, repainted, moved), 0);

  // Still selected, its bottom-right handle taken out by (30, 20) makes it
  // that much bigger. The press comes as after a pause: not a double click
  // on the object (which would open it).
  const int cx = moved.x + moved.width - 1, cy = moved.y + moved.height - 1;
  MoveTo(cx, cy);
  ASSERT_TRUE(Settle(run_));
  InTask(run_, [&](SSContext* ctx) {
    EXPECT_EQ(ctx->screen.objectHandle, 5);
    ctx->ui.drag.lastPressTime = 0;
  });
  gwtest::PressButton(test_, 1);
  for (int step = 1; step <= 3; ++step) MoveTo(cx + 10 * step, cy + 20 * step / 3);
  gwtest::ReleaseButton(test_, 1);
  XSync(test_, False);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext*) { return Shown("Upper").width != moved.width; }));
  ASSERT_TRUE(Settle(run_));
  const SSRect grown = Shown("Upper");
  EXPECT_EQ(grown.x, moved.x);
  EXPECT_EQ(grown.y, moved.y);
  EXPECT_NEAR(grown.width, moved.width + 30, 1);
  EXPECT_NEAR(grown.height, moved.height + 20, 1);
  const gwtest::Shot resized = WorkArea(window_, "sheet_objects_resized");
  XClearArea(test_, work_, 0, 0, 0, 0, True);
  XSync(test_, False);
  ASSERT_TRUE(Settle(run_));
  EXPECT_EQ(Differ(resized, WorkArea(window_, "sheet_objects_resized_repainted"), grown), 0);
  ASSERT_EQ(SaveByCommand(run_), 0);
  EXPECT_EQ(Read(path_).find("Top Corner A:C4 "), std::string::npos) << "the drop is saved";
}

}  // namespace
}  // namespace gridwork
