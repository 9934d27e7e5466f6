// Lines, pixel transfer and the fill of one thing. See raster_primitives.h.
#include <algorithm>
#include <cstdlib>
#include <cstring>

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

using Wide = __int128;

Wide floorDiv(Wide a, Wide b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
Wide ceilDiv(Wide a, Wide b) { return -floorDiv(-a, b); }

// The steps i of a walk whose coordinate c0 + s * i lies in [0, limit); empty when lo > hi.
void stepsInside(long long c0, int s, long long limit, long long steps, long long* lo,
                 long long* hi) {
  if (s == 0) {
    if (c0 < 0 || c0 >= limit) *lo = 1, *hi = 0;
    return;
  }
  const long long first = s > 0 ? -c0 : c0 - (limit - 1), last = s > 0 ? limit - 1 - c0 : c0;
  *lo = std::max(*lo, first);
  *hi = std::min({*hi, last, steps});
}

// The square a brush last painted along the current line: painting is idempotent (a pixel takes
// its map's or the line's colour, whatever was there), so the next square paints only what the
// last one did not, and a brush wider than the bitmap costs one bitmap's worth for the line.
struct BrushStamp {
  const CvtFileRec* rec = nullptr;
  const CvtFillMap* map = nullptr;
  std::int32_t colour = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // painted: [x0, x1) x [y0, y1)
};
thread_local BrushStamp gStamp;

void paintRect(CvtBitmap* b, const CvtFillMap* m, int x0, int y0, int x1, int y1,
               std::int32_t colour) {
  if (x0 >= x1 || y0 >= y1) return;
  if (m != nullptr || colour == kNoColour) {
    for (int py = y0; py < y1; ++py)
      for (int px = x0; px < x1; ++px) transferOne(b, m, px, py, colour);
    return;
  }
  // One colour: row by row, the mask's whole bytes at once.
  const std::uint8_t r = raster::red(colour), g = raster::green(colour), bl = raster::blue(colour);
  for (int py = y0; py < y1; ++py) {
    std::uint8_t* p = raster::pixelAt(b, x0, py);
    for (int px = x0; px < x1; ++px, p += 3) p[0] = r, p[1] = g, p[2] = bl;
    std::uint8_t* mask = b->mask + static_cast<std::size_t>(py) * b->mask_stride;
    int px = x0;
    for (; px < x1 && (px & 7) != 0; ++px) mask[px >> 3] |= bytMask[px & 7];
    if (const int whole = (x1 - px) >> 3; whole > 0) {
      std::memset(mask + (px >> 3), 0xFF, static_cast<std::size_t>(whole));
      px += whole * 8;
    }
    for (; px < x1; ++px) mask[px >> 3] |= bytMask[px & 7];
  }
}

}  // namespace

// The line is the midpoint walk along its major axis: at step i the major coordinate has moved i
// pixels and the minor one floor((2 minor i + major) / (2 major)). With a bitmap, only the steps
// whose pixel it can hold are walked, from the error term the whole walk would have reached there:
// a line far longer than the page costs what its part on the page costs.
void dline(GEstate* ge, CvtFileRec* rec, int x0, int y0, int x1, int y1, int a7, int a8, void* a9,
           int a10, int a11, PixelFunc pixel) {
  if (a10 == kNoColour && a11 == kNoColour) return;
  gStamp = BrushStamp{};
  const long long ax = std::llabs(static_cast<long long>(x1) - x0);
  const long long ay = std::llabs(static_cast<long long>(y1) - y0);
  const int sx = (x1 > x0) - (x1 < x0), sy = (y1 > y0) - (y1 < y0);
  const bool xMajor = ax > ay;
  const long long major = xMajor ? ax : ay, minor = xMajor ? ay : ax;
  const int sMajor = xMajor ? sx : sy, sMinor = xMajor ? sy : sx;
  const long long m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
  long long lo = 0, hi = major;
  if (const CvtBitmap* b = rec != nullptr ? rec->bitmap : nullptr) {
    const long long w = std::max(b->width, b->clip_width), h = std::max(b->height, b->clip_height);
    stepsInside(m0, sMajor, xMajor ? w : h, major, &lo, &hi);
    // The minor coordinate n0 + sMinor * f(i), f nondecreasing: the steps where it is inside.
    long long nlo = 0, nhi = minor;
    stepsInside(n0, sMinor, xMajor ? h : w, minor, &nlo, &nhi);
    if (nlo > nhi) return;
    if (minor > 0) {  // f(i) >= nlo and f(i) <= nhi, as steps of the major axis
      const Wide two = 2;
      lo = std::max<long long>(
          lo, static_cast<long long>(ceilDiv(two * major * nlo - major, two * minor)));
      hi = std::min<long long>(
          hi, static_cast<long long>(ceilDiv(two * major * (nhi + 1) - major, two * minor)) - 1);
    }
  }
  if (lo > hi) return;
  // The walk from step lo: its minor offset and error term as the walk from 0 has them there.
  long long n =
      major > 0 ? static_cast<long long>(floorDiv(Wide{2} * minor * lo + major, Wide{2} * major))
                : 0;
  long long d =
      2 * minor - major + static_cast<long long>(Wide{2} * minor * lo - Wide{2} * major * n);
  for (long long i = lo;; ++i) {
    const long long m = m0 + sMajor * i, c = n0 + sMinor * n;
    pixel(ge, rec, static_cast<int>(xMajor ? m : c), static_cast<int>(xMajor ? c : m), a7, a8, a9,
          a10, a11);
    if (i >= hi) break;
    if (d >= 0) {
      ++n;
      d -= 2 * major;
    }
    d += 2 * minor;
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
  const long long left = static_cast<long long>(x) - n / 2, top = static_cast<long long>(y) - n / 2;
  const int x0 = static_cast<int>(std::max<long long>(left, 0));
  const int x1 = static_cast<int>(std::min<long long>(left + n, b->width));
  const int y0 = static_cast<int>(std::max<long long>(top, 0));
  const int y1 = static_cast<int>(std::min<long long>(top + n, b->height));
  if (x0 >= x1 || y0 >= y1) return;
  BrushStamp& last = gStamp;
  if (last.rec != rec || last.map != m || last.colour != colour || last.x0 >= last.x1) {
    paintRect(b, m, x0, y0, x1, y1, colour);
  } else {  // the square less the last one: the rows above and below it, then its sides
    const int my0 = std::clamp(last.y0, y0, y1), my1 = std::clamp(last.y1, y0, y1);
    paintRect(b, m, x0, y0, x1, my0, colour);
    paintRect(b, m, x0, my1, x1, y1, colour);
    paintRect(b, m, x0, my0, std::clamp(last.x0, x0, x1), my1, colour);
    paintRect(b, m, std::clamp(last.x1, x0, x1), my0, x1, my1, colour);
  }
  last = BrushStamp{rec, m, colour, x0, y0, x1, y1};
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
