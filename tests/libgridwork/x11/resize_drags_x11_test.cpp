// Border drags over a real window: a row's height follows the rubber line
// between 6 and 200 points, a press on a row's top border takes the row
// above, a column drag inside a whole-column selection sizes every selected
// column on every selected sheet (inside a block only its own), the address
// box shows the size, a resize is an undo step of its own, and the rectangle
// of a new object is placed down and right and refused below 20 pixels.
#include "pointer_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <cstdio>

#include "display/column_widths.h"
#include "display/row_col_sizes.h"
#include "interaction/drag_modes.h"
#include "interaction/edit_line/edit_buttons.h"
#include "interaction/pointer_hotspots.h"
#include "model/row_table.h"
#include "model/undo/undo_journal.h"
#include "model/view_record.h"
#include "objects/object_geometry.h"
#include "objects/sheet_object.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

class ResizeDragTest : public testing::PointerTest {
 protected:
  // The grid line below screen row r and right of screen column c.
  int RowBorder(int r) { return Y(r + 1) - 1; }
  int ColBorder(int c) { return X(c + 1) - 1; }
  gwtest::Shot AddressBox() {
    WqSync();
    return gwtest::Grab(test_, Win()->xWindow, 0, 0, static_cast<unsigned>(Line()->addrWidth),
                        static_cast<unsigned>(Line()->addrHeight));
  }
  // The address box as it shows the text.
  gwtest::Shot AddressShowing(const char* text) {
    display_rowcol_str(ctx(), text);
    return AddressBox();
  }
};

TEST_F(ResizeDragTest, ARowDragStopsAt200PointsAndAt6) {
  const int x = HeaderX();
  Press(x, RowBorder(1));
  EXPECT_EQ(ctx()->screen.strokeMode, 1);
  const gwtest::Shot shown = AddressBox();
  char text[32];
  std::snprintf(text, sizeof text, "%s: %3d", "Height", GetRowHeight(ctx(), 1));
  EXPECT_EQ(AddressShowing(text).rgb, shown.rgb);
  Motion(x, RowBorder(1) + 2000);
  Release(x, RowBorder(1) + 2000);
  EXPECT_EQ(ctx()->screen.strokeMode, 0);
  EXPECT_EQ(GetRowHeight(ctx(), 1), 200);
  Pass();
  Press(x, RowBorder(1));
  Motion(x, Y(1) - 40);
  Release(x, Y(1) - 40);
  EXPECT_EQ(GetRowHeight(ctx(), 1), 6);
}

TEST_F(ResizeDragTest, APressOnARowsTopBorderResizesTheRowAbove) {
  const int before2 = GetRowHeight(ctx(), 2);
  const int y = Y(2) - 1;  // the grid line above screen row 2
  Press(HeaderX(), y);
  Motion(HeaderX(), y + 30);
  Release(HeaderX(), y + 30);
  EXPECT_GT(GetRowHeight(ctx(), 1), before2);
  EXPECT_EQ(GetRowHeight(ctx(), 2), before2);
}

TEST_F(ResizeDragTest, AColumnDragSizesEverySelectedWholeColumnButInABlockOnlyItsOwn) {
  const int cw = ctx()->units.charWidthPx;
  const int normal = GetColWidth(ctx(), 4);
  Mark(SSRange{-1, 32766, 1, 0, 3, 0});
  const int y = HeaderY();
  const int release = ColBorder(1) + 5 * cw;
  Press(ColBorder(1), y);
  ASSERT_EQ(ctx()->screen.strokeMode, 2);
  Motion(release, y);
  Release(release, y);
  const int32_t left = X(1) - 1;
  const int want = (release - left - cw) / cw + 1;
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(GetColWidth(ctx(), c), want) << "column " << c;
  EXPECT_EQ(GetColWidth(ctx(), 4), normal);
  Pass();
  // Inside a block only the dragged column changes.
  MarksKill(ctx());
  Mark(Block(4, 1, 6, 3));
  Press(ColBorder(4), y);
  const gwtest::Shot shown = AddressBox();
  char text[32];
  std::snprintf(text, sizeof text, "%s: %2d", "Width", normal);
  EXPECT_EQ(AddressShowing(text).rgb, shown.rgb);
  Motion(ColBorder(4) + 3 * cw, y);
  Release(ColBorder(4) + 3 * cw, y);
  EXPECT_EQ(GetColWidth(ctx(), 4), normal + 3);
  EXPECT_EQ(GetColWidth(ctx(), 5), normal);
}

