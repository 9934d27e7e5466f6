// The add-in date functions: worksheet functions on serial dates that the
// module exports by name in its export table for the macro functions of the
// same names. None touches a sheet context; errors are the sheet's error
// value sSPLERROR.
//
// Serial dates count days from 1 January 1900 (serial 1) with every year
// divisible by 4 a leap year, 1900 included: serial 60 is the fictitious
// 29 February 1900, 61 is 1 March 1900. Times are fractions of a day.
//
// Day-count bases: 0 US 30/360, 1 actual days (actual/actual in YEARFRAC),
// 2 actual/360, 3 actual/365, 4 European 30/360. A holiday list is an array
// of doubles whose element 0 holds the count n and elements 1..n the dates.
#pragma once

#include <stdint.h>

// The parts of a serial date: the full year, month 1-12, day 1-31, 1 when
// the year is divisible by 4, and the days of that month.
typedef struct SSDateRec {
  int32_t year;
  int32_t month;
  int32_t day;
  int32_t leap;
  int32_t monthDays;
} SSDateRec;

extern "C" {

// Day 1-31, month 1-12 and full year of the whole part of a serial; 0 for a
// serial outside the calendar.
double DAY(double serial);
double MONTH(double serial);
double YEAR(double serial);
// Fills the record (1 January 1900 for a serial outside the calendar).
void undate(double serial, SSDateRec* record);
// The serial of a full year, a month 1-12 and a day, a day beyond the
// month's end cut to it; lastDay non-zero takes the month's last day. A
// month outside 1-12 gives the error value.
double idate(int32_t year, int32_t month, int32_t day, int32_t lastDay);
// Days from a to b by the basis (bases outside 0-4 count actual days).
double days_between(double a, double b, int32_t basis);

// The serial of a date text, the day fraction of a time text (a date before
// it is skipped), or the error value.
double ssDATEVALUE(const char* text);
double ssTIMEVALUE(const char* text);
// Days on a 360-day year: method 0 the US rules, any other the European.
double ssDAYS360(double start, double end, double method);
// The serial months before or after start: the same day (cut to the target
// month's end), or that month's last day.
double ssEDATE(double start, double months);
double ssEOMONTH(double start, double months);
// Type 1: 1 Sunday to 7 Saturday; 2: 1 Monday to 7 Sunday; 3: 0 Monday to 6
// Sunday. Serial 60 and other types give the error value.
double ssWEEKDAY(double serial, double type);
// The signed number of working days from start to end, both counted.
double ssNETWORKDAYS(double start, double end, const double* holidays);
// The serial the number of working days away from start (start itself for
// 0 days, whatever day it is).
double ssWORKDAY(double start, double days, const double* holidays);
// The fraction of a year between two dates by the basis.
double ssYEARFRAC(double start, double end, double basis);
// The current local date and time.
double ssNOW(void);

// Text scanners: the value of a text made only of digits (0 for the empty
// text; -1 for any other character or a value beyond 2,147,483,647); the
// month 1-12 whose three-letter English name the text is (any letter case),
// else 0; 1 for "am" or "a", 2 for "pm" or "p" (any letter case), else 0.
int32_t nscan(const char* text);
int32_t mscan(const char* text);
int32_t pscan(const char* text);

}  // extern "C"

namespace gridwork {

// The serial calendar's helpers of the date functions (addin_dates.cpp).
// False when a date argument cannot be a serial date: negative, not finite,
// or beyond the last serial day; otherwise it is cut to a whole day.
bool ssWholeDate(double* serial);

}  // namespace gridwork
