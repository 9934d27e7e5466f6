// Timed activities. SSRtRegisterList is whole. The timer service itself
// (auto-save, link polling, interval and background recalculation, timed
// attributes and time functions) comes with the timers work; until then
// these least bodies serve only the real-time registration items, so that
// requests queued during a calculation leave from the message loop, and
// the loop waits for the next of them (or the longest wait).
#include "interaction/timed_activities.h"

#include <sys/time.h>

#include "display/timer_list.h"
#include "host/interpreter.h"
#include "host/memory.h"
#include "interaction/interaction_state.h"
#include "model/preferences.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// The horizon of the wait: 100,000 seconds gives the longest wait.
constexpr double kHorizonSeconds = 100000.0;

double now() {
  timeval t{};
  gettimeofday(&t, nullptr);
  return ssDeadlineTime(t);
}

// The first real-time registration item of the timer list, with the link
// that points at it.
SSTimerItem** dueRegistration(SSContext* ctx, double at) {
  for (SSTimerItem** link = &ctx->display.timers; *link; link = &(*link)->next)
    if ((*link)->kind == timerkind::kRtRefresh && (*link)->deadline <= at) return link;
  return nullptr;
}

}  // namespace

void SSRtRegisterList(SSContext* ctx) {
  MoxData list = ctx->calls.rtPending;
  ctx->calls.rtPending = 0;
  if (list == 0) return;
  MoxCallByName("ss_rt_register_all$", nullptr, 1, list);
  WqTaskFreeData(OwnerTask(ctx), list);
}

__attribute__((weak)) int SSCheckTodoList(SSContext* ctx) {
  SSAddNowTodoList(ctx);
  int served = 0;
  while (SSTimerItem** link = dueRegistration(ctx, now())) {
    SSTimerItem* item = *link;
    *link = item->next;
    SSRtRegisterList(ctx);
    WqTaskFreeData(OwnerTask(ctx), item->data);
    TaskFree(OwnerTask(ctx), item);
    served = 1;
  }
  return served;
}

namespace {

// Milliseconds from now to the earliest registration item; the longest wait
// when there is none within the horizon.
int32_t msToNextRegistration(SSContext* ctx) {
  SSAddNowTodoList(ctx);
  const double at = now();
  double next = at + kHorizonSeconds;
  bool any = false;
  for (const SSTimerItem* item = ctx->display.timers; item; item = item->next) {
    if (item->kind != timerkind::kRtRefresh || item->deadline >= next) continue;
    next = item->deadline;
    any = true;
  }
  if (!any) return kLongestWaitMs;
  const double ms = (next - at) * 1000.0;
  return ms > 0 ? static_cast<int32_t>(ms) : 0;
}

}  // namespace

__attribute__((weak)) void ssSetTimers(SSContext* ctx) {
  ctx->ui.waitTimeout = msToNextRegistration(ctx);
}

__attribute__((weak)) int32_t ssPerformTimedActivities(SSContext* ctx) {
  SSCheckTodoList(ctx);
  return msToNextRegistration(ctx);
}

// Until background calculation runs in slices there is none to interrupt.
__attribute__((weak)) void ssIntBackCalc(SSContext*) {}

}  // namespace gridwork
