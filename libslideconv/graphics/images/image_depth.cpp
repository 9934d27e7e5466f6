// Colour-depth conversions of image things: 8-bit to 1-bit by error diffusion, 1-bit to 8-bit
// through the default image colour map, 8-bit (or 1-bit) to 24-bit, and relabelling a 24-bit
// buffer as 8-bit. Pixel values beyond the image's map are opaque black.
//
// A 1-bit image made from an 8-bit one takes the source's place: its bounds, expanded bounds and
// outline, so that recomputing its extents keeps it where the picture was.
#include <cstring>

#include "graphics/colours/colormap_builtin.h"
#include "graphics/colours/dither.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_pixels.h"
#include "graphics/images/image_things.h"
#include "graphics/model_alloc.h"

namespace slideconv {

namespace {

int greyOf(const image::Rgb& c) { return (30 * c.r + 59 * c.g + 11 * c.b) / 100; }

void copyOutline(GEstate* ge, const GEpath& src, GEpath& dst) {
  if (src.point_count < 1 || !src.points) return;
  GEpoint* pts = model::resizeArray(ge, dst.points, src.point_count);
  if (!pts) return;
  std::memcpy(pts, src.points, sizeof(GEpoint) * static_cast<std::size_t>(src.point_count));
  dst.points = pts;
  dst.point_count = src.point_count;
}

// Puts `made` (the paint list's last member) in the place of `source`, which is disposed.
void replaceInPaintList(GEstate* ge, Thing* source, Thing* made) {
  GEgroup* list = groupData(ge->paint_group);
  if (!list || list->count < 2 || list->members[list->count - 1] != made) return;
  for (int i = 0; i < list->count - 1; ++i) {
    if (list->members[i] != source) continue;
    list->members[i] = made;
    list->members = model::resizeArray(ge, list->members, --list->count);
    disposeThing(ge, source, 1);
    return;
  }
}

}  // namespace

Thing* cvtColorToMono(GEstate* ge, CvtFileRec* rec, Thing* t, int replace) {
  GEimage* si = imageData(t);
  if (!si) return nullptr;
  if (si->depth == 1) return t;
  // Only 8-bit pixels are colour indices; the bytes of a 24-bit row would dither into rows
  // wider than the new image's.
  if (si->depth != 8 || !si->pixels) return nullptr;
  image::PixelColours colours;
  image::pixelColours(ge, si->cmap, &colours);
  const std::int64_t n = std::int64_t{si->row_bytes} * si->rows;
  std::uint16_t* greys = model::zeroedArray<std::uint16_t>(ge, n);
  if (!greys) return nullptr;
  rec->image_rows = si->rows;
  rec->image_columns = si->width;
  if (!CvtMakeThing(ge, rec, 1)) {
    gfree(ge, greys);
    return nullptr;
  }
  Thing* made = rec->current_thing;
  GEimage* di = imageData(made);
  made->bounds = t->bounds;
  made->ebounds = t->ebounds;
  copyOutline(ge, si->outline, di->outline);
  for (std::int64_t i = 0; i < n; ++i)
    greys[i] = static_cast<std::uint16_t>(greyOf(colours.rgb[si->pixels[i]]));
  FloydSteinbergDither(greys, si->row_bytes, si->rows, 16, di->pixels);
  gfree(ge, greys);
  made->attrs.fillFore = 1;
  made->attrs.fillBack = 2;
  if (replace) replaceInPaintList(ge, t, made);
  return made;
}

Thing* cvtMonoTo8BitColor(GEstate* ge, CvtFileRec* rec, Thing* t) {
  GEimage* im = imageData(t);
  if (!im) return nullptr;
  if (im->depth > 1) return t;
  const int rowBytes = image::byteRowBytes(im->width);
  auto* pixels = model::zeroedArray<std::uint8_t>(ge, std::int64_t{rowBytes} * im->rows);
  if (!pixels) return nullptr;
  for (int y = 0; y < im->rows; ++y)
    for (int x = 0; x < im->width; ++x) {
      const bool set = im->pixels[std::int64_t{y} * im->row_bytes + x / 8] & (128 >> (x % 8));
      pixels[std::int64_t{y} * rowBytes + x] = set ? 1 : 2;  // Black, White
    }
  model::release(ge, im->pixels);
  im->pixels = pixels;
  im->cmap = ge->colormaps.count;
  im->depth = 8;
  im->row_bytes = rowBytes;
  MakeNewCmap(ge, rec);
  mlLoadWqImDefCmap(ge, rec, im->cmap);
  return nullptr;
}

int cvtTo24BitColor(GEstate* ge, CvtFileRec* rec) {
  const GEgroup* list = groupData(ge->paint_group);
  Thing* t = list && list->count > 0 ? list->members[list->count - 1] : nullptr;
  GEimage* im = imageData(t);
  if (!im) return 1;
  if (im->depth == 24) return 0;
  if (im->depth == 1) cvtMonoTo8BitColor(ge, rec, t);
  if (im->depth != 8 || !im->pixels) return 0;
  image::PixelColours colours;
  image::pixelColours(ge, im->cmap, &colours);
  const int rowBytes = image::rgbRowBytes(im->width);
  auto* pixels = model::zeroedArray<std::uint8_t>(ge, std::int64_t{rowBytes} * im->rows);
  if (!pixels) return 0;
  for (int y = 0; y < im->rows; ++y)
    for (int x = 0; x < im->width; ++x) {
      const image::Rgb& c = colours.rgb[im->pixels[std::int64_t{y} * im->row_bytes + x]];
      std::uint8_t* p = pixels + std::int64_t{y} * rowBytes + 3 * x;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
    }
  model::release(ge, im->pixels);
  im->pixels = pixels;
  im->depth = 24;
  im->cmap = 0;
  im->row_bytes = rowBytes;
  return 0;
}

void cvt24to8(GEstate* ge, CvtFileRec* rec) {
  GEimage* im = imageData(rec->current_thing);
  if (!im) return;
  const int rowBytes = image::byteRowBytes(im->width);
  auto* pixels = model::resizeArray(ge, im->pixels, std::int64_t{rowBytes} * im->rows);
  if (!pixels) return;
  im->pixels = pixels;
  im->row_bytes = rowBytes;
  im->depth = 8;
}

}  // namespace slideconv
