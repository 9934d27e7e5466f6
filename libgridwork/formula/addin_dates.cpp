// The add-in date functions on the serial calendar: parts of a date, dates
// from parts, day counts on the five bases, month steps, the weekday, year
// fractions and the current time. Serials are split with the host's date
// routines, which share the calendar; a value that cannot be a whole serial
// (not finite, beyond the 32-bit range) is rejected as the host rejects a
// serial outside the calendar.
#include "formula/addin_dates.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "formula/typed_values.h"
#include "gridwork/addin_registry.h"
#include "host/texts.h"
#include "model/sheet_locale.h"
#include "model/special_values.h"

namespace gridwork {

namespace {

constexpr uint8_t kMonthBytes[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int32_t kCommonMonths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int32_t kLeapMonths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int32_t kCycleStart[4] = {0, 366, 731, 1096};
constexpr int32_t kCycleDays = 1461;
constexpr int32_t kYearDays[5] = {360, 365, 360, 365, 360};

bool wholeSerial(double serial, int32_t* out) {
  if (!std::isfinite(serial) || serial <= -2147483649.0 || serial >= 2147483648.0) return false;
  *out = static_cast<int32_t>(serial);
  return true;
}

// The parts DateExtract gives (years since 1900, month 0-11, day 0-30).
bool extract(double serial, int16_t* year, int16_t* month, int16_t* day) {
  int32_t whole = 0;
  return wholeSerial(serial, &whole) && DateExtract(whole, year, month, day) >= 0;
}

bool lastOfFebruary(const SSDateRec& d) { return d.month == 2 && d.day == (d.leap ? 29 : 28); }

double days360(SSDateRec a, SSDateRec b) {
  return (b.year - a.year) * 360.0 + (b.month - a.month) * 30.0 + (b.day - a.day);
}

double monthsAway(double start, double months, int lastDay) {
  SSDateRec d;
  undate(start, &d);
  const double target = d.month + months;
  if (!(std::fabs(target) < 2147483647.0)) return sSPLERROR;
  int64_t m = static_cast<int64_t>(target);
  int64_t year = d.year;
  if (m > 12) {
    year += (m - 1) / 12;
    m = (m - 1) % 12 + 1;
  } else if (m < 1) {
    year += m / 12 - 1;
    m = 12 - ((-m) % 12);
  }
  if (year < INT32_MIN || year > INT32_MAX) return sSPLERROR;
  return idate(static_cast<int32_t>(year), static_cast<int32_t>(m), d.day, lastDay);
}

}  // namespace

bool ssWholeDate(double* serial) {
  if (!std::isfinite(*serial) || x_date(serial) != 0) return false;
  return *serial <= WQ_DATE_MAX_SERIAL;
}

}  // namespace gridwork

using namespace gridwork;

// The host's date routines split a date value the same way: its whole
// days on the serial calendar, 0 for one they refuse.
double DAY(double serial) {
  int refused = 0;
  const double day = ssDay(serial, &refused);
  return refused ? 0.0 : day;
}

double MONTH(double serial) {
  int refused = 0;
  const double month = ssMonth(serial, &refused);
  return refused ? 0.0 : month;
}

double YEAR(double serial) {
  int refused = 0;
  const double year = ssYearAbs(serial, &refused);
  return refused ? 0.0 : year;
}

void undate(double serial, SSDateRec* record) {
  int16_t y = 0, m = 0, d = 0;
  extract(serial, &y, &m, &d);
  record->year = y + 1900;
  record->month = m + 1;
  record->day = d + 1;
  record->leap = record->year % 4 == 0 ? 1 : 0;
  record->monthDays = record->month == 2 && record->leap ? 29 : kMonthBytes[m];
}

double idate(int32_t year, int32_t month, int32_t day, int32_t lastDay) {
  if (month < 1 || month > 12) return sSPLERROR;
  const int64_t y = static_cast<int64_t>(year) - 1900;
  const int64_t q = y >= 0 ? y / 4 : -((-y + 3) / 4);  // whole cycles, rounded down
  const int r = static_cast<int>(y - 4 * q);
  const int32_t* lengths = r == 0 ? kLeapMonths : kCommonMonths;
  int64_t d = day;
  if (lastDay || d > lengths[month - 1]) d = lengths[month - 1];
  int64_t serial = q * kCycleDays + kCycleStart[r] + d;
  for (int k = 0; k < month - 1; ++k) serial += lengths[k];
  return static_cast<double>(serial);
}

double days_between(double a, double b, int32_t basis) {
  if (basis == 0) {
    const bool swapped = b < a;
    if (swapped) std::swap(a, b);
    SSDateRec da, db;
    undate(a, &da);
    undate(b, &db);
    if (lastOfFebruary(db) && lastOfFebruary(da)) db.day = 30;
    if (lastOfFebruary(da)) da.day = 30;
    if (db.day == 31 && (da.day == 30 || da.day == 31)) db.day = 30;
    if (da.day == 31) da.day = 30;
    const double days = days360(da, db);
    return swapped ? -days : days;
  }
  if (basis == 4) {
    SSDateRec da, db;
    undate(a, &da);
    undate(b, &db);
    if (da.day == 31) da.day = 30;
    if (db.day == 31) db.day = 30;
    return days360(da, db);
  }
  return b - a;
}

double ssDATEVALUE(const char* text) {
  double serial = 0.0;
  int16_t kind = 0;
  if (text == nullptr || GetValidDate(nullptr, text, &serial, &kind) == 0) return sSPLERROR;
  return serial;
}

double ssTIMEVALUE(const char* text) {
  if (text == nullptr) return sSPLERROR;
  double value = 0.0;
  int16_t kind = 0;
  if (GetValidTime(nullptr, text, &value, &kind) != 0) return value;
  const char* blank = std::strchr(text, ' ');
  if (blank != nullptr && GetValidTime(nullptr, blank, &value, &kind) != 0) return value;
  return sSPLERROR;
}

double ssDAYS360(double start, double end, double method) {
  return days_between(start, end, method == 0 ? 0 : 4);
}

double ssEDATE(double start, double months) { return monthsAway(start, months, 0); }

double ssEOMONTH(double start, double months) { return monthsAway(start, months, 1); }

double ssWEEKDAY(double serial, double type) {
  int32_t whole = 0;
  if (!wholeSerial(serial, &whole) || whole == 60) return sSPLERROR;
  int64_t s = whole;
  if (s <= 59) ++s;
  if (type == 1) return static_cast<double>((s + 6) % 7 + 1);
  if (type == 2) return static_cast<double>((s + 5) % 7 + 1);
  if (type == 3) return static_cast<double>((s + 5) % 7);
  return sSPLERROR;
}

double ssYEARFRAC(double start, double end, double basis) {
  const int32_t b = x_basis(basis);
  if (!ssWholeDate(&start) || !ssWholeDate(&end) || b == -1) return sSPLERROR;
  if (start > end) std::swap(start, end);
  SSDateRec a, e;
  undate(start, &a);
  undate(end, &e);
  double denominator = b == 1 && a.leap && a.month <= 2 ? 366 : kYearDays[b];
  if (a.year == e.year || b != 1) {
    if (b == 1 && e.leap && (e.month < 2 || (e.month == 2 && e.day < 29))) denominator = 365;
    return days_between(start, end, b) / denominator;
  }
  // Over several years: the rest of the first year, one for each whole year
  // between, and the part of the last year.
  auto lastDayOf = [](int32_t year) { return idate(year + 1, 1, 1, 0) - 1; };
  double fraction = days_between(start, lastDayOf(a.year), 1) / denominator;
  for (int32_t k = 2; lastDayOf(a.year + k - 1) < end; ++k) fraction += 1;
  denominator = e.leap && (e.month > 2 || (e.month == 2 && e.day >= 29)) ? 366 : kYearDays[1];
  return fraction + days_between(lastDayOf(e.year - 1), end, 1) / denominator;
}

double ssNOW(void) {
  // Local time, as NOW in a formula and the host's clock give it.
  int refused = 0;
  const double now = ssNow(&refused);
  return refused ? sSPLERROR : now;
}
