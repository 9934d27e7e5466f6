// Timed activities: the wait until the next due activity and the service of
// what is due. Every time comes from the host clock (ssGetCurrentTime), so a
// test clock moves the deadlines and the checks together.
//
// A timer item is due only kTimerGraceSeconds after its deadline; the wait
// counts to that moment (and a little past it) instead of to the
// deadline itself, so a pending timer never makes the loop poll.
#include "interaction/timed_activities.h"

#include "formula/recalc/recalc.h"
#include "formula/recalc/timed_work.h"
#include "formula/recalc/timer_list.h"
#include "host/interpreter.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "restructure/external_links.h"
#include "state/interaction_state.h"

namespace gridwork {

namespace {

// The horizon of the wait: 100,000 seconds gives the longest wait.
constexpr double kHorizonSeconds = 100000.0;
// The wait for a timer item ends this long after its grace (two
// milliseconds, so that truncating the wait never wakes inside the grace).
constexpr double kPastGraceSeconds = 0.002;

void keepEarlier(double* next, double candidate) {
  if (candidate < *next) *next = candidate;
}

bool editing(const SSContext* ctx) { return EditIsOpen(ctx->edit); }

// The earliest due time of the activities (steps shared by the wait and the
// service), from now.
double nextDue(SSContext* ctx, double now) {
  const SSTimerState& t = ctx->timers;
  if (ctx->docGlobals->extLinkCount == 0) {
    SetFlag(ctx, ctxflag::kLinkPollArmed, false);
    ctx->timers.linkPollPeriod = 0;
  }
  double next = now + kHorizonSeconds;
  if (!editing(ctx)) {
    if (TestFlag(ctx, ctxflag::kAutoSaveArmed) && !TestFlag(ctx, ctxflag::kReadOnly))
      keepEarlier(&next, t.autoSave);
    if (TestFlag(ctx, ctxflag::kLinkPollArmed)) keepEarlier(&next, t.linkPoll);
  }
  if (ctx->docGlobals->calcMode == 2) keepEarlier(&next, t.intervalRecalc);
  if (ssBackCalcEnabled(ctx)) keepEarlier(&next, t.backgroundCalc);
  SSAddNowTodoList(ctx);
  for (const SSTimerItem* item = ctx->display.timers; item; item = item->next)
    keepEarlier(&next, item->deadline + kTimerGraceSeconds + kPastGraceSeconds);
  return next;
}

int32_t msUntil(double next, double now) {
  const double ms = (next - now) * 1000.0;
  if (!(ms > 0)) return 0;
  return ms >= kLongestWaitMs ? kLongestWaitMs : static_cast<int32_t>(ms);
}

// The item SSCheckTodoList serves next, with the link that points at it:
// the last one whose deadline (plus the grace) is below the best time so far.
SSTimerItem** chooseDue(SSContext* ctx) {
  double best = ssGetCurrentTime(ctx);
  SSTimerItem** chosen = nullptr;
  for (SSTimerItem** link = &ctx->display.timers; *link; link = &(*link)->next) {
    if ((*link)->deadline + kTimerGraceSeconds < best) {
      best = (*link)->deadline;
      chosen = link;
    }
  }
  return chosen;
}

}  // namespace

void SSRtRegisterList(SSContext* ctx) {
  MoxData list = ctx->calls.rtPending;
  ctx->calls.rtPending = 0;
  if (list == 0) return;
  MoxCallByName("ss_rt_register_all$", nullptr, 1, list);
  WqTaskFreeData(OwnerTask(ctx), list);
}

int SSCheckTodoList(SSContext* ctx) {
  int result = 0;
  SSAddNowTodoList(ctx);
  while (ctx->display.timers) {
    SSTimerItem** link = chooseDue(ctx);
    if (!link) return result;
    SSTimerItem* item = *link;
    *link = item->next;
    item->next = nullptr;
    int keep = 1;
    switch (item->kind) {
      case timerkind::kTimedAttr:
        SSClearTimedAttr(ctx, item);
        result = 1;
        break;
      case timerkind::kRtRefresh:
        SSRtRegisterList(ctx);
        result = 1;
        break;
      case timerkind::kNowFunc:
        result = SSUpdateNowFunc(ctx, item, &keep);
        break;
      default:
        break;
    }
    if (keep) {
      WqTaskFreeData(OwnerTask(ctx), item->data);
      TaskFree(OwnerTask(ctx), item);
    }
  }
  return result;
}

void ssSetTimers(SSContext* ctx) {
  if (ssBackCalcEnabled(ctx) && !TestFlag(ctx, ctxflag::kBackCalcInterrupted)) {
    ctx->ui.waitTimeout = 0;
    return;
  }
  const double now = ssGetCurrentTime(ctx);
  ctx->ui.waitTimeout = msUntil(nextDue(ctx, now), now);
}

int32_t ssPerformTimedActivities(SSContext* ctx) {
  SSTimerState& t = ctx->timers;
  const SSDocGlobals* g = ctx->docGlobals;
  const double now = ssGetCurrentTime(ctx);
  bool deferred = false;
  int changed = SSCheckTodoList(ctx);
  if (TestFlag(ctx, ctxflag::kLinkPollArmed) && now >= t.linkPoll) {
    if (editing(ctx)) {
      deferred = true;
    } else {
      changed = ssLinksUpdated(ctx);
      t.linkPoll = now + t.linkPollPeriod / 1000.0;
    }
  }
  if (g->calcMode == 2 && now >= t.intervalRecalc) {
    ReCalc(ctx);
    t.intervalRecalc = ssGetCurrentTime(ctx) + g->interval / 1000.0;
    changed = 1;
  }
  if (TestFlag(ctx, ctxflag::kAutoSaveArmed) && now >= t.autoSave) {
    if (editing(ctx)) {
      deferred = true;
    } else {
      changed = SSAutoSave(ctx);
      t.autoSave = now + t.autoSavePeriod / 1000.0;
    }
  }
  if (changed == 0 && ssBackCalcEnabled(ctx) &&
      (now > t.backgroundCalc || TestFlag(ctx, ctxflag::kBackRecalcPending))) {
    changed = ssPerformBackgroundRecalc(ctx);
    t.backgroundCalc = now;
  }
  if (!deferred && ssBackCalcEnabled(ctx)) {
    if (changed) SetFlag(ctx, ctxflag::kDisplayWanted);
    if (!TestFlag(ctx, ctxflag::kBackCalcInterrupted)) return msUntil(t.backgroundCalc, now);
  }
  const double next = nextDue(ctx, now);
  if (changed) SetFlag(ctx, ctxflag::kDisplayWanted);
  return msUntil(next, now);
}

}  // namespace gridwork
