// The host's pixel services that sheet colours need and the stand-in does
// not offer: the screen pixel of a CMYK colour (the host's WqPixelFromCMYK),
// its standard black pixel (entry 1 of its pixel table) and the user's
// default text and background colours as RGB (getFGandBGfromProfile).
//
// One process-wide table of functions, as the host's services are
// process-wide. The defaults model a 24-bit TrueColor screen (pixel
// 0xRRGGBB, black 0) with black text on white; a display back end or a test
// installs its own with ssSetPixelHost.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSPixelHost {
  // intensity 255 is full strength.
  int32_t (*pixelFromCMYK)(int c, int m, int y, int k, int intensity);
  int32_t (*standardBlack)();
  void (*defaultColours)(int fgRgb[3], int bgRgb[3]);
};

// The table in force.
const SSPixelHost& ssPixelHost();
// Installs a table (null entries take the defaults) and forgets the black
// pixel that SSPixelFromCMYK kept.
void ssSetPixelHost(const SSPixelHost& host);

}  // namespace gridwork
