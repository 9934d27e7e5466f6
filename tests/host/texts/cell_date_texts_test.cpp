// Date and time texts of cells, typed times, and the header code letters.
#include <gtest/gtest.h>

#include <string>

#include "host/testing/texts_testing.h"
#include "host/texts.h"

namespace {

const double kMarch1999 = 36220 + (13 * 3600 + 5 * 60 + 9) / 86400.0;  // 13:05:09

TEST(CellDateTexts, DateFormatNumbersMapToHostCodes) {
  hosttest::ResetLocaleSymbols();
  const char* kTexts[13] = {nullptr,       "03/01/99",      "01-Mar-99",  "01-Mar",
                            "Mar-99",      "March 1, 1999", "03/01/1999", "01-Mar-1999",
                            "Mar 1, 1999", "1 March 1999",  "1999-03-01", "Monday, March 1, 1999",
                            "03/01"};
  char out[WQ_DATE_TEXT_MAX];
  for (int format = 1; format <= 12; ++format) {
    EXPECT_EQ(ssGetDateStr(nullptr, kMarch1999, format, out, 0), 1);
    EXPECT_STREQ(out, kTexts[format]) << format;
    // The date parser hands back the format number of the text it read.
    double value = 0;
    int16_t parsed = 0;
    if (format != 3 && format != 12) {  // texts without a year read as this year
      ASSERT_EQ(ParseDate(1, out, 0, &value, &parsed), 0) << out;
      EXPECT_EQ(parsed, format == 4 ? 4 : format) << out;
    }
  }
  EXPECT_EQ(ssGetDateStr(nullptr, kMarch1999, 13, out, 1), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(ssGetDateStr(nullptr, -3, 1, out, 1), 0);
}

TEST(CellDateTexts, TimeTextsUseTheGivenSymbols) {
  const char* kTexts[6] = {nullptr, "1:05 PM", "13:05", "1:05:09 PM", "13:05:09", "03/01/99 13:05"};
  char out[WQ_DATE_TEXT_MAX];
  for (int format = 1; format <= 5; ++format) {
    EXPECT_EQ(ssGetTimeStr(nullptr, kMarch1999, format, out, ':', '.', "AM", "PM"), 1);
    EXPECT_STREQ(out, kTexts[format]) << format;
  }
  EXPECT_EQ(ssGetTimeStr(nullptr, 0.25, 1, out, '.', ',', "vm", "nm"), 1);
  EXPECT_STREQ(out, "6.00 vm");
  EXPECT_EQ(ssGetTimeStr(nullptr, 0.25, 3, out, 0, 0, nullptr, nullptr), 1);
  EXPECT_STREQ(out, "6:00:00 AM");
  EXPECT_EQ(ssGetTimeStr(nullptr, 0.25, 6, out, ':', '.', "AM", "PM"), 0);
}

TEST(CellDateTexts, TypedTimes) {
  const struct {
    const char* text;
    int ok;
    int hour, minute, second, format;
  } kCases[] = {
      {"1:05 PM", 1, 13, 5, 0, 1},     {" 13:05 ", 1, 13, 5, 0, 2}, {"1:05:09pm", 1, 13, 5, 9, 3},
      {"13:05:09.75", 1, 13, 5, 9, 4}, {"12 am", 1, 0, 0, 0, 1},    {"12:30 AM", 1, 0, 30, 0, 1},
      {"0:00", 1, 0, 0, 0, 2},         {"24:00", 0, 0, 0, 0, 0},    {"13:05 PM", 0, 0, 0, 0, 0},
      {"1:5", 0, 0, 0, 0, 0},          {"1:60", 0, 0, 0, 0, 0},     {"13", 0, 0, 0, 0, 0},
      {"1:05 PMX", 0, 0, 0, 0, 0},     {"", 0, 0, 0, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    WqTimeRec time{-1, -1, -1, -1};
    int16_t format = -1;
    const int result = ss_parsetime(c.text, ':', '.', "AM", "PM", &time, &format);
    EXPECT_EQ(result, c.ok ? 0 : 1);
    if (c.ok) {
      EXPECT_EQ(time.hour, c.hour);
      EXPECT_EQ(time.minute, c.minute);
      EXPECT_EQ(time.second, c.second);
      EXPECT_EQ(time.spare, 0);
      EXPECT_EQ(format, c.format);
    }
  }
  WqTimeRec time;
  EXPECT_EQ(ss_parsetime("6.30 nm", '.', ',', "vm", "nm", &time, nullptr), 0);
  EXPECT_EQ(time.hour, 18);
  EXPECT_EQ(ss_parsetime(nullptr, ':', '.', nullptr, nullptr, &time, nullptr), 1);
}

TEST(CellDateTexts, HeaderCodeLetters) {
  char digits[10];
  EXPECT_EQ(id_dt_code_char("#F", digits), 0);
  EXPECT_STREQ(digits, "");
  EXPECT_EQ(id_dt_code_char("#p rest", digits), 2);
  EXPECT_EQ(id_dt_code_char("#D15 x", digits), 8);
  EXPECT_STREQ(digits, "15");
  EXPECT_EQ(id_dt_code_char("#H1234567890123", digits), 9);
  EXPECT_STREQ(digits, "123456789");
  EXPECT_EQ(id_dt_code_char("#Q", digits), -1);
  EXPECT_EQ(id_dt_code_char("#", digits), -1);
  EXPECT_EQ(id_dt_code_char("F", digits), -1);
  const char* kLetters = "FLPSCVTMDH";
  for (int code = 0; code < 10; ++code) {
    const std::string text = std::string("#") + kLetters[code];
    EXPECT_EQ(id_dt_code_char(text.c_str(), nullptr), code);
  }
}

}  // namespace
