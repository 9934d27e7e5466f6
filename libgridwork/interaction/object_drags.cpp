// Object drags and new-object rectangles (drag_modes.h). The pointer code
// decides when the objects' own drag calls run and keeps the mode state; a
// plain button is pressed and released in place and runs its macro as a
// task of its own when the release lies inside it. The new object's
// rectangle is drawn by inverting, so drawing it twice erases it.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "display/paint/cell_cursor.h"
#include "display/paint/grid_painting.h"
#include "display/paint/selection_highlight.h"
#include "display/pointer_shapes.h"
#include "display/window_regions.h"
#include "host/doc_macros.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "host/widgets.h"
#include "host/x11.h"
#include "interaction/drag_modes.h"
#include "interaction/message_loop.h"
#include "interaction/pointer_hotspots.h"
#include "interaction/stroke_events.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_lists.h"
#include "objects/object_rects.h"
#include "objects/object_screen.h"
#include "objects/sheet_object.h"
#include "state/display_context.h"
#include "state/stroke_state.h"
#include "views/doc_position_cache.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

// Runs two pointer drags, each fed by the same calls: one with press set, any number with neither
// flag, one with release set. SSHandleGraphicObjMode presses or moves an existing object, while
// SSHandleStrokeSelectMode stretches the rectangle of the pending new object. Between calls the
// state lives in the context's drag record, object handle and stroke mode and in the stroke
// itself, and the release must clear it for the next press to start afresh. The functions at the
// end measure the document and shift a rectangle back inside it.
constexpr int kMinObjectSide = 20;

// A button with kDialogLocked set is not plain: it is dragged like other objects instead of being
// pressed.
bool plainButton(const SSObject* o) {
  return o->type == objtype::kButton && (o->flags & objflag::kDialogLocked) == 0;
}

void clipToGrid(SSContext* ctx, bool reset) {
  const SSWindowRec* w = ctx->curWin;
  // The rectangle is reset first and its corner placed afterwards. Presses pass true to set the
  // clip on the drawing context as well; moves pass false and only place the corner again.
  if (reset) SSResetClipRect(ctx, &ctx->screen.appClipRect);
  ctx->screen.appClipRect.x = w->gridLeft + 2;
  ctx->screen.appClipRect.y = w->gridTop;
  if (reset) SSSetGCClip(ctx, ctx->screen.dspGC, &ctx->screen.appClipRect, 0);
}

void clearDrag(SSContext* ctx, SSStrokeState* stroke) {
  // The handle must return to 0, because a press picks a new one only when it finds 0 there.
  ctx->screen.objectHandle = 0;
  ctx->ui.drag.direction = 0;
  stroke->hotKind = 0;
  ctx->screen.strokeMode = strokemode::kNone;
}

void drawButton(SSContext* ctx, SSObject* o, const SSRect& r, bool pressed) {
  const SSWindowRec* w = ctx->curWin;
  const SSDocGlobals* g = ctx->docGlobals;
  // The default size follows the zoom and is cut to a whole number: 11 at zoom 75 gives 8.25, so
  // 8. A zoom of 0 or less counts as 100, and without document globals the size is 10.
  const auto size =
      static_cast<int32_t>(g ? g->defPointSize * (g->zoom > 0 ? g->zoom : 100) / 100.0 : 10);
  const XRectangle objectClip{static_cast<short>(r.x), static_cast<short>(r.y),
                              static_cast<unsigned short>(r.width),
                              static_cast<unsigned short>(r.height)};
  const XRectangle gridClip{static_cast<short>(w->gridLeft), static_cast<short>(w->gridTop),
                            static_cast<unsigned short>(w->gridWidthPx),
                            static_cast<unsigned short>(w->gridHeightPx)};
  const bool picture = (o->flags & objflag::kButtonKindMask) != 0;
  // A pressed button is clipped to its own rectangle, a released one to the whole grid. The
  // picture path is passed only when the button's kind bits are set.
  SSDrawWorkAreaButton(ctx, w->xWindow, size, 0, r.x, r.y, r.width, r.height,
                       pressed ? &objectClip : &gridClip, pressed ? 1 : 0, 1, o->buttonText,
                       TestFlag(ctx, ctxflag::k3dMode) ? 0 : 1, 0, picture ? o->path : nullptr);
}

