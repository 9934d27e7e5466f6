// Sizes at 100 % zoom, end anchors from a size, the window tests and
// clipping, and the cell-range drag (object_geometry.h).
#include <cmath>
#include <cstdlib>

#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "objects/display_calls.h"
#include "objects/object_geometry.h"
#include "objects/object_rects.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "views/doc_position_cache.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

using SizeFn = int32_t (*)(SSContext*, SSView*, int32_t);

// The runs of visible rows or columns, held flat as n pairs of first and last index. With n = 0,
// last() gives -1 and first() gives 0 without reading the pointer, so a loop that runs up to
// last() does nothing. The struct frees nothing.
struct Spans {
  int16_t n = 0;
  int32_t* spans = nullptr;
  int32_t last() const { return n > 0 ? spans[2 * n - 1] : -1; }
  int32_t first() const { return n > 0 ? spans[0] : 0; }
};

// The flag is 0 for rows and 1 for columns, here and in trueLength.
Spans spansOf(SSContext* ctx, SSView* view, int columns) {
  Spans s;
  vpairs_info(ctx, view, columns, &s.n, &s.spans);
  return s;
}

// The end of one kind (rows or columns) of an object `size` pixels long that
// starts at `start` with the fraction `top`. A start cell without size keeps
// the end at the start cell.
void endOf(SSContext* ctx, SSView* view, const Spans& spans, SizeFn size, int32_t start, double top,
           int32_t length, int32_t* end, double* fraction) {
  *end = start;
  *fraction = top;
  const double h0 = size(ctx, view, start);
  // Pixels still to place once the start cell has given its part below `top`. With a 20 pixel
  // start cell, top 0.25 and length 50, the cell gives 15 and rest is 35.
  const double rest = length - (1.0 - top) * h0;
  if (rest <= 0) {
    // The object ends inside its start cell: 20 pixels, top 0.25 and length 10 give (5 + 10) / 20
    // = 0.75. A start cell of size 0 keeps the fraction at `top`, which also avoids dividing by
    // zero.
    if (h0 > 0) *fraction = (h0 * top + length) / h0;
    return;
  }
  const auto r = static_cast<int32_t>(std::trunc(rest));
  int32_t s = 0;
  const int32_t last = spans.last();
  for (int32_t k = start + 1; k <= last; ++k) {
    // Hidden cells take no pixels and can't become the end cell.
    if (!quickVisible(ctx, spans.spans, spans.n, k)) continue;
    const int32_t hk = size(ctx, view, k);
    // The >= lets an object that stops exactly on a cell border end at fraction 1.0 of that cell,
    // not at 0.0 of the next. With rest 35 and two 20 pixel cells, the first leaves s = 20, and
    // the second is the end at 15 / 20 = 0.75.
    if (s + hk >= r) {
      *end = k;
      *fraction = hk > 0 ? static_cast<double>(r - s) / hk : 1.0;
      return;
    }
    s += hk;
  }
  // The object runs past the last visible cell. With a start beyond that cell, or with no spans at
  // all, the end stays at the start cell as set at the top.
  if (start > last) return;
  const int32_t hl = size(ctx, view, last);
  if (hl <= 0) return;
  // Taking the last cell out of the sum again lets its fraction grow above 1 to hold the overhang.
  // With r = 50 and s = 40 including a last cell of 20, the fraction is (50 - 20) / 20 = 1.5. It
  // also works when the start is the last cell: s becomes -20, which adds that cell's full size
  // back.
  s -= hl;
  *end = last;
  *fraction = static_cast<double>(r - s) / hl;
}

// Runs endOf once for each direction. Rows pair with topY and height, columns with topX and width,
// so the size functions must be passed in the order row, column.
void corner(SSContext* ctx, SSView* view, int32_t row, int32_t column, double topX, double topY,
            int32_t width, int32_t height, SSObjEnd* out, SizeFn rowSize, SizeFn colSize) {
  endOf(ctx, view, spansOf(ctx, view, 0), rowSize, row, topY, height, &out->row, &out->yFraction);
  endOf(ctx, view, spansOf(ctx, view, 1), colSize, column, topX, width, &out->column,
        &out->xFraction);
}

