// The timer list. Until timed attributes and NOW timers land the list stays
// empty, so there is nothing to remove.
#include "display/cell_timers.h"

namespace gridwork {

void SSClearCellTimer(SSContext*, uint32_t) {}

void SSTossTodoList(SSContext*) {}

}  // namespace gridwork
