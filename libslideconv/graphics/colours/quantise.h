// 24-to-8-bit colour quantising. Conv24to8 picks a palette of at most 256 colours for a 24-bit
// picture and maps every pixel to it: exactly when the picture has few enough colours, otherwise
// by the quick fixed 3-3-2 palette with error diffusion (mode 0), median cut over the exact colour
// histogram with a colour hash (mode 2, best) or median cut over a 5-bit histogram with colour
// cells and error diffusion (any other mode, slow).
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct Thing;

// 0 on success, 1 on failure. input: width x height pixels of R, G, B without row padding;
// output: one index a pixel, each row after the first starting one byte later when alignFlag is
// set and the width odd. The four 256-byte arrays receive the palette and its transparency.
int Conv24to8(GEstate* ge, CvtFileRec* rec, const std::uint8_t* input, std::uint8_t* output,
              int width, int height, int colours, int mode, std::uint8_t* red, std::uint8_t* green,
              std::uint8_t* blue, std::uint8_t* transparency, int* count, int alignFlag,
              int transparencyFlag);

// Turns a 24-bit IMAGE into an 8-bit one with a new colour map, by the record's quantising mode.
// 0 on success; 1 with the image unchanged on failure.
int image_24_to_8(GEstate* ge, CvtFileRec* rec, Thing* image, int transparencyFlag);

}  // namespace slideconv