// The true extent of one kind over start..end (see ssGetTrueObjPos).
int32_t trueLength(SSContext* ctx, SSView* view, int columns, int32_t start, int32_t end, double f1,
                   double f2) {
  const SizeFn size = columns ? ssGetSplNonZoomColWidth : ssGetSplNonZoomRowHeight;
  auto isTitle = [&](int32_t k) {
    return columns ? IsTitleCol(ctx, k, view) != 0 : IsTitleRow(ctx, k, view) != 0;
  };
  const Spans spans = spansOf(ctx, view, columns);
  // Two inclusive index ranges are summed: title cells, then cells of the visible spans. A range
  // that ends at -1 is empty, and by default start..end counts as plain.
  int32_t titleFrom = 0, titleTo = -1, plainFrom = start, plainTo = end;
  if (isTitle(start) && isTitle(end)) {
    titleFrom = start, titleTo = end, plainFrom = 0, plainTo = -1;
  } else if (isTitle(start)) {
    // The object starts in the title band and ends outside it. It covers the titles from the start
    // to the last one listed, then the visible cells from index 0 up to the end, as the band
    // stands directly before the body.
    const uint16_t* titles = columns ? view->titleCols : view->titleRows;
    const int count = columns ? view->titleColCount : view->titleRowCount;
    titleFrom = start, titleTo = count > 0 ? titles[count - 1] : start, plainFrom = 0;
  }
  int64_t total = 0;
  int32_t lastAdded = 0;
  for (int32_t k = titleFrom; k <= titleTo; ++k)
    if (isTitle(k)) total += lastAdded = size(ctx, view, k);
  for (int32_t k = plainFrom; k <= plainTo; ++k)
    if (quickVisible(ctx, spans.spans, spans.n, k)) total += lastAdded = size(ctx, view, k);
  // The part of the start cell above or left of the corner, cut to whole pixels.
  const auto top = static_cast<int32_t>(std::trunc(size(ctx, view, start) * f1));
  // The last cell was added in full, so its size is swapped for the part up to f2. Cells of 20 and
  // 30 pixels with f1 = f2 = 0.5 give total 50, bottom 50 - 30 + 15 = 35 and top 10, so the length
  // is 26. An end cell outside the visible spans is not cut.
  int64_t bottom = total;
  if (quickVisible(ctx, spans.spans, spans.n, end))
    bottom = total - lastAdded + static_cast<int32_t>(std::trunc(lastAdded * f2));
  // The + 1 counts both corner pixels, as ssGetObjDocPos does.
  return static_cast<int32_t>(bottom - top + 1);
}

}  // namespace

void ssGetTrueObjPos(SSContext* ctx, SSView* view, const SSRange* a, double fx1, double fy1,
                     double fx2, double fy2, SSRect* out) {
  // Has to come first: it fills the whole rectangle, and the two lines below then replace its
  // zoomed height and width.
  ssGetObjDocPos(ctx, view, a, fx1, fy1, fx2, fy2, out);
  out->height = trueLength(ctx, view, 0, a->firstRow, a->lastRow, fy1, fy2);
  out->width = trueLength(ctx, view, 1, a->firstColumn, a->lastColumn, fx1, fx2);
}

// The size must be in pixels of the current zoom, as the cells are measured zoomed. From the top
// of row 0, a height of 40 ends at the bottom of row 0 when rows are 40 pixels zoomed, but at the
// bottom of row 1 in ssGetObjNonZoomBRCorner when they are 20 at 100 %.
void ssGetObjBRCorner(SSContext* ctx, SSView* view, int32_t row, int32_t column, double topX,
                      double topY, int32_t width, int32_t height, SSObjEnd* out) {
  corner(ctx, view, row, column, topX, topY, width, height, out, ssGetSplRowHeight,
         ssGetSplColWidth);
}

void ssGetObjNonZoomBRCorner(SSContext* ctx, SSView* view, int32_t row, int32_t column, double topX,
                             double topY, int32_t width, int32_t height, SSObjEnd* out) {
  corner(ctx, view, row, column, topX, topY, width, height, out, ssGetSplNonZoomRowHeight,
         ssGetSplNonZoomColWidth);
}

// Keeps the start corner and moves the end corner to fit the size, given in 100 % pixels. Both
// sheets of the anchor and the object's pixel rectangle stay as they were.
void SSCvtNonZoomObjPosToRng(SSContext* ctx, SSObject* o, SSView* view, int32_t width,
                             int32_t height) {
  SSObjEnd e;
  ssGetObjNonZoomBRCorner(ctx, view, o->anchor.firstRow, o->anchor.firstColumn, o->topXOff,
                          o->topYOff, width, height, &e);
  o->anchor.lastRow = e.row;
  o->anchor.lastColumn = static_cast<int16_t>(e.column);
  o->botXOff = e.xFraction;
  o->botYOff = e.yFraction;
}

