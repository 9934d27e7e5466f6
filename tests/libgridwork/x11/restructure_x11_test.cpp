// Restructuring in a live sheet window, driven through the X server: a
// range dragged over with the pointer, cut with the cut key and pasted with
// the paste key over another dragged range moves its cells and what refers
// to them; the insert-rows command arriving on the macro channel moves the
// cells below the insertion; the undo key takes each back.
#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <string>

#include "commands/mox_dispatch.h"
#include "display/paint/painter_services.h"
#include "formula/compiler/formula_print.h"
#include "formula/typed_input.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/selection_marks.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

class RestructureWindowTest : public testing::MacroWindowTest {
 protected:
  // The value of a cell as the macro channel reads it (code 1290); -1 when
  // it is not a number.
  double ValueAt(const char* cell) {
    MoxData out = 0;
    EXPECT_EQ(Call(1290, {WqMakeStrData(-1, cell)}, &out), 0) << cell;
    const double v = out != 0 && WqIsFloat(out) ? WqFloatFromDataPtr(out) : -1;
    WqFreeData(out);
    return v;
  }
  static std::string FormulaAt(SSContext* ctx, int column, int row) {
    const uint32_t id = GetCell(ctx, column, row, 0);
    if (id == 0 || !CellIsFormula(ctx, CellPtr(ctx, id)->kind)) return "";
    return GetDspForm(ctx, static_cast<uint32_t>(CellPtr(ctx, id)->objId),
                      static_cast<int16_t>(column), row, 0);
  }
  static void Type(SSContext* ctx, int column, int row, const char* text) {
    ctx->curWin->currentCell = SSCoord{row, static_cast<int16_t>(column), 0};
    LoadCell(ctx, text);
  }
  // The pointer pressed in the middle of screen cell (c, r0), moved down to
  // (c, r1) and released there; waits for the selection.
  bool DragDown(int c, int r0, int r1) {
    int x = 0, y0 = 0, y1 = 0;
    InTask(run_, [&](SSContext* ctx) {
      x = ScrColX(ctx, c) + ScrColPixelWidth(ctx, c) / 2;
      y0 = ScrRowY(ctx, r0) + ScrRowPixelHeight(ctx, r0) / 2;
      y1 = ScrRowY(ctx, r1) + ScrRowPixelHeight(ctx, r1) / 2;
    });
    MoveTo(x, y0);
    gwtest::PressButton(test_, 1);
    MoveTo(x, (y0 + y1) / 2);
    MoveTo(x, y1);
    gwtest::ReleaseButton(test_, 1);
    return WaitFor(run_, [&](SSContext* ctx) {
      SSRange r{};
      return InfoMarks(ctx, 1) == 1 && GetMark(ctx, 0, 0, &r) == 0 && r.firstRow == r0 &&
             r.lastRow == r1 && r.firstColumn == c && r.lastColumn == c;
    });
  }
  void MoveTo(int x, int y) {
    gwtest::MovePointer(test_, ox_ + x, oy_ + y);
    XSync(test_, False);
  }
  gwtest::Shot Shot(const char* name) {
    Settle(run_);
    const gwtest::Shot s =
        gwtest::Grab(test_, hosttest::HostWindowOf(window_)->work, 0, 0, 720, 120);
    gwtest::WritePng(s, gwtest::ShotPath(name));
    return s;
  }

  int ox_ = 0, oy_ = 0;
};

