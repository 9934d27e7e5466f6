// Colours of the rasteriser: colour-map entries (CMYK with a transparency bit) as packed RGB
// (red in bits 0-7, green 8-15, blue 16-23; kNoColour for a transparent entry), and the pixel
// table: 256 packed colours taken once per process from colour map 0 of the first document that
// asks (WqColors), with the index of the pixel that draws each colour index (TeskPixels, 0 the
// background white, every other the foreground black). The table is built once and never freed;
// later documents and later changes of map 0 leave it as it is.
#pragma once

#include <cstdint>

#include "runtime/ge_records.h"

namespace slideconv {

struct GEstate;

// The packed value of a transparent entry (no colour).
inline constexpr std::int32_t kNoColour = static_cast<std::int32_t>(0xFF000000u);
// White as the rasteriser writes it; white made from CMYK is kCmykWhite.
inline constexpr std::int32_t kWhite = 0xFFFFFF;
inline constexpr std::int32_t kCmykWhite = 0xFEFEFE;

extern std::int32_t WqColors[256];
// Registered with the text runtime as its TeskPixels; each entry an index into WqColors.
extern unsigned long TeskPixels[256];

int cmyk_to_rgb(int c, int m, int y, int k);
int cvt_get_rgb(const ::GEcolor* entry);
// Entry `index` of map `map`, with a missing map read as map 0 and an index past the end as the
// last entry; without colour maps white for index 0 and black for any other.
int ge_rgb_from_cmap(GEstate* ge, int map, int index);
// The first n entries of a map (n <= 0 means 256) into out, white past the map's end; answers how
// many came from the map. A missing map counts as empty.
int extract_rgb_cmap(GEstate* ge, int map, int n, std::int32_t out[]);
// The index in WqColors of a colour (model 2 CMYK, else red, green, blue), searched through
// maxIndex; 0 when none matches. Also stored in *out when out is given.
int WqGetRealPixel(int model, int a, int b, int c, int d, int maxIndex, int* out);
void init_pixels(GEstate* ge, int, int);

}  // namespace slideconv

namespace slideconv::raster {

// Red, green and blue of a packed colour.
inline std::uint8_t red(std::int32_t c) { return static_cast<std::uint8_t>(c & 0xFF); }
inline std::uint8_t green(std::int32_t c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
inline std::uint8_t blue(std::int32_t c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }
inline std::int32_t packRgb(int r, int g, int b) {
  return ((b & 0xFF) << 16) | ((g & 0xFF) << 8) | (r & 0xFF);
}

// Forgets the pixel table, so that the next init_pixels builds it again (tests only).
void ResetPixelTableForTesting();

}  // namespace slideconv::raster
