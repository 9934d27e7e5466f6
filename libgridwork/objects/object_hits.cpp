// The hit test over the objects of the current window, the handle and the
// pointer shape under the pointer, the status line of the selected objects
// and replacing a record by name (object_marks.h, object_hits.h).
#include "objects/object_hits.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "host/texts.h"
#include "model/current_window.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/display_calls.h"
#include "objects/object_geometry.h"
#include "objects/object_lists.h"
#include "objects/object_marks.h"
#include "objects/object_rects.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "state/stroke_state.h"

namespace gridwork {
namespace {

constexpr int kShapeFleur = 6;
constexpr int kShapeLeftPtr = 15;
// ssObjsStatusText writes up to this many bytes, terminator included, and isn't told the size, so
// a caller's buffer must be at least as large.
constexpr int kStatusBytes = 1024;

// Records the hit in two places: the stroke gets the kind and point, and the drag state gets the
// object, which SSSetPointerShape reads later.
void hit(SSContext* ctx, SSStrokeState* stroke, SSObject* o, int x, int y) {
  stroke->hotKind = 3;
  stroke->hotX = x;
  stroke->hotY = y;
  ctx->ui.drag.hotObject = o;
}

}  // namespace

int CheckThisObjHotSpot(SSContext* ctx, const SSRect* r, int32_t x, int32_t y) {
  const SSWindowRec* w = ctx->curWin;
  const bool inRect = r->x <= x && x < r->x + r->width && r->y <= y && y < r->y + r->height;
  // The second test keeps parts of an object that lie outside the grid from being hit.
  const bool inGrid = w->gridLeft <= x && x < w->gridLeft + w->gridWidthPx && w->gridTop <= y &&
                      y < w->gridTop + w->gridHeightPx;
  return inRect && inGrid ? 1 : 0;
}

// The band is four pixels deep at the top and left and three at the bottom and right: Y 10 and H
// 40 give rows 10 to 13 and 47 to 49. A point in the top or bottom band is settled by its x alone.
int IsPointOnRectEdge(SSContext*, int32_t x, int32_t y, const SSRect* r) {
  const int32_t X = r->x, Y = r->y, W = r->width, H = r->height;
  if ((Y <= y && y <= Y + 3) || (Y + H - 3 <= y && y < Y + H)) return X <= x && x <= X + W ? 1 : 0;
  if ((X <= x && x <= X + 3) || (X + W - 3 <= x && x < X + W)) return Y <= y && y <= Y + H ? 1 : 0;
  return 0;
}

// True when the range is one cell and that cell is the current one. The sheet is not compared.
int rngObjIsCellCursor(SSContext* ctx, const SSObject* r) {
  const SSWindowRec* w = ctx->curWin;
  return w->cursorRgn != -1 && r->anchor.firstRow == r->anchor.lastRow &&
                 r->anchor.firstColumn == r->anchor.lastColumn &&
                 r->anchor.firstRow == w->currentCell.row &&
                 r->anchor.firstColumn == w->currentCell.column
             ? 1
             : 0;
}

int hotSpotIsCellCursor(SSContext* ctx, int32_t x, int32_t y) {
  const int32_t* o = ctx->curWin->cursorOutline;
  // Right and bottom are pixels of the outline itself, so the + 1 keeps them inside the rectangle.
  const SSRect r{o[0], o[1], o[2] - o[0] + 1, o[5] - o[1] + 1};
  return IsPointOnRectEdge(ctx, x, y, &r);
}

SSObject* IsGraphicObjHotSpot(SSContext* ctx, int x, int y, SSStrokeState* stroke) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return nullptr;
  // Runs from the end of the window's list, so where objects overlap the later entry wins. An
  // entry whose name finds no object is passed over and the search goes on.
  for (int i = w->objectCount - 1; i >= 0; --i) {
    const SSWinObjEntry& e = w->objects[i];
    const SSRect r{e.x, e.y, e.width, e.height};
    if (e.name == nullptr || !CheckThisObjHotSpot(ctx, &r, x, y)) continue;
    if (SSObject* o = GetNamedObj(ctx, e.name)) {
      hit(ctx, stroke, o, x, y);
      return o;
    }
  }
  // Tried after all the graphic objects, and on its edge alone, so a press inside the selected
  // range is no hit. On a miss nothing is recorded, and hotObject keeps its earlier value.
  SSObject* range = ctx->ui.drag.rangeObject;
  if (range != nullptr && (range->flags & objflag::kSelected)) {
    bool onEdge = false;
    // A range equal to the current cell is drawn as the cell cursor, so its edge is taken from the
    // cursor outline and not from rangeOutline.
    if (rngObjIsCellCursor(ctx, range)) {
      onEdge = hotSpotIsCellCursor(ctx, x, y) != 0;
    } else {
      onEdge = IsPointOnRectEdge(ctx, x, y, &w->rangeOutline) != 0;
    }
    if (onEdge) {
      hit(ctx, stroke, range, x, y);
      return range;
    }
  }
  return nullptr;
}

