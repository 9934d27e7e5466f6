// The date and time functions DATE, DAY, MONTH, YEAR, YEARABS, TODAY, TIME,
// HOUR, MINUTE, SECOND, NOW and the adders ADDDAYS to ADDSECONDS. The
// calendar is the host's (ssDate and its companions); a handler passes the
// numbers on and turns the host's error flag into its status: 9 for the
// date builders and splitters, 4 for the others.
//
// A function that makes a date or a time suggests the date (8) or time (10)
// number style for the formula's result, unless the style already there has
// a precedence at least as high, so a style chosen by an earlier part of
// the formula stays.
#include "functions/date_functions.h"

#include <initializer_list>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "host/texts.h"
#include "model/ss_context.h"

namespace gridwork {

int32_t SSCalcStylePrecs[17] = {};

void ssInitCalcStylePrecs(SSContext*) {
  for (int style = 0; style < 17; ++style)
    SSCalcStylePrecs[style] = (style == 0 || style == 14) ? 0 : (style == 8 || style == 10) ? 2 : 1;
}
namespace {

using Component = double (*)(double, int*);
using Adder = double (*)(double, double, int*);

int Precedence(int style) { return style >= 0 && style < 17 ? SSCalcStylePrecs[style] : 1; }

// One number argument; false with the fetched kind as the status.
bool NumberOrKind(SSContext* ctx, int16_t* status, double* value) {
  const int16_t kind = getArg(ctx, value);
  if (kind == kArgNumber) return true;
  *status = kind;
  return false;
}

// DAY, MONTH, YEAR, YEARABS (refused: 9) and HOUR, MINUTE, SECOND (4).
double OneComponent(SSContext* ctx, int16_t* status, Component fn, int16_t refused) {
  double value = 0.0;
  if (!NumberOrKind(ctx, status, &value)) return 0.0;
  int error = 0;
  const double result = fn(value, &error);
  *status = error ? refused : kBltOk;
  return result;
}

// The adders: the date and the amount through getDateTimeArgs.
double Add(SSContext* ctx, int16_t* status, int* numberStyle, Adder fn, int style) {
  double date = 0.0, amount = 0.0;
  if (!getDateTimeArgs(ctx, status, &date, &amount)) return 0.0;
  ssSuggestDateStyle(numberStyle, style);
  int error = 0;
  const double result = fn(date, amount, &error);
  *status = error ? kBltError : kBltOk;
  return result;
}

}  // namespace

void ssSuggestDateStyle(int* numberStyle, int style) {
  if (Precedence(numberStyle[0]) >= Precedence(style)) return;
  numberStyle[0] = style;
  numberStyle[1] = 0;
}

int getDateTimeArgs(SSContext* ctx, int16_t* status, double* date, double* amount) {
  for (double* out : {date, amount}) {
    const int16_t kind = getArg(ctx, out);
    if (kind == kArgNumber) continue;
    *status = IsSplError(ctx, kind) || kind == kArgNone ? kind : kBltWrongType;
    return 0;
  }
  double extra = 0.0;
  if (getArg(ctx, &extra) != kArgNone) {
    *status = kBltTooMany;
    return 0;
  }
  *status = kBltOk;
  return 1;
}

GW_BUILTIN_HANDLER(bltDATE) {
  double year = 0.0, month = 0.0, day = 0.0;
  if (!NumberOrKind(ctx, status, &year) || !NumberOrKind(ctx, status, &month) ||
      !NumberOrKind(ctx, status, &day))
    return 0.0;
  int error = 0;
  const double serial = ssDate(year, month, day, &error);
  if (error) return ssBltFail(status, kBltNum);
  *status = kBltOk;
  ssSuggestDateStyle(numberStyle, kDateStyle);
  return serial;
}

GW_BUILTIN_HANDLER(bltDAY) { return OneComponent(ctx, status, &ssDay, kBltNum); }
GW_BUILTIN_HANDLER(bltMONTH) { return OneComponent(ctx, status, &ssMonth, kBltNum); }
GW_BUILTIN_HANDLER(bltYEAR) { return OneComponent(ctx, status, &ssYear, kBltNum); }
GW_BUILTIN_HANDLER(bltYEARABS) { return OneComponent(ctx, status, &ssYearAbs, kBltNum); }
GW_BUILTIN_HANDLER(bltHOUR) { return OneComponent(ctx, status, &ssHour, kBltError); }
GW_BUILTIN_HANDLER(bltMINUTE) { return OneComponent(ctx, status, &ssMinute, kBltError); }
GW_BUILTIN_HANDLER(bltSECOND) { return OneComponent(ctx, status, &ssSecond, kBltError); }

GW_BUILTIN_HANDLER(bltTODAY) {
  ssSuggestDateStyle(numberStyle, kDateStyle);
  int error = 0;
  const double today = ssToday(&error);
  *status = error ? kBltError : kBltOk;
  return today;
}

GW_BUILTIN_HANDLER(bltTIME) {
  double parts[3] = {0.0, 0.0, 0.0};
  for (double& part : parts) {
    const int16_t kind = getArg(ctx, &part);
    if (kind != kArgNumber)
      return ssBltFail(status, kind == kArgNone ? kBltMissingArg : kBltWrongType);
  }
  int error = 0;
  const double time = ssTime(parts[0], parts[1], parts[2], &error);
  *status = error ? kBltError : kBltOk;
  ssSuggestDateStyle(numberStyle, kTimeStyle);
  return time;
}

GW_BUILTIN_HANDLER(bltNOW) {
  const double stamp = ctx->display.passTimestamp;
  if (stamp > 0) {
    ssSuggestDateStyle(numberStyle, kTimeStyle);
    *status = kBltOk;
    return stamp;
  }
  double extra = 0.0;
  if (getArg(ctx, &extra) != kArgNone) return ssBltFail(status, kBltError);
  int error = 0;
  const double now = ssNow(&error);
  *status = error ? kBltError : kBltOk;
  ssSuggestDateStyle(numberStyle, kTimeStyle);
  return now;
}

GW_BUILTIN_HANDLER(bltAddDays) { return Add(ctx, status, numberStyle, &ssAddDays, kDateStyle); }
GW_BUILTIN_HANDLER(bltAddMonths) { return Add(ctx, status, numberStyle, &ssAddMonths, kDateStyle); }
GW_BUILTIN_HANDLER(bltAddYears) { return Add(ctx, status, numberStyle, &ssAddYears, kDateStyle); }
GW_BUILTIN_HANDLER(bltAddHours) { return Add(ctx, status, numberStyle, &ssAddHours, kTimeStyle); }
GW_BUILTIN_HANDLER(bltAddMinutes) {
  return Add(ctx, status, numberStyle, &ssAddMinutes, kTimeStyle);
}
GW_BUILTIN_HANDLER(bltAddSeconds) {
  return Add(ctx, status, numberStyle, &ssAddSeconds, kTimeStyle);
}

}  // namespace gridwork
