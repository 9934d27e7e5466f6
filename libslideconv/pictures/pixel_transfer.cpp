// Lines, pixel transfer and the fill of one thing. See raster_primitives.h.
#include <algorithm>
#include <cstdlib>

#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/thing_attrs.h"
#include "pictures/bitmap_pixels.h"
#include "pictures/fill_maps.h"
#include "pictures/pixel_table.h"
#include "pictures/raster_primitives.h"

namespace slideconv {

namespace {

// Whether a dash pattern skips the pixel at position c along the line.
bool dashSkips(const CvtDashPattern* dash, int x, int y) {
  if (dash == nullptr || dash->total <= 0 || dash->count <= 0) return false;
  int c = static_cast<int>((static_cast<long long>(x) + y) % dash->total);
  const int count = std::min(dash->count, 10);
  for (int i = 0; i < count; ++i) {
    if (c < dash->lengths[i]) return (i & 1) != 0;
    c -= dash->lengths[i];
  }
  return false;
}

// One bitmap pixel from the fill map, or in the colour where no map covers it.
void transferOne(CvtBitmap* b, const CvtFillMap* m, int x, int y, std::int32_t colour) {
  if (m != nullptr) {
    const int mx = x - m->origin_x, my = y - m->origin_y;
    if (mx >= 0 && my >= 0 && mx < m->width && my < m->height) {
      if (!raster::maskSet(m->mask, m->mask_row_bytes, mx, my)) return;
      const std::uint8_t* p = raster::mapPixel(m, mx, my);
      raster::paintPixel(b, x, y, p[0], p[1], p[2]);
      return;
    }
  }
  if (colour == kNoColour) return;
  raster::paintPixel(b, x, y, raster::red(colour), raster::green(colour), raster::blue(colour));
}

}  // namespace

void dline(GEstate* ge, CvtFileRec* rec, int x0, int y0, int x1, int y1, int a7, int a8, void* a9,
           int a10, int a11, PixelFunc pixel) {
  if (a10 == kNoColour && a11 == kNoColour) return;
  const long long kx = 2 * std::llabs(static_cast<long long>(x1) - x0);
  const long long ky = 2 * std::llabs(static_cast<long long>(y1) - y0);
  const int sx = (x1 > x0) - (x1 < x0), sy = (y1 > y0) - (y1 < y0);
  long long x = x0, y = y0;
  if (kx > ky) {
    long long d = ky - kx / 2;
    for (;;) {
      pixel(ge, rec, static_cast<int>(x), static_cast<int>(y), a7, a8, a9, a10, a11);
      if (x == x1) break;
      if (d >= 0) {
        y += sy;
        d -= kx;
      }
      x += sx;
      d += ky;
    }
  } else {
    long long d = kx - ky / 2;
    for (;;) {
      pixel(ge, rec, static_cast<int>(x), static_cast<int>(y), a7, a8, a9, a10, a11);
      if (y == y1) break;
      if (d >= 0) {
        x += sx;
        d -= ky;
      }
      y += sy;
      d += kx;
    }
  }
}

void transfer_pixel(GEstate* ge, CvtFileRec* rec, int x, int y, int size, int, void* dash, int,
                    int colour) {
  CvtBitmap* b = rec->bitmap;
  if (x < 0 || y < 0 || b == nullptr || !cvt_expand_image(ge, rec, b, x, y)) return;
  if (dashSkips(static_cast<const CvtDashPattern*>(dash), x, y)) return;
  const CvtFillMap* m = rec->fill_map;
  if (size == 1) {
    transferOne(b, m, x, y, colour);
    return;
  }
  const int n = std::max(size, 1);
  const int left = x - n / 2, top = y - n / 2;
  const int x0 = std::max(left, 0), x1 = std::min(left + n, b->width);
  const int y0 = std::max(top, 0), y1 = std::min(top + n, b->height);
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) transferOne(b, m, px, py, colour);
}

void cvt_fill_scanline(GEstate* ge, CvtFileRec* rec, Thing*, int x0, int y0, int x1, int y1) {
  const CvtBitmap* b = rec->bitmap;
  if (rec->fill_map == nullptr || b == nullptr) return;
  // Pixels left of the bitmap or past its largest size are never drawn: the span stops there.
  const int last = std::max(b->width, b->clip_width) - 1;
  if (y0 < 0 || x1 < 0 || x0 > last) return;
  dline(ge, rec, std::max(x0, 0), y0, std::min(x1, last), y1, 1, 0, nullptr, 0, 0, transfer_pixel);
}

void cvt_fill_poly(GEstate* ge, CvtFileRec* rec, Thing* thing, int npaths, const int counts[],
                   const int* const points[]) {
  if (thing->kind == ThingKind::LINE || !is_filled(ge, &thing->attrs)) return;
  GEpathattr attr;
  gsetPathAttrFromAttr(ge, &thing->attrs, &attr);
  if (!create_gmap(ge, rec, &attr, npaths, counts, points, 0)) return;
  pgon_fill(ge, rec, thing, npaths, counts, points, cvt_fill_scanline);
  destroy_fillmap(ge, rec);
}

int is_filled(GEstate* ge, const GEattrs* attrs) {
  if (attrs->fillValue == 0 && attrs->fillType == 0) return 0;
  if (ge_rgb_from_cmap(ge, 0, attrs->fillFore) == kNoColour &&
      ge_rgb_from_cmap(ge, 0, attrs->fillBack) == kNoColour)
    return 0;
  return 1;
}

}  // namespace slideconv
