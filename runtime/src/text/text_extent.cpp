// Extent and relative offsets of laid-out characters, read from the per-character records that
// measuring and line fitting fill.
#include <algorithm>

#include "text_internal.h"

extern "C" {

// Walks the pen through the text and notes its position before and after every advance, so
// backward moves count too. Advances of 100 and 100 with an offset of 20 between them give a width
// of 220. Without records both sizes are 0.
RT_API void wqtGetSize(WqText* text, int* width, int* height) {
  int lx = 0, ly = 0, gx = 0, gy = 0;
  if (text != nullptr && text->perchars != nullptr) {
    long long x = 0, y = 0;
    auto note = [&] {
      lx = static_cast<int>(std::min<long long>(lx, x)),
      gx = static_cast<int>(std::max<long long>(gx, x));
      ly = static_cast<int>(std::min<long long>(ly, y)),
      gy = static_cast<int>(std::max<long long>(gy, y));
    };
    for (int i = 0; i < text->count; ++i) {
      const PerChar& c = text->perchars[i];
      // The leading offset of a fixed-width text is kept out of its size.
      if (!(i == 0 && (text->flags & kTextFixedWidth))) {
        x += c.off_x + c.tspace_x;
        y += c.off_y + c.tspace_y;
      }
      note();
      x += c.tadv_x;
      y += c.tadv_y;
      note();
    }
  }
  if (width != nullptr) *width = gx - lx;
  if (height != nullptr) *height = gy - ly;
}

// Characters before to count in full, with their advances; to itself adds its offsets and display
// shift but no advance, giving the place where it is drawn. When to equals the count, the result
// is the end of the text.
RT_API void getRelativeOffset(WqText* text, int from, int to, GEpoint* point) {
  if (point == nullptr) return;
  *point = GEpoint{0, 0};
  if (text == nullptr || text->perchars == nullptr) return;
  if (from < 0) from = 0;
  for (int i = from; i < to && i < text->count; ++i) {
    const PerChar& c = text->perchars[i];
    point->x += c.off_x + c.tspace_x + c.tadv_x;
    point->y += c.off_y + c.tspace_y + c.tadv_y;
  }
  if (to >= 0 && to < text->count) {
    const PerChar& c = text->perchars[to];
    point->x += c.off_x + c.tspace_x + c.tdisp_x;
    point->y += c.off_y + c.tspace_y + c.tdisp_y;
  }
}

// Adds up the off_y values alone and leaves out advances and spacing.
RT_API int wqtGetSimpleOffset(WqText* text, int from, int to, int base) {
  if (text == nullptr || text->perchars == nullptr) return base;
  for (int i = from < 0 ? 0 : from; i < to && i < text->count; ++i) base += text->perchars[i].off_y;
  return base;
}

}  // extern "C"
