// The cell cursor and header highlight. Until the window painting lands
// there is nothing on screen to change: these least bodies do nothing.
#include "display/cell_cursor.h"

namespace gridwork {

__attribute__((weak)) void UnDrawOpen(SSContext*, int) {}
__attribute__((weak)) void DrawOpen(SSContext*) {}
__attribute__((weak)) void ssUnHighlightCursorDescs(SSContext*) {}

}  // namespace gridwork
