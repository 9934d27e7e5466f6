// Colours taken from the user's profile and turned into screen pixels: the
// two process-wide default colours (253 and 254 of every colour table), RGB
// profile values, and the pixel of a CMYK colour through the host.
//
// The default colours and the kept black pixel are process-wide, as the
// profile is; they are refilled whenever a sheet rereads its profile.
#pragma once

#include <cstdint>

#include "state/display_context.h"

namespace gridwork {

struct SSContext;

// Named "Default Foreground" and "Default Background" (translated).
extern SSColorEntry defaultFgColor;
extern SSColorEntry defaultBgColor;

// Refills the two default colours from the user's RGB colours.
void ssReloadDefaultColors(SSContext* ctx);
// Reads a profile value "red,green,blue" by name (when not empty) or by
// code; 1 with c = 255 - red, m = 255 - green, y = 255 - blue, k = 0, or 0
// (outputs untouched) when it is missing or has fewer than three numbers.
// Each number is clamped to 0-255.
int SSGetCMYKFromRGBProfile(SSContext* ctx, const char* profileName, int32_t profileCode, int* c,
                            int* m, int* y, int* k);
// 1 and the pixel of the colour the preference holds, or 0 (pixel untouched)
// when it holds none or a malformed one.
int SSGetPixelFromRGBProfile(SSContext* ctx, int32_t code, int32_t* pixel);
// The screen pixel of a CMYK colour; the host's black comes back as its
// standard black pixel.
int32_t SSPixelFromCMYK(SSContext* ctx, int c, int m, int y, int k);

}  // namespace gridwork
