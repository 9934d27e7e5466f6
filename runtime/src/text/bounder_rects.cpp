// Operations on field bounders and rectangles shared by fitting, display and editing: release,
// reverse-transformed copy and bounding rectangle of a bounder; box and intersection rectangles;
// the screen rectangle a text covered before an edit and the strips it grows into; bullets at line
// starts; and trimming a character range for drawing. Rectangles are {x, y, width, height}.
#include <algorithm>
#include <cstring>

#include "runtime/curves.h"
#include "runtime/font_cache.h"
#include "runtime/font_units.h"
#include "runtime/raster_services.h"
#include "runtime/text_geometry.h"
#include "runtime/text_layout.h"
#include "runtime/text_xform.h"
#include "text_internal.h"

namespace wqrt {
namespace {

// The extent of characters from `first` to the end, absolute in pixels at ScreenRes, grown by one
// pixel on every side when it is not empty; all 0 when it cannot be had.
void ScreenExtent(WqText* text, int first, const GEpoint& base, std::int32_t* r) {
  std::fill(r, r + 4, 0);
  // The zeroed rectangle is also the answer on failure, so callers can take a width of 0 as
  // "nothing to cover".
  if (char* error = getOverallBounder(text, first, -1, r)) {
    freeErrString(error);
    std::fill(r, r + 4, 0);
    return;
  }
  // The base is added while still in mils, so position and base are converted, and rounded,
  // together.
  r[0] = milsToPix(r[0] + base.x, ScreenRes);
  r[1] = milsToPix(r[1] + base.y, ScreenRes);
  r[2] = milsToPix(r[2], ScreenRes);
  r[3] = milsToPix(r[3], ScreenRes);
  if (r[2] != 0) {
    // One pixel on each side adds two to the size: {10, 20, 30, 40} becomes {9, 19, 32, 42}.
    r[0] -= 1, r[1] -= 1, r[2] += 2, r[3] += 2;
  }
}

}  // namespace
}  // namespace wqrt

using namespace wqrt;

