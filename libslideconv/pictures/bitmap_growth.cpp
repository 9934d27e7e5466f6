// Growth of the rasteriser's bitmap up to its clip size. See raster_primitives.h.
//
// The buffers keep room beyond the bitmap's size: a bitmap that must grow takes twice its room in
// that direction (never past the clip size), so drawing that spills column by column or row by
// row copies the bitmap a logarithmic number of times. Room beyond the size is white and unmasked
// and is never written before the bitmap grows over it.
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

// New buffers of roomW x roomH pixels holding the old rows; false (bitmap unchanged) without
// memory.
bool regrow(GEstate* ge, CvtBitmap* b, std::int64_t roomW, std::int64_t roomH) {
  const std::int64_t stride = roomW * 3, maskStride = raster::maskRowBytes(roomW);
  if (stride * roomH > raster::kBufferCap) return false;
  auto* image = static_cast<std::uint8_t*>(gloc(ge, static_cast<std::size_t>(stride * roomH)));
  auto* mask = static_cast<std::uint8_t*>(gloc(ge, static_cast<std::size_t>(maskStride * roomH)));
  if (image == nullptr || mask == nullptr) {
    gfree(ge, image);
    gfree(ge, mask);
    return false;
  }
  std::memset(image, 255, static_cast<std::size_t>(stride * roomH));
  std::memset(mask, 0, static_cast<std::size_t>(maskStride * roomH));
  for (int y = 0; y < b->room_height; ++y) {
    std::memcpy(image + y * stride, b->image + static_cast<std::size_t>(y) * b->stride,
                static_cast<std::size_t>(b->stride));
    std::memcpy(mask + y * maskStride, b->mask + static_cast<std::size_t>(y) * b->mask_stride,
                static_cast<std::size_t>(b->mask_stride));
  }
  gfree(ge, b->image);
  gfree(ge, b->mask);
  b->image = image;
  b->mask = mask;
  b->stride = static_cast<std::int32_t>(stride);
  b->mask_stride = static_cast<std::int32_t>(maskStride);
  b->room_width = static_cast<std::int32_t>(roomW);
  b->room_height = static_cast<std::int32_t>(roomH);
  return true;
}

// The room for `needed` pixels in a direction of room `room` and cap `cap`.
std::int64_t grownRoom(int room, int needed, int cap) {
  return std::max<std::int64_t>(needed, std::min<std::int64_t>(std::int64_t{room} * 2, cap));
}

}  // namespace

int cvt_expand_image(GEstate* ge, CvtFileRec*, CvtBitmap* b, int x, int y) {
  if (b == nullptr || x < 0 || y < 0) return 0;
  if (x >= b->width) {
    if (x >= b->clip_width) return 0;
    if (x >= b->room_width &&
        !regrow(ge, b, grownRoom(b->room_width, x + 1, b->clip_width), b->room_height))
      return 0;
    raster::setBitmapSize(b, x + 1, b->height);
  }
  if (y < b->height) return 1;
  if (y >= b->clip_height) return 0;
  if (y >= b->room_height &&
      !regrow(ge, b, b->room_width, grownRoom(b->room_height, y + 1, b->clip_height)))
    return 0;
  raster::setBitmapSize(b, b->width, y + 1);
  return 1;
}

}  // namespace slideconv
