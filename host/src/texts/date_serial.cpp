// The serial calendar and its exported entry points (DateBuild, TimeBuild,
// DateExtract, Builddt, Explodedt). A serial counts days from 31 December
// 1899 in cycles of 1,461 days; the day fraction of a date value is its time.
#include "date_serial.h"

#include <cmath>
#include <ctime>

#include "host/texts.h"

namespace host::texts {
namespace {

// Converts between calendar dates, day serials and date values whose fraction is the time of day.
// SerialFromDate and DateFromSerial are inverses built on the same tables, and the other
// conversions go through them. A cycle is one year of 366 days and three of 365. The exported
// functions only shift year and month bases and turn failures into their own return values, so
// range checks belong in the inner functions.
constexpr int kCycleDays = 1461;
// Days before each year of a four-year cycle (the first is the leap year).
constexpr int kCycleStart[4] = {0, 366, 731, 1096};
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

// Every fourth year from kFirstYear is a leap year, with no century exception; the first year
// itself therefore has a 29 February. Meant for years from kFirstYear on.
bool IsLeapYear(int year) { return (year - kFirstYear) % 4 == 0; }

int DaysInMonth(int year, int month) {
  // Zero days for a bad month makes SerialFromDate refuse every day in it, so month needs no check
  // of its own there.
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year)) return 29;
  return kMonthDays[month - 1];
}

int32_t SerialFromDate(int year, int month, int day) {
  if (year < kFirstYear || year > kLastYear) return -1;
  if (day < 1 || day > DaysInMonth(year, month)) return -1;
  const int y = year - kFirstYear;
  // For 1 March of kFirstYear + 5, y is 5: one cycle gives 1461 and the second year in it 366,
  // January and February add 59, and the day makes 1887.
  int32_t serial = (y / 4) * kCycleDays + kCycleStart[y % 4];
  for (int m = 1; m < month; ++m) serial += DaysInMonth(year, m);
  return serial + day;
}

bool DateFromSerial(int32_t serial, CivilDate& out) {
  if (serial < 1 || serial > WQ_DATE_MAX_SERIAL) return false;
  // Counts from zero so that the division falls on cycle borders. Serial 1887 gives 1886: one
  // cycle, rest 425, second year with rest 59, and after January and February rest 0, which is 1
  // March.
  const int32_t days = serial - 1;
  int year = kFirstYear + 4 * (days / kCycleDays);
  int rest = days % kCycleDays;
  int inCycle = 3;
  while (rest < kCycleStart[inCycle]) --inCycle;
  rest -= kCycleStart[inCycle];
  year += inCycle;
  int month = 1;
  while (rest >= DaysInMonth(year, month)) rest -= DaysInMonth(year, month++);
  out = {year, month, rest + 1};
  return true;
}

int WeekdayOfSerial(int32_t serial) {
  // Serial 60 is the first year's 29 February. Serials up to 59 move on by one, so 59 and 60 both
  // give 3 (Wednesday) and serial 1 gives 1 (Monday); 0 is Sunday, as in kWeekdayNames.
  const int32_t s = serial <= 59 ? serial + 1 : serial;
  return static_cast<int>((s + 6) % 7);
}

bool SplitDateValue(double value, CivilDate& date, ClockTime& time) {
  // Must come before the cast, since converting a NaN or a huge double to int32_t is undefined.
  if (!std::isfinite(value) || value < 1.0 || value >= WQ_DATE_MAX_SERIAL + 1.0) return false;
  int32_t serial = static_cast<int32_t>(std::floor(value));
  long seconds = std::lround((value - serial) * 86400.0);
  // A fraction such as 0.999999 rounds to 86400 seconds, which is midnight of the next day.
  // DateFromSerial then checks the raised serial against the upper limit.
  if (seconds >= 86400) {
    seconds -= 86400;
    ++serial;
  }
  if (!DateFromSerial(serial, date)) return false;
  time = {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
          static_cast<int>(seconds % 60)};
  return true;
}

bool TimeOfDateValue(double value, ClockTime& time) {
  if (!std::isfinite(value) || value < 0.0 || value >= WQ_DATE_MAX_SERIAL + 1.0) return false;
  // Wraps a time rounded up to 86400 to midnight; there is no date here to carry into.
  long seconds = std::lround((value - std::floor(value)) * 86400.0) % 86400;
  time = {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
          static_cast<int>(seconds % 60)};
  return true;
}

// Noon gives 43200 / 86400 = 0.5. A field out of range gives -1.0, which no valid time can
// produce.
double DayFraction(int hour, int minute, int second) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return -1.0;
  }
  return ((hour * 60 + minute) * 60 + second) / 86400.0;
}

double DateValueFromClock(int64_t clock) {
  const std::time_t t = static_cast<std::time_t>(clock);
  std::tm local{};
  // 0.0 stands for failure, as real serials start at 1.
  if (!localtime_r(&t, &local)) return 0.0;
  const int32_t serial = SerialFromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  if (serial < 0) return 0.0;
  // tm_sec may be 60 in a leap second; keep it inside the day.
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  return serial + DayFraction(local.tm_hour, local.tm_min, second);
}

}  // namespace host::texts

using namespace host::texts;

extern "C" {

// The year counts from kFirstYear and the month from 0; a date that does not exist gives -1.
HOST_API int32_t DateBuild(int16_t year, int16_t month, int16_t day) {
  return SerialFromDate(year + kFirstYear, month + 1, day);
}

HOST_API double TimeBuild(const WqTimeRec* time) {
  if (!time) return -1.0;
  return DayFraction(time->hour, time->minute, time->second);
}

// Returns -1 and writes nothing for a serial out of range; null outputs are skipped.
HOST_API int DateExtract(int32_t serial, int16_t* year, int16_t* month, int16_t* day) {
  CivilDate date;
  if (!DateFromSerial(serial, date)) return -1;
  if (year) *year = static_cast<int16_t>(date.year - kFirstYear);
  if (month) *month = static_cast<int16_t>(date.month - 1);
  if (day) *day = static_cast<int16_t>(date.day - 1);
  return 0;
}

// Unlike DateBuild, the year counts from 1850 and the month from 1, so year 149 means 1999.
HOST_API double Builddt(int16_t year, int16_t month, int16_t day) {
  const int32_t serial = SerialFromDate(year + 1850, month, day);
  return serial < 0 ? -1.0 : serial;
}

// Uses Builddt's year and month bases. A time that rounds up to midnight moves the date fields on
// as well.
HOST_API int Explodedt(double value, int16_t* year, int16_t* month, int16_t* day, int16_t* hour,
                       int16_t* minute, int16_t* second) {
  CivilDate date;
  ClockTime time;
  if (!SplitDateValue(value, date, time)) return -1;
  if (year) *year = static_cast<int16_t>(date.year - 1850);
  if (month) *month = static_cast<int16_t>(date.month);
  if (day) *day = static_cast<int16_t>(date.day);
  if (hour) *hour = static_cast<int16_t>(time.hour);
  if (minute) *minute = static_cast<int16_t>(time.minute);
  if (second) *second = static_cast<int16_t>(time.second);
  return 0;
}

}  // extern "C"
