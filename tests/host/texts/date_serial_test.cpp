// The serial calendar: splitting and building serials, the fictitious
// 29 February 1900, and the round trip serial -> text -> serial through
// Formatdt and ParseDate.
#include <gtest/gtest.h>

#include <string>

#include "host/testing/texts_testing.h"
#include "host/texts.h"

namespace {

struct SerialCase {
  int32_t serial;
  int year, month, day;  // full year, 1-12, 1-31
};

// 1 Jan 1900, the day before the fictitious leap day, the day itself, the
// day after, the first day of 2000, a leap day of the cycle, a modern date.
const SerialCase kSerials[] = {
    {1, 1900, 1, 1},     {59, 1900, 2, 28},
    {60, 1900, 2, 29},   {61, 1900, 3, 1},
    {36526, 2000, 1, 1}, {36585, 2000, 2, 29},
    {46207, 2026, 7, 4}, {366, 1900, 12, 31},
    {367, 1901, 1, 1},   {WQ_DATE_MAX_SERIAL, 9999, 12, 31},
};

TEST(DateSerial, ExtractAndBuildAreInverse) {
  for (const auto& c : kSerials) {
    SCOPED_TRACE(c.serial);
    int16_t y = -1, m = -1, d = -1;
    ASSERT_EQ(DateExtract(c.serial, &y, &m, &d), 0);
    EXPECT_EQ(y, c.year - 1900);
    EXPECT_EQ(m, c.month - 1);
    EXPECT_EQ(d, c.day - 1);
    EXPECT_EQ(DateBuild(y, m, d + 1), c.serial);
    EXPECT_EQ(Builddt(c.year - 1850, c.month, c.day), c.serial);
  }
}

TEST(DateSerial, RejectsWhatIsNoDate) {
  int16_t y = 7, m = 7, d = 7;
  EXPECT_EQ(DateExtract(0, &y, &m, &d), -1);
  EXPECT_EQ(DateExtract(-5, &y, &m, &d), -1);
  EXPECT_EQ(DateExtract(WQ_DATE_MAX_SERIAL + 1, &y, &m, &d), -1);
  EXPECT_EQ(y, 7);                          // outputs untouched
  EXPECT_EQ(DateBuild(99, 1, 29), -1);      // 29 Feb 1999
  EXPECT_EQ(DateBuild(100, 1, 29), 36585);  // 29 Feb 2000
  EXPECT_EQ(DateBuild(0, 12, 1), -1);       // month 12 does not exist
  EXPECT_EQ(DateBuild(-1, 0, 1), -1);       // 1899
  EXPECT_EQ(Builddt(50, 4, 31), -1.0);      // 31 April 1900
}

TEST(DateSerial, TimeFractionAndExplode) {
  const WqTimeRec noon{12, 0, 0, 0}, late{23, 59, 59, 0}, bad{24, 0, 0, 0};
  EXPECT_DOUBLE_EQ(TimeBuild(&noon), 0.5);
  EXPECT_DOUBLE_EQ(TimeBuild(&late), 86399.0 / 86400.0);
  EXPECT_EQ(TimeBuild(&bad), -1.0);
  EXPECT_EQ(TimeBuild(nullptr), -1.0);

  int16_t y, mo, d, h, mi, s;
  ASSERT_EQ(Explodedt(61 + TimeBuild(&late), &y, &mo, &d, &h, &mi, &s), 0);
  EXPECT_EQ(y, 50);  // 1900 as years since 1850
  EXPECT_EQ(mo, 3);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(h, 23);
  EXPECT_EQ(mi, 59);
  EXPECT_EQ(s, 59);
  // Half a second before midnight rounds into the next day.
  ASSERT_EQ(Explodedt(59 + 86399.6 / 86400.0, &y, &mo, &d, &h, &mi, &s), 0);
  EXPECT_EQ(mo, 2);
  EXPECT_EQ(d, 29);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(Explodedt(0.5, &y, &mo, &d, &h, &mi, &s), -1);
}

TEST(DateSerial, FormatThenParseGivesTheSerialBack) {
  hosttest::ResetLocaleSymbols();
  // Date format numbers whose text carries the full year, with their host codes.
  const struct {
    int16_t format, code;
  } kFormats[] = {{5, 1}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}};
  for (const auto& c : kSerials) {
    for (const auto& f : kFormats) {
      char text[WQ_DATE_TEXT_MAX];
      ASSERT_EQ(Formatdt(c.serial, f.code, text), 1);
      SCOPED_TRACE(text);
      double value = 0;
      int16_t format = 0;
      ASSERT_EQ(ParseDate(1, text, 0, &value, &format), 0);
      EXPECT_EQ(value, c.serial);
      EXPECT_EQ(format, f.format);
    }
  }
}

TEST(DateSerial, FormatsByCode) {
  hosttest::ResetLocaleSymbols();
  const double value = 36220 + 13.0 / 24 + 5.0 / 1440 + 9.0 / 86400;  // 1 Mar 1999 13:05:09
  const struct {
    int16_t code;
    const char* text;
  } kCases[] = {
      {1, "March 1, 1999"},
      {2, "01-Mar-99"},
      {3, "Mar-99"},
      {4, "03/01/99"},
      {5, "01-Mar"},
      {6, "03/01/1999"},
      {7, "01-Mar-1999"},
      {8, "Mar 1, 1999"},
      {9, "1 March 1999"},
      {10, "1999-03-01"},
      {11, "Monday, March 1, 1999"},
      {12, "March 1999"},
      {13, "03/01"},
      {100, "1:05 PM"},
      {200, "1:05:09 PM"},
      {300, "13:05"},
      {400, "13:05:09"},
      {500, "03/01/99 13:05"},
  };
  for (const auto& c : kCases) {
    char out[WQ_DATE_TEXT_MAX];
    EXPECT_EQ(Formatdt(value, c.code, out), 1);
    EXPECT_STREQ(out, c.text) << c.code;
  }
  char out[WQ_DATE_TEXT_MAX] = "x";
  EXPECT_EQ(Formatdt(value, 14, out), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(Formatdt(0.25, 4, out), 0);

  UTsymRec dmy = hosttest::DefaultLocaleSymbols();
  dmy.dateOrder = WQ_DATE_DMY;
  dmy.dateSep = '.';
  special_symbols_ptr = &dmy;
  EXPECT_EQ(Formatdt(value, 6, out), 1);
  EXPECT_STREQ(out, "01.03.1999");
  special_symbols_ptr = nullptr;
}

}  // namespace
