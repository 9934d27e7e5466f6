// Preference colours. Until the colour work maps preference colours to
// display pixels, no preference counts as holding a colour and the default
// colours stay as they are.
#include "display/profile_colors.h"

namespace gridwork {

int SSGetPixelFromRGBProfile(SSContext*, int32_t, int32_t*) { return 0; }

void ssReloadDefaultColors(SSContext*) {}

}  // namespace gridwork
