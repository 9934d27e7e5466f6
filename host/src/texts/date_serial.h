// The serial calendar behind every host date routine: day 1 is 1 January
// 1900, years come in cycles of four with the leap year first (1900, 1904,
// ... 2100 included), so serial 60 is the fictitious 29 February 1900.
// Plain value functions; no state.
#pragma once

#include <cstdint>

namespace host::texts {

struct CivilDate {
  int year = 0;   // full year, 1900..9999
  int month = 0;  // 1..12
  int day = 0;    // 1..31
};

struct ClockTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 9999;

bool IsLeapYear(int year);
// Days of the month in the serial calendar; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
// The serial of a date, or -1 when the date does not exist or is out of range.
int32_t SerialFromDate(int year, int month, int day);
// The date of a serial; false outside 1..WQ_DATE_MAX_SERIAL.
bool DateFromSerial(int32_t serial, CivilDate& out);
// Day of the week of a serial, 0 Sunday .. 6 Saturday (serials up to 59 are
// shifted by the fictitious day, as the worksheet's weekday function does).
int WeekdayOfSerial(int32_t serial);
// Splits a date value (serial plus day fraction) into its date and its time
// rounded to the nearest second; false outside the serial range.
bool SplitDateValue(double value, CivilDate& date, ClockTime& time);
// The time of a date value or of a bare day fraction (value >= 0), rounded
// to the nearest second; false for a negative or non-finite value.
bool TimeOfDateValue(double value, ClockTime& time);
// Day fraction of a time, or -1.0 when a field is out of range.
double DayFraction(int hour, int minute, int second);
// The local date and time of a clock value (seconds since 1970) as a date value.
double DateValueFromClock(int64_t clock);

}  // namespace host::texts