// Objects later in the sheet's list lie above earlier ones, so an overlap counts once `o` has been
// passed. An overlapping range object counts wherever it stands in the list, and incomplete
// objects are ignored.
int IsGraphicObjOnTop(SSContext* ctx, const SSObject* o) {
  const int sheet = ctx->curWin ? ctx->curWin->currentCell.sheet : 0;
  SSObject** list = ssGetObjList(ctx, sheet);
  bool passed = false;
  for (int i = 0, n = ssGetNumObjs(ctx, sheet); list != nullptr && i < n; ++i) {
    const SSObject* other = list[i];
    if (other->flags & objflag::kIncomplete) continue;
    if (other == o) {
      passed = true;
      continue;
    }
    SSRect meet;
    if (ObjectsIntersect(o, other, &meet) && (passed || other->type == objtype::kRangeObject))
      return 0;
  }
  return 1;
}

int SSPointerShapeForObj(SSContext* ctx, SSObject* o, int32_t px, int32_t py) {
  const SSWinObjEntry* e = ssGetObjFromWinList(ctx, o);
  // No handles are drawn, so none can be grabbed. This return and the one for small rectangles
  // leave screen.objectHandle at its last value.
  if (e == nullptr || !e->handlesDrawn)
    return o != nullptr && o->type == objtype::kRangeObject ? kShapeLeftPtr : kShapeFleur;
  SSRect r;
  SSCvtObjToScreenPos(ctx, o, &r);
  // The rectangle inset by 5 pixels on each side, but at least 1 pixel wide and high so that the
  // overlap test below has something to meet.
  const SSRect inner{r.x + 5, r.y + 5, r.width - 10 > 1 ? r.width - 10 : 1,
                     r.height - 10 > 1 ? r.height - 10 : 1};
  if (!SSCoordsIntersect(r.x, r.y, r.width, r.height, inner.x, inner.y, inner.width,
                         inner.height) ||
      r.width <= 5 || r.height <= 5)
    return kShapeFleur;
  SSRect squares[8];
  ssObjHandleSquares(r, squares);
  // A box of 6 by 6 around the pointer lets it catch a handle from about 3 pixels away.
  const SSRect pointer{px - 3, py - 3, 6, 6};
  struct Handle {
    int square, code, shape;
  };
  // The first square in the given order that meets the box wins and is stored as the grabbed
  // handle, so the order decides when squares lie close together.
  auto test = [&](std::initializer_list<Handle> handles, int* shape) {
    for (const Handle& h : handles) {
      const SSRect& s = squares[h.square];
      if (SSCoordsIntersect(pointer.x, pointer.y, pointer.width, pointer.height, s.x, s.y, s.width,
                            s.height)) {
        ctx->screen.objectHandle = h.code;
        *shape = h.shape;
        return true;
      }
    }
    return false;
  };
  int shape = 0;
  // Left handles are tried near the left side, right ones beyond the middle. With r.x 100 and
  // width 80 that is px below 106 and px above 146. The top and bottom middles are tried for any
  // px, after the side handles.
  if (px < r.x + 6 && test({{0, objhandle::kTopLeft, 8},
                            {7, objhandle::kLeftMiddle, 11},
                            {3, objhandle::kBottomLeft, 9}},
                           &shape))
    return shape;
  if (px > r.x + r.width / 2 + 6 && test({{1, objhandle::kTopRight, 10},
                                          {5, objhandle::kRightMiddle, 11},
                                          {2, objhandle::kBottomRight, 12}},
                                         &shape))
    return shape;
  if (test({{4, objhandle::kTopMiddle, 13}, {6, objhandle::kBottomMiddle, 13}}, &shape))
    return shape;
  // The pointer is on no handle, so a drag moves the object.
  ctx->screen.objectHandle = objhandle::kMove;
  return kShapeFleur;
}

