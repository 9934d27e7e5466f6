// Arming the deadlines of a sheet task's timed activities from the settings.
//
// A deadline is seconds since the epoch with millisecond resolution; 0 means
// not armed. Disarming auto-save or link polling clears its armed flag and
// period but leaves the old deadline, which the message loop ignores while
// the flag is clear.
#include <sys/time.h>

#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/preferences.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

timeval TimeOfDay(const timeval* now) {
  if (now != nullptr) return *now;
  timeval t{};
  WqGetTimeOfDay(&t);
  return t;
}

}  // namespace

double ssDeadlineTime(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec / 1000) / 1000.0;
}

void ssSetAutoSave(SSContext* ctx, const timeval* now) {
  if (SSAutoSaveEnabled != 0) {
    SetFlag(ctx, ctxflag::kAutoSaveArmed);
    ctx->timers.autoSavePeriod = SSAutoSavePeriod * 1000;
    ctx->timers.autoSave = ssDeadlineTime(TimeOfDay(now)) + SSAutoSavePeriod;
  } else {
    SetFlag(ctx, ctxflag::kAutoSaveArmed, false);
    ctx->timers.autoSavePeriod = 0;
  }
}

// Reads the time of day itself whatever it is given.
void ssSetLinkPoll(SSContext* ctx, const timeval*) {
  if (SSLinkPollEnabled != 0) {
    SetFlag(ctx, ctxflag::kLinkPollArmed);
    ctx->timers.linkPollPeriod = SSLinkPollPeriod * 1000;
    ctx->timers.linkPoll = ssDeadlineTime(TimeOfDay(nullptr)) + SSLinkPollPeriod;
  } else {
    SetFlag(ctx, ctxflag::kLinkPollArmed, false);
    ctx->timers.linkPollPeriod = 0;
  }
}

void ssSetAutoSaveAndLinkPoll(SSContext* ctx) {
  const timeval now = TimeOfDay(nullptr);
  ssSetAutoSave(ctx, &now);
  ssSetLinkPoll(ctx, &now);
}

// Only in interval mode: the next run after the whole seconds of the interval.
void ssSetIntervalReCalc(SSContext* ctx, const timeval* now) {
  const SSDocGlobals* g = ctx->docGlobals;
  if (g == nullptr || g->calcMode != 2) return;
  ctx->timers.intervalRecalc = ssDeadlineTime(TimeOfDay(now)) + g->interval / 1000;
}

}  // namespace gridwork
