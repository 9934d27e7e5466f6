// Objects drawn over the cells of the current window (objects/
// object_redisplay.h): one object clipped to the window's cell area and
// its frozen titles, buttons drawn by the host, the others by their
// embedded document (an object without one is a placeholder: its area
// cleared and framed); the redraw marks, and the damage walk that repaints
// the objects stacked above a changed one.
#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "display/paint/drawing_contexts.h"
#include "display/paint/object_paint.h"
#include "display/paint/painter_services.h"
#include "display/window_fit.h"
#include "host/widgets.h"
#include "host/x11.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"
#include "objects/inset_calls.h"
#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_lists.h"
#include "objects/object_marks.h"
#include "objects/object_rects.h"
#include "objects/object_redisplay.h"
#include "objects/redraw_calls.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "state/context_flags.h"
#include "state/display_context.h"

namespace gridwork {
namespace {

// Without a current window the answer is 0.
int currentSheet(SSContext* ctx) { return ctx->curWin ? ctx->curWin->currentCell.sheet : 0; }

SSRect workArea(const SSWindowRec* w) {
  return SSRect{w->gridLeft, w->gridTop, w->gridWidthPx, w->gridHeightPx};
}

// The objects of the sheet in stacking order, incomplete ones left out.
template <typename Act>
void eachObject(SSContext* ctx, int sheet, Act act) {
  // The list and its length are read once before the loop, so act must not add or remove objects
  // of the sheet.
  SSObject** list = ssGetObjList(ctx, sheet);
  for (int i = 0, n = ssGetNumObjs(ctx, sheet); list != nullptr && i < n; ++i)
    if (!(list[i]->flags & objflag::kIncomplete)) act(list[i], i);
}

// out is filled in either case; false says that the rectangle is empty.
bool screenRect(SSContext* ctx, SSObject* o, SSRect* out) {
  SSCvtObjToScreenPos(ctx, o, out);
  return out->width > 0 && out->height > 0;
}

// Sets the redraw flag and nothing else; no damage rectangle is recorded, so such an object is
// later drawn whole.
void markMeeting(SSContext* ctx, int sheet, const SSRect& area) {
  eachObject(ctx, sheet, [&](SSObject* o, int) {
    SSRect r{}, meet{};
    if (ssObjIsOnScreen(ctx, o) && screenRect(ctx, o, &r) && RectsIntersect(&r, &area, &meet))
      o->flags |= objflag::kRedraw;
  });
}

// Damages the objects above list[index] that meet it and walks on from each.
// An object is walked from at most twice: after its second damage its
// damage is its whole rectangle, so a third walk from it changes nothing,
// and among many overlapping objects walking every path would take
// exponential time.
void tagAbove(SSContext* ctx, SSObject* object, int index, SSObject** list, int n,
              std::vector<uint8_t>& hits) {
  // The object's whole rectangle is passed upwards, not just its damaged part, since drawing it
  // may cover anything above it.
  SSRect own{};
  SSCvtObjToScreenPos(ctx, object, &own);
  // The walk only goes to higher indexes, so the recursion ends at the top of the stack.
  for (int i = index + 1; i < n; ++i) {
    SSObject* o = list[i];
    if ((o->flags & (objflag::kIncomplete | objflag::kHidden)) || !ssObjIsOnScreen(ctx, o))
      continue;
    // The damage call stands first so that damage is recorded even when the count already forbids
    // another walk. If objects 0, 1 and 2 all overlap, 2 is damaged first through 1 and then
    // directly from 0, which widens its damage to the whole object.
    if (ssSetObjectDamagedRect(ctx, o, &own) && hits[static_cast<size_t>(i)] < 2) {
      ++hits[static_cast<size_t>(i)];
      tagAbove(ctx, o, i, list, n, hits);
    }
  }
}

}  // namespace

// Narrows the drawing area step by step: the rectangle in the window's list, less the frozen
// titles, within the caller's clip, within the cell area. If nothing is left, nothing is drawn.
// The object is still laid out in its full rectangle, so a partial redraw lines up with what is
// already on screen.
void objectpaint::SSDrawGraphicObj(SSContext* ctx, SSObject* o, const SSRect* clip) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr || o == ctx->ui.drag.markExemptObj || !ssObjIsOnScreen(ctx, o)) return;
  SSRect shown{};
  if (!ssGetObjRectFromWinList(ctx, o, &shown)) return;
  SSRect cut = shown;
  ssModifyRectForTitles(ctx, &cut);
  SSRect c = cut;
  if (clip != nullptr && SSGetIntSectRect(ctx, clip, &cut, &c) <= 0) return;
  const SSRect work = workArea(w);
  if (SSGetIntSectRect(ctx, &c, &work, &c) <= 0 || c.width <= 0) return;
  // The clip must be reset before the function returns; past this point there is no early return.
  SSSetClip(ctx, &c);
  if (o->type == objtype::kButton) {
    const SSDocGlobals* g = ctx->docGlobals;
    // The point size follows the zoom: 12 points at zoom 150 give 18. Without document globals it
    // is 10.
    const auto size = static_cast<int32_t>(g ? g->defPointSize * g->zoom / 100 : 10);
    const XRectangle x{static_cast<short>(c.x), static_cast<short>(c.y),
                       static_cast<unsigned short>(c.width), static_cast<unsigned short>(c.height)};
    // Any button kind bit makes this a picture button. Its object name goes along, and
    // ssDrawButtonAsBitmap finds the object again by that name.
    const bool picture = (o->flags & objflag::kButtonKindMask) != 0;
    SSDrawWorkAreaButton(ctx, w->xWindow, size, 0, shown.x, shown.y, shown.width, shown.height, &x,
                         0, 1, o->buttonText, TestFlag(ctx, ctxflag::k3dMode) ? 0 : 1, 0,
                         picture ? o->name : nullptr);
  } else {
    SSGEDrawGraphicObj(ctx, o, &shown, &c);
  }
  SSResetClip(ctx);
}

