// RUN packing of image rows: groups that each start with a count byte n, followed by n + 1
// literal bytes (n below 128) or by one byte to repeat 257 - n times (n from 128 up; the packer
// writes runs of 2 to 128).
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;

// Work room packRUN needs.
inline constexpr int kRunWorkBytes = 260;

// Packs count bytes of src into dst (which holds 2 * count bytes, at least 2) and stores the
// packed length; answers count. `work` holds kRunWorkBytes.
int packRUN(GEstate* ge, const std::uint8_t* src, std::uint8_t* dst, int count, int* packedLength,
            std::uint8_t* work);
// Unpacks packed[0, packedLength) into dst[0, count): bytes a group would write past count are
// dropped, and what the packed bytes do not fill stays as it was. Answers the bytes the groups
// give (more than count when they run past it).
std::int64_t unpackRUN(GEstate* ge, const std::uint8_t* packed, int packedLength, std::uint8_t* dst,
                       int count);

}  // namespace slideconv
