// Alarms, sleeps and explicit switches. The alarm is a per-task deadline that
// the task polls (a time slice for background work); it raises no signal.
// Sleeps give up the baton; a zero sleep only lets the ready tasks run first.
#include <thread>

#include "scheduler.h"
#include "task_exit.h"

using namespace host::tasks;

namespace {

void Sleep(int64_t ms) {
  Task* self = Self();
  if (!self) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  RaisePendingExit();
  Runtime& rt = Runtime::Get();
  // Nobody waits for the baton: a zero sleep has nothing to let run first. A
  // task made ready just now runs at the next switch point.
  if (ms <= 0 && rt.ready_count.load(std::memory_order_relaxed) == 0) return;
  std::unique_lock<std::mutex> lock(rt.mu);
  if (ms <= 0) {
    rt.YieldLocked(lock, self);
    return;
  }
  rt.BlockLocked(lock, self, WaitKind::kSleep, DeadlineAfter(ms), [] { return false; });
}

}  // namespace

extern "C" {

HOST_API void WqSetAlarm(int on, int32_t ms) {
  Task* self = Self();
  if (!self) return;
  self->alarm_armed = on != 0;
  if (self->alarm_armed) self->alarm_at = Clock::now() + std::chrono::milliseconds(ms);
}

HOST_API int WqAlarmHasFired(void) {
  Task* self = Self();
  return self && self->alarm_armed && Clock::now() >= self->alarm_at ? 1 : 0;
}

HOST_API void WqAllowReschedule(TaskId task) { Sleep(0); }

HOST_API void WqDelay(int32_t ms) { Sleep(ms); }

HOST_API void WqSleepSeconds(int32_t seconds) { Sleep(static_cast<int64_t>(seconds) * 1000); }

}  // extern "C"