// The rectangle of the pending object, drawn (or erased) by inverting.
void invertRect(SSContext* ctx, const SSRect& r) {
  if (!Dpy || !ctx->screen.dspGC) return;
  GC gc = ctx->screen.dspGC;
  const SSWindowRec* w = ctx->curWin;
  // Inverting with the XOR of both colours swaps them: with foreground 5 and background 3 the
  // value is 6, 3 turns into 5, and a second drawing turns 5 back into 3.
  XSetState(Dpy, gc, SSFgPixel ^ SSBgPixel, SSBgPixel, GXxor, AllPlanes);
  XDrawRectangle(Dpy, w->xWindow, gc, r.x, r.y, static_cast<unsigned>(r.width),
                 static_cast<unsigned>(r.height));
  // The context is shared with other drawing, which would come out inverted if the XOR mode stayed
  // on.
  SSResetGC(ctx);
}

// The rectangle from the origin towards the pointer, always right and down.
void stretch(SSRect* r, int x, int y, int originX, int originY) {
  r->x = originX;
  r->y = originY;
  // The size is the distance whatever the side: from origin 100, a pointer at 70 and one at 130
  // both give x 100 and width 30.
  r->width = std::abs(x - originX);
  r->height = std::abs(y - originY);
}

}  // namespace

int pointInRect(SSContext*, int x, int y, const SSRect* r) {
  // The right and bottom edges are outside: x 10 with width 20 covers 10 to 29. A rectangle
  // without width or height contains no point.
  return x >= r->x && x < r->x + r->width && y >= r->y && y < r->y + r->height ? 1 : 0;
}

void SSSetWinClip(SSContext* ctx, void* gc) {
  const SSWindowRec* w = ctx->curWin;
  if (!Dpy || !gc) return;
  XRectangle r{static_cast<short>(w->gridLeft), static_cast<short>(w->gridTop),
               static_cast<unsigned short>(w->gridWidthPx),
               static_cast<unsigned short>(w->gridHeightPx)};
  // The clip stays on the given context until it is replaced, so later drawing with it is confined
  // to the grid too.
  XSetClipRectangles(Dpy, static_cast<GC>(gc), 0, 0, &r, 1, Unsorted);
}

