// Bit reversal, the 125-colour palette index, and RGB <-> CMYK.
//
// WqSet125PixVal keeps its scale and inversion process-wide between a setup
// call and the calls that use them.
#pragma once

#include "runtime/api.h"

extern "C" {

// The byte with its 8 bits in reverse order.
RT_API int BitSpin(int byte);
// setup != 0: remembers scale and invert, nothing else. Otherwise *out = 25 * level(red)
// + 5 * level(green) + level(blue) with v = 2 * component / scale (the remembered ones;
// a scale of 0 or less counts every v as 0).
RT_API void WqSet125PixVal(unsigned char* out, int invert, int red, int green, int blue, int scale,
                           int setup);
// CMYK bytes of an RGB colour with the black part taken out; shift 8: 16-bit components
// (high bytes used), else their low bytes. Null outputs are skipped.
RT_API void rgb2cmyk(int red, int green, int blue, unsigned char* cyan, unsigned char* magenta,
                     unsigned char* yellow, unsigned char* black, int shift);
// 8-bit RGB of a CMYK colour: 255 - min(c + k, 255) each. Returns blue.
RT_API int cmyk2rgb(int cyan, int magenta, int yellow, int black, unsigned char* red,
                    unsigned char* green, unsigned char* blue);

}  // extern "C"