void ssGetObjRightOffsetPos(SSContext* ctx, SSView* view, SSObject* o, int32_t widthMils,
                            int32_t heightMils) {
  // Both end fractions at zero mean that they still have to be worked out; one that is not zero
  // leaves the object alone.
  if (o->botXOff != 0.0 || o->botYOff != 0.0) return;
  const int32_t w = SSxmiltopix(ctx, widthMils), h = SSymiltopix(ctx, heightMils);
  SSObjEnd e;
  if (ctx->docGlobals->zoom == 100)
    ssGetObjNonZoomBRCorner(ctx, view, o->anchor.firstRow, o->anchor.firstColumn, o->topXOff,
                            o->topYOff, w, h, &e);
  else
    ssGetObjBRCorner(ctx, view, o->anchor.firstRow, o->anchor.firstColumn, o->topXOff, o->topYOff,
                     w, h, &e);
  // The end cell found by the walk is not stored, so anchor.lastRow and anchor.lastColumn must
  // already name it for the fractions to fit.
  o->botXOff = e.xFraction;
  o->botYOff = e.yFraction;
}

// Left and top borders count as inside, right and bottom ones do not. The current window must be
// set.
int IsPtInCurWin(SSContext* ctx, int32_t x, int32_t y) {
  const SSDocOrigin& o = ctx->curWin->origin;
  return o.gridX <= x && x < o.gridX + o.dataWidth && o.gridY <= y && y < o.gridY + o.dataHeight;
}

// A rectangle flush with the window's area still counts: with gridX 10 and dataWidth 100, x 60 and
// width 50 end at 110 and pass.
int ssEntireObjIsOnScreen(SSContext* ctx, const SSRect* r) {
  const SSDocOrigin& o = ctx->curWin->origin;
  return r->x >= o.gridX && r->y >= o.gridY && r->x + r->width <= o.gridX + o.dataWidth &&
                 r->y + r->height <= o.gridY + o.dataHeight
             ? 1
             : 0;
}

// Measured against the view's document size, not against the part scrolled into the window. The
// comparison is strict, so a rectangle ending exactly at the document's width or height gives 0.
int ssObjCompletelyVisible(SSContext* ctx, SSObject* o) {
  SSView* v = ssWindowViewPtr(ctx);
  return o->rect.x + o->rect.width < ssViewDocWidth(ctx, v) &&
                 o->rect.y + o->rect.height < ssViewDocHeight(ctx, v)
             ? 1
             : 0;
}

void ssModifyRectForTitles(SSContext* ctx, SSRect* r) {
  const SSWindowRec* w = ctx->curWin;
  SSView* view = ssWindowViewPtr(ctx);
  if (w == nullptr || view == nullptr) return;
  const SSDocOrigin& o = w->origin;
  int32_t right = r->x + r->width, bottom = r->y + r->height;
  const Spans cols = spansOf(ctx, view, 1), rows = spansOf(ctx, view, 0);
  // A rectangle that starts in the title band is cut at the band's end once the window is
  // scrolled, because the cells next to the band are then no longer those that follow the titles.
  // Unscrolled, the body continues the band and nothing is cut. With gridX 0 and titleWidth 50, x
  // 40 and width 60 become width 10.
  if (o.gridX <= r->x && r->x < o.gridX + o.titleWidth && right > o.gridX + o.titleWidth &&
      w->topLeft.column != cols.first())
    right = o.gridX + o.titleWidth;
  if (o.gridY <= r->y && r->y < o.gridY + o.titleHeight && bottom > o.gridY + o.titleHeight &&
      w->topLeft.row != rows.first())
    bottom = o.gridY + o.titleHeight;
  r->width = right - r->x;
  r->height = bottom - r->y;
}

// Shifts the rectangle without resizing it. The bounds are those of the document, so the work is
// done in document coordinates and converted back at the end.
void objModifyRectToViewBounds(SSContext* ctx, SSRect* r) {
  SSRect d;
  ssObjScreenToDocPos(ctx, ctx->curWin, r, &d);
  SSView* v = ssWindowViewPtr(ctx);
  const int32_t dw = ssViewDocWidth(ctx, v), dh = ssViewDocHeight(ctx, v);
  // With dw = 500 and width 100, an x of 450 becomes 400, and an x of -8 becomes 0.
  if (d.x < 0)
    d.x = 0;
  else if (d.x + d.width >= dw - 1)
    d.x = dw - d.width;
  if (d.y < 0)
    d.y = 0;
  else if (d.y + d.height >= dh - 1)
    d.y = dh - d.height;
  ssObjDocToScreenPos(ctx, ctx->curWin, &d, r);
}

