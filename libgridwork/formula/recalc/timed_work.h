// The sheet task's clock and the time-function timers: the current time as
// the timers count it, the current local date and time as a serial, and the
// service of a due time-function timer (the cell of an ONTIME formula is
// recomputed with the fired mark on it).
//
// Both clocks read the host clock (WqGetTimeOfDay), so a test clock moves
// them together.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSTimerItem;

// Seconds since the epoch with millisecond resolution.
double ssGetCurrentTime(SSContext* ctx);
// The local date and time as a serial date-time number (whole seconds).
double ssGetCurDateTime(SSContext* ctx);

// Recomputes the cell of a due time-function timer (unlinked by the caller):
// a cell that was not obsolete is made obsolete and computed with the fired
// mark on it. Such an entry with an interval above 0 goes back on the pending
// list to fall due after the interval, and keep is set to 0: the caller must
// not free it. Otherwise keep is 1. Returns 0 when the entry names no live
// cell, else 1.
int SSUpdateNowFunc(SSContext* ctx, SSTimerItem* item, int* keep);

}  // namespace gridwork
