// Colours taken from the user's preferences.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// 1 and the pixel of the colour the preference holds, or 0 (pixel untouched)
// when it holds none.
int SSGetPixelFromRGBProfile(SSContext* ctx, int32_t code, int32_t* pixel);
// Reloads the user's default foreground and background colours.
void ssReloadDefaultColors(SSContext* ctx);

}  // namespace gridwork
