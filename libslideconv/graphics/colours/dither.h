// Grey levels to 1-bit pictures, a set bit black and a clear bit white: the ordered 4 x 4 pattern
// dither of an 8-bit image into a new 1-bit image four times larger each way, and serpentine
// Floyd-Steinberg error diffusion of 16-bit greys (0 black to 255 white) into packed bits.
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// 17 levels of four pattern rows (low four bits, leftmost pixel bit 3), level 0 black.
extern const std::uint8_t DitherBits[17][4];

// Dithers the last member of the paint list (an 8-bit IMAGE) into a new 1-bit IMAGE appended to
// the list, which becomes the record's current thing; the source stays.
void cvtDither(GEstate* ge, CvtFileRec* rec);

// Output rows hold ((columns + 15) / 8) rounded down to even bytes with padding 16, else
// (columns + 7) / 8. The first row is dithered against noise.
void FloydSteinbergDither(const std::uint16_t* values, int columns, int rows, int padding,
                          std::uint8_t* out);

// The noise of the first row comes from a generator of the dither's own (the process's rand is
// left alone), seeded per call from the time and the process id; a fixed seed makes every
// later call repeat its noise.
void FloydSteinbergSeed(std::uint32_t seed);

}  // namespace slideconv