TEST_F(RestructureWindowTest, CutPasteAndInsertChangeTheSheetAndTheUndoKeyTakesEachBack) {
  ASSERT_NO_FATAL_FAILURE(Open(PathOf("moves.ms")));
  InTask(run_, [](SSContext* ctx) {
    Type(ctx, 0, 0, "11");
    Type(ctx, 0, 1, "22");
    Type(ctx, 0, 2, "33");
    Type(ctx, 5, 0, "=A2");
    Type(ctx, 2, 19, "7");
    ctx->curWin->currentCell = SSCoord{0, 0, 0};
    SetFlag(ctx, ctxflag::kDisplayWanted);
  });
  const gwtest::Shot before = Shot("restructure_before_cut");
  Focus(window_);
  Window child = 0;
  XTranslateCoordinates(test_, hosttest::HostWindowOf(window_)->work, DefaultRootWindow(test_), 0,
                        0, &ox_, &oy_, &child);

  ASSERT_TRUE(DragDown(0, 0, 2)) << "A1:A3 selected";
  gwtest::PressKey(test_, XK_x, XK_Control_L);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return ctx->docGlobals->clipState == 2; }));
  ASSERT_TRUE(DragDown(3, 0, 2)) << "D1:D3 selected";
  gwtest::PressKey(test_, XK_v, XK_Control_L);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return FormulaAt(ctx, 5, 0) == "=D2"; }));
  EXPECT_EQ(ValueAt("D2"), 22.0);
  EXPECT_EQ(ValueAt("A2"), -1.0) << "A2 is empty";
  InTask(run_, [](SSContext* ctx) { EXPECT_EQ(ctx->docGlobals->clipState, 0); });
  const gwtest::Shot after = Shot("restructure_after_paste");
  EXPECT_NE(before.rgb, after.rgb);

  gwtest::PressKey(test_, XK_z, XK_Control_L);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return FormulaAt(ctx, 5, 0) == "=A2"; }));
  EXPECT_EQ(ValueAt("A1"), 11.0);
  EXPECT_EQ(ValueAt("A2"), 22.0);
  EXPECT_EQ(ValueAt("A3"), 33.0);
  EXPECT_EQ(ValueAt("F1"), 22.0);
  for (const char* cell : {"D1", "D2", "D3"}) EXPECT_EQ(ValueAt(cell), -1.0) << cell;
  const gwtest::Shot undone = Shot("restructure_after_undo");
  EXPECT_NE(undone.rgb, after.rgb);

  ASSERT_EQ(Call(1141, {WqMakeStrData(-1, "A6"), WqMakeIntData(2), WqMakeIntData(0)}), 0);
  EXPECT_EQ(ValueAt("C22"), 7.0);
  EXPECT_EQ(ValueAt("C20"), -1.0);
  gwtest::PressKey(test_, XK_z, XK_Control_L);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return GetCell(ctx, 2, 21, 0) == 0; }));
  EXPECT_EQ(ValueAt("C20"), 7.0);
  EXPECT_EQ(ValueAt("F1"), 22.0);
}

// Rows inserted or deleted by a macro command move every cell below them on
// the screen: what the window shows afterwards is what a full repaint shows.
TEST_F(RestructureWindowTest, RowsInsertedOrDeletedByACommandLeaveTheScreenAsAFullRepaint) {
  ASSERT_NO_FATAL_FAILURE(Open(PathOf("moves.ms")));
  InTask(run_, [](SSContext* ctx) {
    Type(ctx, 0, 0, "11");
    Type(ctx, 0, 1, "22");
    Type(ctx, 0, 2, "33");
    Type(ctx, 1, 2, "44");
    ctx->curWin->currentCell = SSCoord{4, 4, 0};
    SetFlag(ctx, ctxflag::kDisplayWanted);
  });
  const auto repainted = [&](const char* name) {
    InTask(run_, [](SSContext* ctx) {
      for (int i = 0; i < ctx->winCount; ++i) SetWinFlag(&ctx->windows[i], SSWinFlag::kFullRepaint);
      SetFlag(ctx, ctxflag::kDisplayWanted);
    });
    ValueAt("A1");  // a message wakes the loop for its display pass
    return Shot(name);
  };
  repainted("restructure_rows_before");
  // Row 2 selected whole by a click on its number, as before a menu's insert.
  Focus(window_);
  Window child = 0;
  XTranslateCoordinates(test_, hosttest::HostWindowOf(window_)->work, DefaultRootWindow(test_), 0,
                        0, &ox_, &oy_, &child);
  int y = 0;
  InTask(run_, [&](SSContext* ctx) { y = ScrRowY(ctx, 1) + ScrRowPixelHeight(ctx, 1) / 2; });
  MoveTo(8, y);
  gwtest::Click(test_, 1);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    SSRange r{};
    return InfoMarks(ctx, 1) == 1 && GetMark(ctx, 0, 0, &r) == 0 && r.firstRow == 1 &&
           r.lastRow == 1 && r.firstColumn <= 0;
  }));
  ASSERT_EQ(Call(1141, {WqMakeStrData(-1, "A2"), WqMakeIntData(2), WqMakeIntData(0)}), 0);
  EXPECT_EQ(ValueAt("A4"), 22.0);
  const gwtest::Shot inserted = Shot("restructure_rows_inserted");
  EXPECT_TRUE(inserted.rgb == repainted("restructure_rows_inserted_repainted").rgb);
  ASSERT_EQ(Call(1142, {WqMakeStrData(-1, "A2"), WqMakeIntData(2), WqMakeIntData(0)}), 0);
  EXPECT_EQ(ValueAt("A2"), 22.0);
  const gwtest::Shot deleted = Shot("restructure_rows_deleted");
  EXPECT_TRUE(deleted.rgb == repainted("restructure_rows_deleted_repainted").rgb);
}

}  // namespace
}  // namespace gridwork
