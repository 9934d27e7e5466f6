// Scroll bars. Least body until the scroll bars land: the host's bars keep
// the thumbs they were given when the window was made.
#include "display/scroll_bars.h"

namespace gridwork {

void NewThumbs(SSContext*) {}

}  // namespace gridwork
