// Field settings of a WqText: line height, zoom, field transform, fixed field width and alignment.
// A setter that changes something marks the text for layout; setting a value it already has
// changes nothing. A fixed-width field keeps its reported position across zoom, transform and
// alignment changes, and its fitting rectangle is dropped so the next layout builds it again.
#include <cstdlib>

#include "runtime/font_cache.h"
#include "runtime/text_geometry.h"
#include "runtime/text_layout.h"
#include "text_internal.h"

namespace wqrt {
namespace {

// The setters share one pattern: leave early when nothing differs, read the reported position
// while the old settings still hold, store the new value, then let RebuildFixedWidth restore that
// position and the fixed width. Zoom and transform changes end in wqtTransformChanged, which
// throws away cached per-character and per-run results, while line height and alignment go through
// MarkForLayout. The remaining calls read settings back, switch the fixed width on or off, or
// compute small geometric answers.
bool FixedWidth(const WqText* text) { return (text->flags & kTextFixedWidth) != 0; }

// Drops the fitting rectangle of a fixed-width field and puts it back at `pos` (when that could be
// had). The rectangle goes first: while it is there, setPos moves nothing.
void RebuildFixedWidth(WqText* text, const GEpoint& pos, bool known) {
  const int width = text->field_width;
  wqtRemoveFieldWidth(text);
  if (known) setPos(text, &pos);
  // Removing the width cleared kTextFixedWidth, so it is set again here. The bounder stays empty,
  // which lets wqtIntSetFieldWidth build a new rectangle.
  wqtSetFieldWidth(text, width);
}

}  // namespace
}  // namespace wqrt

using namespace wqrt;

