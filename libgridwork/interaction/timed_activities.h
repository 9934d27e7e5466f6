// The sheet task's timed activities: the timer items that fall due, link
// polling, interval recalculation, the automatic backup and the background
// slices, and the wait of the message loop until the next of them.
//
// Each activity has a deadline in SSTimerState (seconds since the epoch, the
// host clock); the loop waits for the earliest and runs what is due when the
// wait times out. Automatic backup and link polling wait while a cell edit is
// open; a read-only document never backs up.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// A timer item is served only once its deadline lies this far in the past.
inline constexpr double kTimerGraceSeconds = 0.3;

// Stores the milliseconds to the earliest timed activity in the loop's wait
// timeout (ctx->ui.waitTimeout); 0 while background calculation has work.
void ssSetTimers(SSContext* ctx);
// Runs the activities that are due; the next wait in milliseconds (>= 0).
int32_t ssPerformTimedActivities(SSContext* ctx);
// Serves the timer items that are due, earliest first; the result of the
// last one served (1 for timed attributes and real-time registrations), 0
// when none was.
int SSCheckTodoList(SSContext* ctx);
// Sends the pending real-time requests in one call of
// "ss_rt_register_all$" and drops the list.
void SSRtRegisterList(SSContext* ctx);
// Writes the automatic backup of a changed, writable document: 1 when it
// ran (also when the write failed and was reported), 0 when there was
// nothing to do. A failed backup leaves the document counted as changed, so
// the next due time tries again.
int SSAutoSave(SSContext* ctx);

}  // namespace gridwork