namespace {

// The open cell's pixel rectangle as the cursor outline was last drawn:
// left, top, right, bottom.
void openCellEdges(const SSWindowRec* w, int32_t e[4]) {
  // The outline is read as x, y pairs: left and top from the first point, right from the second
  // point's x, bottom from the third point's y at index 5.
  e[0] = w->cursorOutline[0];
  e[1] = w->cursorOutline[1];
  e[2] = w->cursorOutline[2];
  e[3] = w->cursorOutline[5];
}

}  // namespace

int OpenCellObjectIntersect(SSContext* ctx, SSObject* o, SSRect* out) {
  if (o == nullptr || o->type == objtype::kRangeObject) return 0;
  int32_t e[4];
  openCellEdges(ctx->curWin, e);
  const SSRect open{e[0], e[1], e[2] - e[0], e[3] - e[1]};
  SSRect screen, meet;
  // This call can append a position entry to the view for an object that has none, so the test may
  // change the view's data.
  SSCvtObjToScreenPos(ctx, o, &screen);
  if (!RectsIntersect(&screen, &open, &meet)) return 0;
  // The edges are pixel positions, so a width taken as right minus left is one short. Edges 10 and
  // 50 give 40, and the + 1 makes it the 41 pixels from 10 to 50. `out` may be null.
  if (out != nullptr) *out = SSRect{meet.x, meet.y, meet.width + 1, meet.height + 1};
  return 1;
}

// One object has to cover the whole cell by itself; two that cover it together don't count. The
// object's last pixel is x + width - 1, hence the - 1 in the test.
int OpenCellIsUnderObjects(SSContext* ctx) {
  const SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return 0;
  int32_t e[4];
  openCellEdges(w, e);
  for (int i = 0; i < w->objectCount; ++i) {
    const SSWinObjEntry& o = w->objects[i];
    if (e[0] >= o.x && e[1] >= o.y && e[2] <= o.x + o.width - 1 && e[3] <= o.y + o.height - 1)
      return 1;
  }
  return 0;
}

// The sheet of that window's current cell, or -1 for an index out of range.
int ssGetWinPlate(SSContext* ctx, int index) {
  if (index < 0 || index >= ctx->winCount) return -1;
  return ctx->windows[index].currentCell.sheet;
}

void ssCellRangeInitializeStruct(SSContext* ctx, SSObject* rangeObject, const SSRect* dragRect,
                                 int32_t x, int32_t y) {
  SSWindowRec* w = ctx->curWin;
  int16_t sr = -1, sc = -1;
  DispXYtoCoordinate(ctx, x, y, &sr, &sc);
  if (sr == -1 || sc == -1) {
    // Edge 0 makes getNewCellObjCoord return at once, so a press outside the cells starts no range
    // drag.
    w->rangeDragEdge = 0;
    return;
  }
  int32_t row = w->scrRowSheetRow[sr], column = w->scrColSheetCol[sc];
  SSView* view = ssWindowViewPtr(ctx);
  const auto sheet = static_cast<int16_t>(view ? view->sheet : w->currentCell.sheet);
  // The saved copy, when there is one, supplies the anchor that the distances are taken from.
  const SSObject* orig = ctx->ui.drag.savedObject ? ctx->ui.drag.savedObject : rangeObject;
  const SSRange& r = orig->anchor;
  const int32_t px = ctx->ui.drag.objPress[0], py = ctx->ui.drag.objPress[1];
  const int32_t ox = rangeObject->dragStart[0], oy = rangeObject->dragStart[1];
  // The press point grabs an edge when it is less than 5 pixels away, tested in the order right,
  // bottom, left, top, so a corner goes to the earlier one. With ox 100, width 80 and px 183 the
  // distance is 3 and the edge is 2. The grabbed row or column is set to the range's own, since
  // the press may fall in the neighbouring cell.
  if (std::abs(ox + dragRect->width - px) < 5) {
    w->rangeDragEdge = 2, column = r.lastColumn;
  } else if (std::abs(oy + dragRect->height - py) < 5) {
    w->rangeDragEdge = 4, row = r.lastRow;
  } else if (std::abs(ox - px) < 5) {
    w->rangeDragEdge = 1, column = r.firstColumn;
  } else if (std::abs(oy - py) < 5) {
    w->rangeDragEdge = 3, row = r.firstRow;
  } else {
    w->rangeDragEdge = 0;
    w->rangeDragHit = SSCoord{row, static_cast<int16_t>(column), sheet};
    return;
  }
  w->rangeDragHit = SSCoord{row, static_cast<int16_t>(column), sheet};
  // Distances from the grabbed cell to the left, right, top and bottom of the range, used on each
  // motion to rebuild the block around the pointer. Columns 2 to 5 grabbed at the right edge give
  // 3 and 0.
  w->rangeDragEdges[0] = column - r.firstColumn;
  w->rangeDragEdges[1] = r.lastColumn - column;
  w->rangeDragEdges[2] = row - r.firstRow;
  w->rangeDragEdges[3] = r.lastRow - row;
}

