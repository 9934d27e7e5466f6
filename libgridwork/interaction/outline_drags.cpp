// Dragging an object by its outline (object_hits.h). Only the outline
// follows the pointer; the object changes once, at the release. Outlines are
// drawn with the exclusive-or context, so drawing one again removes it; the
// style the outline on screen was drawn in is kept, and it is always erased
// in that style, so no trace of it stays (a move starts without an outline,
// a resize with a solid one, and the motions draw moves solid and resizes
// dashed).
#include <X11/Xlib.h>

#include <cstring>

#include "display/paint/cell_cursor.h"
#include "display/paint/drawing_contexts.h"
#include "display/pointer_shapes.h"
#include "display/sheet_locks.h"
#include "display/window_regions.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/memory.h"
#include "host/texts.h"
#include "host/x11.h"
#include "interaction/drag_modes.h"
#include "interaction/pointer_hotspots.h"
#include "interaction/stroke_events.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"
#include "objects/inset_calls.h"
#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_life.h"
#include "objects/object_marks.h"
#include "objects/object_redisplay.h"
#include "objects/object_screen.h"
#include "objects/redraw_calls.h"
#include "objects/sheet_object.h"
#include "state/stroke_state.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

bool isMove(int handle) { return handle == 1 || handle == 11; }
bool isResize(int handle) { return handle >= 2 && handle <= 9; }

bool refused(SSContext* ctx, const SSObject* o) {
  const int sheet = ctx->curWin ? ctx->curWin->currentCell.sheet : 0;
  return (o->flags & objflag::kLocked) != 0 || isSheetLocked(ctx, sheet) != 0;
}

// One rectangle of the outline in the style, covering exactly its pixels.
void drawRect(SSContext* ctx, const SSRect& r, int16_t style) {
  GC gc = ctx->screen.xorGC;
  if (!Dpy || !gc || !ctx->curWin || style == outline::kNone || r.width <= 0 || r.height <= 0)
    return;
  if (style == outline::kDashed) SetLineModeToDashed(ctx, gc, 0);
  XDrawRectangle(Dpy, ctx->curWin->xWindow, gc, r.x, r.y, static_cast<unsigned>(r.width - 1),
                 static_cast<unsigned>(r.height - 1));
  if (style == outline::kDashed) SetLineModeToSolid(ctx, gc);
}

void eraseOutline(SSContext* ctx, const SSObject* o) {
  SSDragState& d = ctx->ui.drag;
  drawRect(ctx, o->dragRect, d.outlineStyle);
  d.outlineStyle = outline::kNone;
}

void drawOutline(SSContext* ctx, const SSObject* o, int16_t style) {
  drawRect(ctx, o->dragRect, style);
  ctx->ui.drag.outlineStyle = style;
}

// The copy of the dragged object, kept by the context for the drag.
SSObject* dragOrig(SSContext* ctx) {
  SSDragState& d = ctx->ui.drag;
  if (d.savedObject == nullptr)
    d.savedObject = static_cast<SSObject*>(TaskCalloc(OwnerTask(ctx), 1, sizeof(SSObject)));
  return d.savedObject;
}

int32_t min32(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t abs32(int32_t a) { return a < 0 ? -a : a; }

}  // namespace

void SSStartDragging(SSContext* ctx, SSObject* o, int x, int y, SSStrokeState* stroke) {
  if (o == nullptr || ctx->curWin == nullptr || refused(ctx, o)) return;
  const bool cells = o->type == objtype::kRangeObject;
  SSRect start{};
  if (cells)
    start = ctx->curWin->rangeOutline;
  else if (!ssGetObjRectFromWinList(ctx, o, &start))
    return;
  o->dragRect = start;
  SSObject* orig = dragOrig(ctx);
  if (orig == nullptr) return;
  std::memcpy(orig, o, sizeof(SSObject));
  o->dragStart[0] = start.x;
  o->dragStart[1] = start.y;
  ctx->ui.drag.outlineStyle = outline::kNone;
  ctx->ui.drag.draggedObject = o;
  int left = 0, height = 0, width = 0, top = 0;
  GetScrollBound(ctx, &left, &height, &width, &top);
  stroke->bound[0] = left, stroke->bound[1] = width;
  stroke->bound[2] = top, stroke->bound[3] = height;
  stroke->hScrollOk = stroke->vScrollOk = 1;
  if (cells) ssCellRangeInitializeStruct(ctx, o, &o->dragRect, x, y);
  UnDrawOpen(ctx, 0);
  for (int i = 0; i < ctx->winCount; ++i) {
    SSSetCurWin(ctx, i);
    SSUnMarkObj(ctx, o);
  }
  SSResetCurWin(ctx);
  SSResetGCClip(ctx, ctx->screen.dspGC);
  SetCopyMode(ctx);
  SSSetObjsToRedraw(ctx, o);
  if (cells || isResize(ctx->screen.objectHandle)) {
    SSSetWinClip(ctx, ctx->screen.xorGC);
    drawOutline(ctx, o, outline::kSolid);
    SSResetGCClip(ctx, ctx->screen.xorGC);
  }
}

