// Inflating and deflating picture data in one call each, over zlib. The buffers returned are new
// blocks (gloc) that belong to the caller, who frees them with gfree.
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;

// The largest buffer an inflate makes (four times the expected size); an expected size that
// would need more is refused. Far above the pictures and objects of real documents.
inline constexpr std::int64_t kMaxInflateBuffer = std::int64_t{1} << 30;

// Inflates the source into a zeroed buffer of four times the expected size *size, storing the
// inflated length in *size. Null (nothing allocated, *size unchanged) for an expected size of 0
// or less, one above the limit, or any zlib failure, output larger than the buffer included.
std::uint8_t* do_zlib_uncompress(GEstate* ge, const std::uint8_t* source, std::int32_t sourceLength,
                                 std::int32_t* size);

// Deflates the source at zlib's default level into a zeroed buffer of capacity *size, storing
// the deflated length in *size. Null on a capacity of 0 or less or any zlib failure.
std::uint8_t* do_zlib_compress(GEstate* ge, const std::uint8_t* source, std::int32_t sourceLength,
                               std::int32_t* size);

}  // namespace slideconv
