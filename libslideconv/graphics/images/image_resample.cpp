// Nearest-neighbour resampling of rows of bytes and the quarter turn of an image. Bytes are
// resampled as bytes (a byte of a 1-bit image carries eight pixels together); the quarter turn
// is defined for images whose row bytes equal their height and leaves any other image unturned.
#include <algorithm>

#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_pixels.h"
#include "graphics/images/image_things.h"
#include "graphics/model_alloc.h"

namespace slideconv {

int cvtScale(GEstate* ge, CvtFileRec* rec, int srcRowBytes, int srcRows, const std::uint8_t* src,
             int dstRowBytes, int dstRows, std::uint8_t* dst, int factor) {
  const GEimage* source = nullptr;
  if (!src) {
    const GEgroup* list = groupData(ge->paint_group);
    source = list && list->count > 0 ? imageData(list->members[list->count - 1]) : nullptr;
    if (!source || !source->pixels) return 1;
    src = source->pixels;
    srcRowBytes = source->row_bytes;
    srcRows = source->rows;
    if (dst == src) return 1;
  }
  if (srcRowBytes <= 0 || srcRows <= 0) return 1;
  if (dstRowBytes == 0) dstRowBytes = factor * srcRowBytes;
  if (dstRows == 0) dstRows = factor * srcRows;
  if (dstRowBytes <= 0 || dstRows <= 0) return 1;
  if (!dst) {
    rec->image_rows = dstRows;
    rec->image_columns = source ? factor * source->width : dstRowBytes;
    rec->image_depth = source ? source->depth : 1;
    const int cmap = source ? source->cmap : 0;
    GEimage* made = imageData(CvtImage(ge, rec, 0, 0));
    if (!made) return 1;
    made->cmap = cmap;
    dst = made->pixels;
    dstRowBytes = made->row_bytes;
    dstRows = made->rows;
  }
  for (int i = 0; i < dstRows; ++i) {
    const std::uint8_t* from = src + std::int64_t{srcRows} * i / dstRows * srcRowBytes;
    std::uint8_t* to = dst + std::int64_t{i} * dstRowBytes;
    for (int j = 0; j < dstRowBytes; ++j) to[j] = from[std::int64_t{srcRowBytes} * j / dstRowBytes];
  }
  return 1;
}

void cvtrot90(GEstate* ge, CvtFileRec* rec) {
  GEimage* im = imageData(rec->current_thing);
  if (!im || !im->pixels || im->row_bytes != im->rows || im->rows <= 0) return;
  const int side = im->rows;
  const int newWidth = im->rows, newRows = im->width;
  const int newRowBytes = image::monoRowBytes(newWidth);
  // The turned image may need more bytes than the square it came from.
  const std::int64_t size =
      std::max(std::int64_t{side} * side, std::int64_t{newRows} * newRowBytes);
  auto* turned = model::zeroedArray<std::uint8_t>(ge, size);
  if (!turned) return;
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j)
      turned[std::int64_t{i} * side + j] = im->pixels[std::int64_t{j} * side + (side - 1 - i)];
  model::release(ge, im->pixels);
  im->pixels = turned;
  im->rows = newRows;
  im->width = newWidth;
  im->row_bytes = newRowBytes;
}

}  // namespace slideconv
