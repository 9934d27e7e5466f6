// Timed activities. SSRtRegisterList is whole. The timer service itself
// (auto-save, link polling, interval and background recalculation, timed
// attributes and time functions) comes with the interaction loop; until
// then these least bodies serve only the real-time registration items, so
// that requests queued during a calculation leave from the message loop.
#include "interaction/timed_activities.h"

#include <sys/time.h>

#include "display/timer_list.h"
#include "host/interpreter.h"
#include "host/memory.h"
#include "model/preferences.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// Timer items made while another task's command runs in this sheet cannot
// wake its message loop: until the timer service lands the loop looks at
// the list at least this often.
constexpr int32_t kPollMs = 250;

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

__attribute__((weak)) int32_t ssPerformTimedActivities(SSContext* ctx) {
  SSCheckTodoList(ctx);
  double next = 0.0;
  bool any = false;
  for (const SSTimerItem* item = ctx->display.timers; item; item = item->next) {
    if (item->kind != timerkind::kRtRefresh) continue;
    next = any && next < item->deadline ? next : item->deadline;
    any = true;
  }
  if (!any) return kPollMs;
  const double ms = (next - now()) * 1000.0;
  return ms > 0 ? static_cast<int32_t>(ms < kPollMs ? ms : kPollMs) : 0;
}

}  // namespace gridwork
