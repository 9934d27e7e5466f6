// The objects' layout in the windows: the reformat marks and pass, the
// zoom's recomputation, the document's object extent, and what the window
// code asks of the objects on screen (object_screen.h).
#include "objects/object_screen.h"

#include <vector>

#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "objects/display_calls.h"
#include "objects/inset_calls.h"
#include "objects/object_geometry.h"
#include "objects/object_lists.h"
#include "objects/object_printing.h"
#include "objects/redraw_calls.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "state/display_context.h"
#include "views/doc_position_cache.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// Keeps the objects' cell anchors, document rectangles and window entries in step. The marking
// functions only set kReformat; ssReFormatGrObjs later lays the marked objects out, clears the
// mark and rebuilds the current window's object list. A zoom goes through ssReComputeObjectSizes
// instead, which ignores the marks and derives rectangles from anchors. The walks over a sheet's
// objects share one helper that passes over incomplete objects, and much of the work depends on
// the current window in the context.
template <typename Act>
void eachObject(SSContext* ctx, int sheet, Act act) {
  SSObject** list = ssGetObjList(ctx, sheet);
  for (int i = 0, n = ssGetNumObjs(ctx, sheet); list != nullptr && i < n; ++i)
    if (!(list[i]->flags & objflag::kIncomplete)) act(list[i]);
}

int currentSheet(SSContext* ctx) { return ctx->curWin ? ctx->curWin->currentCell.sheet : 0; }

bool currentViewIsMain(SSContext* ctx) {
  SSView* v = ssWindowViewPtr(ctx);
  return v != nullptr && isMainView(ctx, v);
}

}  // namespace

void ssSetObjReFormat(SSContext* ctx, int sheet, int32_t index, int columns) {
  eachObject(ctx, sheet, [&](SSObject* o) {
    // The end of the anchor is tested, not its start, because a change at the index also affects
    // an object that spans it. With index 5, an object on rows 3 to 7 is marked and one on rows 2
    // to 4 is not.
    if ((columns ? o->anchor.lastColumn : o->anchor.lastRow) >= index)
      o->flags |= objflag::kReformat;
  });
}

void ssSetObjRngReFormat(SSContext* ctx, const SSRange* range, int columns) {
  // Rectangles are laid out in the sheet's main view, so a change seen from another view marks
  // nothing.
  if (!currentViewIsMain(ctx)) return;
  ssSetObjReFormat(ctx, currentSheet(ctx), columns ? range->firstColumn : range->firstRow, columns);
}

void ssSetObjsReFormatOnSheet(SSContext* ctx, int sheet) {
  eachObject(ctx, sheet, [](SSObject* o) { o->flags |= objflag::kReformat; });
}

void ssSetAllObjsReFormat(SSContext* ctx) {
  if (currentViewIsMain(ctx)) ssSetObjsReFormatOnSheet(ctx, currentSheet(ctx));
}

void ssSetDocObjsReFormat(SSContext* ctx) {
  for (int sheet = 0; sheet < ctx->docGlobals->sheetCount; ++sheet)
    ssSetObjsReFormatOnSheet(ctx, sheet);
}

void ssReFormatGrObjs(SSContext* ctx, SSView* view) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr || view == nullptr) return;
  SSView* main = ssMainViewOf(ctx, view->sheet);
  // Other views of the sheet whose object positions are out of date are gathered once, before the
  // walk, so each object laid out below is placed in them too.
  std::vector<SSView*> stale;
  for (SSView* v : ssDocViews(ctx))
    if (v->sheet == view->sheet && v != main && (v->cacheFlags & kViewObjsStale))
      stale.push_back(v);
  // The main view's row and column positions must be current first, because the cell and pixel
  // conversions below are made in that view.
  if (main != nullptr) ssUpdateRowColDocPosition(ctx, main);
  int k = 0;
  eachObject(ctx, view->sheet, [&](SSObject* o) {
    if ((o->flags & objflag::kReformat) && main != nullptr) {
      // Placement 2 neither moves nor resizes with the cells, so the object keeps its place and
      // its anchor range is worked out again. In other modes the first anchor cell and the size
      // are kept, and the rectangle's origin and the last anchor cell follow from them.
      if (ObjPlacement(o) == 2) {
        if (ssObjGetViewDocPosEntry(ctx, main, o->name, 0) == nullptr)
          ssObjAddDocPosToView(ctx, o, main, 1);
        SSVCvtObjPosToRng(ctx, main, o, nullptr);
      } else {
        const SSCoord start{o->anchor.firstRow, o->anchor.firstColumn, o->anchor.firstSheet};
        int32_t x = 0, y = 0;
        ssGetObjXY(ctx, main, &start, o->topXOff, o->topYOff, &x, &y);
        o->rect.x = x;
        o->rect.y = y;
        int32_t row = 0, column = 0;
        // The last pixel is inclusive: with x 100 and width 50, pixel 149 is looked up. Without
        // the - 1, an object ending exactly on a cell edge would be anchored to the next cell.
        ssDocPosToRowCol(ctx, main, x + o->rect.width - 1, y + o->rect.height - 1, &row, &column,
                         &o->botXOff, &o->botYOff);
        o->anchor.lastRow = row;
        o->anchor.lastColumn = static_cast<int16_t>(column);
        ssObjAddDocPosToView(ctx, o, main, 1);
      }
      for (SSView* v : stale) {
        ssUpdateRowColDocPosition(ctx, v);
        ssObjAddDocPosToView(ctx, o, v, 0);
      }
      // Cleared only after a layout was made; when the sheet has no main view the marks stay for a
      // later pass.
      o->flags &= ~(objflag::kReformat | objflag::kMoved);
    }
    // This part runs for unmarked objects too, since the window's list is refilled from entry 0. k
    // counts the entries written, and the cut after the walk drops what an earlier, longer list
    // left behind.
    if (!(o->flags & objflag::kHidden) && ssObjIsOnScreen(ctx, o)) {
      SSRect r{};
      if (!ssGetScreenRectFromObj(ctx, w, o, &r)) SSCvtObjToScreenPos(ctx, o, &r);
      ssAddObjToWin(ctx, o->name, &r, k++);
      if (o->type == objtype::kBuilder) ssSetBuilderContainerContext(ctx, o);
    }
  });
  view->cacheFlags &= ~kViewObjsStale;
  ssCutWinObjList(ctx, k);
}

