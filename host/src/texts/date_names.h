// English month and weekday names shared by the date parser and formatter,
// and the date shapes the parser recognises with the date format number that
// writes each shape back.
#pragma once

#include <cstddef>

namespace host::texts {

inline constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};
inline constexpr const char* kWeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};

// Date format numbers (a date cell's precision) by the shape they write.
enum DateFormatNumber : int {
  kFmtNumericShort = 1,    // 03/01/99
  kFmtDayMonYY = 2,        // 01-Mar-99
  kFmtDayMon = 3,          // 01-Mar
  kFmtMonYY = 4,           // Mar-99
  kFmtMonthDayYear = 5,    // March 1, 1999
  kFmtNumericLong = 6,     // 03/01/1999
  kFmtDayMonYYYY = 7,      // 01-Mar-1999
  kFmtMonDayYear = 8,      // Mar 1, 1999
  kFmtDayMonthYear = 9,    // 1 March 1999
  kFmtIso = 10,            // 1999-03-01
  kFmtWeekdayLong = 11,    // Monday, March 1, 1999
  kFmtNumericMonDay = 12,  // 03/01
};

// Host format code of each date format number 1..12 (index 0 unused).
inline constexpr int kHostCodeOfFormat[13] = {0, 4, 2, 5, 3, 1, 6, 7, 8, 9, 10, 11, 13};

}  // namespace host::texts
