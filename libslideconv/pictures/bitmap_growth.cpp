// Growth of the rasteriser's bitmap up to its clip size. See raster_primitives.h.
//
// The buffers keep room beyond the bitmap's size: a bitmap that must grow takes its whole clip
// extent in that direction, its buffers reallocated and their rows moved in place, so drawing
// that spills column by column or row by row moves the bitmap once. Room beyond the size is white
// and unmasked and is never written before the bitmap grows over it.
#include <algorithm>
#include <cstring>

#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "pictures/bitmap_pixels.h"
#include "pictures/raster_frame.h"
#include "pictures/raster_primitives.h"

namespace slideconv {

namespace raster {

void setBitmapSize(CvtBitmap* b, int width, int height) {
  b->width = width;
  b->height = height;
  b->image_row_bytes = 3 * width;
  b->mask_row_bytes = static_cast<std::int32_t>(maskRowBytes(width));
  b->image_size = static_cast<std::uint32_t>(std::int64_t{height} * b->image_row_bytes);
  b->mask_size = static_cast<std::uint32_t>(std::int64_t{height} * b->mask_row_bytes);
}

}  // namespace raster

namespace {

// One buffer grown in place to rows of newStride bytes, newRows of them: the old rows move to their
// new places from the last one back, and whatever is new takes the fill byte. False (buffer
// unchanged) without memory.
bool regrowBuffer(GEstate* ge, std::uint8_t** buffer, std::size_t oldStride, std::size_t oldRows,
                  std::size_t newStride, std::size_t newRows, int fill) {
  auto* grown = static_cast<std::uint8_t*>(regloc(ge, *buffer, newStride * newRows));
  if (grown == nullptr) return false;
  if (newStride != oldStride) {
    for (std::size_t y = oldRows; y-- > 0;) {
      std::memmove(grown + y * newStride, grown + y * oldStride, oldStride);
      std::memset(grown + y * newStride + oldStride, fill, newStride - oldStride);
    }
  }
  std::memset(grown + oldRows * newStride, fill, (newRows - oldRows) * newStride);
  *buffer = grown;
  return true;
}

// The buffers grown to roomW x roomH pixels, keeping what is drawn; false without memory. The mask
// grows first: when the image then cannot, the mask keeps its larger rows (its stride says so)
// and the room stays what the image has.
bool regrow(GEstate* ge, CvtBitmap* b, std::int64_t roomW, std::int64_t roomH) {
  const std::int64_t stride = roomW * 3, maskStride = raster::maskRowBytes(roomW);
  if (stride * roomH > raster::kBufferCap) return false;
  const auto oldRows = static_cast<std::size_t>(b->room_height);
  const auto rows = static_cast<std::size_t>(roomH);
  if (!regrowBuffer(ge, &b->mask, static_cast<std::size_t>(b->mask_stride), oldRows,
                    static_cast<std::size_t>(maskStride), rows, 0))
    return false;
  b->mask_stride = static_cast<std::int32_t>(maskStride);
  if (!regrowBuffer(ge, &b->image, static_cast<std::size_t>(b->stride), oldRows,
                    static_cast<std::size_t>(stride), rows, 255))
    return false;
  b->stride = static_cast<std::int32_t>(stride);
  b->room_width = static_cast<std::int32_t>(roomW);
  b->room_height = static_cast<std::int32_t>(roomH);
  return true;
}

// The room a growing direction takes: its whole clip extent at once, so a drawing that spills
// column by column moves the bitmap once (the image made keeps only the size drawn).
std::int64_t grownRoom(int needed, int cap) { return std::max<std::int64_t>(needed, cap); }

}  // namespace

int cvt_expand_image(GEstate* ge, CvtFileRec*, CvtBitmap* b, int x, int y) {
  if (b == nullptr || x < 0 || y < 0) return 0;
  if (x >= b->width) {
    if (x >= b->clip_width) return 0;
    if (x >= b->room_width && !regrow(ge, b, grownRoom(x + 1, b->clip_width), b->room_height))
      return 0;
    raster::setBitmapSize(b, x + 1, b->height);
  }
  if (y < b->height) return 1;
  if (y >= b->clip_height) return 0;
  if (y >= b->room_height && !regrow(ge, b, b->room_width, grownRoom(y + 1, b->clip_height)))
    return 0;
  raster::setBitmapSize(b, b->width, y + 1);
  return 1;
}

}  // namespace slideconv
