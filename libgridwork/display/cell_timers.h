// The timer list of the sheet: timed attributes and pending NOW timers.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// Removes every timer entry that belongs to the cell.
void SSClearCellTimer(SSContext* ctx, uint32_t cellId);
// Frees every entry of the timer list and empties it.
void SSTossTodoList(SSContext* ctx);

}  // namespace gridwork