void getNewObjRect(SSContext* ctx, int x, int y, int handle, SSObject* o, SSRect* out, int scrolled,
                   int dx, int dy) {
  const SSWindowRec* w = ctx->curWin;
  if (!scrolled) dx = dy = 0;
  int32_t px = x, py = y;
  if (px < w->gridLeft)
    px = w->gridLeft - dx;
  else if (px > w->widthPx)
    px = w->widthPx - dx;
  if (py < w->gridTop)
    py = w->gridTop - dy;
  else if (py > w->heightPx)
    py = w->heightPx - dy;
  const SSRect& d = o->dragRect;
  const int32_t L = d.x, T = d.y, R = d.x + d.width - 1, B = d.y + d.height - 1;
  SSRect n = d;
  int next = handle;
  // Each resize keeps the opposite corner or edge and turns into the
  // mirrored handle when the pointer crosses it.
  auto horizontal = [&](int32_t fixed) {
    n.x = min32(px, fixed);
    n.width = abs32(px - fixed) + 1;
  };
  auto vertical = [&](int32_t fixed) {
    n.y = min32(py, fixed);
    n.height = abs32(py - fixed) + 1;
  };
  switch (handle) {
    case 2:
      horizontal(R), vertical(B);
      next = px > R && py > B ? 5 : px > R ? 3 : py > B ? 4 : 2;
      break;
    case 3:
      horizontal(L), vertical(B);
      next = px < L && py > B ? 4 : px < L ? 2 : py > B ? 5 : 3;
      break;
    case 4:
      horizontal(R), vertical(T);
      next = px > R && py < T ? 3 : px > R ? 5 : py < T ? 2 : 4;
      break;
    case 5:
      horizontal(L), vertical(T);
      next = px < L && py < T ? 2 : px < L ? 4 : py < T ? 3 : 5;
      break;
    case 6:
      vertical(B);
      next = py > B ? 7 : 6;
      break;
    case 7:
      vertical(T);
      next = py < T ? 6 : 7;
      break;
    case 8:
      horizontal(R);
      next = px > R ? 9 : 8;
      break;
    case 9:
      horizontal(L);
      next = px < L ? 8 : 9;
      break;
    default:
      n.x = o->dragStart[0] + px - ctx->ui.drag.objPress[0];
      n.y = o->dragStart[1] + py - ctx->ui.drag.objPress[1];
      break;
  }
  ctx->screen.objectHandle = next;
  *out = n;
}

void SSMoveDragging(SSContext* ctx, SSObject* o, int x, int y, SSStrokeState* stroke) {
  if (o == nullptr || ctx->curWin == nullptr || refused(ctx, o)) return;
  const int handle = ctx->screen.objectHandle;
  if (NumOfSelectedObjs(ctx) > 1 && isMove(handle)) {
    SSStatusMessage(ctx, XLT("Cannot move multiple objects"));
    return;
  }
  UnDrawOpen(ctx, 0);
  SSSetWinClip(ctx, ctx->screen.dspGC);
  SSSetWinClip(ctx, ctx->screen.xorGC);
  eraseOutline(ctx, o);
  int dx = 0, dy = 0;
  const int scrolled = ssCheckUpdateScrollForObject(ctx, stroke, x, y, &dx, &dy);
  SSRect n{};
  getNewObjRect(ctx, x, y, handle, o, &n, scrolled, dx, dy);
  objModifyRectToViewBounds(ctx, &n);
  if (o->type == objtype::kRangeObject) {
    if (handle == 1) getNewCellObjCoord(ctx, &n, x, y);
  } else if (scrolled) {
    n.x += dx;
    n.y += dy;
  }
  o->dragRect = n;
  drawOutline(ctx, o, isResize(ctx->screen.objectHandle) ? outline::kDashed : outline::kSolid);
  SSResetGCClip(ctx, ctx->screen.xorGC);
  SSResetGCClip(ctx, ctx->screen.dspGC);
}

void dragbodies::ssDrawFinalDragOutline(SSContext* ctx, const SSRect& rect) {
  // The outline still shown goes in the style it was drawn in; a drop that
  // erased it already draws nothing.
  SSDragState& d = ctx->ui.drag;
  drawRect(ctx, SSRect{rect.x, rect.y, rect.width + 1, rect.height + 1}, d.outlineStyle);
  d.outlineStyle = outline::kNone;
}

int SSEndDragging(SSContext* ctx, SSObject* orig, SSObject* o) {
  // Only the drop of a drag that started: a refused start leaves the copy
  // and the outline of an earlier drag, which must not be applied again.
  SSDragState& d = ctx->ui.drag;
  const bool started = o != nullptr && d.draggedObject == o;
  d.draggedObject = nullptr;
  if (!started || orig == nullptr || ctx->curWin == nullptr) return 0;
  if (refused(ctx, orig) || refused(ctx, o)) {
    eraseOutline(ctx, o);
    return 0;
  }
  const int handle = ctx->screen.objectHandle;
  if (o->type == objtype::kRangeObject) {
    const int result = ssHandleDragDrop(ctx, orig, o, handle);
    ctx->curWin->rangeDragEdge = 0;
    return result;
  }
  SSSetWinClip(ctx, ctx->screen.xorGC);
  eraseOutline(ctx, o);
  SSResetGCClip(ctx, ctx->screen.xorGC);
  o->rect.width = o->dragRect.width;
  o->rect.height = o->dragRect.height;
  const int result = ssCopyMoveObj(ctx, orig, o, handle);
  if (result == 0) {
    SSSelectObj(ctx, o);
  } else {
    SSUpdateObjBounds(ctx);
    SetFlag(ctx, ctxflag::kDisplayWanted);
  }
  if (result != 0 && o->type == objtype::kBuilder) ssSetBuilderContainerContext(ctx, o);
  return result;
}

}  // namespace gridwork