namespace {

// Walks n steps from `from` in a direction, hidden cells counting, and
// comes back to the last visible one passed.
int32_t walkVisible(SSContext* ctx, const Spans& spans, int32_t from, int32_t n, int step,
                    bool stopAtZero) {
  // From row 10 with three steps up and row 7 hidden, r ends at 7 and the result falls back to 8,
  // the last visible row passed. With stopAtZero the walk ends early at a visible index 0.
  int32_t r = from, keep = from;
  while (n > 0) {
    if (quickVisible(ctx, spans.spans, spans.n, r)) {
      keep = r;
      if (stopAtZero && r <= 0) break;
    }
    --n;
    r += step;
  }
  if (!quickVisible(ctx, spans.spans, spans.n, r)) r = keep;
  return r;
}

}  // namespace

void getNewCellObjCoord(SSContext* ctx, SSRect* out, int32_t x, int32_t y) {
  SSWindowRec* w = ctx->curWin;
  // No edge was grabbed at the press; `out` stays untouched.
  if (w->rangeDragEdge == 0) return;
  int16_t sr = -1, sc = -1;
  DispXYtoCoordinate(ctx, x, y, &sr, &sc);
  if (sr == -1 && sc == -1) return;
  // The pointer left the cells in one direction only, so that direction uses the first row or
  // column on screen and the other still follows the pointer.
  if (sr == -1) sr = 0;
  if (sc == -1) sc = 0;
  const int32_t row = w->scrRowSheetRow[sr], column = w->scrColSheetCol[sc];
  w->rangeDragHit.row = row;
  w->rangeDragHit.column = static_cast<int16_t>(column);
  SSView* view = ssWindowViewPtr(ctx);
  const Spans rows = spansOf(ctx, view, 0), cols = spansOf(ctx, view, 1);
  const int32_t* d = w->rangeDragEdges;
  // Columns 2 to 5 grabbed at the right edge (distances 3 and 0) with the pointer in column 8 give
  // 5 to 8 when none is hidden.
  int32_t r1 = walkVisible(ctx, rows, row, d[2], -1, true);
  int32_t r2 = walkVisible(ctx, rows, row, d[3], 1, false);
  int32_t c1 = walkVisible(ctx, cols, column, d[0], -1, true);
  int32_t c2 = walkVisible(ctx, cols, column, d[1], 1, false);
  const SSObject* orig = ctx->ui.drag.savedObject;
  if (orig != nullptr) {
    const SSRange& r = orig->anchor;
    // A walk stopped at index 0 or shortened by hidden cells would shrink the block, so its end is
    // pushed out to the original size. With columns 2 to 5 and the pointer in column 1, the walk
    // gives 0 to 1, and this makes it 0 to 3.
    if (c2 - c1 < r.lastColumn - r.firstColumn) c2 = c1 + (r.lastColumn - r.firstColumn);
    if (r2 - r1 < r.lastRow - r.firstRow) r2 = r1 + (r.lastRow - r.firstRow);
  }
  const auto sheet = static_cast<int16_t>(view->sheet);
  w->rangeDragRange =
      SSRange{r1, r2, static_cast<int16_t>(c1), sheet, static_cast<int16_t>(c2), sheet};
  SSRect doc;
  // Fractions 0 and 1 span the whole cells of the block.
  ssGetObjDocPos(ctx, view, &w->rangeDragRange, 0.0, 0.0, 1.0, 1.0, &doc);
  ssObjDocToScreenPos(ctx, w, &doc, out);
}

}  // namespace gridwork
