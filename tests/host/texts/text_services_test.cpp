// The small text services: collation, equality, trimming, double
// comparison, the translators, the error box and the locale record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "../../support/scratch_folder.h"
#include "host/testing/texts_testing.h"
#include "host/texts.h"

namespace {

TEST(TextServices, CollationOrdersLikeADictionary) {
  const struct {
    const char* a;
    const char* b;
    int caseSensitive;
    // Compared as an exact number, so Istrcmp must return -1, 0 or 1 and not just a value of the
    // right sign.
    int order;
  } kCases[] = {
      {"apple", "Banana", 0, -1},  // case does not come first
      {"apple", "APPLE", 0, 0},
      {"apple", "APPLE", 1, -1},    // lower case first when case counts
      {"a b", "ab", 0, -1},         // blank before letters
      {"a-b", "a1", 0, -1},         // punctuation before digits
      {"a9", "aa", 0, -1},          // digits before letters
      {"\xE9t\xE9", "ete", 0, 1},   // accents after the base letters
      {"\xE9t\xE9", "etf", 0, -1},  // the base letter decides first
      {"\xC9T\xC9", "\xE9t\xE9", 0, 0},
      {"ab", "abc", 0, -1},
      {"", "", 0, 0},
      {nullptr, "", 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.a ? c.a : "(null)") + " / " + c.b);
    EXPECT_EQ(Istrcmp(c.a, c.b, WqLanguage, c.caseSensitive), c.order);
    // Swapping the arguments must flip the sign, and it also brings the null of the last row in as
    // the second argument.
    EXPECT_EQ(Istrcmp(c.b, c.a, WqLanguage, c.caseSensitive), -c.order);
  }
}

TEST(TextServices, EqualityAndTrimming) {
  EXPECT_EQ(streq("Chart1", "Chart1"), 1);
  EXPECT_EQ(streq("Chart1", "chart1"), 0);
  EXPECT_EQ(streq(nullptr, nullptr), 1);
  EXPECT_EQ(streq("a", nullptr), 0);

  const struct {
    const char* in;
    // Mode 0 drops blanks and tabs at the front, 1 at the end, 2 at both ends; those between words
    // stay.
    int mode;
    const char* out;
  } kTrims[] = {
      {"  a b \t", 0, "a b \t"},
      {"  a b \t", 1, "  a b"},
      {"  a b \t", 2, "a b"},
      {" \t ", 2, ""},
      {"", 2, ""},
      {"x", 2, "x"},
  };
  for (const auto& t : kTrims) {
    // trim takes writable text, so each case works on its own copy of the literal. The check reads
    // the returned pointer, which need not be the start of the buffer.
    std::string text = t.in;
    EXPECT_STREQ(trim(text.data(), t.mode), t.out) << t.in << " mode " << t.mode;
  }
  EXPECT_EQ(trim(nullptr, 2), nullptr);
}

TEST(TextServices, DoubleComparisonTolerance) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The sum is stored as 0.30000000000000004, so a plain == would say no.
  EXPECT_TRUE(dbl_equal(0.1 + 0.2, 0.3));
  EXPECT_TRUE(dbl_equal(1e300, 1e300 * (1 + 1e-16)));
  EXPECT_TRUE(dbl_equal(1e-15, 0.0)) << "a cancelled residue equals 0";
  EXPECT_FALSE(dbl_equal(1e-12, 0.0));
  // The allowance for tiny values holds against 0 only. Between two nonzero values the relative
  // gap counts, and here it is half of the larger one.
  EXPECT_FALSE(dbl_equal(1e-15, 2e-15)) << "small values keep their relative order";
  EXPECT_FALSE(dbl_equal(1.0, 1.0 + 1e-13));
  EXPECT_FALSE(dbl_equal(nan, nan));
  EXPECT_TRUE(dbl_grtr(2.0, 1.0));
  EXPECT_FALSE(dbl_grtr(0.3, 0.1 + 0.2));
  EXPECT_FALSE(dbl_less(0.1 + 0.2, 0.3));
  EXPECT_TRUE(dbl_less(-1.0, 0.0));
  // NaN is neither equal nor less, so it would break the exactly-one rule below and is kept out of
  // those loops.
  EXPECT_FALSE(dbl_less(nan, 1.0));
  // Exactly one of equal, greater and less.
  for (double a : {0.0, 1.0, 0.3, 1e-15}) {
    for (double b : {0.0, 1.0, 0.1 + 0.2, -2.0}) {
      // The three results are added as numbers. For 0.3 and 0.1 + 0.2 a raw < holds, yet only
      // dbl_equal may answer 1, so the ordering tests have to use the same tolerance.
      EXPECT_EQ(dbl_equal(a, b) + dbl_grtr(a, b) + dbl_less(a, b), 1) << a << " " << b;
    }
  }
}

TEST(TextServices, TranslatorsGiveTheEnglishTextBack) {
  const char* text = "Untitled";
  // Two char pointers are compared by address here, so XLT must return the very pointer it was
  // given; the XLT2 check compares the characters.
  EXPECT_EQ(XLT(text), text);
  EXPECT_EQ(XLT2("SS function", "SUM"), std::string("SUM"));
  EXPECT_EQ(XLT(nullptr), nullptr);
}

