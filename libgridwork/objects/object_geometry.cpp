// Window, document, cell and anchor conversions of objects and their
// rectangles in the views (object_geometry.h).
#include "objects/object_geometry.h"

#include <cmath>

#include "model/current_window.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "objects/sheet_object.h"
#include "views/doc_position_cache.h"
#include "views/named_views.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork {

// Goes from the view's index to its id and from there to the view; a negative index means there is
// none.
SSView* ssMainViewOf(SSContext* ctx, int sheet) {
  const int index = GetView(ctx, "", sheet);
  return index < 0 ? nullptr : ssViewOf(ctx, ssViewIdAt(ctx, index, false));
}

int32_t ssViewDocWidth(SSContext*, SSView* view) {
  const int32_t* w = ssDocCache(view);
  // The column total is the cache's last word and the row total the word before the limit
  // kDocRowBlocks. Both may carry the kDocDamaged mark, which has to be masked off or it would be
  // read as part of the size. A view without a cache measures 0.
  return w ? static_cast<int32_t>(static_cast<uint32_t>(w[kDocCacheWords - 1]) & ~kDocDamaged) : 0;
}

int32_t ssViewDocHeight(SSContext*, SSView* view) {
  const int32_t* w = ssDocCache(view);
  return w ? static_cast<int32_t>(static_cast<uint32_t>(w[kDocRowBlocks - 1]) & ~kDocDamaged) : 0;
}

// Puts every window back to the start of the document. The body then begins right behind the title
// band, so the origin equals the band's size.
void SSResetViewWinDocLoc(SSContext* ctx) {
  SSView* v = ssWindowViewPtr(ctx);
  // Measured before the loop, which switches the current window; one pair of sizes serves all the
  // windows.
  const int32_t tw = ssGetTitleColWidth(ctx, v), th = ssGetTitleRowHeight(ctx, v);
  for (int i = 0; i < ctx->winCount; ++i) {
    SSSetCurWin(ctx, i);
    ctx->curWin->origin.docX = tw;
    ctx->curWin->origin.docY = th;
  }
  // Ends the switching done by SSSetCurWin above; without it the last window of the loop would
  // stay current.
  SSResetCurWin(ctx);
}

namespace {

// Title pixels map straight to the start of the document, body pixels are offset by the scroll
// origin. With grid 30, title 50 and docOrigin 200, screen 60 gives 30 and screen 100 gives 200 +
// 20 = 220.
int32_t toDoc(int32_t s, int32_t grid, int32_t title, int32_t docOrigin) {
  if (title != 0 && grid <= s && s <= grid + title - 1) return s - grid;
  return docOrigin + (s - grid - title);
}

int32_t toScreen(int32_t d, int32_t corner, int32_t grid, int32_t title, int32_t docOrigin) {
  if (static_cast<uint32_t>(d) < static_cast<uint32_t>(title)) return corner + d;
  return grid + title + d - docOrigin;
}

}  // namespace

void ssObjScreenToDocPos(SSContext*, const SSWindowRec* w, const SSRect* s, SSRect* d) {
  const SSDocOrigin& o = w->origin;
  // Built in a local first, so the source and the target may be the same rectangle. Just the
  // corner is converted; the size is copied, even when the rectangle crosses the edge of the title
  // band.
  const SSRect r{toDoc(s->x, o.gridX, o.titleWidth, o.docX),
                 toDoc(s->y, o.gridY, o.titleHeight, o.docY), s->width, s->height};
  *d = r;
}

void ssObjDocToScreenPos(SSContext*, const SSWindowRec* w, const SSRect* d, SSRect* s) {
  const SSDocOrigin& o = w->origin;
  const SSRect r{toScreen(d->x, w->gridLeft, o.gridX, o.titleWidth, o.docX),
                 toScreen(d->y, w->gridTop, o.gridY, o.titleHeight, o.docY), d->width, d->height};
  *s = r;
}

void SSCvtVpCellToDocLoc(SSContext* ctx, SSView* view, const SSCoord* cell, SSRect* out) {
  *out = SSRect{ssConvertColToLoc(ctx, view, cell->column), ssConvertRowToLoc(ctx, view, cell->row),
                getColPixelWidth(ctx, view, cell->column), getRowPixelHeight(ctx, view, cell->row)};
}