extern "C" {

// Releases what the bounder holds but not the bounder itself, because it may be embedded in a
// larger object, as in WqText. A bounder from dexformedBounderCopy therefore also needs txfree
// afterwards. Clearing the count and pointer leaves a valid empty bounder.
RT_API void freeBounder(TxBounder* bounder) {
  if (bounder == nullptr) return;
  for (int i = 0; i < bounder->count && bounder->polys != nullptr; ++i) {
    txfree(bounder->polys[i].points);
    txfree(bounder->polys[i].ctrls);
  }
  txfree(bounder->polys);
  bounder->count = 0;
  bounder->polys = nullptr;
}

RT_API TxBounder* dexformedBounderCopy(WqText* text, const TxXform* xform) {
  if (text == nullptr || xform == nullptr) return nullptr;
  auto* copy = static_cast<TxBounder*>(txcalloc(text->handle, sizeof(TxBounder)));
  if (copy == nullptr) return nullptr;
  const int n = text->bounder.count;
  // An empty bounder gives an empty copy, not null; null is kept for missing arguments and failed
  // allocation.
  if (n <= 0) return copy;
  copy->polys = static_cast<GEpath*>(txcalloc(text->handle, n * sizeof(GEpath)));
  if (copy->polys == nullptr) {
    txfree(copy);
    return nullptr;
  }
  // The count is set before the paths are filled so that freeBounder can walk all of them if a
  // later allocation fails.
  copy->count = n;
  // Copies one point list through the reverse transform. An empty list counts as success and
  // leaves the target pointer as it was; false means that the allocation failed.
  auto take = [&](const GEpoint* from, int count, GEpoint** to) {
    if (count <= 0 || from == nullptr) return true;
    *to = static_cast<GEpoint*>(txloc(text->handle, count * sizeof(GEpoint)));
    if (*to == nullptr) return false;
    for (int k = 0; k < count; ++k)
      reverseSXRT(from[k].x, from[k].y, &(*to)[k].x, &(*to)[k].y, xform);
    return true;
  };
  for (int i = 0; i < n; ++i) {
    const GEpath& s = text->bounder.polys[i];
    GEpath& d = copy->polys[i];
    if (!take(s.points, s.point_count, &d.points) || !take(s.ctrls, s.ctrl_count, &d.ctrls)) {
      freeBounder(copy);
      txfree(copy);
      return nullptr;
    }
    // The counts follow what was really copied, so a null list in the source with a positive count
    // gets 0 here.
    d.point_count = d.points != nullptr ? s.point_count : 0;
    d.ctrl_count = d.ctrls != nullptr ? s.ctrl_count : 0;
  }
  return copy;
}

// Control points are included as well. A Bezier curve stays within the hull of its end and control
// points, so the rectangle contains the curve but may be larger than it.
RT_API void getTxBounderRect(const TxBounder* bounder, std::int32_t* rect) {
  std::int32_t lx = 2147483647, ly = 2147483647, gx = -2147483647, gy = -2147483647;
  bool any = false;
  for (int i = 0; bounder != nullptr && i < bounder->count; ++i) {
    const GEpath& p = bounder->polys[i];
    for (const auto& [pts, n] :
         {std::pair{p.points, p.point_count}, std::pair{p.ctrls, p.ctrl_count}}) {
      for (int k = 0; pts != nullptr && k < n; ++k) {
        any = true;
        lx = std::min(lx, pts[k].x), ly = std::min(ly, pts[k].y);
        gx = std::max(gx, pts[k].x), gy = std::max(gy, pts[k].y);
      }
    }
  }
  if (!any) {
    std::fill(rect, rect + 4, 0);
    return;
  }
  // Both edge positions belong to the rectangle, hence the 1: points from x = 3 to x = 7 give a
  // width of 5.
  rect[0] = lx, rect[1] = ly, rect[2] = gx - lx + 1, rect[3] = gy - ly + 1;
}

// `c` holds four corners as x, y pairs, in any order. Sizes count both edges, so corners from 0 to
// 10 give 11. Each output may be null when the caller doesn't want it.
RT_API void wqtGetBoxBounder(const std::int32_t* c, int* width, int* height, GEpoint* origin) {
  std::int32_t lx = c[0], ly = c[1], gx = c[0], gy = c[1];
  for (int i = 1; i < 4; ++i) {
    lx = std::min(lx, c[2 * i]), ly = std::min(ly, c[2 * i + 1]);
    gx = std::max(gx, c[2 * i]), gy = std::max(gy, c[2 * i + 1]);
  }
  if (origin != nullptr) *origin = GEpoint{lx, ly};
  if (width != nullptr) *width = gx - lx + 1;
  if (height != nullptr) *height = gy - ly + 1;
}

RT_API void intersectRects(const std::int32_t* a, const std::int32_t* b, std::int32_t* result) {
  const std::int32_t left = std::max(a[0], b[0]), top = std::max(a[1], b[1]);
  const std::int32_t right = std::min(a[0] + a[2] - 1, b[0] + b[2] - 1);
  const std::int32_t bottom = std::min(a[1] + a[3] - 1, b[1] + b[3] - 1);
  // Right and bottom are the last positions inside, and the comparison is strict, so an overlap
  // one unit wide or high gives the empty result: {0, 0, 10, 10} and {9, 0, 10, 10} have left =
  // right = 9. All four edges are computed before the result is written, so it may share storage
  // with an input.
  if (left < right && top < bottom) {
    result[0] = left, result[1] = top, result[2] = right - left + 1, result[3] = bottom - top + 1;
  } else {
    std::fill(result, result + 4, 0);
  }
}

RT_API void wqtSnapshotFieldBounder(WqText* text, std::int32_t* rect) {
  if (text == nullptr || rect == nullptr) return;
  GEpoint base = text->anchor;
  const WqText* snap = text->snapshot;
  // When editing starts after the first character, the base comes from the snapshot instead of the
  // current text: its anchor, moved by the offset and spacing of its first character.
  if (snap != nullptr && text->edit.first_editable != 0) {
    base = snap->anchor;
    if (snap->perchars != nullptr && snap->count > 0) {
      base.x += snap->perchars[0].off_x + snap->perchars[0].tspace_x;
      base.y += snap->perchars[0].off_y + snap->perchars[0].tspace_y;
    }
  }
  std::int32_t r[4];
  ScreenExtent(text, text->edit.first_editable, base, r);
  // A saved width of 0 means that no rectangle is saved, and then the new extent stands alone.
  if (text->edit.saved_bounder[2] == 0) {
    std::memcpy(rect, r, sizeof r);
  } else {
    unionRectangle(text->edit.saved_bounder, r, rect);
  }
}

// Hands FillLiftRects the area to treat. With nothing saved that is the extent of the whole text;
// with no grown rectangle it is the saved one; otherwise it is up to four strips that surround the
// saved rectangle without overlapping.
RT_API void extendFieldBounder(WqText* text, unsigned long widget, const std::int32_t* grown) {
  if (text == nullptr || text->count <= 0) return;
  const std::int32_t* s = text->edit.saved_bounder;
  std::int32_t rects[4][4];
  int n = 0;
  if (s[2] == 0) {
    ScreenExtent(text, 0, text->anchor, rects[0]);
    if (rects[0][2] != 0) n = 1;
  } else if (grown == nullptr) {
    std::memcpy(rects[0], s, sizeof rects[0]);
    n = 1;
  } else {
    std::int32_t u[4];
    // For example, saved {10, 10, 20, 20} and grown {5, 5, 40, 40} give top {5, 5, 40, 5}, right
    // {30, 10, 15, 35}, bottom {5, 30, 25, 15} and left {5, 10, 5, 20}. Their areas add up to
    // 1200, which is 1600 less the saved 400. Each side adds at most one strip, so four entries
    // are enough.
    unionRectangle(s, grown, u);
    auto add = [&](int x, int y, int w, int h) {
      rects[n][0] = x, rects[n][1] = y, rects[n][2] = w, rects[n][3] = h;
      ++n;
    };
    bool top = false, right = false, bottom = false;
    if (u[1] < s[1]) {
      if (u[2] != 0) add(u[0], u[1], u[2], s[1] - u[1]);
      top = true;
    }
    const int rw = u[0] + u[2] - s[0] - s[2];
    if (rw >= 1) {
      // If a top strip was made, this one starts below it; the flags keep the corners from being
      // covered twice.
      const int y0 = top ? s[1] : u[1];
      const int h = u[1] + u[3] - y0;
      if (h > 0) add(s[0] + s[2], y0, rw, h);
      right = true;
    }
    const int bh = u[1] + u[3] - s[1] - s[3];
    if (bh >= 1) {
      // The right strip already reaches down to the bottom of the union, so the bottom strip stops
      // at the saved right edge.
      const int w = right ? s[0] + s[2] - u[0] : u[2];
      if (w > 0) add(u[0], s[1] + s[3], w, bh);
      bottom = true;
    }
    if (u[0] < s[0]) {
      const int w = s[0] - u[0];
      const int y0 = top ? s[1] : u[1];
      const int h = bottom ? s[1] + s[3] - y0 : u[1] + u[3] - y0;
      if (w > 0 && h > 0) add(u[0], y0, w, h);
    }
  }
  if (n > 0) FillLiftRects(text, widget, rects, n);
}

RT_API void wqtGetFieldBounder(WqText* text, std::int32_t* rect) {
  if (text == nullptr || rect == nullptr) return;
  const std::int32_t* s = text->edit.saved_bounder;
  if (s[2] == 0) {
    std::fill(rect, rect + 4, 0);
    return;
  }
  ContextPixToMils(text->raster_ctx, s[0], s[1], &rect[0], &rect[1]);
  ContextPixToMils(text->raster_ctx, s[2], s[3], &rect[2], &rect[3]);
}

RT_API int wqtHasBullet(WqText* text, TxAttr* run, const PerChar* record, int index) {
  if (text == nullptr || run == nullptr || run->indent == nullptr) return 0;
  const TxBullet* b = run->indent->bullet;
  if (b == nullptr || b->shown == 0) return 0;
  // An empty text still shows its bullet, whatever the index and record.
  if (text->count <= 0) return 1;
  // Code 10 is the line feed. A null record qualifies only at index 0, and a hidden record rules
  // the bullet out even there.
  const bool line_start = index == 0 || (record != nullptr && record->code == 10);
  return line_start && (record == nullptr || !(record->flags & kCharHidden)) ? 1 : 0;
}

RT_API void wqtBulletRect(WqText* text, TxAttr* run, const GEpoint* start, std::int32_t* rect) {
  std::fill(rect, rect + 4, 0);
  if (text == nullptr || run == nullptr || start == nullptr || run->indent == nullptr) return;
  const TxBullet* b = run->indent->bullet;
  if (b == nullptr || b->size[2] == 0 || b->size[3] == 0) return;
  int width = b->size[2], height = b->size[3];
  const bool zoomed = text->zoom_x != 1000 || text->zoom_y != 1000;
  TxXform field{};
  const bool transformed = !(text->field_xform.identity & 1);
  if (transformed) wqtGetFieldXform(text, text->zoom_x, text->zoom_y, &field);
  GEpoint p = *start;
  if (zoomed) {
    // A zoom of 1000 is actual size, so this undoes it: 500 at zoom 2000 becomes 250. The product
    // is formed in 64 bits because it can exceed 32.
    if (text->zoom_x != 0) p.x = static_cast<int>(std::int64_t{p.x} * 1000 / text->zoom_x);
    if (text->zoom_y != 0) p.y = static_cast<int>(std::int64_t{p.y} * 1000 / text->zoom_y);
  }
  // Kept as the pivot: the field transform below is applied only to the bullet's offset from this
  // point, and the point is added back afterwards.
  const GEpoint o = p;
  if (text->count > 0) p.x -= firstLeftOffset(text, run) - run->indent->values[0];
  const int d = emToMils(330, run->size);
  p.x += b->x_off;
  // Puts the middle of the bullet about `d` above the start point, before its own y offset is
  // added.
  p.y = p.y - (d + height / 2) + b->y_off;
  if (transformed) {
    forwardSXRT(p.x - o.x, p.y - o.y, &p.x, &p.y, &field);
    p.x += o.x;
    p.y += o.y;
  }
  if (zoomed) {
    const double zx = text->zoom_x / 1000.0, zy = text->zoom_y / 1000.0;
    p.x = static_cast<int>(p.x * zx), p.y = static_cast<int>(p.y * zy);
    width = static_cast<int>(width * zx), height = static_cast<int>(height * zy);
  }
  // A margin of 7 on every side, so the size grows by 14.
  rect[0] = p.x - 7, rect[1] = p.y - 7, rect[2] = width + 14, rect[3] = height + 14;
}

RT_API void wqtTrimText(WqText* text, int* start, int* count) {
  if (text == nullptr || start == nullptr || count == nullptr || *count <= 0) return;
  const int last = *start + *count - 1;
  // Positions outside the text count as not blank, which ends both loops at the edges of the text.
  auto blank = [text](int i) { return i >= 0 && i < text->count && IsTabOrBreak(text->chars[i]); };
  while (*count > 0 && blank(*start)) ++*start, --*count;
  // When everything is blank, the start rests on the last character of the range instead of one
  // past it: start 4 with count 3 ends as start 6 with count 0.
  if (*count <= 0) {
    *start = last;
    *count = 0;
    return;
  }
  while (*count > 0 && blank(*start + *count - 1)) --*count;
}

}  // extern "C"