void SSGEDrawGraphicObj(SSContext* ctx, SSObject* o, const SSRect* rect, const SSRect* clip) {
  if (o->flags & objflag::kIncomplete) return;
  // Any non-zero open state is passed on as 1.
  ssDrawGrInsetObj(ctx, o, rect, clip, o->openState != 0 ? 1 : 0);
}

void objectpaint::RedisplayGraphObj(SSContext* ctx, SSObject* o) {
  if (!(o->flags & objflag::kHidden)) objectpaint::SSDrawGraphicObj(ctx, o, nullptr);
}

void SSDrawGraphicObjAllWin(SSContext* ctx, SSObject* o) {
  for (int i = 0; i < ctx->winCount; ++i) {
    SSSetCurWin(ctx, i);
    SSDrawGraphicObj(ctx, o, nullptr);
  }
  SSResetCurWin(ctx);
}

void ssRedispObjectsInRect(SSContext* ctx, const SSRect* rect) {
  if (ctx->curWin == nullptr) return;
  // Objects come in stacking order, so where two overlap the upper one is drawn last and stays on
  // top. The redraw flags are neither consulted nor cleared.
  eachObject(ctx, currentSheet(ctx), [&](SSObject* o, int) {
    if (o == ctx->ui.drag.markExemptObj || (o->flags & objflag::kHidden) ||
        !ssObjIsOnScreen(ctx, o))
      return;
    SSDrawGraphicObj(ctx, o, rect);
  });
}

void RedisplayAllObjs(SSContext* ctx) {
  if (ctx->curWin == nullptr) return;
  const int active = ctx->curWinNum;
  const int sheet = currentSheet(ctx);
  eachObject(ctx, sheet, [&](SSObject* o, int) {
    // An object locked by a dialog is passed over with its redraw flag still set, so it remains
    // marked for a later call.
    if (!(o->flags & objflag::kRedraw) || (o->flags & objflag::kDialogLocked)) return;
    for (int i = 0; i < ctx->winCount; ++i) {
      SSSetCurWin(ctx, i);
      if (ctx->curWin->currentCell.sheet == sheet && ssObjIsOnScreen(ctx, o))
        SSDrawGraphicObj(ctx, o, nullptr);
    }
    // The redraw flag belongs to the object, not to a window, so it is cleared only after the loop
    // has been through the windows.
    SSSetCurWin(ctx, active);
    o->flags &= ~objflag::kRedraw;
  });
  SSResetCurWin(ctx);
}

void SSSetObjsOnCellToRedraw(SSContext* ctx, const SSCoord* cell) {
  SSRect area{};
  SSCvtCellToScreenPos(ctx, cell, &area);
  markMeeting(ctx, cell->sheet, area);
}

// The object meets its own rectangle, so it is marked as well when it is on screen and not empty.
void SSSetObjsToRedraw(SSContext* ctx, SSObject* object) {
  SSRect own{};
  SSCvtObjToScreenPos(ctx, object, &own);
  markMeeting(ctx, object->anchor.firstSheet, own);
}

