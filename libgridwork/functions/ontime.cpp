// ONTIME (start_time, interval): 1 when the formula is computed at its time
// (within a tenth of a second, or at a whole number of intervals after it),
// else 0. It keeps one time-function timer for its cell on the sheet's timer
// list, due at the next firing; when the timer falls due the timer service
// recomputes the cell with the fired mark on it and ONTIME answers 1. A
// start of -1 (or none) counts the interval from now.
//
// A timer is left alone while the cell is computed again with the same
// start and interval, replaced when they change and removed when the
// arguments are wrong, so a cell with wrong arguments never fires.
#include <cmath>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/math_helpers.h"
#include "formula/recalc/timed_work.h"
#include "formula/recalc/timer_list.h"
#include "formula/typed_values.h"
#include "functions/date_functions.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/shared_strings.h"
#include "model/sheet_locale.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

constexpr double kNoStart = -1.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kEpsilon = 0.1 / kSecondsPerDay;  // a tenth of a second

enum class StartKind { kNone, kSerial, kDate, kTime, kWrong };

struct Start {
  StartKind kind = StartKind::kWrong;
  double value = kNoStart;
};

Start FetchStart(SSContext* ctx) {
  double v = 0.0;
  const int16_t type = getArg(ctx, &v);
  if (type == kArgNumber)
    return v == kNoStart ? Start{StartKind::kNone} : Start{StartKind::kSerial, v};
  if (type == kArgBadType && v == sSPLNOTHING) return {StartKind::kNone};
  if (type != kArgText) return {};
  const char* text = SharedText(ctx, static_cast<uint32_t>(static_cast<int64_t>(v)));
  if (*text == '\0') return {StartKind::kNone};
  double value = 0.0;
  int16_t format = 0;
  if (GetValidDate(ctx, text, &value, &format)) return {StartKind::kDate, value};
  if (GetValidTime(ctx, text, &value, &format)) return {StartKind::kTime, value};
  return {};
}

// The interval in seconds: 0 when none; negative when wrong.
double FetchInterval(SSContext* ctx) {
  double v = 0.0;
  const int16_t type = getArg(ctx, &v);
  if (type == kArgNone || (type == kArgBadType && v == sSPLNOTHING)) return 0.0;
  if (type == kArgNumber && v >= 1.0) return v;
  return -1.0;
}

// The cell's timer with the stored start and interval (0 when it has none).
struct Existing {
  bool found = false;
  double start = 0.0;
  double interval = 0.0;
};

Existing FindTimer(SSContext* ctx, uint32_t cell) {
  const SSTimerItem* t = ssGetTodoTimerItemP(ctx, cell);
  if (t == nullptr) return {};
  return {true, WqFloatFromArray(t->data, 1), WqFloatFromArray(t->data, 2)};
}

// Keeps the cell's timer when it has this start and interval, else makes a
// new one due after delay seconds; the result when a timer was made, else 0.
double Arm(SSContext* ctx, uint32_t cell, const Existing& timer, double start, double delay,
           double whole, double result) {
  if (timer.found && timer.start == start && timer.interval == whole) return 0.0;
  SSClearCellTimer(ctx, cell);
  SSCreateNowFuncTimer(ctx, cell, start, delay, whole, timerkind::kNowFunc);
  return result;
}

}  // namespace

GW_BUILTIN_HANDLER(bltOnTime) {
  const auto cell = static_cast<uint32_t>(ctx->calcStack.current.cellId);
  if (cell != 0 && (CellPtr(ctx, cell)->flags & cellflag::kTimerFired)) {
    ssFastForward(ctx);
    *status = kBltOk;
    return 1.0;
  }
  const Existing timer = FindTimer(ctx, cell);
  Start start = FetchStart(ctx);
  const double interval = start.kind == StartKind::kWrong ? -1.0 : FetchInterval(ctx);
  if (start.kind == StartKind::kWrong || interval < 0.0 ||
      (start.kind == StartKind::kNone && interval == 0.0)) {
    SSClearCellTimer(ctx, cell);
    return ssBltFail(status, kBltError);
  }
  *status = kBltOk;
  // The timer keeps whole seconds; the same whole interval is the same timer.
  const double whole = std::trunc(interval);
  if (start.kind == StartKind::kNone) return Arm(ctx, cell, timer, kNoStart, interval, whole, 1.0);

  const double now = ssGetCurDateTime(ctx);
  const double today = std::floor(now);
  numberStyle[0] = kTimeStyle;  // whatever style was suggested before
  numberStyle[1] = 0;
  if (start.kind == StartKind::kDate) start.value += now - today;
  if (start.kind == StartKind::kTime) start.value += today;
  const double step = interval / kSecondsPerDay;
  double result = 0.0;
  double next = 0.0;
  if (now >= start.value - kEpsilon && now <= start.value + kEpsilon) {
    result = 1.0;
    if (step == 0.0) return 1.0;
    next = start.value + step;
  } else if (now < start.value) {
    next = start.value;
  } else {
    if (step == 0.0) return 0.0;
    const double r = ssfmod(now - start.value, step);
    if (r <= kEpsilon) {
      result = 1.0;
      next = now + step;
    } else {
      next = start.value + (now - start.value - r) + step;  // the first firing after now
    }
  }
  return Arm(ctx, cell, timer, start.value, (next - now) * kSecondsPerDay, whole, result);
}

}  // namespace gridwork
