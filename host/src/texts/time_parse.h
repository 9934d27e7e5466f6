// The time-of-day reader shared by ParseDate (a time after a date) and
// ss_parsetime.
#pragma once

#include <string>

namespace host::texts {

struct TimeSymbols {
  char separator = ':';
  char decimal = '.';
  std::string am = "AM";
  std::string pm = "PM";
};

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0;
  int format = 0;  // 1 "1:05 PM", 2 "13:05", 3 "1:05:09 PM", 4 "13:05:09"
};

// Reads H sep MM [sep SS [decimal digits]] [blanks] [am|pm], or H [blanks]
// am|pm, from p and moves p past it; false (p unchanged) when no valid time
// starts there.
bool ReadTime(const char*& p, const TimeSymbols& symbols, TimeOfDay& time);

}  // namespace host::texts
