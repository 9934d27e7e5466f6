// The sheet task's timed activities: the timer items that fall due and the
// wait of the message loop until the next one.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// Stores the milliseconds to the earliest timed activity in the loop's wait
// timeout (ctx->ui.waitTimeout).
void ssSetTimers(SSContext* ctx);
// Runs the activities that are due; the next wait in milliseconds (>= 0).
int32_t ssPerformTimedActivities(SSContext* ctx);
// User input interrupts a background calculation.
void ssIntBackCalc(SSContext* ctx);
// Serves the timer items that are due; 1 when one was served, else 0.
int SSCheckTodoList(SSContext* ctx);
// Sends the pending real-time requests in one call of
// "ss_rt_register_all$" and drops the list.
void SSRtRegisterList(SSContext* ctx);

}  // namespace gridwork
