// Hit testing of a laid-out WqText: the absolute position of a character index, and the index at
// which a click at a point places the cursor: by nearest character centre for turned or sheared
// text, by lines for upright text. Positions are absolute mils.
#include <climits>

#include "runtime/font_cache.h"
#include "runtime/text_geometry.h"
#include "runtime/text_layout.h"
#include "runtime/text_xform.h"
#include "text_internal.h"

namespace wqrt {
namespace {

// Measures a text that is not measured; on failure the error goes and the text is left unmeasured.
bool MeasuredForHits(WqText* text) {
  // Text that is already measured, or that can be measured here, passes; the callers read
  // character records only after this returns true.
  if (Measured(text)) return true;
  text->state &= ~(kStateMeasured | kStateDisplayable);
  return false;
}

// One turned run is enough to send the whole text to the nearest-centre search, even when the
// field itself is upright.
bool Turned(WqText* text) {
  if (text->field_xform.angle != 0 || text->field_xform.shear != 0) return true;
  const int n = RunCount(text);
  for (int i = 0; i < n; ++i)
    if (text->runs[i].xform.angle != 0 || text->runs[i].xform.shear != 0) return true;
  return false;
}

}  // namespace
}  // namespace wqrt

using namespace wqrt;

extern "C" {

RT_API void pointAtIndex(WqText* text, int index, GEpoint* point) {
  if (text == nullptr || point == nullptr) return;
  *point = GEpoint{0, 0};
  if (!MeasuredForHits(text)) return;
  if (text->count <= 0) {
    wqtGetPos(text, point);
    return;
  }
  // The offset is relative to the anchor, so the anchor is added below to make it absolute.
  getRelativeOffset(text, 0, index, point);
  point->x += text->anchor.x;
  point->y += text->anchor.y;
}

// Returns 0 with both outputs untouched outside cursor edit mode. Unlike pointAtIndex it does not
// measure first, so it relies on the positions already stored.
RT_API int getCursorIndexAndPos(WqText* text, int* index, GEpoint* point) {
  if (text == nullptr || index == nullptr || point == nullptr ||
      !(text->edit.cursor_flags & kCursorEditMode))
    return 0;
  if (text->count <= 0) {
    wqtGetPos(text, point);
    *index = 0;
    return 1;
  }
  getRelativeOffset(text, 0, text->edit.cursor, point);
  point->x += text->anchor.x;
  point->y += text->anchor.y;
  *index = text->edit.cursor;
  return 1;
}

RT_API int wqtNRindexAtPoint(WqText* text, const GEpoint* point) {
  if (text == nullptr || point == nullptr || text->count <= 0 || text->perchars == nullptr)
    return 0;
  const PerChar* c = text->perchars;
  long long top = text->anchor.y, bottom = text->anchor.y, start_x = text->anchor.x;
  long long pen = text->anchor.x;
  long long edge = text->anchor.x + c[0].off_x + c[0].tspace_x;
  int f = 0, k = 0;
  for (int i = 0; i < text->count; ++i) {
    pen += c[i].off_x + c[i].tspace_x;
    if (c[i].off_y != 0) {
      // The pen has reached a new line. If the point is above the lowest bottom so far, it belongs
      // to the line just walked, so f, k and edge must stay as they are.
      if (point->y < bottom) break;
      top += c[i].off_y;
      f = i;
      start_x = pen;
      bottom = top;
    }
    // k ends as the last character whose left side is strictly left of the point, and edge keeps
    // the pen at that character.
    if (pen + c[i].corners[0] < point->x) edge = pen, k = i;
    if (top + c[i].corners[5] > bottom) bottom = top + c[i].corners[5];
    if (i + 1 < text->count) pen += c[i].tadv_x;
  }
  if (point->x < start_x) return f != 0 ? f + 1 : f;
  // The middle of the character decides: with edge 1000 and corner x values 0 and 60 the middle is
  // 1030, so x = 1029 gives k and x = 1030 gives k + 1.
  return point->x >= edge + (c[k].corners[0] + c[k].corners[2]) / 2 ? k + 1 : k;
}

RT_API int indexAtPoint(WqText* text, const GEpoint* point) {
  if (text == nullptr || point == nullptr) return 0;
  if (!MeasuredForHits(text)) return 0;
  if (!Turned(text)) return wqtNRindexAtPoint(text, point);
  if (text->perchars == nullptr) return 0;
  long long px = text->anchor.x, py = text->anchor.y;
  int nearest = -1, best = INT_MAX;
  std::int32_t towards[2] = {0, 0};
  for (int i = 0; i < text->count; ++i) {
    const PerChar& c = text->perchars[i];
    px += c.off_x + c.tspace_x, py += c.off_y + c.tspace_y;
    // Hidden characters cannot be hit, but their offsets and advances still count, or the centres
    // after them would shift.
    if (!(c.flags & kCharHidden)) {
      const int cx = static_cast<int>(
          px + c.tdisp_x + (c.corners[0] + c.corners[2] + c.corners[4] + c.corners[6]) / 4);
      const int cy = static_cast<int>(
          py + c.tdisp_y + (c.corners[1] + c.corners[3] + c.corners[5] + c.corners[7]) / 4);
      const int d = wqtHypot(cx, cy, point->x, point->y);
      // On equal distances the earlier character stays the nearest.
      if (d < best) {
        best = d, nearest = i;
        towards[0] = point->x - cx, towards[1] = point->y - cy;
      }
    }
    px += c.tadv_x, py += c.tadv_y;
  }
  if (nearest < 0) return 0;
  const std::int32_t advance[2] = {text->perchars[nearest].tadv_x, text->perchars[nearest].tadv_y};
  // The vector from the nearest centre to the point is set against the character's advance to
  // choose between the index before it and the one after it.
  return wqtAcuteVectors(towards, advance) ? nearest + 1 : nearest;
}

}  // extern "C"