void SSFormatGrObjs(SSContext* ctx) {
  SSView* view = ssWindowViewPtr(ctx);
  if (view == nullptr) return;
  ssReFormatGrObjs(ctx, view);
  if (ssGetNumObjs(ctx, view->sheet) > 0)
    DispSetGraphicObjsRgn(ctx);
  else
    DispResetWorkRgn(ctx);
}

void ssReComputeObjectSizes(SSContext* ctx) {
  for (int sheet = 0; sheet < ctx->docGlobals->sheetCount; ++sheet) {
    SSView* main = ssMainViewOf(ctx, sheet);
    if (main == nullptr || ssGetNumObjs(ctx, sheet) == 0) continue;
    ssUpdateRowColDocPosition(ctx, main);
    eachObject(ctx, sheet, [&](SSObject* o) {
      SSRect d;
      // The reverse of the placement 2 layout: the anchors and offsets stay and the rectangle is
      // derived from them, whatever the object's placement mode.
      ssGetObjDocPos(ctx, main, &o->anchor, o->topXOff, o->topYOff, o->botXOff, o->botYOff, &d);
      o->rect = d;
      ssObjAddDocPosToAllViews(ctx, o, main, d.x, d.y, d.width, d.height);
    });
  }
}

void CompGrObjBounds(SSContext* ctx, int32_t* lastRow, int32_t* lastColumn, int sheet,
                     int forPrint) {
  *lastRow = -1;
  *lastColumn = -1;
  const int from = forPrint ? sheet : 0;
  const int to = forPrint ? sheet : ctx->docGlobals->sheetCount - 1;
  for (int s = from; s <= to; ++s)
    eachObject(ctx, s, [&](SSObject* o) {
      if (o->flags & objflag::kHidden) return;
      if (forPrint && !ssObjIsPrintAble(ctx, o, o->type)) return;
      if (o->anchor.lastColumn > *lastColumn) *lastColumn = o->anchor.lastColumn;
      if (o->anchor.lastRow > *lastRow) *lastRow = o->anchor.lastRow;
    });
}

void SSUpdateObjBounds(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  int32_t row = -1, column = -1;
  // With forPrint 0 the sheet argument is not used and the whole document is covered. Without
  // shown objects both results stay -1, which cannot exceed a last row or column of 0 or more.
  CompGrObjBounds(ctx, &row, &column, 0, 0);
  g->objLastRow = row;
  g->objLastColumn = static_cast<int16_t>(column);
  if (row > g->lastRow || column > g->lastColumn) SetFlag(ctx, ctxflag::kScrollThumbsStale);
}

void SSClipRectToWin(SSContext* ctx, SSRect* rect) {
  const SSWindowRec* w = ctx->curWin;
  if (!w || !rect) return;
  const int32_t gx = w->origin.gridX, gy = w->origin.gridY;
  // The width is reduced before x is overwritten, which keeps the right edge in place: x 10, width
  // 50 and gx 30 give width 30 at x 30, still ending at 60. The right and bottom edges are not
  // clipped.
  if (rect->x < gx) rect->width -= gx - rect->x, rect->x = gx;
  if (rect->y < gy) rect->height -= gy - rect->y, rect->y = gy;
}

void SSResetGC(SSContext* ctx) {
  DispResetXORMode(ctx);
  DispResetColors(ctx);
}

void ssForgetObjectsOnScreen(SSContext* ctx, int markRedraw) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return;
  for (int i = 0; i < w->objectCount; ++i) w->objects[i].handlesDrawn = 0;
  if (markRedraw)
    eachObject(ctx, currentSheet(ctx), [](SSObject* o) { o->flags |= objflag::kRedraw; });
}

}  // namespace gridwork
