// Repainting the current window after its top row or left column changed.
#pragma once

namespace gridwork {

struct SSContext;

// direction 1 forward, -1 or 0 backward; 0.
int FixUpDownScroll(SSContext* ctx, int direction);
int FixLeftRightScroll(SSContext* ctx, int direction);

}  // namespace gridwork