void SSCvtCellToDocLoc(SSContext* ctx, const SSCoord* cell, SSRect* out) {
  SSView* view = ssWindowViewPtr(ctx);
  // Without a view the result is an empty rectangle at 0, 0, not leftover values.
  if (view == nullptr) {
    *out = SSRect{};
    return;
  }
  SSCvtVpCellToDocLoc(ctx, view, cell, out);
}

void SSCvtRngToDocLoc(SSContext* ctx, const SSRange* r, SSRect* out) {
  const SSCoord start{r->firstRow, r->firstColumn, r->firstSheet};
  SSCvtCellToDocLoc(ctx, &start, out);
  // A single cell is done here. Otherwise just the direction that spans several cells is stretched
  // to the far side of the end cell, so a range within one row keeps the start cell's height.
  if (r->firstRow == r->lastRow && r->firstColumn == r->lastColumn) return;
  const SSCoord end{r->lastRow, r->lastColumn, r->firstSheet};
  SSRect e;
  SSCvtCellToDocLoc(ctx, &end, &e);
  if (r->firstColumn != r->lastColumn) out->width = e.x + e.width - out->x;
  if (r->firstRow != r->lastRow) out->height = e.y + e.height - out->y;
}

void SSCvtCellToScreenPos(SSContext* ctx, const SSCoord* cell, SSRect* out) {
  SSRect d;
  SSCvtCellToDocLoc(ctx, cell, &d);
  // The cell is shifted by the scroll origin and then past the title band: document x 70 with docX
  // 50, gridLeft 30 and titleWidth 50 lands at 100.
  const SSWindowRec* w = ctx->curWin;
  *out = SSRect{d.x - w->origin.docX + w->gridLeft + w->origin.titleWidth,
                d.y - w->origin.docY + w->gridTop + w->origin.titleHeight, d.width, d.height};
}

void SSCvtScreenRectToRng(SSContext* ctx, const SSRect* s, SSRange* out) {
  SSRect d;
  ssObjScreenToDocPos(ctx, ctx->curWin, s, &d);
  SSView* view = ssWindowViewPtr(ctx);
  int32_t r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  double fx = 0, fy = 0;
  ssDocPosToRowCol(ctx, view, d.x, d.y, &r1, &c1, &fx, &fy);
  // The last pixel inside the rectangle is looked up, hence the - 1. With x 100 and width 40 that
  // is 139; 140 could already belong to the next cell. The fractions are not needed here and are
  // overwritten.
  ssDocPosToRowCol(ctx, view, d.x + d.width - 1, d.y + d.height - 1, &r2, &c2, &fx, &fy);
  const auto sheet = static_cast<int16_t>(view ? view->sheet : 0);
  *out = SSRange{r1, r2, static_cast<int16_t>(c1), sheet, static_cast<int16_t>(c2), sheet};
}

// Cell position plus a share of the cell's size, cut to whole pixels: a column at 120 that is 64
// wide gives 136 for the fraction 0.25. Fractions above 1, as endOf makes for objects that run
// past the last cell, give a point beyond the cell.
void ssGetObjXY(SSContext* ctx, SSView* view, const SSCoord* cell, double xFraction,
                double yFraction, int32_t* x, int32_t* y) {
  // Title cells and body cells take their sizes from different functions, so each direction is
  // decided on its own.
  const double w = IsTitleCol(ctx, cell->column, view) ? getColPixelWidth(ctx, view, cell->column)
                                                       : ssGetSplColWidth(ctx, view, cell->column);
  const double h = IsTitleRow(ctx, cell->row, view) ? getRowPixelHeight(ctx, view, cell->row)
                                                    : ssGetSplRowHeight(ctx, view, cell->row);
  *x = static_cast<int32_t>(std::trunc(ssConvertColToLoc(ctx, view, cell->column) + w * xFraction));
  *y = static_cast<int32_t>(std::trunc(ssConvertRowToLoc(ctx, view, cell->row) + h * yFraction));
}

