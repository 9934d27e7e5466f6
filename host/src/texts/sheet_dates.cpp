// The worksheet date routines of the host (ssDate and its companions) on
// the serial calendar. Each answers through its error flag: 0 and the
// result, or 1 and 0 for an input it refuses. A date value is a serial from
// 1 with its day fraction, below WQ_DATE_MAX_SERIAL + 1; a bare time is a
// day fraction from 0.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "date_serial.h"
#include "host/texts.h"

namespace host::texts {
namespace {

constexpr double kDateEnd = WQ_DATE_MAX_SERIAL + 1.0;

// A refused input: flag 1, result 0.
double Refuse(int* error) {
  *error = 1;
  return 0.0;
}

double Answer(double value, int* error) {
  *error = 0;
  return value;
}

bool IsDateValue(double v) { return std::isfinite(v) && v >= 1.0 && v < kDateEnd; }
bool IsTimeValue(double v) { return std::isfinite(v) && v >= 0.0 && v < kDateEnd; }

// A count truncated toward zero, or false when it is no usable number.
bool Whole(double v, long long& out) {
  if (!std::isfinite(v) || std::fabs(v) > 1e15) return false;
  out = static_cast<long long>(std::trunc(v));
  return true;
}

// One component of a date value: 0 day, 1 month, 2 year.
double DatePart(double value, int part, int* error) {
  if (!IsDateValue(value)) return Refuse(error);
  CivilDate date;
  if (!DateFromSerial(static_cast<int32_t>(std::floor(value)), date)) return Refuse(error);
  const int parts[3] = {date.day, date.month, date.year};
  return Answer(parts[part], error);
}

// One component of a time: 0 hour, 1 minute, 2 second.
double TimePart(double value, int part, int* error) {
  ClockTime time;
  if (!IsTimeValue(value) || !TimeOfDateValue(value, time)) return Refuse(error);
  const int parts[3] = {time.hour, time.minute, time.second};
  return Answer(parts[part], error);
}

// Moves a date value by whole months, keeping the day where the new month
// has it and the time of day.
double MoveMonths(double value, double months, int* error) {
  long long count = 0;
  if (!IsDateValue(value) || !Whole(months, count)) return Refuse(error);
  const double serial = std::floor(value);
  CivilDate date;
  if (!DateFromSerial(static_cast<int32_t>(serial), date)) return Refuse(error);
  const long long total = date.year * 12LL + (date.month - 1) + count;
  if (total < kFirstYear * 12LL || total > kLastYear * 12LL + 11) return Refuse(error);
  const int year = static_cast<int>(total / 12);
  const int month = static_cast<int>(total % 12) + 1;
  const int day = std::min(date.day, DaysInMonth(year, month));
  const int32_t moved = SerialFromDate(year, month, day);
  if (moved < 0) return Refuse(error);
  return Answer(moved + (value - serial), error);
}

// Moves a date value or a bare time by an amount in days.
double MoveBy(double value, double days, bool dateOnly, int* error) {
  const bool valid = dateOnly ? IsDateValue(value) : IsTimeValue(value);
  if (!valid || !std::isfinite(days)) return Refuse(error);
  const double moved = value + days;
  if (dateOnly ? !IsDateValue(moved) : !IsTimeValue(moved)) return Refuse(error);
  return Answer(moved, error);
}

double Clock() {
  timeval now{};
  WqGetTimeOfDay(&now);
  return DateValueFromClock(static_cast<int64_t>(now.tv_sec));
}

}  // namespace
}  // namespace host::texts

using namespace host::texts;

extern "C" {

HOST_API double ssDate(double year, double month, double day, int* error) {
  long long y = 0, m = 0, d = 0;
  if (!Whole(year, y) || !Whole(month, m) || !Whole(day, d) || y < 0) return Refuse(error);
  if (y < kFirstYear) y += kFirstYear;
  if (y > kLastYear || m < 1 || m > 12 || d < 1 || d > 31) return Refuse(error);
  const int32_t serial =
      SerialFromDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
  if (serial < 0) return Refuse(error);
  return Answer(serial, error);
}

HOST_API double ssTime(double hour, double minute, double second, int* error) {
  long long h = 0, m = 0, s = 0;
  if (!Whole(hour, h) || !Whole(minute, m) || !Whole(second, s)) return Refuse(error);
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return Refuse(error);
  return Answer(DayFraction(static_cast<int>(h), static_cast<int>(m), static_cast<int>(s)), error);
}

HOST_API double ssDay(double value, int* error) { return DatePart(value, 0, error); }
HOST_API double ssMonth(double value, int* error) { return DatePart(value, 1, error); }

HOST_API double ssYear(double value, int* error) {
  const double year = DatePart(value, 2, error);
  return *error ? 0.0 : year - kFirstYear;
}

HOST_API double ssYearAbs(double value, int* error) { return DatePart(value, 2, error); }
HOST_API double ssHour(double value, int* error) { return TimePart(value, 0, error); }
HOST_API double ssMinute(double value, int* error) { return TimePart(value, 1, error); }
HOST_API double ssSecond(double value, int* error) { return TimePart(value, 2, error); }

HOST_API double ssToday(int* error) {
  const double now = Clock();
  if (!IsDateValue(now)) return Refuse(error);
  return Answer(std::floor(now), error);
}

HOST_API double ssNow(int* error) {
  const double now = Clock();
  if (!IsDateValue(now)) return Refuse(error);
  return Answer(now, error);
}

HOST_API double ssAddDays(double value, double days, int* error) {
  return MoveBy(value, days, true, error);
}

HOST_API double ssAddMonths(double value, double months, int* error) {
  return MoveMonths(value, months, error);
}

HOST_API double ssAddYears(double value, double years, int* error) {
  long long count = 0;
  if (!Whole(years, count) || std::llabs(count) > 10000) return Refuse(error);
  return MoveMonths(value, static_cast<double>(count * 12), error);
}

HOST_API double ssAddHours(double value, double hours, int* error) {
  return MoveBy(value, hours / 24.0, false, error);
}

HOST_API double ssAddMinutes(double value, double minutes, int* error) {
  return MoveBy(value, minutes / 1440.0, false, error);
}

HOST_API double ssAddSeconds(double value, double seconds, int* error) {
  return MoveBy(value, seconds / 86400.0, false, error);
}

}  // extern "C"
