// Fill maps, and their pattern, named-fill and percentage painters. See fill_maps.h.
#include "pictures/fill_maps.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "pictures/bitmap_pixels.h"
#include "pictures/fill_patterns.h"
#include "pictures/pixel_table.h"
#include "pictures/raster_frame.h"

namespace slideconv {

namespace raster {

void set_pixel(CvtFillMap* m, int x, int y, std::int32_t colour) {
  // A pixel without colour keeps its mask bit clear as well, which is how patterns leave holes.
  if (colour == kNoColour || x < 0 || y < 0 || x >= m->width || y >= m->height) return;
  std::uint8_t* p = mapPixel(m, x, y);
  p[0] = red(colour);
  p[1] = green(colour);
  p[2] = blue(colour);
  // Pixel (10, 2) is bit 2 of byte 1 in the third mask row. Bits are only set here, never cleared,
  // so painting again cannot unpaint a pixel.
  m->mask[static_cast<std::size_t>(y) * m->mask_row_bytes + (x >> 3)] |= bytMask[x & 7];
}

}  // namespace raster

namespace {

bool tileBit(const CvtBitPattern* p, int x, int y) {
  // The tile repeats from the top left corner of the map, not of the page. Width and height must
  // be above 0; fill_gmap and uniformPaint check that before they call.
  const int px = x % p->width, py = y % p->height;
  return (p->bits[static_cast<std::size_t>(py) * p->row_bytes + (px >> 3)] & bytMask[px & 7]) != 0;
}

// Every pixel of the map in one colour, all of it painted.
void paintSolid(CvtFillMap* m, std::int32_t colour) {
  // The colour must be a real one: kNoColour is not tested here, and fill_gmap keeps it out.
  const std::uint8_t rgb[3] = {raster::red(colour), raster::green(colour), raster::blue(colour)};
  for (int y = 0; y < m->height; ++y) {
    std::uint8_t* row = raster::mapPixel(m, 0, y);
    for (int x = 0; x < m->width; ++x) std::memcpy(row + 3 * x, rgb, 3);
  }
  // Whole bytes are set, so the spare bits at the end of each mask row are set too.
  std::memset(m->mask, 0xFF, static_cast<std::size_t>(m->mask_row_bytes) * m->height);
}

}  // namespace

int create_gmap(GEstate* ge, CvtFileRec* rec, const GEpathattr* attr, int npaths,
                const int counts[], const int* const points[], int widen) {
  bool any = false;
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  for (int i = 0; i < npaths; ++i) {
    // counts[i] counts points, each of two ints; a null path is passed over.
    for (int j = 0; points[i] != nullptr && j < counts[i]; ++j) {
      const int x = points[i][2 * j], y = points[i][2 * j + 1];
      if (!any) {
        xmin = xmax = x;
        ymin = ymax = y;
        any = true;
      }
      xmin = std::min(xmin, x), xmax = std::max(xmax, x);
      ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    }
  }
  // This return comes before destroy_fillmap, so with no points at all a map already on the record
  // stays there.
  if (!any) return 0;
  // The record holds one map, so the old one is freed before its pointer is replaced. From here
  // until the new map is stored the pointer is null, which is what the failing returns leave.
  destroy_fillmap(ge, rec);
  widen = std::max(widen, 0);
  // With x from 10 to 20 and widen 4 the width is 15 and the map starts at 8, so it covers 8 to
  // 22. An odd margin puts its larger half on the right and at the bottom.
  const std::int64_t width = std::int64_t{xmax} - xmin + widen + 1;
  const std::int64_t height = std::int64_t{ymax} - ymin + widen + 1;
  const std::int64_t maskRow = raster::maskRowBytes(width);
  // The size is tested before anything is allocated; the limit on width keeps the row length of
  // width * 3 within an int.
  if (width * height * 3 > raster::kBufferCap || width > INT_MAX / 3) return 1;
  auto* m = static_cast<CvtFillMap*>(gloc(ge, sizeof(CvtFillMap)));
  std::uint8_t* pixels =
      static_cast<std::uint8_t*>(gloc(ge, static_cast<std::size_t>(width * height * 3)));
  std::uint8_t* mask =
      static_cast<std::uint8_t*>(gloc(ge, static_cast<std::size_t>(maskRow * height)));
  // All three blocks or none: if one is missing, the others are given back and the record stays
  // without a map.
  if (m == nullptr || pixels == nullptr || mask == nullptr) {
    gfree(ge, m);
    gfree(ge, pixels);
    gfree(ge, mask);
    return 1;
  }
  // The map starts white with an empty mask, so a painter that returns early leaves it with no
  // pixel marked as painted.
  std::memset(pixels, 255, static_cast<std::size_t>(width * height * 3));
  std::memset(mask, 0, static_cast<std::size_t>(maskRow * height));
  *m = CvtFillMap{static_cast<std::int32_t>(std::int64_t{xmin} - widen / 2),
                  static_cast<std::int32_t>(std::int64_t{ymin} - widen / 2),
                  static_cast<std::int32_t>(width),
                  static_cast<std::int32_t>(height),
                  static_cast<std::int32_t>(width * 3),
                  static_cast<std::int32_t>(maskRow),
                  pixels,
                  mask};
  rec->fill_map = m;
  // The gradient flag wins over the fill type, whatever number that holds.
  if (attr->flags & kPathFillGradient) {
    fill_gmap6(ge, rec, m, attr);
    return 1;
  }
  switch (attr->fill.type) {
    case 1:
      fill_gmap1(ge, rec, m, attr);
      break;
    case 2:
      fill_gmap2(ge, rec, m, attr);
      break;
    case 3:
      fill_gmap3(ge, rec, m, attr);
      break;
    case 4:
      fill_gmap4(ge, rec, m, attr);
      break;
    case 5:
      fill_gmap5(ge, rec, m, attr);
      break;
    case 6:
      fill_gmap6(ge, rec, m, attr);
      break;
    default:
      // Type 0 and any unlisted type are painted as a numbered pattern.
      fill_gmap0(ge, rec, m, attr);
      break;
  }
  return 1;
}

void destroy_fillmap(GEstate* ge, CvtFileRec* rec) {
  CvtFillMap* m = rec->fill_map;
  if (m == nullptr) return;
  // The buffers go first because their pointers are read from the map. The null left on the record
  // makes a second call do nothing.
  gfree(ge, m->pixels);
  gfree(ge, m->mask);
  gfree(ge, m);
  rec->fill_map = nullptr;
}

void fill_gmap(GEstate*, CvtFileRec*, CvtFillMap* m, const CvtBitPattern* pattern, std::int32_t fg,
               std::int32_t bg) {
  // A tile without bits or of no size paints as no tile.
  if (pattern != nullptr && (pattern->bits == nullptr || pattern->width <= 0 ||
                             pattern->height <= 0 || pattern->row_bytes <= 0))
    pattern = nullptr;
  // Equal colours would hide the tile, so both cases paint solid and bg is not used. If fg is
  // kNoColour the mask stays empty.
  if (fg == bg || pattern == nullptr) {
    if (fg != kNoColour) paintSolid(m, fg);
    return;
  }
  // Set bits take fg and clear bits bg; if one of them is kNoColour, its pixels stay unpainted.
  for (int y = 0; y < m->height; ++y)
    for (int x = 0; x < m->width; ++x) raster::set_pixel(m, x, y, tileBit(pattern, x, y) ? fg : bg);
}

void fill_gmap0(GEstate* ge, CvtFileRec* rec, CvtFillMap* m, const GEpathattr* attr) {
  const std::int32_t fg = cvt_get_rgb(&attr->fill.fore), bg = cvt_get_rgb(&attr->fill.back);
  if (fg == kNoColour && bg == kNoColour) return;
  // Pattern ids run one above the fill index: index 4 looks up id 5. An id that is not loaded
  // gives -1, then a null tile, and so solid fg.
  fill_gmap(ge, rec, m, loadedPattern(rec, getPatternById(ge, rec, attr->fill.index + 1)), fg, bg);
}

void fill_gmap5(GEstate* ge, CvtFileRec* rec, CvtFillMap* m, const GEpathattr* attr) {
  const std::int32_t fg = cvt_get_rgb(&attr->fill.fore), bg = cvt_get_rgb(&attr->fill.back);
  if (fg == kNoColour && bg == kNoColour) return;
  // The index is a share in tenths of a percent here, so 500 picks the tile with id 3.
  fill_gmap(ge, rec, m, loadedPattern(rec, getPatternByPercent(ge, rec, attr->fill.index)), fg, bg);
}

void fill_gmap1(GEstate* ge, CvtFileRec* rec, CvtFillMap* m, const GEpathattr* attr) {
  const GEpathfill& f = attr->fill;
  const std::int32_t fg = cvt_get_rgb(&f.fore), bg = cvt_get_rgb(&f.back);
  if (f.pat_pixels == nullptr || f.pat_rows <= 0 || f.pat_width <= 0) {
    // Without a usable image the map becomes solid fg.
    fill_gmap(ge, rec, m, nullptr, fg, fg);
    return;
  }
  if (f.pat_depth == 8 && f.pat_cmap != nullptr) {
    // Colour tiles hold a byte a pixel in rows padded to an even length: width 5 takes 6 bytes.
    const int rowBytes = (f.pat_width + 1) & ~1;
    const GEcolormap* cmap = f.pat_cmap;
    for (int y = 0; y < m->height; ++y) {
      const std::uint8_t* row = f.pat_pixels + static_cast<std::size_t>(y % f.pat_rows) * rowBytes;
      for (int x = 0; x < m->width; ++x) {
        const int index = row[x % f.pat_width];
        // An index beyond the map, like a transparent entry, is black.
        std::int32_t c = index < cmap->count && cmap->entries != nullptr
                             ? cvt_get_rgb(&cmap->entries[index])
                             : 0;
        // set_pixel would skip kNoColour, so without this line a transparent entry would leave a
        // hole in the mask.
        if (c == kNoColour) c = 0;
        raster::set_pixel(m, x, y, c);
      }
    }
    return;
  }
  if (fg == kNoColour && bg == kNoColour) return;
  // A 1-bit view of the fill's own pixels, which lives for this call and owns nothing. Rows are
  // padded to even bytes: width 17 needs 3 and takes 4.
  const CvtBitPattern tile{
      0, nullptr, f.pat_width, f.pat_rows, (((f.pat_width + 7) / 8) + 1) & ~1, f.pat_pixels};
  fill_gmap(ge, rec, m, &tile, fg, bg);
}

bool uniformPaint(GEstate* ge, CvtFileRec* rec, const GEpathattr* attr, std::int32_t* colour) {
  const GEpathfill& f = attr->fill;
  // Only the kinds painted by fill_gmap0 and fill_gmap5 are judged; the rest are reported as
  // needing a map.
  if ((attr->flags & kPathFillGradient) || (f.type != 0 && f.type != 5)) return false;
  const std::int32_t fg = cvt_get_rgb(&f.fore), bg = cvt_get_rgb(&f.back);
  *colour = fg;
  // Two transparent colours also end here, with kNoColour as the answer.
  if (fg == bg) return true;
  const CvtBitPattern* p = loadedPattern(rec, f.type == 0 ? getPatternById(ge, rec, f.index + 1)
                                                          : getPatternByPercent(ge, rec, f.index));
  // This test must match the one in fill_gmap that drops a tile, or the answer would differ from
  // what the map shows.
  if (p == nullptr || p->bits == nullptr || p->width <= 0 || p->height <= 0 || p->row_bytes <= 0)
    return true;
  // The tile counts as solid only when every bit is set, as bg then never shows. One clear bit
  // means false, and the colour already stored is then not the whole paint.
  for (int y = 0; y < p->height; ++y)
    for (int x = 0; x < p->width; ++x)
      if (!tileBit(p, x, y)) return false;
  return true;
}

}  // namespace slideconv