void SSSetPointerShape(SSContext* ctx, int x, int y) {
  // The shape stays as it is while a stroke runs. Otherwise it follows the object of the last
  // recorded hit.
  if (TestFlag(ctx, ctxflag::kStrokeActive)) return;
  DispChangePointer(ctx, SSPointerShapeForObj(ctx, ctx->ui.drag.hotObject, x, y));
}

void ssObjsStatusText(SSContext* ctx, char* out) {
  // Stays an empty string when nothing is selected, so the status line is then sent empty text.
  out[0] = '\0';
  size_t used = 0;
  const int sheet = ctx->curWin ? ctx->curWin->currentCell.sheet : 0;
  SSObject** list = ssGetObjList(ctx, sheet);
  const char* label = XLT("Selected Object(s): ");
  bool first = true;
  for (int i = 0, n = ssGetNumObjs(ctx, sheet); list != nullptr && i < n; ++i) {
    const SSObject* o = list[i];
    if ((o->flags & objflag::kIncomplete) || !(o->flags & objflag::kSelected)) continue;
    const char* lead = first ? label : ", ";
    const size_t need = std::strlen(lead) + std::strlen(o->name);
    // Names go in whole or not at all, and the first that doesn't fit ends the list. The 1 is for
    // the terminator: with used 1000 and a lead of 2, a name of 21 bytes makes exactly 1024 and
    // fits, while one of 22 does not.
    if (used + need + 1 > static_cast<size_t>(kStatusBytes)) break;
    std::snprintf(out + used, kStatusBytes - used, "%s%s", lead, o->name);
    used += need;
    first = false;
  }
}

void ssDispObjsStatusLine(SSContext* ctx) {
  char text[kStatusBytes];
  ssObjsStatusText(ctx, text);
  SSStatusMessage(ctx, text);
}

// Overwrites the object in place, so pointers to it stay valid. It may be renamed by this:
// afterwards it is found under record->name, not under `name`.
SSObject* SSEditObj(SSContext* ctx, const SSObject* record, const char* name) {
  SSObject* o = GetNamedObj(ctx, name);
  if (o == nullptr) return nullptr;
  // A name another object holds would make two objects one by name.
  SSObject* holder = GetNamedObj(ctx, record->name);
  // Finding the object itself is fine; that is an edit that keeps the name.
  if (holder != nullptr && holder != o) return nullptr;
  // The record's own embedded data, filter macro and description stay: the
  // new record's would point past this record's data or be freed twice.
  const int32_t length = o->dataLength;
  char* filter = o->filterMacro;
  const MoxData description = o->description;
  // The mark belongs to this object's own temporary file, so it is saved before the copy replaces
  // all the flags.
  const uint32_t ownsTemp = o->flags & objflag::kOwnsTempFile;
  std::memcpy(static_cast<void*>(o), record, sizeof(SSObject));
  o->dataLength = length;
  o->filterMacro = filter;
  o->description = description;
  // Takes every flag from the new record except the saved one, which is cleared first so that the
  // record's own setting can't slip in.
  o->flags = (o->flags & ~objflag::kOwnsTempFile) | ownsTemp;
  return o;
}

}  // namespace gridwork
