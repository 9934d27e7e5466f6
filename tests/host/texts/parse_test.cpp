// Typed numbers (ParseNum) and date texts (ParseDate) in the locale's
// conventions, as the sheet's typed input uses them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "host/testing/texts_testing.h"
#include "host/texts.h"

namespace {

class ParseTest : public ::testing::Test {
 protected:
  void SetUp() override { hosttest::ResetLocaleSymbols(); }
  void TearDown() override {
    special_symbols_ptr = nullptr;
    hosttest::ResetLocaleSymbols();
  }
};

struct NumCase {
  const char* text;
  int ok;
  int16_t style;  // the kind when not ok
  int16_t precision;
  double value;
};

TEST_F(ParseTest, NumbersInTheHostLocale) {
  const NumCase kCases[] = {
      {"12", 1, 2, 0, 12},
      {"007", 1, 2, 0, 7},
      {".5", 1, 2, 1, 0.5},
      {"12.50", 1, 2, 2, 12.5},
      {"123456789012345.6", 1, 2, 1, 123456789012345.6},  // past 15 digits
      {"0.0000000000000000125", 1, 2, 15, 1.25e-17},      // precision at most 15
      {".", 0, 0, 0, 0},
      {"  -1.25 ", 1, 2, 2, -1.25},
      {"+.5", 1, 2, 1, 0.5},
      {"1.", 1, 2, 0, 1},
      {"1,234.5", 1, 6, 1, 1234.5},
      {"(12)", 1, 6, 0, -12},
      {"$12.50", 1, 5, 2, 12.5},
      {"-$3", 1, 5, 0, -3},
      {"$-3", 1, 5, 0, -3},
      {"($1,000)", 1, 5, 0, -1000},
      {"12.5%", 1, 7, 1, 0.125},
      {"1.5e3", 1, 4, 1, 1500},
      {"2E-2", 1, 4, 0, 0.02},
      {"1e", 0, 4, 0, 0},  // exponent without digits: malformed
      {"1.5e+", 0, 4, 0, 0},
      {"1e400", 0, 4, 0, 0},  // out of range
      {"", 0, 0, 0, 0},
      {"abc", 0, 0, 0, 0},
      {"12abc", 0, 0, 0, 0},
      {"1.2.3", 0, 0, 0, 0},  // could be a date: not malformed
      {"1/2/99", 0, 0, 0, 0},
      {",5", 0, 0, 0, 0},  // a separator before any digit
      {"1,,000", 0, 0, 0, 0},
      {"(-5)", 0, 0, 0, 0},
      {"(5", 0, 0, 0, 0},
      {"$5%", 0, 0, 0, 0},
      {"-", 0, 0, 0, 0},
      {"--5", 0, 0, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    int16_t style = -1, precision = -1;
    double value = -1;
    EXPECT_EQ(ParseNum(0, c.text, &style, &precision, &value), c.ok);
    EXPECT_EQ(style, c.style);
    EXPECT_EQ(precision, c.precision);
    EXPECT_DOUBLE_EQ(value, c.value);
  }
  int16_t style = -1;
  EXPECT_EQ(ParseNum(0, nullptr, &style, nullptr, nullptr), 0);
  EXPECT_EQ(style, 0);
}

// Short decimals take a quicker road than longer ones: both give the double nearest the text,
// bit for bit what the general conversion gives.
TEST_F(ParseTest, DecimalsConvertToTheNearestDouble) {
  const char* const kTexts[] = {"0.1",
                                "0.3",
                                "2.675",
                                "1e-1",
                                "123456789012345",
                                "5.",
                                ".5",
                                "0.000000000000001",
                                "999999999999999.9",
                                "9007199254740993",
                                "1234567890123456",
                                "12345.25"};
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    double value = 0;
    ASSERT_EQ(ParseNum(0, text, nullptr, nullptr, &value), 1);
    EXPECT_EQ(value, std::strtod(text, nullptr));
  }
}

TEST_F(ParseTest, NumbersFollowTheDocumentLocale) {
  UTsymRec eu = hosttest::DefaultLocaleSymbols();
  eu.decimalChar = ',';
  eu.thousandsChar = '.';
  eu.currencyPos = 1;
  std::snprintf(eu.currency, sizeof eu.currency, "%s", "kr");
  special_symbols_ptr = &eu;
  int16_t style, precision;
  double value;
  EXPECT_EQ(ParseNum(0, "1.234,50", &style, &precision, &value), 1);
  EXPECT_EQ(value, 1234.5);
  EXPECT_EQ(style, 6);
  EXPECT_EQ(precision, 2);
  EXPECT_EQ(ParseNum(0, "1234,5kr", &style, &precision, &value), 1);
  EXPECT_EQ(style, 5);
  // With '.' grouping, 1.5.99 reads as a grouped whole number (the sheet then
  // tries it as a date).
  EXPECT_EQ(ParseNum(0, "1.5.99", &style, &precision, &value), 1);
  EXPECT_EQ(value, 1599);
  EXPECT_EQ(style, 6);
  EXPECT_EQ(precision, 0);
  EXPECT_EQ(ParseNum(0, "1.5", &style, &precision, &value), 1);
  EXPECT_EQ(value, 15);
  EXPECT_EQ(ParseNum(0, "1,5,0", &style, &precision, &value), 0);
  // A currency text made of number characters is not looked for.
  std::snprintf(eu.currency, sizeof eu.currency, "%s", "1");
  EXPECT_EQ(ParseNum(0, "12", &style, &precision, &value), 1);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(style, 2);
}

struct DateCase {
  const char* text;
  double value;  // 0: rejected
  int16_t format;
};

TEST_F(ParseTest, DateTextsInTheHostLocale) {
  const DateCase kCases[] = {
      {"1/1/1900", 1, 6},
      {"2/28/1900", 59, 6},
      {"2/29/1900", 60, 6},  // the fictitious leap day is a date of the system
      {"3/1/1900", 61, 6},
      {"7/4/2026", 46207, 6},
      {"03/01/99", 36220, 1},
      {"3-1-99", 36220, 1},
      {"3/1/29", 47178, 1},  // two-digit years below 30 are 20xx
      {"3/1/30", 11018, 1},
      {"01-Mar-99", 36220, 2},
      {"1 mar 1999", 36220, 9},
      {"1-March-1999", 36220, 9},
      {"01-Mar-1999", 36220, 7},
      {"Mar 1, 1999", 36220, 8},
      {"march 1, 1999", 36220, 5},
      {"Monday, March 1, 1999", 36220, 11},
      {"Mar-99", 36220, 4},
      {"March 1999", 36220, 4},
      {"1999-03-01", 36220, 10},
      {"3/1/1999 12:00", 36220.5, 6},
      {"3/1/1999 6:00 PM", 36220.75, 6},
      {"3/1/1999 12 AM", 36220, 6},
      {"  3/1/1999  ", 36220, 6},
      {"2/29/1999", 0, 0},
      {"13/1/1999", 0, 0},
      {"3/1/1899", 0, 0},
      {"3/1/199", 0, 0},
      {"3/1-1999", 0, 0},
      {"3/1/1999 25:00", 0, 0},
      {"3/1/1999 13:00 PM", 0, 0},
      {"3/1/1999x", 0, 0},
      {"12:30", 0, 0},
      {"Marc 1, 1999", 0, 0},
      {"", 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    double value = -1;
    int16_t format = -1;
    const int result = ParseDate(1, c.text, 0, &value, &format);
    if (c.value == 0) {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(value, -1);  // untouched
    } else {
      EXPECT_EQ(result, 0);
      EXPECT_DOUBLE_EQ(value, c.value);
      EXPECT_EQ(format, c.format);
    }
  }
}

TEST_F(ParseTest, DatesWithoutYearTakeTheCurrentOne) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int16_t year = static_cast<int16_t>(local.tm_year);
  double value = 0;
  int16_t format = 0;
  ASSERT_EQ(ParseDate(1, "3/1", 0, &value, &format), 0);
  EXPECT_EQ(value, DateBuild(year, 2, 1));
  EXPECT_EQ(format, 12);
  ASSERT_EQ(ParseDate(1, "01-Mar 10:30", 0, &value, &format), 0);
  EXPECT_DOUBLE_EQ(value, DateBuild(year, 2, 1) + 10.5 / 24);
  EXPECT_EQ(format, 3);
}

TEST_F(ParseTest, DateTextsFollowTheDocumentLocale) {
  UTsymRec eu = hosttest::DefaultLocaleSymbols();
  eu.dateOrder = WQ_DATE_DMY;
  eu.dateSep = '.';
  eu.timeSep = '.';
  special_symbols_ptr = &eu;
  double value = 0;
  int16_t format = 0;
  ASSERT_EQ(ParseDate(1, "1.3.1999", 0, &value, &format), 0);
  EXPECT_EQ(value, 36220);
  ASSERT_EQ(ParseDate(1, "1.5.99 18.00", 0, &value, &format), 0);
  EXPECT_DOUBLE_EQ(value, 36281.75);
  UTsymRec ymd = hosttest::DefaultLocaleSymbols();
  ymd.dateOrder = WQ_DATE_YMD;
  special_symbols_ptr = &ymd;
  ASSERT_EQ(ParseDate(1, "99/3/1", 0, &value, &format), 0);
  EXPECT_EQ(value, 36220);
}

TEST_F(ParseTest, ClockModes) {
  double value = 0;
  int16_t format = 9;
  // Mode 8 converts a clock value as local time; compare with the C library.
  const int64_t clock = 951912000;  // 2000-03-01 12:00 UTC
  std::time_t t = static_cast<std::time_t>(clock);
  std::tm local{};
  localtime_r(&t, &local);
  ASSERT_EQ(ParseDate(8, nullptr, clock, &value, &format), 0);
  EXPECT_EQ(format, 0);
  const WqTimeRec time{static_cast<int16_t>(local.tm_hour), static_cast<int16_t>(local.tm_min),
                       static_cast<int16_t>(local.tm_sec), 0};
  EXPECT_DOUBLE_EQ(
      value, DateBuild(static_cast<int16_t>(local.tm_year), static_cast<int16_t>(local.tm_mon),
                       static_cast<int16_t>(local.tm_mday)) +
                 TimeBuild(&time));
  ASSERT_EQ(ParseDate(7, nullptr, 0, &value, nullptr), 0);
  EXPECT_GT(value, 45000);  // some time after 2023
  EXPECT_EQ(ParseDate(3, "1/1/2000", 0, &value, &format), 2);
}

}  // namespace
