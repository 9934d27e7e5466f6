// The add-in date functions as the host reaches them, through the export
// table by name: the fictitious 29 February 1900, month steps, the 30/360
// rules, weekdays, working days (checked against a day-by-day walk), year
// fractions, date and time texts, local time and the text scanners.
#include "formula/addin_dates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "host/testing/clock_testing.h"
#include "host/texts.h"
#include "model/special_values.h"
#include "shell/export_table.h"

namespace gridwork {
namespace {

// Walks the table up to the entry with a null name, which ends it, and casts the stored pointer to
// F. Nothing checks the cast, so F has to match the exported function's signature exactly. A name
// that is not found is recorded as a test failure before null is returned.
template <typename F>
F Export(const char* name) {
  for (WqShlibFunc* e = SSGetExportTable(); e->name != nullptr; ++e)
    if (std::strcmp(e->name, name) == 0) return reinterpret_cast<F>(e->func);
  ADD_FAILURE() << name << " is not in the export table";
  return nullptr;
}

using Date4 = double (*)(int32_t, int32_t, int32_t, int32_t);
using Num1 = double (*)(double);
using Num2 = double (*)(double, double);
using Num3 = double (*)(double, double, double);
using Days = double (*)(double, double, const double*);
using Text = double (*)(const char*);

// The last argument 0 keeps the day as given; with 1 the function answers the last day of the
// month.
double D(int y, int m, int d) { return Export<Date4>("idate")(y, m, d, 0); }

TEST(AddinDatesTest, SerialsKeepTheFictitiousLeapDayOf1900) {
  const auto kIdate = Export<Date4>("idate");
  // Serial 60 belongs to a day the Gregorian calendar does not have, so 1 March 1900 is 61 and
  // later serials are one above the true day count.
  EXPECT_EQ(kIdate(1900, 2, 29, 0), 60);
  EXPECT_EQ(kIdate(1900, 3, 1, 0), 61);
  EXPECT_EQ(kIdate(1900, 1, 1, 0), 1);
  // A day past the month's end is cut to its last day, but a month outside 1 to 12 is refused.
  EXPECT_EQ(kIdate(1999, 2, 31, 0), kIdate(1999, 2, 28, 0));
  EXPECT_EQ(kIdate(2000, 2, 1, 1), kIdate(2000, 2, 29, 0));
  EXPECT_EQ(kIdate(1999, 13, 1, 0), sSPLERROR);
  EXPECT_LT(kIdate(1899, 12, 31, 0), 1);  // before the calendar, but no stray read

  const auto day = Export<Num1>("DAY"), month = Export<Num1>("MONTH"), year = Export<Num1>("YEAR");
  EXPECT_EQ(day(60.75), 29);
  EXPECT_EQ(month(60), 2);
  EXPECT_EQ(year(D(1999, 12, 31)), 1999);
  // Bad serials answer 0 here, not the error value. NaN and 1e300 have no integer form, so they
  // must be caught before any conversion.
  for (double bad : {0.0, -5.0, double(NAN), 1e300}) EXPECT_EQ(day(bad), 0) << bad;

  SSDateRec r{};
  Export<void (*)(double, SSDateRec*)>("undate")(60, &r);
  EXPECT_EQ(r.year, 1900);
  EXPECT_EQ(r.month, 2);
  EXPECT_EQ(r.day, 29);
  EXPECT_EQ(r.leap, 1);
  EXPECT_EQ(r.monthDays, 29);
}

// Type 1 numbers Sunday to Saturday 1 to 7, type 2 Monday to Sunday 1 to 7, type 3 starts with
// Monday as 0. From 61 on, type 1 follows the serial modulo 7 (61 % 7 = 5, Thursday). Before 60
// the result is one day further, so 1 gives 2, and 60 itself has no weekday.
TEST(AddinDatesTest, WeekdaysByType) {
  const auto weekday = Export<Num2>("ssWEEKDAY");
  const struct {
    double serial, type, result;
  } cases[] = {{1, 1, 2},         {61, 1, 5},          {60, 1, sSPLERROR},
               {1, 2, 1},         {1, 3, 0},           {7, 2, 7},
               {1, 4, sSPLERROR}, {NAN, 1, sSPLERROR}, {D(1999, 1, 4), 1, 2}};
  for (const auto& c : cases) EXPECT_EQ(weekday(c.serial, c.type), c.result) << c.serial;
}

TEST(AddinDatesTest, MonthStepsCutToTheTargetMonth) {
  const auto edate = Export<Num2>("ssEDATE"), eomonth = Export<Num2>("ssEOMONTH");
  EXPECT_EQ(edate(D(1999, 1, 31), 1), D(1999, 2, 28));
  EXPECT_EQ(edate(D(1999, 1, 31), -1), D(1998, 12, 31));
  EXPECT_EQ(edate(D(1999, 1, 15), 12), D(2000, 1, 15));
  EXPECT_EQ(edate(D(1999, 1, 15), -13), D(1997, 12, 15));
  // The month count is truncated, not rounded: 2.9 steps two months, to March.
  EXPECT_EQ(edate(D(1999, 1, 15), 2.9), D(1999, 3, 15));
  EXPECT_EQ(eomonth(D(1999, 1, 15), 0), D(1999, 1, 31));
  // The day of the argument plays no part: the month is stepped first, then its last day is taken.
  EXPECT_EQ(eomonth(D(1999, 3, 15), -1), D(1999, 2, 28));
  EXPECT_EQ(edate(D(1999, 1, 15), INFINITY), sSPLERROR);
}

TEST(AddinDatesTest, DayCountsOnThe360DayYear) {
  const auto days360 = Export<Num3>("ssDAYS360");
  const auto between = Export<double (*)(double, double, int32_t)>("days_between");
  // The 31st counts as the 30th: 2 * 30 + 1 - 30 = 31.
  EXPECT_EQ(days360(D(1999, 1, 31), D(1999, 3, 1), 0), 31);
  EXPECT_EQ(days360(D(1999, 1, 31), D(1999, 3, 1), 4), 31);
  // Method 0 treats the last day of February as the 30th, giving 30 days. Method 1 keeps the 28th
  // and cuts only the 31st: 30 + 30 - 28 = 32.
  EXPECT_EQ(days360(D(1999, 2, 28), D(1999, 3, 31), 0), 30);
  EXPECT_EQ(days360(D(1999, 2, 28), D(1999, 3, 31), 1), 32);
  // Reversed dates give the negated count of the ordered pair.
  EXPECT_EQ(days360(D(1999, 3, 1), D(1999, 1, 31), 0), -31);
  EXPECT_EQ(days360(D(2000, 2, 29), D(2000, 3, 31), 0), 30);
  EXPECT_EQ(between(10, 75, 2), 65);
}

// The walks of the working-day functions, one day at a time.
double WalkNetworkdays(int64_t start, int64_t end, const std::vector<double>& holidays) {
  // Both ends count. The bounds are put in order for the loop, and step keeps the direction, so a
  // reversed range counts down to a negative result.
  const int64_t lo = std::min(start, end), hi = std::max(start, end), step = start <= end ? 1 : -1;
  int64_t count = 0;
  for (int64_t d = lo; d <= hi; ++d) {
    // From serial 61 on, remainder 0 is a Saturday and 1 a Sunday: 4 January 1999 is 36164 and
    // leaves 2, a Monday.
    bool off = d % 7 == 0 || d % 7 == 1;
    // Slot 0 holds the number of holidays, so the dates start at index 1. A holiday of 36010.5
    // takes off day 36010.
    for (size_t i = 1; i < holidays.size(); ++i) off = off || d == std::trunc(holidays[i]);
    if (!off) count += step;
  }
  return static_cast<double>(count);
}

// The start day is not counted. Each unit of k moves at least one day and then on past days off;
// with k = 0 the start comes back unchanged, even on a weekend.
double WalkWorkday(int64_t s, int64_t k, const std::vector<double>& holidays) {
  const int64_t step = k > 0 ? 1 : -1;
  while (k != 0) {
    bool off = true;
    while (off) {
      s += step;
      off = s % 7 == 0 || s % 7 == 1;
      // Unlike in WalkNetworkdays, the holiday is not truncated, so one with a time fraction
      // matches no day and takes none off.
      for (size_t i = 1; i < holidays.size(); ++i) off = off || s == holidays[i];
    }
    k -= step;
  }
  return static_cast<double>(s);
}

TEST(AddinDatesTest, WorkingDays) {
  const auto networkdays = Export<Days>("ssNETWORKDAYS");
  const auto workday = Export<Days>("ssWORKDAY");
  const double monday = D(1999, 1, 4), friday = D(1999, 1, 8), saturday = D(1999, 1, 9);
  const double none[] = {0};
  // The same Wednesday is listed twice but may be taken off just once, so five days become four.
  const double wednesday[] = {2, D(1999, 1, 6), D(1999, 1, 6)};
  EXPECT_EQ(networkdays(monday, friday, none), 5);
  EXPECT_EQ(networkdays(friday, monday, none), -5);
  EXPECT_EQ(networkdays(monday, friday, wednesday), 4);
  EXPECT_EQ(networkdays(-1, friday, none), sSPLERROR);
  EXPECT_EQ(workday(saturday, 0, none), saturday);
  EXPECT_EQ(workday(friday, 1, none), D(1999, 1, 11));
  EXPECT_EQ(workday(monday, -1, none), D(1999, 1, 1));
  // Tuesday the 5th is the first day, Wednesday is off, and Thursday the 7th is the second.
  EXPECT_EQ(workday(monday, 2, wednesday), D(1999, 1, 7));
  EXPECT_EQ(workday(-2, 1, none), sSPLERROR);
  // The whole calendar answers at once.
  EXPECT_EQ(networkdays(1, WQ_DATE_MAX_SERIAL, none), WalkNetworkdays(1, WQ_DATE_MAX_SERIAL, {0}));
  EXPECT_EQ(workday(1, 2000000, none), WalkWorkday(1, 2000000, {0}));

  // The fixed seed repeats the same trials on each run, so a failure can be reproduced.
  std::mt19937 random(36);
  for (int trial = 0; trial < 300; ++trial) {
    const int64_t start = 36000 + random() % 60, end = 36000 + random() % 60;
    std::vector<double> list{0};
    // The last holiday drawn gets half a day, which the two functions treat differently.
    for (int h = random() % 6; h > 0; --h)
      list.push_back(36000 + random() % 70 + (h == 1 ? 0.5 : 0));
    // The count is filled in last, when the length is known; slot 0 itself is not counted.
    list[0] = static_cast<double>(list.size() - 1);
    // The cast comes before the subtraction, because the generator's unsigned result would wrap
    // below zero. k runs from -20 to 20.
    const int64_t k = static_cast<int64_t>(random() % 41) - 20;
    ASSERT_EQ(networkdays(start, end, list.data()), WalkNetworkdays(start, end, list))
        << start << " " << end;
    ASSERT_EQ(workday(start, k, list.data()), WalkWorkday(start, k, list)) << start << " " << k;
  }
}

TEST(AddinDatesTest, YearFractions) {
  const auto yearfrac = Export<Num3>("ssYEARFRAC");
  EXPECT_DOUBLE_EQ(yearfrac(D(1999, 1, 1), D(2000, 1, 1), 1), 1.0);
  EXPECT_DOUBLE_EQ(yearfrac(D(1999, 1, 1), D(1999, 7, 1), 0), 0.5);
  // The order of the dates does not matter: the fraction stays positive, where ssDAYS360 turns
  // negative.
  EXPECT_DOUBLE_EQ(yearfrac(D(1999, 7, 1), D(1999, 1, 1), 0), 0.5);
  // These 731 days must give exactly two years; dividing by 365 would leave a remainder from the
  // leap day.
  EXPECT_DOUBLE_EQ(yearfrac(D(1999, 1, 1), D(2001, 1, 1), 1), 2.0);
  EXPECT_DOUBLE_EQ(yearfrac(D(2000, 1, 1), D(2000, 12, 31), 1), 365.0 / 366.0);
  EXPECT_DOUBLE_EQ(yearfrac(D(1999, 1, 1), D(1999, 2, 1), 3), 31.0 / 365.0);
  // A fractional basis is refused, not truncated as the month count of ssEDATE is.
  for (double basis : {-1.0, 5.0, 1.5}) EXPECT_EQ(yearfrac(1, 400, basis), sSPLERROR);
  EXPECT_EQ(yearfrac(-1, 400, 0), sSPLERROR);
  EXPECT_EQ(yearfrac(1, 1e12, 1), sSPLERROR);
}

TEST(AddinDatesTest, DateAndTimeTexts) {
  const auto datevalue = Export<Text>("ssDATEVALUE"), timevalue = Export<Text>("ssTIMEVALUE");
  EXPECT_EQ(datevalue("31-Jan-1999"), D(1999, 1, 31));
  EXPECT_EQ(datevalue("soon"), sSPLERROR);
  EXPECT_DOUBLE_EQ(timevalue("10:30"), 10.5 / 24);
  EXPECT_DOUBLE_EQ(timevalue("31-Jan-1999 18:00"), 0.75);
  EXPECT_EQ(timevalue("later today"), sSPLERROR);
}

TEST(AddinDatesTest, NowIsLocalTime) {
  const char* saved = std::getenv("TZ");
  // The text is copied because setenv may invalidate the pointer getenv returned.
  const std::string keep = saved != nullptr ? saved : "";
  setenv("TZ", "JST-9", 1);  // nine hours from UTC: the local date differs before 09:00
  tzset();
  hosttest::SetLocalClock(1999, 1, 4, 6, 0, 0);
  const double now = ssNOW();
  // The clock and the time zone are put back before the check, so a failure does not leak them
  // into later tests.
  hosttest::UseRealClock();
  if (saved != nullptr)
    setenv("TZ", keep.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  // 06:00 is a quarter of a day. In UTC it is still 21:00 on 3 January, so a result built from UTC
  // would be off in both date and time.
  EXPECT_DOUBLE_EQ(now, D(1999, 1, 4) + 0.25);
}

TEST(AddinDatesTest, TextScanners) {
  // nscan gives -1 for text that is no number or too large, but 0 for an empty one. mscan takes
  // three-letter month names in either case, so "june" gives 0. pscan gives 1 for morning, 2 for
  // afternoon and 0 for neither.
  const struct {
    const char* text;
    int32_t n, m, p;
  } cases[] = {{"", 0, 0, 0},     {"0042", 42, 0, 0}, {"4x", -1, 0, 0},   {"99999999999", -1, 0, 0},
               {"JAN", -1, 1, 0}, {"Dec", -1, 12, 0}, {"june", -1, 0, 0}, {"a", -1, 0, 1},
               {"PM", -1, 0, 2},  {"p", -1, 0, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(nscan(c.text), c.n) << c.text;
    EXPECT_EQ(mscan(c.text), c.m) << c.text;
    EXPECT_EQ(pscan(c.text), c.p) << c.text;
  }
}

}  // namespace
}  // namespace gridwork
