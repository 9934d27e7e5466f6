// Rectangle operations of the objects (object_rects.h).
#include "objects/object_rects.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdint>

#include "model/units.h"
#include "objects/sheet_object.h"

namespace gridwork {

// Tests, cuts and joins rectangles given as a left-top corner plus a size, and converts them
// between pixels and mils. RectsIntersect rests on SSCoordsIntersect, and ObjectsIntersect and
// callIntersectCoord rest on RectsIntersect, whose sizes are one larger than the true overlap. The
// two conversions work on first and last covered positions and share the 64-bit helpers.
int SSCoordsIntersect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2,
                      int32_t w2, int32_t h2) {
  // Strict comparisons: spans 0 to 9 and 10 to 19 only touch, and 10 > 10 fails, so they do not
  // meet.
  return y1 + h1 > y2 && x1 + w1 > x2 && y2 + h2 > y1 && x2 + w2 > x1 ? 1 : 0;
}

int RectsIntersect(const SSRect* a, const SSRect* b, SSRect* out) {
  if (!SSCoordsIntersect(a->x, a->y, a->width, a->height, b->x, b->y, b->width, b->height))
    return 0;
  // out must be neither a nor b, because their corners are read again for the sizes below. With x
  // 0, width 10 against x 5, width 10, out gets x 5 and width 10 - 5 + 1 = 6.
  out->x = std::max(a->x, b->x);
  out->y = std::max(a->y, b->y);
  out->width = std::min(a->x + a->width, b->x + b->width) - out->x + 1;
  out->height = std::min(a->y + a->height, b->y + b->height) - out->y + 1;
  return 1;
}

int ObjectsIntersect(const SSObject* a, const SSObject* b, SSRect* out) {
  if (!RectsIntersect(&a->rect, &b->rect, out)) return 0;
  // Takes back the extra pixel, so 6 becomes the true overlap of 5.
  out->width -= 1;
  out->height -= 1;
  return 1;
}

int callIntersectCoord(int32_t x, int32_t y, int32_t height, int32_t width, const SSRect* b,
                       SSRect* out) {
  // The parameters come height before width; they are put back in order here.
  const SSRect a{x, y, width, height};
  return RectsIntersect(&a, b, out);
}

// Shared edges count as inside, so a rectangle lies in itself.
int RectInRect(const SSRect* a, const SSRect* b) {
  return a->x >= b->x && a->y >= b->y && a->x + a->width <= b->x + b->width &&
                 a->y + a->height <= b->y + b->height
             ? 1
             : 0;
}

int RectUnderRect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2,
                  int32_t w2, int32_t h2) {
  // The right and bottom edges must be strictly inside, so equal rectangles give 0 here but 1 from
  // RectInRect.
  return x1 >= x2 && y1 >= y2 && x1 + w1 < x2 + w2 && y1 + h1 < y2 + h2 ? 1 : 0;
}

void UnionOfRects(const SSRect* a, const SSRect* b, SSRect* out) {
  // The corner is held apart until both sizes are worked out, so out may be a or b.
  const SSRect u{std::min(a->x, b->x), std::min(a->y, b->y), 0, 0};
  out->width = std::max(a->x + a->width, b->x + b->width) - u.x;
  out->height = std::max(a->y + a->height, b->y + b->height) - u.y;
  out->x = u.x;
  out->y = u.y;
}

void SSUnionOfObjects(const SSObject*, const SSObject*) {}

// Gives the exact overlap with no extra pixel, and needs rectangles that meet, as it reports no
// empty result.
void ssIntSectRect(const XRectangle* a, const SSRect* b, XRectangle* out) {
  const int32_t x = std::max<int32_t>(a->x, b->x), y = std::max<int32_t>(a->y, b->y);
  const int32_t w = std::min<int32_t>(a->x + a->width, b->x + b->width) - x;
  const int32_t h = std::min<int32_t>(a->y + a->height, b->y + b->height) - y;
  out->x = static_cast<short>(x);
  out->y = static_cast<short>(y);
  out->width = static_cast<unsigned short>(w);
  out->height = static_cast<unsigned short>(h);
}

int IsRngACell(int32_t startRow, int32_t endRow, int32_t startColumn, int32_t endColumn) {
  return startRow == endRow && startColumn == endColumn ? 1 : 0;
}

namespace {

// A rectangle's last pixel (mil) and its width from its two edges, in 64 bits: an object's
// stored size may be as large as 32 bits hold, and the sums are kept at the 32-bit limits.
int32_t Saturated(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
// Position 10 with size 5 ends at 14, and SizeOf(10, 14) gives 5 back.
int32_t LastOf(int32_t at, int32_t size) { return Saturated(int64_t{at} + size - 1); }
int32_t SizeOf(int32_t first, int32_t last) { return Saturated(int64_t{last} - first + 1); }

}  // namespace

void ssPixToMilConvRect(SSContext* ctx, SSRect* r) {
  const int32_t x1 = SSxpixtomil(ctx, r->x), y1 = SSypixtomil(ctx, r->y);
  // The last covered pixel is converted, not the size, so the new width follows from where both
  // ends land.
  const int32_t x2 = SSxpixtomil(ctx, LastOf(r->x, r->width));
  const int32_t y2 = SSypixtomil(ctx, LastOf(r->y, r->height));
  *r = SSRect{x1, y1, SizeOf(x1, x2), SizeOf(y1, y2)};
}

void ssMilToPixConvRect(SSContext* ctx, SSRect* r) {
  const int32_t x1 = SSxmiltopix(ctx, r->x), y1 = SSymiltopix(ctx, r->y);
  // When both ends fall on the same pixel, the width is 1 and not 0.
  const int32_t x2 = SSxmiltopix(ctx, LastOf(r->x, r->width));
  const int32_t y2 = SSymiltopix(ctx, LastOf(r->y, r->height));
  *r = SSRect{x1, y1, SizeOf(x1, x2), SizeOf(y1, y2)};
}

}  // namespace gridwork
