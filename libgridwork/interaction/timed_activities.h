// The sheet task's timed activities: the timer items that fall due and the
// wait of the message loop until the next one.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// The longest wait of the message loop, when nothing is due.
inline constexpr int32_t kNoTimerWaitMs = 100000000;

// Runs the activities that are due; the next wait in milliseconds (>= 0).
int32_t ssPerformTimedActivities(SSContext* ctx);
// Serves the timer items that are due; 1 when one was served, else 0.
int SSCheckTodoList(SSContext* ctx);
// Sends the pending real-time requests in one call of
// "ss_rt_register_all$" and drops the list.
void SSRtRegisterList(SSContext* ctx);

}  // namespace gridwork