void SSSetDamagedObjs(SSContext* ctx, const SSRect* rect) {
  markMeeting(ctx, currentSheet(ctx), *rect);
}

// Returns 1 when the rectangle meets the object, which is what lets tagAbove walk on from it.
int ssSetObjectDamagedRect(SSContext* ctx, SSObject* o, const SSRect* rect) {
  SSRect r{}, meet{};
  if (!screenRect(ctx, o, &r) || !RectsIntersect(rect, &r, &meet)) return 0;
  o->flags |= objflag::kRedraw;
  // The first hit records just the overlap, say 20 x 20 pixels of a 100 x 100 object; a second hit
  // anywhere on it enlarges that to the full 100 x 100.
  if (o->hasDamage == 0) {
    o->damageRect = meet;
    o->hasDamage = 1;
  } else {
    // Damaged again: the whole object is repainted.
    UnionOfRects(&o->damageRect, &r, &o->damageRect);
  }
  return 1;
}

void objectpaint::ssTagDamagedObjects(SSContext* ctx, SSObject* object, int index) {
  const int sheet = object->anchor.firstSheet;
  SSObject** list = ssGetObjList(ctx, sheet);
  const int n = ssGetNumObjs(ctx, sheet);
  // A negative index asks for a search of the list. If the object is not in it, the index stays
  // negative and nothing is tagged.
  if (index < 0)
    for (int i = 0; list != nullptr && i < n; ++i)
      if (list[i] == object) index = i;
  if (index < 0 || list == nullptr) return;
  // One counter per list position, fresh for each call, holds the limit of two walks.
  std::vector<uint8_t> hits(static_cast<size_t>(n), 0);
  tagAbove(ctx, object, index, list, n, hits);
}

void objectpaint::ssRedispDamagedObjs(SSContext* ctx, SSObject* object, int markFlag) {
  const int sheet = object->anchor.firstSheet;
  if ((object->flags & objflag::kIncomplete) || ssGetNumObjs(ctx, sheet) == 0) return;
  // Tagging comes before the loop because the loop relies on the redraw flags and damage
  // rectangles it sets.
  objectpaint::ssTagDamagedObjects(ctx, object, -1);
  // The selection marks are taken off before the objects are painted and put back at the end, so
  // that they lie on top of the new drawing.
  SSUnMarkAllObjs(ctx, sheet);
  bool after = false;
  // Only objects after the changed one in stacking order are drawn; the changed object itself is
  // left to the caller.
  eachObject(ctx, sheet, [&](SSObject* o, int) {
    if (o == object) {
      after = true;
      return;
    }
    if (!after || !(o->flags & objflag::kRedraw) || (o->flags & objflag::kDialogLocked)) return;
    // An object flagged without recorded damage gets no clip and is drawn whole. Resetting
    // hasDamage afterwards makes the next hit start a new rectangle.
    objectpaint::SSDrawGraphicObj(ctx, o, o->hasDamage ? &o->damageRect : nullptr);
    o->hasDamage = 0;
  });
  SSMarkAllSelections(ctx, sheet, markFlag);
}

// Hands back in rect the area it cleared, which SSClearObjFromWins then uses as its clip.
void SSClearObjectArea(SSContext* ctx, SSObject* o, SSRect* rect) {
  SSCvtObjToScreenPos(ctx, o, rect);
  SSAdjClipToWin(ctx, rect);
  clear_block(ctx, rect->x, rect->y, rect->width, rect->height);
}

void SSAdjClipToWin(SSContext* ctx, SSRect* rect) {
  const SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return;
  // The size is reduced before the edge moves, since the reduction needs the old position:
  // gridLeft 40, x 25 and width 50 become x 40 and width 35. A rectangle wholly left of the grid
  // ends with a width of zero or less. The right and bottom edges are not cut.
  if (rect->x < w->gridLeft) rect->width -= w->gridLeft - rect->x, rect->x = w->gridLeft;
  if (rect->y < w->gridTop) rect->height -= w->gridTop - rect->y, rect->y = w->gridTop;
}

// Returns 1 when the rectangle sticks out of the cell area and needs the clip, 0 when it lies
// inside. Without a window the result is also 0 and clip is not written.
int ssGetObjClip(SSContext* ctx, const SSRect* rect, SSRect* clip) {
  const SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return 0;
  *clip = workArea(w);
  const bool inside = rect->x >= clip->x && rect->y >= clip->y &&
                      rect->x + rect->width <= clip->x + clip->width &&
                      rect->y + rect->height <= clip->y + clip->height;
  return inside ? 0 : 1;
}

