// The worksheet date routines on the serial calendar (each with its error
// flag), the settable host clock behind TODAY and NOW, and the case pair
// Atolower / Astrncmp.
#include <gtest/gtest.h>

#include <cmath>

#include "host/testing/clock_testing.h"
#include "host/texts.h"

namespace {

class SheetDates : public ::testing::Test {
 protected:
  void TearDown() override { hosttest::UseRealClock(); }
};

constexpr double kNoon = 0.5;
constexpr double k1999Mar1 = 36220;  // 1 March 1999
constexpr double k2000Jan31 = 36556;

// A routine's result and flag in one value: the flag set reads as NaN.
double Checked(double result, int error) { return error ? std::nan("") : result; }

#define CALL(fn, ...)                     \
  [&] {                                   \
    int e = -1;                           \
    const double r = fn(__VA_ARGS__, &e); \
    return Checked(r, e);                 \
  }()

TEST_F(SheetDates, BuildsAndRefusesDates) {
  EXPECT_EQ(CALL(ssDate, 1999, 3, 1), k1999Mar1);
  EXPECT_EQ(CALL(ssDate, 99, 3, 1), k1999Mar1);  // years below 1900 count from 1900
  EXPECT_EQ(CALL(ssDate, 1999.9, 3.7, 1.2), k1999Mar1);
  EXPECT_EQ(CALL(ssDate, 100, 1, 31), k2000Jan31);
  EXPECT_EQ(CALL(ssDate, 1900, 2, 29), 60);  // the fictitious leap day
  struct Bad {
    double y, m, d;
  };
  for (const Bad& b : {Bad{1999, 2, 29}, Bad{1999, 13, 1}, Bad{1999, 0, 1}, Bad{1999, 1, 0},
                       Bad{-1, 1, 1}, Bad{10000, 1, 1}, Bad{NAN, 1, 1}}) {
    SCOPED_TRACE(b.y);
    int e = 0;
    EXPECT_EQ(ssDate(b.y, b.m, b.d, &e), 0.0);
    EXPECT_EQ(e, 1);
  }
}

TEST_F(SheetDates, TimesAndComponents) {
  EXPECT_DOUBLE_EQ(CALL(ssTime, 12, 0, 0), kNoon);
  EXPECT_TRUE(std::isnan(CALL(ssTime, 24, 0, 0)));
  EXPECT_TRUE(std::isnan(CALL(ssTime, 1, 60, 0)));
  const double at = k1999Mar1 + 13.0 / 24 + 5.0 / 1440 + 9.0 / 86400;
  EXPECT_EQ(CALL(ssDay, at), 1);
  EXPECT_EQ(CALL(ssMonth, at), 3);
  EXPECT_EQ(CALL(ssYear, at), 99);
  EXPECT_EQ(CALL(ssYearAbs, at), 1999);
  EXPECT_EQ(CALL(ssHour, at), 13);
  EXPECT_EQ(CALL(ssMinute, at), 5);
  EXPECT_EQ(CALL(ssSecond, at), 9);
  EXPECT_EQ(CALL(ssHour, 0.25), 6);            // a bare time has an hour
  EXPECT_TRUE(std::isnan(CALL(ssDay, 0.25)));  // but no day
  EXPECT_TRUE(std::isnan(CALL(ssDay, -3)));
  EXPECT_TRUE(std::isnan(CALL(ssHour, -3)));
  EXPECT_TRUE(std::isnan(CALL(ssYear, WQ_DATE_MAX_SERIAL + 1.0)));
}

TEST_F(SheetDates, AddersKeepTimeAndClampTheDay) {
  EXPECT_EQ(CALL(ssAddDays, k1999Mar1 + kNoon, 2), k1999Mar1 + 2 + kNoon);
  // 31 January plus one month is the last day of February.
  EXPECT_EQ(CALL(ssAddMonths, k2000Jan31 + kNoon, 1), k2000Jan31 + 29 + kNoon);
  EXPECT_EQ(CALL(ssAddMonths, k2000Jan31, -1), k2000Jan31 - 31);
  EXPECT_EQ(CALL(ssAddYears, 60, 4), CALL(ssDate, 1904, 2, 29));
  EXPECT_EQ(CALL(ssAddYears, 60, 1), CALL(ssDate, 1901, 2, 28));
  EXPECT_DOUBLE_EQ(CALL(ssAddHours, 0.25, 6), kNoon);
  EXPECT_DOUBLE_EQ(CALL(ssAddMinutes, kNoon, 90), kNoon + 1.5 / 24);
  EXPECT_DOUBLE_EQ(CALL(ssAddSeconds, kNoon, -3600), kNoon - 1.0 / 24);
  EXPECT_TRUE(std::isnan(CALL(ssAddHours, 0.25, -7)));  // before time 0
  EXPECT_TRUE(std::isnan(CALL(ssAddDays, 1, -1)));      // before the first date
  EXPECT_TRUE(std::isnan(CALL(ssAddMonths, 0.5, 1)));   // a bare time has no month
  EXPECT_TRUE(std::isnan(CALL(ssAddYears, WQ_DATE_MAX_SERIAL, 1)));
}

TEST_F(SheetDates, TodayAndNowReadTheTestClock) {
  hosttest::SetLocalClock(1999, 3, 1, 10, 30, 0);
  int e = -1;
  EXPECT_EQ(ssToday(&e), k1999Mar1);
  EXPECT_EQ(e, 0);
  EXPECT_DOUBLE_EQ(ssNow(&e), k1999Mar1 + 10.5 / 24);
  double parsed = 0;
  ASSERT_EQ(ParseDate(7, nullptr, 0, &parsed, nullptr), 0);
  EXPECT_DOUBLE_EQ(parsed, k1999Mar1 + 10.5 / 24);
  timeval tv{};
  const int64_t at = hosttest::SetLocalClock(1999, 3, 1, 10, 30, 0);
  hosttest::SetClock(at, 250000);
  WqGetTimeOfDay(&tv);
  EXPECT_EQ(tv.tv_sec, at);
  EXPECT_EQ(tv.tv_usec, 250000);
  hosttest::UseRealClock();
  EXPECT_GT(ssToday(&e), k2000Jan31);  // the real clock is later than 2000
}

TEST(TextCase, AtolowerAndAstrncmp) {
  EXPECT_EQ(Atolower('A'), 'a');
  EXPECT_EQ(Atolower('z'), 'z');
  EXPECT_EQ(Atolower(0xC9), 0xE9);  // E acute
  EXPECT_EQ(Atolower(0xD7), 0xD7);  // the multiplication sign is no letter
  EXPECT_EQ(Atolower(-55), -55);    // signed bytes stay as they are
  EXPECT_EQ(Astrncmp("ABCdef", "abcXYZ", 3), 0);
  EXPECT_NE(Astrncmp("ABCdef", "abcXYZ", 4), 0);
  EXPECT_EQ(Astrncmp("ab", "AB", 10), 0);  // both end together
  EXPECT_NE(Astrncmp("ab", "abc", 3), 0);
  EXPECT_EQ(Astrncmp("\xE9t\xE9", "\xC9T\xC9", 3), 0);
  EXPECT_EQ(Astrncmp(nullptr, "", 1), 0);
}

}  // namespace
