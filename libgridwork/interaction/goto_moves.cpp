// Least bodies (weak) of go-to until it lands: no scan finds a target, so
// the current cell stays and there is no history to walk.
#include "interaction/goto_moves.h"

namespace gridwork {

__attribute__((weak)) int GotoScan(SSContext*, int, int) { return 0; }
__attribute__((weak)) void CheckGoto(SSContext*, int) {}
__attribute__((weak)) int GotoUndo(SSContext*, int32_t) { return 0; }
__attribute__((weak)) int GotoRedo(SSContext*, int32_t) { return 0; }

}  // namespace gridwork
