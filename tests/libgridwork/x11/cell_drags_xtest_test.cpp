// Cells dragged by the border of their selection, as a person does it on the
// budget example, with the pointer through XTest and the cells read back
// through the macro road: B10:C11 taken by its top border to E12 moves the
// cells there (a formula that used them follows), and the same drag with
// Control held copies them, leaving the source as it was.
#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <string>

#include "commands/cell_values.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_geometry.h"
#include "objects/sheet_object.h"
#include "state/stroke_state.h"

namespace gridwork {
namespace {

class CellDragTest : public testing::MacroWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MacroWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(Open(Example()));
    Focus(window_);
    work_ = hosttest::HostWindowOf(window_)->work;
    Window child = 0;
    XTranslateCoordinates(test_, work_, DefaultRootWindow(test_), 0, 0, &ox_, &oy_, &child);
  }
  void Type(const char* cell, const char* text) {
    MoxData a = WqMakeArray(0);
    a = WqAddStrToArray(a, 0, cell);
    a = WqAddStrToArray(a, 1, text);
    ASSERT_EQ(Call(1036, {a}), 0) << cell;
  }
  // The cell's value as the command 1000 reads it (blank when empty).
  std::string Value(const char* cell) {
    std::string text;
    InTask(run_, [&](SSContext* ctx) {
      MoxData ref = WqMakeStrData(-1, cell);
      MoxData v = GiveCellToMox(ctx, ref, 0);
      WqFreeData(ref);
      if (WqIsArray(v)) text = WqStrFromArray(v, 3);
      WqFreeData(v);
    });
    const size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? "" : text.substr(0, end + 1);
  }
  // The cell's place in the work window.
  SSRect At(int row, int column) {
    SSRect r{};
    InTask(run_, [&](SSContext* ctx) {
      const SSCoord c{row, static_cast<int16_t>(column), 0};
      SSCvtCellToScreenPos(ctx, &c, &r);
    });
    return r;
  }
  void MoveTo(int x, int y) {
    gwtest::MovePointer(test_, ox_ + x, oy_ + y);
    XSync(test_, False);
  }
  // The pointer dragged from (x, y) to (x2, y2) in steps, the button
  // pressed as after a pause (no double click).
  void Drag(int x, int y, int x2, int y2) {
    MoveTo(x, y);
    ASSERT_TRUE(Settle(run_));
    InTask(run_, [](SSContext* ctx) { ctx->ui.drag.lastPressTime = 0; });
    gwtest::PressButton(test_, 1);
    for (int step = 1; step <= 4; ++step) MoveTo(x + (x2 - x) * step / 4, y + (y2 - y) * step / 4);
    gwtest::ReleaseButton(test_, 1);
    XSync(test_, False);
  }
  // Selects from the first cell to the last with the pointer and waits for
  // the range object to stand for the selection.
  void Select(int r1, int c1, int r2, int c2) {
    const SSRect a = At(r1, c1), b = At(r2, c2);
    Drag(a.x + a.width / 2, a.y + a.height / 2, b.x + b.width / 2, b.y + b.height / 2);
    ASSERT_TRUE(WaitFor(run_, [&](SSContext* ctx) {
      const SSObject* o = ctx->ui.drag.rangeObject;
      return o != nullptr && (o->flags & objflag::kSelected) && o->anchor.firstRow == r1 &&
             o->anchor.lastRow == r2 && o->anchor.firstColumn == c1 && o->anchor.lastColumn == c2;
    }));
    ASSERT_TRUE(Settle(run_));
  }
  SSRect Outline() {
    SSRect r{};
    InTask(run_, [&](SSContext* ctx) { r = ctx->curWin->rangeOutline; });
    return r;
  }
  void Control(bool down) {
    XTestFakeKeyEvent(test_, XKeysymToKeycode(test_, XK_Control_L), down ? True : False,
                      CurrentTime);
    XSync(test_, False);
  }

  Window work_ = 0;
  int ox_ = 0, oy_ = 0;
};

TEST_F(CellDragTest, TheBorderOfB10C11TakenToE12MovesTheCellsAndControlCopiesThem) {
  Type("B10", "7");
  Type("C11", "8");
  Type("D15", "=B10*2");
  ASSERT_TRUE(Settle(run_));
  ASSERT_NO_FATAL_FAILURE(Select(9, 1, 10, 2));
  const SSRect outline = Outline();
  const SSRect b10 = At(9, 1), c10 = At(9, 2), f12 = At(11, 5);
  EXPECT_EQ(outline.x, b10.x);
  EXPECT_EQ(outline.y, b10.y);
  // Pressed on the top border over C10, released over F12: the cell taken
  // lands there, so the block starts at E12.
  Drag(c10.x + c10.width / 2, outline.y + 1, f12.x + f12.width / 2, f12.y + f12.height / 2);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext*) { return Value("E12") == "7"; }));
  ASSERT_TRUE(Settle(run_));
  EXPECT_EQ(Value("F13"), "8");
  EXPECT_EQ(Value("B10"), "");
  EXPECT_EQ(Value("C11"), "");
  EXPECT_EQ(Value("D15"), "14") << "the formula follows the moved cell";
  InTask(run_, [](SSContext* ctx) {
    EXPECT_EQ(ctx->curWin->currentCell.row, 11);
    EXPECT_EQ(ctx->curWin->currentCell.column, 4);
    EXPECT_EQ(ctx->ui.drag.outlineStyle, outline::kNone);
  });
  WorkArea(window_, "cell_drag_moved");

  // The moved block, now selected, dragged with Control held three columns
  // right: a copy at H12, the block at E12 kept.
  ASSERT_NO_FATAL_FAILURE(Select(11, 4, 12, 5));
  const SSRect e12 = At(11, 4), h12 = At(11, 7);
  const SSRect now = Outline();
  Control(true);
  Drag(e12.x + e12.width / 2, now.y + 1, h12.x + h12.width / 2, now.y + 1);
  Control(false);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext*) { return Value("H12") == "7"; }));
  ASSERT_TRUE(Settle(run_));
  EXPECT_EQ(Value("I13"), "8");
  EXPECT_EQ(Value("E12"), "7");
  EXPECT_EQ(Value("F13"), "8");
  WorkArea(window_, "cell_drag_copied");
}

}  // namespace
}  // namespace gridwork