// Both corner pixels belong to the object, hence the + 1: corners at 10 and 49 give width 40.
// ssObjPosToRng takes that pixel off again, and the two must stay in step.
void ssGetObjDocPos(SSContext* ctx, SSView* view, const SSRange* a, double fx1, double fy1,
                    double fx2, double fy2, SSRect* out) {
  const SSCoord start{a->firstRow, a->firstColumn, a->firstSheet};
  const SSCoord end{a->lastRow, a->lastColumn, a->firstSheet};
  int32_t x = 0, y = 0, x2 = 0, y2 = 0;
  ssGetObjXY(ctx, view, &start, fx1, fy1, &x, &y);
  ssGetObjXY(ctx, view, &end, fx2, fy2, &x2, &y2);
  *out = SSRect{x, y, x2 - x + 1, y2 - y + 1};
}

void ssGetObjSize(SSContext* ctx, SSView* view, const SSRange* a, double fx1, double fy1,
                  double fx2, double fy2, int32_t* width, int32_t* height) {
  SSRect r;
  ssGetObjDocPos(ctx, view, a, fx1, fy1, fx2, fy2, &r);
  *width = r.width;
  *height = r.height;
}

// The view must not be null, as its sheet is written to both ends of the range.
void ssObjPosToRng(SSContext* ctx, SSView* view, const SSRect* rect, SSObjAnchor* out) {
  int32_t r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  ssDocPosToRowCol(ctx, view, rect->x, rect->y, &r1, &c1, &out->topX, &out->topY);
  ssDocPosToRowCol(ctx, view, rect->x + rect->width - 1, rect->y + rect->height - 1, &r2, &c2,
                   &out->botX, &out->botY);
  const auto sheet = static_cast<int16_t>(view->sheet);
  out->range = SSRange{r1, r2, static_cast<int16_t>(c1), sheet, static_cast<int16_t>(c2), sheet};
}

// Replaces the anchor range and all four fractions together, since a fraction has meaning only for
// its own cell. The object's pixel rectangle is not touched.
void ssSetObjRngFromPos(SSContext* ctx, SSView* view, SSObject* o, const SSRect* rect) {
  SSObjAnchor a;
  ssObjPosToRng(ctx, view, rect, &a);
  o->anchor = a.range;
  o->topXOff = a.topX;
  o->topYOff = a.topY;
  o->botXOff = a.botX;
  o->botYOff = a.botY;
}

void SSVCvtObjPosToRng(SSContext* ctx, SSView* view, SSObject* o, SSRange* out) {
  // The 0 asks for an existing entry without appending one. When there is none the anchors stay as
  // they are, and `out` still receives the current range.
  const SSViewObjPos* e = ssObjGetViewDocPosEntry(ctx, view, o->name, 0);
  if (e != nullptr) {
    const SSRect r{e->x, e->y, e->width, e->height};
    ssSetObjRngFromPos(ctx, view, o, &r);
  }
  if (out != nullptr) *out = o->anchor;
}

// Leaves the object unchanged when its sheet has no main view.
void ssObjDocPosToRng(SSContext* ctx, SSObject* o) {
  if (SSView* main = ssMainViewOf(ctx, o->anchor.firstSheet))
    SSVCvtObjPosToRng(ctx, main, o, nullptr);
}

void ssObjAddDocPosToView(SSContext* ctx, SSObject* o, SSView* view, int) {
  // An object is entered only in views of its own sheet.
  if (view == nullptr || view->sheet != o->anchor.firstSheet) return;
  int32_t x = o->rect.x, y = o->rect.y;
  // With placement 2 the object keeps its stored pixel position. Otherwise the position follows
  // the start cell as this view lays it out, which can differ between views. The size comes from
  // the object's rectangle in both cases.
  if (ObjPlacement(o) != 2) {
    const SSCoord start{o->anchor.firstRow, o->anchor.firstColumn, o->anchor.firstSheet};
    ssGetObjXY(ctx, view, &start, o->topXOff, o->topYOff, &x, &y);
  }
  SSViewObjPos* e = ssObjGetViewDocPosEntry(ctx, view, o->name, 1);
  if (e != nullptr)
    ssObjDoAddDocPosToView(ctx, o->name, view, e, x, y, o->rect.width, o->rect.height);
}