void objectpaint::ssResetGraphicObjRgns(SSContext* ctx) {
  for (int i = 0; i < ctx->winCount; ++i) {
    SSSetCurWin(ctx, i);
    // Each window is judged by the sheet it shows, so currentSheet is asked again after every
    // switch.
    if (ssGetNumObjs(ctx, currentSheet(ctx)) > 0)
      ssSetGraphicObjsRgn(ctx);
    else
      ssResetWorkRgn(ctx);
  }
  SSResetCurWin(ctx);
}

void ssDrawGrInsetObj(SSContext* ctx, SSObject* o, const SSRect* rect, const SSRect* clip,
                      int open) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return;
  // Without a document (none started, or it failed) the object is a
  // placeholder: its place cleared and, unless it has no border, framed.
  if (o->childTaskId <= 0) {
    clear_block(ctx, rect->x, rect->y, rect->width, rect->height);
    // XDrawRectangle covers one pixel more than the width and height it is given, so one is taken
    // off each to keep the frame inside the object. The size test keeps the unsigned casts from
    // wrapping.
    if (!(o->flags & objflag::kNoBorder) && Dpy && ctx->screen.dspGC && rect->width > 0 &&
        rect->height > 0)
      XDrawRectangle(Dpy, w->xWindow, ctx->screen.dspGC, rect->x, rect->y,
                     static_cast<unsigned>(rect->width - 1),
                     static_cast<unsigned>(rect->height - 1));
    return;
  }
  const SSRect area = clip != nullptr ? *clip : workArea(w);
  SSRect visible{}, mils{}, local{};
  getObjSrcRect(ctx, rect, &area, &visible, &mils, &local);
  double sx = 1.0, sy = 1.0;
  // At zoom 100 the scale stays 1 except for a non-chart object in clip mode 1, which is stretched
  // to its display size: 3000 over a source of 2000 gives 1.5.
  if (ctx->docGlobals->zoom == 100) {
    const uint32_t mode = (o->flags & objflag::kClipModeMask) >> objflag::kClipModeShift;
    if (o->type != objtype::kChart && mode == 1) {
      if (o->sourceSize[0] != 0) sx = static_cast<double>(o->displaySize[0]) / o->sourceSize[0];
      if (o->sourceSize[1] != 0) sy = static_cast<double>(o->displaySize[1]) / o->sourceSize[1];
    }
  } else {
    // At any other zoom the scale comes from the object's pixel rectangle, for charts and every
    // clip mode alike. A source size of 0 leaves the scale at 1 and avoids a division by zero.
    if (o->sourceSize[0] != 0)
      sx = static_cast<double>(SSxpixtomil(ctx, o->rect.width)) / o->sourceSize[0];
    if (o->sourceSize[1] != 0)
      sy = static_cast<double>(SSypixtomil(ctx, o->rect.height)) / o->sourceSize[1];
  }
  // The object's own factors apply on top in both cases: 1.5 with an xScale of 2 gives 3.
  sx *= o->xScale;
  sy *= o->yScale;
  // An X window is an integer id, carried here in a pointer-sized value; it must not be
  // dereferenced.
  void* drawable = reinterpret_cast<void*>(static_cast<uintptr_t>(w->xWindow));
  ssDoDrawInsetObj(ctx, drawable, o, o->extentX, o->extentY, o->sourceSize[0], o->sourceSize[1],
                   &mils, sx, sy, &visible, open, 0);
}

}  // namespace gridwork

extern "C" void ssDrawButtonAsBitmap(void* context, const char* name, int x, int y, int width,
                                     int height, const XRectangle* hostRect) {
  using namespace gridwork;
  auto* ctx = static_cast<SSContext*>(context);
  // A null context, a null name or a name that matches no object ends in a return without drawing.
  SSObject* o = ctx != nullptr && name != nullptr ? GetNamedObj(ctx, name) : nullptr;
  if (o == nullptr) return;
  const SSRect clip = hostRect != nullptr
                          ? SSRect{hostRect->x, hostRect->y, hostRect->width, hostRect->height}
                          : SSRect{x, y, width, height};
  // Leaves room for the button's edge, two pixels at the left and top and three at the right and
  // bottom: a button at x 10, 100 wide, gets a picture from 12 to 106.
  const SSRect into{x + 2, y + 2, width - 5, height - 5};
  SSGEDrawGraphicObj(ctx, o, &into, &clip);
}