TEST_F(ResizeDragTest, AColumnDragInAWholeColumnSelectionAcrossSheetsSizesEachSheet) {
  for (int sheet = 1; sheet <= 2; ++sheet) mkplate(ctx(), sheet);
  const int cw = ctx()->units.charWidthPx;
  const int normal = GetColWidth(ctx(), 3);
  Mark(SSRange{-1, 32766, 1, 0, 2, 2});  // B:C on sheets A to C
  const int y = HeaderY();
  const int release = ColBorder(1) + 4 * cw;
  Press(ColBorder(1), y);
  ASSERT_EQ(ctx()->screen.strokeMode, 2);
  Motion(release, y);
  Release(release, y);
  const int want = (release - (X(1) - 1) - cw) / cw + 1;
  ASSERT_NE(want, normal);
  bool seen[3] = {};
  for (const SSView* v : ssDocViews(ctx())) {
    if (v->sheet > 2) continue;
    seen[v->sheet] = true;
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(getColWidth(ctx(), v, c), want) << v->sheet << c;
    EXPECT_EQ(getColWidth(ctx(), v, 3), normal) << v->sheet;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(ResizeDragTest, AResizeIsAnUndoStepOfItsOwnSoUndoKeepsTheEntryBefore) {
  Go(1, 1);
  Type("12");
  ASSERT_EQ(AutoClose(ctx(), Line()), 1);
  const int before = GetRowHeight(ctx(), 3);
  Press(HeaderX(), RowBorder(3));
  Motion(HeaderX(), RowBorder(3) + 40);
  Release(HeaderX(), RowBorder(3) + 40);
  ASSERT_GT(GetRowHeight(ctx(), 3), before);
  // The drag's step holds nothing: undo takes back neither the entry nor the
  // height.
  Undo(ctx());
  EXPECT_EQ(Value(1, 1), 12.0);
  EXPECT_GT(GetRowHeight(ctx(), 3), before);
}

TEST_F(ResizeDragTest, ANewObjectRectangleGoesDownAndRightAndTooSmallAChartIsRefused) {
  auto* chart = static_cast<SSObject*>(TaskCalloc(OwnerTask(ctx()), 1, sizeof(SSObject)));
  ASSERT_NE(chart, nullptr);
  chart->type = objtype::kChart;
  std::snprintf(chart->name, sizeof chart->name, "Chart1");
  std::snprintf(chart->macro, sizeof chart->macro, "no_such_chart_macro$");
  ctx()->ui.drag.pendingObject = chart;
  ctx()->screen.strokeMode = 4;
  const int x0 = Cx(5), y0 = Cy(6);
  Press(x0, y0);
  Motion(x0 - 30, y0 - 50);
  EXPECT_EQ(chart->rect.x, x0);
  EXPECT_EQ(chart->rect.y, y0);
  EXPECT_EQ(chart->rect.width, 30);
  EXPECT_EQ(chart->rect.height, 50);
  Release(x0 - 30, y0 - 50);
  EXPECT_EQ(ctx()->screen.strokeMode, 0);
  // The chart is made at the rectangle's place in the document.
  const SSRect drawn{x0, y0, 30, 50};
  SSRect doc{};
  ssObjScreenToDocPos(ctx(), Win(), &drawn, &doc);
  EXPECT_EQ(chart->rect.x, doc.x);
  EXPECT_EQ(chart->rect.width, 30);
  // 19 by 100 pixels is too small for a chart.
  ctx()->screen.strokeMode = 4;
  hosttest::ClearShownMessages();
  Press(x0, y0);
  Motion(x0 + 19, y0 + 100);
  EXPECT_EQ(SSHandleStrokeSelectMode(ctx(), x0 + 19, y0 + 100, 0, 1, S()), 0);
  EXPECT_EQ(ctx()->screen.strokeMode, 0);
  ctx()->ui.drag.pendingObject = nullptr;
  TaskFree(OwnerTask(ctx()), chart);
  Release(x0 + 19, y0 + 100);
}

TEST_F(ResizeDragTest, ThePixelsAtACellsLeftOrTopEdgeBelongToTheColumnOrRowBefore) {
  const int y = Cy(3), x = Cx(3);
  EXPECT_EQ(ssGetEditCol(ctx(), X(2) - 1, y), 1);
  EXPECT_EQ(ssGetEditCol(ctx(), X(2) + 1, y), 1);
  EXPECT_EQ(ssGetEditCol(ctx(), X(2) + 2, y), 2);
  EXPECT_EQ(ssGetEditCol(ctx(), Cx(2), y), 2);
  EXPECT_EQ(ssGetEditRow(ctx(), x, Y(2) - 1), 1);
  EXPECT_EQ(ssGetEditRow(ctx(), x, Cy(2)), 2);
  // The hot spots: a column border in the header, a row border beside it.
  EXPECT_EQ(is_hotspot(ctx(), ColBorder(1) + 3, HeaderY(), S()), 1);
  EXPECT_EQ(S()->hotKind, 1);
  EXPECT_EQ(is_hotspot(ctx(), ColBorder(1) + 5, HeaderY(), S()), 0);
  EXPECT_EQ(is_hotspot(ctx(), HeaderX(), RowBorder(2) + 1, S()), 1);
  EXPECT_EQ(S()->hotKind, 2);
  EXPECT_EQ(is_hotspot(ctx(), Cx(2), Cy(2), S()), 0);
  EXPECT_EQ(S()->hotKind, 0);
}

TEST(PointInRectTest, TheRightAndBottomEdgesAreOutside) {
  const SSRect r{10, 20, 5, 4};
  EXPECT_EQ(pointInRect(nullptr, 10, 20, &r), 1);
  EXPECT_EQ(pointInRect(nullptr, 14, 23, &r), 1);
  EXPECT_EQ(pointInRect(nullptr, 15, 23, &r), 0);
  EXPECT_EQ(pointInRect(nullptr, 14, 24, &r), 0);
  EXPECT_EQ(pointInRect(nullptr, 9, 20, &r), 0);
}

}  // namespace
}  // namespace gridwork