// The given rectangle goes to mainView alone. The other views are worked out from the object's
// anchor and rect, so both must hold the new values before this call.
void ssObjAddDocPosToAllViews(SSContext* ctx, SSObject* o, SSView* mainView, int32_t x, int32_t y,
                              int32_t width, int32_t height) {
  for (SSView* view : ssDocViews(ctx)) {
    if (view->sheet != o->anchor.firstSheet) continue;
    // Has to precede the entries, since ssGetObjXY reads cell positions of this view.
    ssUpdateRowColDocPosition(ctx, view);
    if (view == mainView) {
      SSViewObjPos* e = ssObjGetViewDocPosEntry(ctx, view, o->name, 1);
      if (e != nullptr) ssObjDoAddDocPosToView(ctx, o->name, view, e, x, y, width, height);
    } else {
      ssObjAddDocPosToView(ctx, o, view, 1);
    }
  }
}

int ssGetScreenRectFromObj(SSContext* ctx, SSWindowRec* w, SSObject* o, SSRect* out) {
  SSView* view = w->view != 0 ? ssViewOf(ctx, static_cast<uint32_t>(w->view)) : nullptr;
  const SSViewObjPos* e = view ? ssObjGetViewDocPosEntry(ctx, view, o->name, 0) : nullptr;
  // A window without a view and an object without an entry both end here, with `out` untouched.
  if (e == nullptr) return 0;
  const SSRect d{e->x, e->y, e->width, e->height};
  ssObjDocToScreenPos(ctx, w, &d, out);
  return 1;
}

void SSCvtObjToScreenPos(SSContext* ctx, SSObject* o, SSRect* out) {
  SSView* view = ssWindowViewPtr(ctx);
  *out = SSRect{};
  if (view == nullptr) return;
  if (o->type == objtype::kRangeObject) {
    // The range object is no object of the view: its place is its cells'.
    SSRect d;
    ssGetObjDocPos(ctx, view, &o->anchor, 0.0, 0.0, 1.0, 1.0, &d);
    ssObjDocToScreenPos(ctx, ctx->curWin, &d, out);
    // Both sides are capped at 1500 pixels, so a range over whole rows or columns gives a limited
    // rectangle.
    if (out->width > 1500) out->width = 1500;
    if (out->height > 1500) out->height = 1500;
    return;
  }
  SSViewObjPos* e = ssObjGetViewDocPosEntry(ctx, view, o->name, 0);
  if (e == nullptr) {
    SSRect d;
    // First use in this view: the whole cells of the anchor supply the rectangle, which is stored
    // so that later calls find it.
    SSCvtRngToDocLoc(ctx, &o->anchor, &d);
    e = ssObjGetViewDocPosEntry(ctx, view, o->name, 1);
    if (e == nullptr) return;
    ssObjDoAddDocPosToView(ctx, o->name, view, e, d.x, d.y, d.width, d.height);
  }
  const SSRect d{e->x, e->y, e->width, e->height};
  ssObjDocToScreenPos(ctx, ctx->curWin, &d, out);
}

// Compares cells, not pixels. Each direction is decided separately, and the object's first row and
// column tell whether it starts in the titles.
int ssObjIsOnScreen(SSContext* ctx, const SSObject* o) {
  SSWindowRec* w = ctx->curWin;
  SSView* view = ssWindowViewPtr(ctx);
  if (w == nullptr || view == nullptr) return 0;
  const bool titleCol = IsTitleCol(ctx, o->anchor.firstColumn, view) != 0;
  const bool titleRow = IsTitleRow(ctx, o->anchor.firstRow, view) != 0;
  if (titleCol && titleRow) return 1;
  if (!titleCol) {
    // The window has no column beyond the titles, so an object in the body can't show.
    if (w->titleColsOnScr >= w->numScrCols || w->scrColSheetCol == nullptr) return 0;
    // The screen table lists the title columns first, so the body starts at index titleColsOnScr.
    // If the body shows columns 8 to 15, an object over 3 to 8 counts as on screen and one over 3
    // to 7 does not.
    const int32_t first = w->scrColSheetCol[w->titleColsOnScr];
    const int32_t last = w->scrColSheetCol[w->numScrCols - 1];
    if (o->anchor.lastColumn < first || o->anchor.firstColumn > last) return 0;
  }
  if (!titleRow) {
    if (w->titleRowsOnScr >= w->numScrRows || w->scrRowSheetRow == nullptr) return 0;
    const int32_t first = w->scrRowSheetRow[w->titleRowsOnScr];
    const int32_t last = w->scrRowSheetRow[w->numScrRows - 1];
    if (o->anchor.lastRow < first || o->anchor.firstRow > last) return 0;
  }
  return 1;
}

}  // namespace gridwork