extern "C" {

RT_API void wqtSetLineHeight(WqText* text, int height) {
  if (text == nullptr || text->line_height == height) return;
  // Marking comes first so that a snapshot taken now still has the old height.
  MarkForLayout(text);
  text->line_height = height;
}

RT_API void wqtSetZoom(WqText* text, int zoomX, int zoomY) {
  if (text == nullptr || (text->zoom_x == zoomX && text->zoom_y == zoomY)) return;
  GEpoint pos{};
  // The position is read before the zoom is stored; for a field without fixed width, known is
  // false and pos is not used.
  const bool known = FixedWidth(text) && FieldPos(text, &pos);
  text->zoom_x = zoomX;
  text->zoom_y = zoomY;
  if (FixedWidth(text)) RebuildFixedWidth(text, pos, known);
  wqtTransformChanged(text);
}

RT_API void wqtGetZoom(WqText* text, int* zoomX, int* zoomY) {
  if (text == nullptr || zoomX == nullptr || zoomY == nullptr) return;
  *zoomX = text->zoom_x;
  *zoomY = text->zoom_y;
}

RT_API void wqtZoomBounder(WqText* text, std::int32_t* rect) {
  if (text == nullptr || rect == nullptr) return;
  // Maps the first and last covered coordinates and rebuilds the extent from them, both ends
  // included. At zoom 2000, start 100 with extent 50 covers 100 to 149, which maps to 50 to 74, so
  // the extent becomes 25.
  auto unzoom = [](std::int32_t* at, std::int32_t* extent, int zoom) {
    if (zoom == 1000 || zoom == 0) return;
    const std::int64_t first = std::int64_t{*at} * 1000 / zoom;
    const std::int64_t last = (std::int64_t{*at} + *extent - 1) * 1000 / zoom;
    *at = static_cast<std::int32_t>(first);
    *extent = static_cast<std::int32_t>(last - first + 1);
  };
  unzoom(&rect[0], &rect[2], text->zoom_x);
  unzoom(&rect[1], &rect[3], text->zoom_y);
}

RT_API void wqtSetFieldTransform(WqText* text, const WqTextAttr* attr, std::uint32_t mask) {
  if (text == nullptr || attr == nullptr) return;
  // Changes collect in a copy, so the text keeps its old transform until the whole set has been
  // accepted.
  TxXformVals v = text->field_xform;
  bool differs = false;
  auto take = [&](std::uint32_t bit, std::int32_t given, std::int32_t* field) {
    if ((mask & bit) && given != *field) {
      *field = given;
      differs = true;
    }
  };
  take(kMaskAngle, attr->angle, &v.angle);
  take(kMaskXScale, attr->x_scale, &v.x_scale);
  take(kMaskYScale, attr->y_scale, &v.y_scale);
  take(kMaskShear, attr->shear, &v.shear);
  if (!differs) return;
  GEpoint pos{};
  const bool known = FixedWidth(text) && FieldPos(text, &pos);
  // A zero scale rejects the entire call, including an angle or shear given with it.
  if (v.x_scale == 0 || v.y_scale == 0) return;
  const bool identity = v.angle == 0 && v.shear == 0 && v.x_scale == 10000 && v.y_scale == 10000;
  // Only the lowest bit of identity is changed; the other bits are kept. Scales of 10000 count as
  // unscaled.
  v.identity = identity ? (v.identity | 1u) : (v.identity & ~1u);
  text->field_xform = v;
  if (v.angle != 0 || v.shear != 0) text->edit.layout_flags |= kLayoutRotated;
  if (FixedWidth(text)) RebuildFixedWidth(text, pos, known);
  wqtTransformChanged(text);
}

RT_API void wqtGetFieldTransform(WqText* text, WqTextAttr* attr) {
  if (text == nullptr || attr == nullptr) return;
  attr->angle = text->field_xform.angle;
  attr->x_scale = text->field_xform.x_scale;
  attr->y_scale = text->field_xform.y_scale;
  attr->shear = text->field_xform.shear;
}

RT_API void wqtTransformChanged(WqText* text) {
  if (text == nullptr) return;
  if (text->edit.lift) EnsureSnapshot(text, 0);
  if (text->perchars != nullptr) {
    for (int i = text->count - 1; i >= 0; --i) {
      PerChar& c = text->perchars[i];
      // The done bits vouch for results computed under the old transform, so they are cleared to
      // have those results worked out again.
      c.flags &= ~(kCharTargetDone | kCharScreenDone | kCharLetterform);
      if (text->edit.lift) c.flags |= kCharAttrChanged;
    }
  }
  text->state &= ~(kStateMeasured | kStateDisplayable);
  const int n = RunCount(text);
  for (int i = 0; i < n; ++i) {
    text->runs[i].target.flags &= ~kXformComputed;
    txfree(text->runs[i].screen_font);
    // The pointer is cleared so that a later pass does not free the same font name again.
    text->runs[i].screen_font = nullptr;
  }
}

// Switches the fixed width off but keeps field_width and the bounder, unlike wqtRemoveFieldWidth.
// The old state and width are handed back, so a caller can restore them with wqtSetFieldWidth.
RT_API int wqtResetFieldWidth(WqText* text, int* width) {
  if (text == nullptr) return 0;
  const int was = FixedWidth(text) ? 1 : 0;
  text->flags &= ~kTextFixedWidth;
  if (width != nullptr) *width = text->field_width;
  return was;
}

RT_API void wqtSetFieldWidth(WqText* text, int width) {
  if (text == nullptr) return;
  text->flags |= kTextFixedWidth;
  text->field_width = width;
}

RT_API void wqtRemoveFieldWidth(WqText* text) {
  if (text == nullptr) return;
  text->flags &= ~kTextFixedWidth;
  if (text->bounder.count > 0 || text->bounder.polys != nullptr) {
    freeBounder(&text->bounder);
    text->bounder = TxBounder{};
  }
}

RT_API int wqtGetFieldWidth(WqText* text, int* width) {
  if (width != nullptr) *width = text->field_width;
  return text->field_width;
}

RT_API void wqtSetAlignment(WqText* text, int code) {
  if (text == nullptr) return;
  GEpoint pos{};
  const bool known = FixedWidth(text) && FieldPos(text, &pos);
  if (code == text->alignment) return;
  MarkForLayout(text);
  // Without a bounder the origin is worked out here from the anchor. With anchor x 1000, r[0] = 0
  // and r[2] = 400, code 1 puts it at 1200 and code 2 at 1400. Codes other than 0 to 3 leave the
  // origin alone but are still stored.
  if (text->bounder.count <= 0) {
    if (code == 0 || code == 3) {
      text->origin = text->anchor;
    } else if (code == 1 || code == 2) {
      text->origin.y = text->anchor.y;
      std::int32_t r[4] = {0, 0, 0, 0};
      // When the extents cannot be had, the origin falls back to the anchor's x and the alignment
      // change still goes through.
      if (char* error = getOverallBounder(text, 0, -1, r)) {
        freeErrString(error);
        text->origin.x = text->anchor.x;
      } else {
        const std::int32_t span =
            code == 1 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(r[2]) >> 1) : r[2];
        text->origin.x = text->anchor.x + r[0] + span;
      }
    }
  }
  text->alignment = code;
  // This must follow the assignment above, because the position is to be restored under the new
  // alignment.
  if (FixedWidth(text)) RebuildFixedWidth(text, pos, known);
  text->state &= ~(kStateMeasured | kStateDisplayable);
}

RT_API int wqtGetAlignment(WqText* text) { return text != nullptr ? text->alignment : 0; }

RT_API int wqtHypot(int x0, int y0, int x1, int y1) {
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  // Estimates the distance without a square root as the longer side plus half the shorter: 3 and 4
  // give 7 - 1 = 6, where the exact value is 5. The estimate does not fall below the true
  // distance.
  return dx + dy - ((dx < dy ? dx : dy) >> 1);
}

// Returns 0 only for a character that is no newline, tab or carriage return, has no offsets or
// extra spacing, and has the same displacement as the given point.
RT_API int wqtHasOffset(const PerChar* c, const GEpoint* point) {
  if (c->code == 10 || c->code == 9 || c->code == 13) return 1;
  if (c->off_x != 0 || c->off_y != 0 || c->tspace_x != 0 || c->tspace_y != 0) return 1;
  return (c->tdisp_x != point->x || c->tdisp_y != point->y) ? 1 : 0;
}

}  // extern "C"