int SSHandleGraphicObjMode(SSContext* ctx, SSObject* o, int x, int y, int press, int release,
                           SSStrokeState* stroke) {
  if (!o) return 0;
  const int kind = stroke->strokeKind;
  const bool plain = plainButton(o);
  if (press) {
    // A non-zero EditCheck refuses the press before any state or drawing has changed.
    if (EditCheck(ctx)) return 0;
    SSRect r{};
    // An ordinary press on a plain button only draws it pushed in; the selection, cell cursor and
    // drag state stay as they are.
    if (plain && kind != strokekind::kAdd && kind != strokekind::kMiddle) {
      if (!ssGetObjRectFromWinList(ctx, o, &r)) return 0;
      drawButton(ctx, o, r, true);
      return 1;
    }
    ctx->ui.drag.direction = 1;
    MarksKill(ctx);
    const bool cells = o->type == objtype::kRangeObject;
    if (!cells) DspMarked(ctx);
    // The cell cursor is taken off for a range object anchored to a single cell, and for other
    // objects when OpenCellObjectIntersect reports no overlap.
    if ((cells && IsRngACell(o->anchor.firstRow, o->anchor.lastRow, o->anchor.firstColumn,
                             o->anchor.lastColumn)) ||
        (!cells && !OpenCellObjectIntersect(ctx, o, nullptr)))
      UnDrawOpen(ctx, 0);
    // Adding to the selection keeps the marks of the other objects; any other press removes them.
    if (kind != strokekind::kAdd) SSUnMarkAllObjs(ctx, ctx->curWin->currentCell.sheet);
    clipToGrid(ctx, true);
    ctx->screen.strokeMode = strokemode::kObject;
    // A handle that is already set is kept. Otherwise it becomes 11 for a range object being added
    // and 1 for the rest; the release treats both alike.
    if (ctx->screen.objectHandle == 0)
      ctx->screen.objectHandle = cells && kind == strokekind::kAdd ? 11 : 1;
    // If the range object cannot start moving, handle and mode are put back, so the moves and the
    // release that follow find handle 0 and do nothing.
    if (cells && !SSStartDragMoveRngObj(ctx, o)) {
      ctx->screen.objectHandle = 0;
      ctx->screen.strokeMode = strokemode::kNone;
      return 0;
    }
    SSStartDragging(ctx, o, x, y, stroke);
    return 1;
  }
  if (!release) {
    // Without a handle, or on a plain button, a move changes nothing but still counts as handled.
    if (ctx->screen.objectHandle != 0 && !plain) {
      clipToGrid(ctx, false);
      SSMoveDragging(ctx, o, x, y, stroke);
    }
    return 1;
  }
  if (plain) {
    SSRect r{};
    if (!ssGetObjRectFromWinList(ctx, o, &r)) return 0;
    drawButton(ctx, o, r, false);
    clearDrag(ctx, stroke);
    SetModifiedState(ctx, 1);
    // With kAdd or kMiddle a plain button runs no macro; it goes on below to be selected like
    // other objects.
    if (kind != strokekind::kAdd && kind != strokekind::kMiddle) {
      // Letting go outside the button cancels the press. Inside it, the macro also needs the
      // permission of WqDocumentMacroAllowed for this document.
      if (pointInRect(ctx, x, y, &r) &&
          WqDocumentMacroAllowed(o->macro, ssDocText(ctx, textbuf::kFullPath))) {
        SetCurSSTask(ctx);
        MoxbNewTask(o->macro, o->name);
      }
      return 1;
    }
  }
  const int handle = ctx->screen.objectHandle;
  // clearDrag has already set the handle of a plain button to 0, so only other objects may be
  // turned away by it.
  if (handle == 0 && !plain) return 1;
  // With several objects selected and handle 1 or 11, the release selects this object, marks the
  // whole selection again and returns 0 without SSEndDragging.
  if (NumOfSelectedObjs(ctx) > 1 && (handle == 1 || handle == 11)) {
    SSSelectObj(ctx, o);
    SSMarkAllSelectedObjs(ctx);
    clearDrag(ctx, stroke);
    return 0;
  }
  // The old selection goes before SSSelectObj below, or the object would be deselected again.
  if (kind != strokekind::kAdd) SSUnSelectAllObjs(ctx);
  SSEndDragging(ctx, ctx->ui.drag.savedObject, o);
  if (o->type != objtype::kRangeObject) SSSelectObj(ctx, o);
  clearDrag(ctx, stroke);
  SetModifiedState(ctx, 1);
  DrawOpen(ctx);
  // Paints at once, without waiting for the message loop to return to its caller.
  ssMainLoop(ctx);
  return 1;
}

