// One-call inflate and deflate. See zlib_buffers.h.
#include "pictures/zlib_buffers.h"

#include <zlib.h>

#include "graphics/filter_runtime.h"
#include "graphics/model_alloc.h"

namespace slideconv {

// Inflates and deflates whole buffers through zlib, with *size in two roles: on entry it sizes the
// new block, and once zlib returns Z_OK it takes the length produced. Arguments are checked before
// allocating, and a zlib failure frees the block.
std::uint8_t* do_zlib_uncompress(GEstate* ge, const std::uint8_t* source, std::int32_t sourceLength,
                                 std::int32_t* size) {
  if (!source || sourceLength < 0 || !size || *size <= 0) return nullptr;
  // 64 bits keep the product from overflowing: 600000000 gives 2400000000, which the limit
  // refuses.
  const std::int64_t capacity = std::int64_t{4} * *size;
  if (capacity > kMaxInflateBuffer) return nullptr;
  auto* buffer = model::zeroedArray<std::uint8_t>(ge, capacity);
  if (!buffer) return nullptr;
  uLongf length = static_cast<uLongf>(capacity);
  if (::uncompress(buffer, &length, source, static_cast<uLong>(sourceLength)) != Z_OK) {
    gfree(ge, buffer);
    return nullptr;
  }
  *size = static_cast<std::int32_t>(length);
  return buffer;
}

std::uint8_t* do_zlib_compress(GEstate* ge, const std::uint8_t* source, std::int32_t sourceLength,
                               std::int32_t* size) {
  if (!source || sourceLength < 0 || !size || *size <= 0) return nullptr;
  auto* buffer = model::zeroedArray<std::uint8_t>(ge, *size);
  if (!buffer) return nullptr;
  uLongf length = static_cast<uLongf>(*size);
  // Incompressible data grows slightly when deflated, so a capacity equal to sourceLength can fail
  // here.
  if (::compress(buffer, &length, source, static_cast<uLong>(sourceLength)) != Z_OK) {
    gfree(ge, buffer);
    return nullptr;
  }
  *size = static_cast<std::int32_t>(length);
  return buffer;
}

}  // namespace slideconv