TEST(TextServices, ErrorBoxRecordsWhatItShows) {
  // The record is shared by the whole process, so it is emptied first for the count and the
  // indexes below to hold.
  hosttest::ClearShownMessages();
  WqErrorMessage(3, 20543, "A1", "Cannot edit, cell is output from an array formula");
  WqErrorMessage(3, 20543, "B2", nullptr);
  WqErrorMessage(-1, 20567, "/tmp/x.ms", nullptr);  // the argument fills the "%s"
  WqErrorMessage(0, 0, nullptr, "Unable to load font. Aborting...");
  WqErrorMessage(0, 99999, "%n%s", nullptr);  // an argument is never a format
  const auto shown = hosttest::ShownMessages();
  // An assertion that stops the test, because the lines below index up to 4.
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].window, 3);
  EXPECT_EQ(shown[0].code, 20543);
  EXPECT_EQ(shown[0].argument, "A1");
  EXPECT_EQ(shown[0].shown, "Cannot edit, cell is output from an array formula\nA1");
  // Without a text of its own the call shows the one kept for code 20543. The argument goes on a
  // new line, unless the message has a %s to take it, as in the next check.
  EXPECT_EQ(shown[1].shown, "Cell is protected\nB2");
  EXPECT_EQ(shown[2].shown, "Cannot open the file /tmp/x.ms");
  EXPECT_EQ(shown[3].shown, "Unable to load font. Aborting...");
  EXPECT_EQ(shown[4].shown, "[message 99999]\n%n%s");
  hosttest::ClearShownMessages();
  EXPECT_TRUE(hosttest::ShownMessages().empty());
}

TEST(TextServices, TracerWritesFormattedLinesToStandardError) {
  // The calls below write although this is 0, so WQTracer itself does not look at the flag.
  EXPECT_EQ(WQTrace, 0) << "tracing is off until a program turns it on";
  hosttest::ClearTracedLines();
  ::testing::internal::CaptureStderr();
  WQTracer("%s: %s\n", "doc.ms:4", "Formula Lost");
  WQTracer("%d%%\n", 50);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "doc.ms:4: Formula Lost\n50%\n");
  // Quiet stops the output but not the recording: the long line is still the third in TracedLines.
  hosttest::QuietTracer(true);
  ::testing::internal::CaptureStderr();
  WQTracer("%s\n", std::string(5000, 'x').c_str());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  hosttest::QuietTracer(false);
  const auto lines = hosttest::TracedLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "50%\n");
  // 5000 letters and the newline.
  EXPECT_EQ(lines[2].size(), 5001u) << "long lines are not cut";
  hosttest::ClearTracedLines();
}

TEST(TextServices, TraceFileSettingTakesTheLinesAndTheErrorLog) {
  const testsupport::ScratchFolder folder("host-trace");
  const std::string path = folder.File("trace_setting.txt");
  ASSERT_EQ(setenv("WQ_TRACE_FILE", path.c_str(), 1), 0);
  hosttest::ClearTracedLines();
  ::testing::internal::CaptureStderr();
  WQTracer("%s: %s\n", "budget", "one");
  ACerrlog("bltPredict - %s", "no newline");  // written although tracing is off
  // The next WQTracer call goes to standard error again, so the setting has to be looked up at
  // each call and not once at the start.
  unsetenv("WQ_TRACE_FILE");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // The file is read while the process is still running, so each line must have reached it by the
  // time the call returned.
  std::ifstream in(path);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // ACerrlog ends a line that lacks a newline; WQTracer was given one and gets no second.
  EXPECT_EQ(written, "budget: one\nbltPredict - no newline\n");
  ::testing::internal::CaptureStderr();
  WQTracer("after\n");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "after\n") << "no setting: standard error";
  hosttest::ClearTracedLines();
  std::remove(path.c_str());
}

TEST(TextServices, LocaleRecordLayout) {
  // The offsets are fixed in bytes, so a field added or widened moves the ones after it and fails
  // here. From 44 to 49 and from 49 to 54 leaves 5 bytes each for amText and pmText, the ending
  // zero included.
  EXPECT_EQ(offsetof(UTsymRec, decimalChar), 8u);
  EXPECT_EQ(offsetof(UTsymRec, thousandsChar), 9u);
  EXPECT_EQ(offsetof(UTsymRec, currency), 11u);
  EXPECT_EQ(offsetof(UTsymRec, currencyReplaced), 17u);
  EXPECT_EQ(offsetof(UTsymRec, amText), 44u);
  EXPECT_EQ(offsetof(UTsymRec, pmText), 49u);
  EXPECT_EQ(offsetof(UTsymRec, timeSep), 54u);

  hosttest::ResetLocaleSymbols();
  const UTsymRec* rec = UTgetsym();
  // UTgetsym gives the address of the one shared record, not a copy.
  EXPECT_EQ(rec, &UTprofsym);
  EXPECT_EQ(rec->filled, 1);
  EXPECT_EQ(rec->decimalChar, '.');
  EXPECT_EQ(rec->thousandsChar, ',');
  EXPECT_STREQ(rec->currency, "$");
  EXPECT_STREQ(rec->amText, "AM");
  EXPECT_EQ(rec->timeSep, ':');

  UTsymRec other = hosttest::DefaultLocaleSymbols();
  other.decimalChar = ',';
  hosttest::SetLocaleSymbols(other);
  EXPECT_EQ(UTprofsym.decimalChar, ',');
  double value = 0;
  // With the comma as decimal sign "2,5" reads as 2.5, which shows that ParseNum uses the record
  // just set.
  EXPECT_EQ(ParseNum(0, "2,5", nullptr, nullptr, &value), 1);
  EXPECT_EQ(value, 2.5);
  // The record is global, so the defaults go back for the tests that run later.
  hosttest::ResetLocaleSymbols();
}

}  // namespace
