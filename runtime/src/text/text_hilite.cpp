// Highlighting a character range by xor: one quadrilateral for each stretch of characters that
// lie on one line under one transform, grown by 2 mils on every side and turned with the text.
// Highlighting the same range again restores the screen.
#include <X11/Xlib.h>

#include <algorithm>
#include <climits>

#include "runtime/display_globals.h"
#include "runtime/font_cache.h"
#include "runtime/font_units.h"
#include "runtime/testing/text_testing.h"
#include "runtime/text_display.h"
#include "runtime/text_xform.h"
#include "text_internal.h"

namespace wqrt {
namespace {

// Turns a range of characters into filled quadrilaterals. wqtHiliteText measures the text if
// needed, walks the per-character records and gathers a bounding box in the untransformed frame of
// the current stretch. When an offset or a different matrix starts a new stretch, it hands the box
// to wqHiliteRect, which transforms the corners, moves them to the anchor and fills them with
// wqTextCursorGC. Nothing here records that a range is highlighted, so the caller has to keep
// track of that.
bool SameMatrix(const TxXform& a, const TxXform& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

}  // namespace
}  // namespace wqrt

using namespace wqrt;

extern "C" {

RT_API void tx_java_fillrect(void) {}

RT_API void wqHiliteRect(unsigned long drawable, WqText* text, const TxXform* xform,
                         const GEpoint* origin, int x1, int y1, int x2, int y2) {
  Display* dpy = CurrentDisplay();
  if (dpy == nullptr || wqTextCursorGC == nullptr || drawable == 0) return;
  const GEpoint o{origin->x + text->anchor.x, origin->y + text->anchor.y};
  // The 2 mils are added before the transform, so the margin turns with the text: x1 = 100 and x2
  // = 300 become 98 and 302 in the untransformed frame.
  const GEpoint corners[4] = {
      {x1 - 2, y1 - 2}, {x2 + 2, y1 - 2}, {x2 + 2, y2 + 2}, {x1 - 2, y2 + 2}};
  XPoint points[4];
  for (int i = 0; i < 4; ++i) {
    int x = 0, y = 0;
    forwardSXRT(corners[i].x, corners[i].y, &x, &y, xform);
    points[i].x = static_cast<short>(milsToPix(x + o.x, ScreenRes));
    points[i].y = static_cast<short>(milsToPix(y + o.y, ScreenRes));
  }
  XFillPolygon(dpy, drawable, wqTextCursorGC, points, 4, Convex, CoordModeOrigin);
  ++wqrt::TextDrawCalls().highlights;
}

RT_API void wqtHiliteText(unsigned long widget, WqText* text, int first, int count) {
  if (text == nullptr || text->perchars == nullptr || first < 0 || count < 0 ||
      first + count > text->count)
    return;
  if (!(text->state & kStateMeasured)) {
    if (char* error = wqtMeasuredText(text)) {
      freeErrString(error);
      return;
    }
  }
  int offset = 0, r = 0;
  if (attrSegAtPos(text, first, &offset, &r) == nullptr) return;
  const int runs = RunCount(text);
  int left = text->runs[r].length - offset;
  GEpoint origin{};
  getRelativeOffset(text, 0, first, &origin);
  // The loop adds each character's tdisp itself, so the origin must not contain it as well.
  origin.x -= text->perchars[first].tdisp_x;
  origin.y -= text->perchars[first].tdisp_y;
  GEpoint pen = origin;
  TxXform current = text->runs[r].target;
  int lx = INT_MAX, ly = INT_MAX, gx = -INT_MAX, gy = -INT_MAX, advance = 0, pending = 0;
  bool turn = false;
  auto flush = [&] {
    // Has to run before origin and current are replaced, because the box belongs to the old pair.
    // With nothing pending the box still holds the INT_MAX extremes and must not be drawn.
    if (pending > 0) wqHiliteRect(widget, text, &current, &origin, lx, ly, gx, gy);
    pending = 0;
  };
  for (int i = first; i < first + count; ++i) {
    const PerChar& c = text->perchars[i];
    if (c.flags & kCharHidden) break;
    if (i > first) pen.x += c.off_x + c.tspace_x, pen.y += c.off_y + c.tspace_y;
    if (c.off_x != 0 || c.off_y != 0 || turn) {
      flush();
      origin = pen;
      current = text->runs[r].target;
      lx = ly = INT_MAX, gx = gy = -INT_MAX, advance = 0;
      turn = false;
    }
    int p[8], dx = 0, dy = 0;
    for (int k = 0; k < 8; k += 2)
      reverseSXRT(c.corners[k], c.corners[k + 1], &p[k], &p[k + 1], &current);
    reverseSXRT(c.tdisp_x, c.tdisp_y, &dx, &dy, &current);
    // The origin stays at the start of the stretch and advance supplies the distance: after
    // advances of 50 and 60 the third character is shifted by 110.
    const int left_x = p[0] + dx + advance, top = p[1] + dy;
    const int right = left_x + (p[2] - p[0]), bottom = top + (p[7] - p[1]);
    lx = std::min(lx, left_x), ly = std::min(ly, top);
    gx = std::max(gx, right), gy = std::max(gy, bottom);
    advance += c.advance;
    pen.x += c.tadv_x, pen.y += c.tadv_y;
    ++pending;
    if (--left <= 0 && i + 1 < first + count) {
      while (left <= 0 && r + 1 < runs) left = text->runs[++r].length;
      turn = !SameMatrix(text->runs[r].target, current);
    }
  }
  flush();
}

}  // extern "C"
