// The start-up measurements of the screen units and of the default font.
#pragma once

namespace gridwork {

struct SSContext;

// The screen scale of the unit conversions and the two cell margins.
void SSInitPixMills(SSContext* ctx);
// The default font's text height and digit width in mils and pixels.
void AdjustPixelHeightForDefaultSize(SSContext* ctx);

}  // namespace gridwork
