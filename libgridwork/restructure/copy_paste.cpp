// Least bodies (weak) of copy, paste and clear until they land: the keys
// that reach them change no cell.
#include "restructure/copy_paste.h"

namespace gridwork {

__attribute__((weak)) void ClearOrDelete(SSContext*, int) {}
__attribute__((weak)) void CopyMarked(SSContext*, int) {}
__attribute__((weak)) void PasteAtMark(SSContext*, int, int) {}

}  // namespace gridwork
