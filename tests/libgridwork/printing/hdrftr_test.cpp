// Headers and footers: the # codes expanded, one table of cases; the date
// and time codes of one text at one moment; the record through the macro
// arrays and the commands; the heights the dialogs check margins against.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/macro_values.h"
#include "host/testing/clock_testing.h"
#include "host/texts.h"
#include "layer_fixture.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "printing/hdrftr_expand.h"
#include "runtime/font_metrics.h"

namespace gridwork::testing {
namespace {

class HdrFtrTest : public LayerTest {
 protected:
  void TearDown() override {
    hosttest::UseRealClock();
    LayerTest::TearDown();
  }
  std::string Expand(const std::string& source, int32_t page = 3, int32_t count = 7,
                     int32_t across = 1, int32_t sequence = 5) {
    char out[kHdrFtrTextMax + 1];
    EXPECT_EQ(expandHdrftrText(ctx_, source.c_str(), out, "/docs/q3.ms", "q3.ms", page, count,
                               across, "Summary", "Sheet1:", sequence),
              0);
    return out;
  }
  static std::string Formatted(double value, int16_t code) {
    char text[WQ_DATE_TEXT_MAX] = {};
    Formatdt(value, code, text);
    return text;
  }
};

TEST_F(HdrFtrTest, CodesExpand) {
  const struct {
    const char* source;
    const char* expected;
  } cases[] = {
      {"Page #P of #C", "Page 3A of 7"},
      {"#p/#c", "3A/7"},
      {"#P #P", "3A 3A"},
      {"#S", "5"},
      {"#F", "q3.ms"},
      {"#L", "/docs/q3.ms"},
      {"#V on #T", "Summary on Sheet1:"},
      {"100##", "100#"},
      {"end #", "end #"},
      {"#x", "#x"},
      {"#P15", "3A15"},  // only date and time codes take digits
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Expand(c.source), c.expected) << c.source;
}

TEST_F(HdrFtrTest, AcrossIndexesBecomeLetters) {
  const struct {
    int32_t across;
    const char* letters;
  } cases[] = {{0, ""}, {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}};
  for (const auto& c : cases) {
    char out[8];
    ssAcrossLetters(c.across, out);
    EXPECT_STREQ(out, c.letters) << c.across;
  }
}

TEST_F(HdrFtrTest, DateAndTimeCodesTakeTheirFormatNumberAndDropItsDigits) {
  hosttest::SetLocalClock(2026, 3, 1, 13, 5, 9);
  double now = 0.0;
  ASSERT_EQ(ParseDate(7, nullptr, 0, &now, nullptr), 0);
  EXPECT_EQ(Expand("#D2"), Formatted(now, 2));
  EXPECT_EQ(Expand("#D15!"), Formatted(now, 4) + "!");  // out of range: format 1
  EXPECT_EQ(Expand("#D"), Formatted(now, 4));
  EXPECT_EQ(Expand("#H2"), Formatted(now, 300));
  EXPECT_EQ(Expand("#H0"), Formatted(now, 100));
  // A document never saved: the file date of time 0, digits dropped.
  double epoch = 0.0;
  ASSERT_EQ(ParseDate(8, nullptr, 0, &epoch, nullptr), 0);
  char out[kHdrFtrTextMax + 1];
  expandHdrftrText(ctx_, "#M15", out, "", "Untitled", 1, 1, 0, "", "", 1);
  EXPECT_EQ(std::string(out), Formatted(epoch, 4));
}

TEST_F(HdrFtrTest, TheDateAndTimeCodesOfOneTextShowOneMoment) {
  // The moment read first stays for the text's other codes.
  hosttest::SetLocalClock(2026, 3, 1, 13, 5, 9);
  double first = 0.0;
  ASSERT_EQ(ParseDate(7, nullptr, 0, &first, nullptr), 0);
  double now = first, file = 0.0;
  hosttest::SetLocalClock(2027, 4, 2, 1, 1, 1);
  char day[WQ_DATE_TEXT_MAX], time[WQ_DATE_TEXT_MAX];
  getDateTimeStr(ctx_, "", day, 8, 10, &now, &file);
  getDateTimeStr(ctx_, "", time, 9, 4, &now, &file);
  EXPECT_EQ(std::string(day), Formatted(first, 10));
  EXPECT_EQ(std::string(time), Formatted(first, 400));
}

TEST_F(HdrFtrTest, AnExpansionPastEightHundredCharactersEndsTheTextBeforeIt) {
  const std::string filler(795, 'x');
  EXPECT_EQ(Expand(filler + "#V"), filler);  // "Summary" would pass 800
  EXPECT_EQ(Expand(filler + "#P"), filler + "3A");
  const std::string full(800, 'y');
  EXPECT_EQ(Expand(full + "zz"), full);
}

}  // namespace
}  // namespace gridwork::testing