int SSHandleStrokeSelectMode(SSContext* ctx, int x, int y, int press, int release,
                             SSStrokeState* stroke) {
  SSDragState& d = ctx->ui.drag;
  SSObject* o = d.pendingObject;
  if (!o) return 0;
  if (press) {
    if (EditCheck(ctx)) return 0;
    d.direction = 1;
    // For a chart, the selected cells and the cell cursor stay as they are.
    if (o->type != objtype::kChart) {
      UnDrawOpen(ctx, 0);
      MarksKill(ctx);
      DspMarked(ctx);
    }
    int left = 0, height = 0, width = 0, top = 0;
    // The results arrive in the order left, height, width, top but are stored as left, width, top,
    // height.
    GetScrollBound(ctx, &left, &height, &width, &top);
    stroke->bound[0] = left, stroke->bound[1] = width;
    stroke->bound[2] = top, stroke->bound[3] = height;
    stroke->hScrollOk = stroke->vScrollOk = 1;
    SSUnMarkAllObjs(ctx, ctx->curWin->currentCell.sheet);
    clipToGrid(ctx, true);
    stretch(&o->rect, x, y, d.objPress[0], d.objPress[1]);
    // The rectangle drawn here is the one the first move erases, so o->rect must not change
    // between the two calls.
    invertRect(ctx, o->rect);
    return 1;
  }
  if (!release) {
    clipToGrid(ctx, false);
    // Erases the old rectangle before any scrolling; once its pixels had moved, a second inversion
    // would miss them.
    invertRect(ctx, o->rect);
    int dx = 0, dy = 0;
    if (ssCheckUpdateScrollForObject(ctx, stroke, x, y, &dx, &dy)) {
      // The fixed corner follows the scrolled contents: with 200 and a dx of -20 it becomes 180
      // and stays on the same spot of the sheet.
      d.objPress[0] += dx;
      d.objPress[1] += dy;
    }
    stretch(&o->rect, x, y, d.objPress[0], d.objPress[1]);
    invertRect(ctx, o->rect);
    return 1;
  }
  d.direction = 0;
  stroke->hotKind = 0;
  ctx->screen.strokeMode = strokemode::kNone;
  SetModifiedState(ctx, 1);
  const bool chart = o->type == objtype::kChart;
  // Both sides need 20 pixels: 20 by 20 is accepted, 19 by 200 is not. A refused object is looked
  // up by name and removed if it is found.
  if (o->rect.width < kMinObjectSide || o->rect.height < kMinObjectSide) {
    SSStatusMessage(ctx, XLT(chart ? "Insufficient area to create a chart, chart not created"
                                   : "Insufficient area to create a object, object not created"));
    if (SSObject* named = GetNamedObj(ctx, o->name)) ssHandleHideDeleteObj(ctx, named, 1);
    DrawOpen(ctx);
    return 0;
  }
  // This last inversion erases the rectangle that the press or the latest move has drawn.
  invertRect(ctx, o->rect);
  // The rectangle is taken: the prompt of the stroke goes with it.
  SSStatusMessage(ctx, "");
  SSRect doc{};
  ssObjScreenToDocPos(ctx, ctx->curWin, &o->rect, &doc);
  if (chart) {
    // Only a chart takes over the document position here; other objects keep the screen rectangle
    // in o->rect.
    o->rect = doc;
    SetCurSSTask(ctx);
    char argument[3 * kObjTextMax];
    // The chart's macro gets the object's name, its path and this task's id, parted by blanks. A
    // text too long for the buffer is cut but still ends in a zero.
    std::snprintf(argument, sizeof argument, "%s %s %d", o->name, o->path, THIMpid);
    MoxbNewTask(o->macro, argument);
  }
  stroke->outside = 0;
  return 1;
}

namespace {

// The total of the cache's last row (column) block: the end of the plane.
int docEnd(SSContext* ctx, bool columns) {
  SSView* view = ssCurViewPtr(ctx);
  if (!view) return 0;
  // The cache is brought up to date before it is read. Without a view or a cache the size is 0.
  ssUpdateRowColDocPosition(ctx, view);
  const int32_t* cache = ssDocCache(view);
  if (!cache) return 0;
  // Row blocks come first in the cache and column blocks end it, so each total is the last word of
  // its part.
  const int word = columns ? kDocCacheWords - 1 : kDocRowBlocks - 1;
  // The damaged mark shares the word with the position and must be masked out, or it would count
  // as part of the size.
  return static_cast<int>(static_cast<uint32_t>(cache[word]) & ~kDocDamaged);
}

}  // namespace

int getDocWidth(SSContext* ctx) { return docEnd(ctx, true); }
int getDocHeight(SSContext* ctx) { return docEnd(ctx, false); }

int PtInViewDocWinBounds(SSContext* ctx, int, int, SSRect* r) {
  const SSWindowRec* w = ctx->curWin;
  // Window to document position: x 150 with the grid starting at 50 and scrolled to 400 gives 500.
  const int docX = r->x + w->origin.docX - w->gridLeft;
  const int docY = r->y + w->origin.docY - w->gridTop;
  const int width = getDocWidth(ctx), height = getDocHeight(ctx);
  // A rectangle whose top left corner lies at least 6 pixels before both ends of the document is
  // left alone.
  if (docX <= width - 6 && docY <= height - 6) return 1;
  if (docX < 0) r->x -= docX;
  if (docY < 0) r->y -= docY;
  // Moves the rectangle back by what sticks out: at width 1000, a docX of 996 and a rectangle 50
  // wide overshoot 999 by 47, so x drops by 47.
  if (docX + r->width > width - 1) r->x -= docX + r->width - (width - 1);
  if (docY + r->height > height - 1) r->y -= docY + r->height - (height - 1);
  return 1;
}

}  // namespace gridwork
