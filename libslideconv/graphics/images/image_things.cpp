// Making image things, filling them row by row, their masks and boxes, copying a colour map, and
// the check that turns black-and-white 8-bit images into 1-bit ones.
#include "graphics/images/image_things.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "graphics/colours/colormap_builtin.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_pixels.h"
#include "graphics/model_alloc.h"

namespace slideconv {

namespace {

// Option of the outline check: the far corner from the record's size and resolution.
constexpr int kOlinFromResolution = 0x200;

// Answers null for an empty size as well as for lack of memory, so CvtImage fails on an image with
// no rows or no width.
std::uint8_t* filledBlock(GEstate* ge, std::int64_t rows, std::int64_t rowBytes, int fill) {
  if (rows <= 0 || rowBytes <= 0) return nullptr;
  auto* p = model::resizeArray<std::uint8_t>(ge, nullptr, rows * rowBytes);
  if (p) std::memset(p, fill, static_cast<std::size_t>(rows * rowBytes));
  return p;
}

// Ink amounts are bytes, so a difference of 255 means one entry is 0 and the other 255, in either
// order.
bool blackAndWhite(const GEcolormap& m) {
  if (m.count != 2) return false;
  for (int i = 0; i < 2; ++i)
    if (m.entries[i].cyan || m.entries[i].magenta || m.entries[i].yellow) return false;
  return std::abs(m.entries[0].black - m.entries[1].black) == 255;
}

}  // namespace

// Builds the thing completely before it joins the paint list, so a failure only has to dispose of
// the thing itself. A resolution of zero is refused before anything is made.
Thing* CvtImage(GEstate* ge, CvtFileRec* rec, int x, int y) {
  if (rec->res_x == 0 || rec->res_y == 0) return nullptr;
  Thing* t = CvtPartGenesis2(ge, rec, ThingKind::IMAGE, &rec->attrs);
  if (!t) return nullptr;
  t->bounds.x1 = x + ge->origin_x;
  t->bounds.y1 = y + ge->origin_y;
  const int option = kOlinFromResolution;
  // The near corner must be set by now, since the far corner is worked out from it with the
  // record's size and resolution.
  checkOlin(ge, rec, t, &option);
  GEimage* im = imageData(t);
  im->rows = rec->image_rows;
  im->width = rec->image_columns;
  im->depth = rec->image_depth;
  im->row_bytes = image::rowBytesOf(im->width, im->depth);
  im->pixels = filledBlock(ge, im->rows, im->row_bytes, 0);
  bool ok = im->pixels != nullptr;
  if (ok && im->depth != 1) {
    // A fill of 255 sets every mask bit, which makes the whole image opaque. 1-bit images get no
    // mask here.
    mlCreateImgMask(ge, t, rec, 255);
    ok = im->mask != nullptr;
  }
  if (!ok) {
    disposeThing(ge, t, 1);
    return nullptr;
  }
  cvtAddToPaintList(ge, t, -1);
  rec->current_thing = t;
  return t;
}

int CvtImageThing(GEstate* ge, CvtFileRec* rec, int depth, int x, int y) {
  // With no maps at all, the new map of an 8-bit image would take index 0, the place of the
  // document palette.
  if (ge->colormaps.count == 0) mlWqColormap(ge, rec);
  if (rec->res_x == -1) rec->res_x = 75;
  if (rec->res_y == -1) rec->res_y = 75;
  rec->image_depth = depth;
  Thing* t = CvtImage(ge, rec, x, y);
  if (!t) return 0;
  rec->current_thing = t;
  t->attrs.thickness = 0;
  GEimage* im = imageData(t);
  if (depth == 8) {
    // Read before MakeNewCmap appends, the count is the index the new map will get.
    im->cmap = ge->colormaps.count;
    MakeNewCmap(ge, rec);
  } else {
    im->cmap = 0;
  }
  return 1;
}

int CvtMakeThing(GEstate* ge, CvtFileRec* rec, int depth) {
  return CvtImageThing(ge, rec, depth, 0, 0);
}

// Sizes the mask from the image's rows and width, which must be set first. The old mask is freed
// before the new one is made, so on failure the image is left with none.
void mlCreateImgMask(GEstate* ge, Thing* image, CvtFileRec*, int fill) {
  GEimage* im = imageData(image);
  if (!im) return;
  im->mask_row_bytes = image::monoRowBytes(im->width);
  model::release(ge, im->mask);
  im->mask = filledBlock(ge, im->rows, im->mask_row_bytes, fill);
}

// *size must match the buffer's real size on entry, as it alone decides whether to grow. With 12
// bytes a row, row 3 needs 36 bytes and is written at offset 24. Missing data or a row below 1 is
// skipped and answers 0, just like success.
int cvtWriteScanline(GEstate* ge, CvtFileRec* rec, const std::uint8_t* data, int row, int* size) {
  GEimage* im = imageData(rec->current_thing);
  if (!im || !data || row < 1) return 0;
  const std::int64_t needed = std::int64_t{row} * im->row_bytes;
  if (*size < needed) {
    auto* grown = model::resizeArray(ge, im->pixels, needed);
    if (!grown) return kScanlineNoMemory;
    im->pixels = grown;
    *size = static_cast<int>(needed);
  }
  // Never more than the row: a longer scan line would run into the next one or past the buffer.
  const int bytes = std::clamp(rec->scan_length, 0, im->row_bytes);
  std::memcpy(im->pixels + (row - 1) * std::int64_t{im->row_bytes}, data,
              static_cast<std::size_t>(bytes));
  return 0;
}

// Bits count from the high end of each byte: bit 10 is mask 32 in byte 1. A zero flag leaves the
// bit as it was rather than clearing it.
int cvtSetBit(GEstate*, CvtFileRec*, std::uint8_t* buffer, int bit, int flag) {
  if (!flag) return 0;
  buffer[bit / 8] |= static_cast<std::uint8_t>(128 >> (bit % 8));
  return buffer[bit / 8];
}

// Spans at most the first four outline points. Without an outline *out is left unchanged, so
// callers should give it a value beforehand.
void imageBox(const Thing* image, GEbox* out) {
  const GEimage* im = imageData(image);
  if (!im || im->outline.point_count < 1 || !im->outline.points) return;
  const GEpoint* p = im->outline.points;
  GEbox b{p[0].x, p[0].y, p[0].x, p[0].y};
  for (int i = 1; i < std::min(4, im->outline.point_count); ++i) growBox(b, p[i]);
  *out = b;
}

void CopyColorMap(GEstate* ge, CvtFileRec* rec, int map) {
  if (map < 0 || map >= ge->colormaps.count) return;
  const int copy = MakeNewCmap(ge, rec) - 1;
  // Both addresses are taken after MakeNewCmap, because adding a map may move the array.
  copyCmap(ge, &ge->colormaps.maps[map], &ge->colormaps.maps[copy]);
}

// A replacement is added at the end of the list, moved into the source's slot, and the list is
// shortened again. The count and the position i therefore still hold, and the member pointer is
// read afresh on each pass.
void cvtCheckImages(GEstate* ge, CvtFileRec* rec) {
  const GEgroup* list = groupData(ge->paint_group);
  for (int i = 0; list && i < list->count; ++i) {
    Thing* t = list->members[i];
    const GEimage* im = imageData(t);
    if (!im || im->depth != 8 || im->cmap < 0 || im->cmap >= ge->colormaps.count) continue;
    if (blackAndWhite(ge->colormaps.maps[im->cmap])) cvtColorToMono(ge, rec, t, 1);
  }
}

void cvtRebuildMask(GEstate* ge, int, Thing* t) {
  GEimage* im = imageData(t);
  if (!im || im->depth != 8 || !im->pixels) return;
  if (im->mask_row_bytes < 1) im->mask_row_bytes = image::monoRowBytes(im->width);
  const std::int64_t size = std::int64_t{im->rows} * im->mask_row_bytes;
  if (!im->mask && !(im->mask = model::zeroedArray<std::uint8_t>(ge, size))) return;
  // The loop below only sets bits, so opaque marks from an earlier mask would remain without this
  // clearing.
  std::fill(im->mask, im->mask + size, 0);
  image::PixelColours colours;
  // Pixel values beyond the map come back as not transparent, so they end up opaque in the mask.
  image::pixelColours(ge, im->cmap, &colours);
  for (int i = 0; i < im->rows; ++i)
    for (int j = 0; j < im->width; ++j)
      if (!colours.transparent[im->pixels[std::int64_t{i} * im->row_bytes + j]])
        im->mask[std::int64_t{i} * im->mask_row_bytes + j / 8] |=
            static_cast<std::uint8_t>(0x80 >> (j % 8));
}

}  // namespace slideconv
