// Number formatting: the worked examples, rounding and the 15-digit limit,
// exponent switching, the output cut, the document's separators, currency
// symbols and the negative-parentheses setting.
#include "model/formats/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "host/testing/prefs_testing.h"
#include "model/formats/number_format_internal.h"

namespace gridwork::testing {
namespace {

// Builds the symbols a document would supply. Bit 0 of flags puts the currency symbol after the
// number, and fill is the character that ends a text cut short.
SSNumFormat Symbols(const char* currency = "$", bool after = false, char thousands = ',',
                    char decimal = '.') {
  SSNumFormat f{};
  f.currency = currency;
  f.thousands = thousands;
  f.fill = '*';
  f.decimal = decimal;
  f.negative[0] = '(';
  f.negative[1] = ')';
  f.flags = (after ? 1u : 0u) | 2u;
  return f;
}

// Returns the formatted text as a string. Do not pass a size of 0: FmtNumber then writes nothing,
// not even the terminator, and out would be read uninitialized.
std::string Fmt(const SSNumFormat& f, double v, int type, int prec, int full = 0, int size = 1097) {
  char out[1100];
  FmtNumber(&f, v, static_cast<int16_t>(type), prec, out, size, full);
  return out;
}

using namespace numstyle;

// The negative-parentheses setting is process-wide: each test that changes
// it puts the profile back and forgets the value read.
class NegativeParens : public ::testing::Test {
 protected:
  // Both steps are needed. The formatter keeps the setting after its first read, so clearing the
  // preference alone would leave later tests with minus signs instead of parentheses.
  void TearDown() override {
    hosttest::SetPreferenceByName("ssNoNegativeParens", "");
    numfmt::ForgetNegativeParens();
  }
};

// prec is the number of decimals, except that 15 means as many as needed: at most nine in the
// general format, or up to fifteen digits when full is set.
struct Example {
  double value;
  int type, prec, full;
  const char* currency;
  bool after;
  const char* text;
};

TEST(FmtNumber, WorkedExamples) {
  // 2.675 is stored slightly below its decimal value, yet must round to 2.68 as a reader expects.
  // 12345678901234567 keeps fifteen digits and fills the last two places with zeros. Percent
  // multiplies by 100 before formatting, so 0.125 at one decimal gives 12.5%.
  const Example examples[] = {
      {1234.5, kGeneral, 15, 0, "$", false, "1234.5"},
      {1234.5, kGeneral, 2, 0, "$", false, "1234.5"},
      {1234.5, kFixed, 2, 0, "$", false, "1234.50"},
      {1234.5, kScientific, 2, 0, "$", false, "1.23e+03"},
      {1234.5, kScientific, 15, 0, "$", false, "1.2345e+03"},
      {1234.5, kCurrency, 2, 0, "$", false, "$1,234.50"},
      {-1234.5, kCurrency, 2, 0, "$", false, "($1,234.50)"},
      {-1234.5, kCurrency, 2, 0, "kr", true, "(1,234.50kr)"},
      {1234.5, kCurrency, 2, 0, "kr", true, "1,234.50kr"},
      {-1234.5, kCurrency, 15, 0, "kr", true, "(1,234.5kr)"},
      {-1234.5, kCurrency, 15, 0, "$", false, "($1,234.5)"},
      {1234.5, kComma, 0, 0, "$", false, "1,235"},
      {-1234.5, kComma, 15, 0, "$", false, "(1,234.5)"},
      {0.125, kPercent, 1, 0, "$", false, "12.5%"},
      {1.5e12, kGeneral, 15, 0, "$", false, "1.5e+12"},
      {0.125, kFixed, 2, 0, "$", false, "0.13"},
      {2.675, kFixed, 2, 0, "$", false, "2.68"},
      {1.0 / 3, kGeneral, 15, 0, "$", false, "0.333333333"},
      {2.0 / 3, kGeneral, 15, 1, "$", false, "0.666666666666667"},
      {12345678901234567.0, kFixed, 2, 0, "$", false, "12345678901234500.00"},
      {1234.5, kEntry, 0, 0, "$", false, "1234.5"},
      {1234.5, kDefaultNumber, 15, 0, "$", false, "1234.5"},
  };
  for (const Example& e : examples) {
    const SSNumFormat f = Symbols(e.currency, e.after);
    EXPECT_EQ(Fmt(f, e.value, e.type, e.prec, e.full), e.text)
        << e.value << " type " << e.type << " prec " << e.prec;
  }
}

// Halves go away from zero, where the usual stdio rounding to even would give 0 for 0.5 and 2 for
// 2.5. The sign comes from the value and not from the rounded digits, so -0.001 at two decimals
// still shows a minus or parentheses.
TEST(FmtNumber, HalvesRoundAwayFromZeroAndSignsSurvive) {
  const SSNumFormat f = Symbols();
  EXPECT_EQ(Fmt(f, 0.5, kFixed, 0), "1");
  EXPECT_EQ(Fmt(f, 1.5, kFixed, 0), "2");
  EXPECT_EQ(Fmt(f, 2.5, kFixed, 0), "3");
  EXPECT_EQ(Fmt(f, -2.5, kFixed, 0), "-3");
  EXPECT_EQ(Fmt(f, -2.5, kGeneral, 0), "-3");
  EXPECT_EQ(Fmt(f, -0.001, kFixed, 2), "-0.00");
  EXPECT_EQ(Fmt(f, -0.001, kComma, 2), "(0.00)");
  EXPECT_EQ(Fmt(f, -0.001, kGeneral, 15), "-0.001");
  EXPECT_EQ(Fmt(f, -0.25, kFixed, 2), "-0.25");
}

TEST(FmtNumber, GeneralSwitchesToExponentOnlyAsNeeded) {
  const SSNumFormat f = Symbols();
  // The lower limit belongs to the exponent side: 1e-8 switches, while a value just above it stays
  // plain. Values under 1e-305 count as zero, so 1e-306 gives 0 rather than an exponent.
  EXPECT_EQ(Fmt(f, 1e-8, kGeneral, 15), "1e-08");
  EXPECT_EQ(Fmt(f, 1e-9, kGeneral, 15), "1e-09");
  EXPECT_EQ(Fmt(f, 1.0000001e-8, kGeneral, 15), "0.00000001");
  EXPECT_EQ(Fmt(f, 1e-306, kGeneral, 15), "0");
  EXPECT_EQ(Fmt(f, 0, kGeneral, 15), "0");
  EXPECT_EQ(Fmt(f, 99999999999.0, kGeneral, 15), "99999999999");
  EXPECT_EQ(Fmt(f, -1e11, kGeneral, 15), "-100000000000");
  // Two decimals keep their zeros from 1e11 on.
  EXPECT_EQ(Fmt(f, 1.5e12, kGeneral, 2), "1500000000000.00");
  // Full precision never switches.
  EXPECT_EQ(Fmt(f, 1.5e12, kGeneral, 15, 1), "1500000000000");
  EXPECT_EQ(Fmt(f, 1234.5, kScientific, 0), "1e+03");
  EXPECT_EQ(Fmt(f, 1234.5, kScientific, 15, 1), "1.2345e+03");
}

// The general format as the display shows it (as needed), at two decimals,
// and as the entry text at full precision: the texts of the stdio road that
// the formatter had before it wrote numbers itself.
TEST(FmtNumber, GeneralTextsOfWholeFractionalTinyAndHugeValues) {
  const SSNumFormat f = Symbols();
  constexpr double kMax = std::numeric_limits<double>::max();
  // The largest double has 309 digits before the decimal point: the fifteen kept ones and 294
  // zeros. The digits after the fifteenth are dropped, not rounded, so the kept part ends in 231
  // although 57 follows.
  const std::string maxDigits = "179769313486231" + std::string(294, '0');
  struct Row {
    double value;
    std::string asNeeded, two, entryFull;
  };
  // As needed, the exponent form keeps nine decimals, so 999999999999999 rounds up to 1e+15, while
  // two decimals and full precision show every digit. 1234567.123456789 has seven digits before
  // the point, which leaves eight after it under the fifteen-digit limit, and the final 9 is
  // dropped. Negative zero shows its sign only in the entry text.
  const Row rows[] = {
      {0, "0", "0", "0"},
      {7, "7", "7", "7"},
      {-42, "-42", "-42", "-42"},
      {2147483647, "2147483647", "2147483647", "2147483647"},
      {-2147483648.0, "-2147483648", "-2147483648", "-2147483648"},
      {2147483648.0, "2147483648", "2147483648", "2147483648"},
      {99999999999, "99999999999", "99999999999", "99999999999"},
      {0.1, "0.1", "0.1", "0.1"},
      {1.0 / 3, "0.333333333", "0.33", "0.333333333333333"},
      {-2.0 / 3, "-0.666666667", "-0.67", "-0.666666666666667"},
      {1e-10, "1e-10", "0", "0.0000000001"},
      {1e15, "1e+15", "1000000000000000.00", "1000000000000000"},
      {999999999999999, "1e+15", "999999999999999.00", "999999999999999"},
      {-0.0, "0", "0", "-0"},
      {kMax, "1.797693135e+308", maxDigits + ".00", maxDigits},
      {-kMax, "-1.797693135e+308", "-" + maxDigits, "-" + maxDigits},
      {std::numeric_limits<double>::min(), "0", "0", "0"},
      {std::numeric_limits<double>::denorm_min(), "0", "0", "0"},
      // Rounding at the ninth decimal, and the fifteen-digit limit.
      {1.0000000005, "1.000000001", "1", "1.0000000005"},
      {2.9999999995, "3", "3", "2.9999999995"},
      {0.1234567895, "0.12345679", "0.12", "0.1234567895"},
      {-0.0000000095, "-9.5e-09", "-0", "-0.0000000095"},
      {123456.0000000004, "123456", "123456", "123456"},
      {1234567.123456789, "1234567.12345678", "1234567.12", "1234567.12345678"},
      {12.5, "12.5", "12.5", "12.5"},
      {1e11, "100000000000.000000000", "100000000000.00", "100000000000"},
      {-1e11, "-100000000000", "-100000000000", "-100000000000"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Fmt(f, r.value, kGeneral, 15), r.asNeeded) << r.value;
    EXPECT_EQ(Fmt(f, r.value, kGeneral, 2), r.two) << r.value;
    // The entry format ignores the precision of 0 passed here: 1.0 / 3 still comes out with
    // fifteen decimals.
    EXPECT_EQ(Fmt(f, r.value, kEntry, 0, 1), r.entryFull) << r.value;
  }
}

// The general text below the exponent switch is the plain decimal form with
// its trailing zeros and a bare decimal character taken off, whichever road
// makes it: numbers of every size around the 32-bit and the 15-digit limits,
// at every precision, with both decimal characters.
TEST(FmtNumber, GeneralTextIsThePlainFormWithoutTrailingZeros) {
  // The fixed seed makes a failure repeatable with the same standard library; the distributions
  // may draw other values with another one.
  std::mt19937_64 random(56);
  // Divided by 4 below, this covers plus and minus 2^32 in quarter steps, so whole and fractional
  // values fall on both sides of the 32-bit limits.
  std::uniform_int_distribution<int64_t> wide(-(int64_t{1} << 34), int64_t{1} << 34);
  std::uniform_int_distribution<int64_t> digits(0, 999999999999);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> power(-8, 10);
  for (const char decimal : {'.', ','}) {
    // The thousands character is always the other one of the pair, so a mix-up of the two
    // separators would show.
    const SSNumFormat f = Symbols("$", false, decimal == '.' ? ',' : '.', decimal);
    for (int i = 0; i < 40000; ++i) {
      double v = 0;
      // Five kinds of value take turns. Since 5 and 9 have no common factor, each kind that
      // divides by a power of ten meets all nine powers within 45 rounds.
      switch (i % 5) {
        case 0:
          v = static_cast<double>(wide(random)) / 4;
          break;
        case 1:
          v = static_cast<double>(digits(random)) / powersOf10Table[1 + i % 9];
          break;
        case 2:
          v = unit(random) * std::pow(10.0, power(random));
          break;
        case 3:
          v = unit(random) * 1e8;
          break;
        default:  // a half unit of the last kept decimal away, or very near it
          // With i = 4 the first part has five decimals and the second adds about 0.000005, as in
          // 1.23456 + 0.000005. The tiny random factor puts the value on either side of the half,
          // where rounding is most easily wrong.
          v = std::round(unit(random) * 1e6) / powersOf10Table[1 + i % 9] +
              5 * std::pow(10.0, -2 - i % 9) * (1 + unit(random) * 1e-9);
          break;
      }
      for (int prec : {1, 2, 5, 9, 15}) {
        const double a = std::fabs(v);
        if (prec == 15 && (a > 1e11 || (a > 1e-305 && a <= 1e-8))) continue;  // exponent form
        char plain[kNumTextSize];
        // As needed means at most nine decimals, so precision 15 is compared with the plain form
        // at nine. do_basic accepts a null length when the caller does not need it.
        do_basic(&f, v, prec == 15 ? 9 : prec, plain, nullptr);
        std::string expected = plain;
        // Zeros may go only when a decimal character is present; without this test 100 would
        // shrink to 1.
        if (expected.find(decimal) != std::string::npos && a < 1e11) {
          while (expected.back() == '0') expected.pop_back();
          if (expected.back() == decimal) expected.pop_back();
        }
        // Hexfloat prints the exact bits of the value, so a failing case can be rebuilt without
        // decimal rounding. The assert stops at the first mismatch instead of reporting thousands.
        ASSERT_EQ(Fmt(f, v, kGeneral, prec), expected) << std::hexfloat << v << " at " << prec;
      }
    }
  }
}

TEST(FmtNumber, FifteenSignificantDigitsAtMost) {
  const SSNumFormat f = Symbols();
  // The digits after the fifteenth are replaced by zeros without rounding: 678 becomes 000 and the
  // 5 before it stays.
  EXPECT_EQ(Fmt(f, 123456789012345678.0, kFixed, 0), "123456789012345000");
  EXPECT_EQ(Fmt(f, 1e20, kGeneral, 15, 1), "100000000000000000000");
  EXPECT_EQ(Fmt(f, 100.0, kFixed, 15, 1), "100");
  // Large values take the standard conversion: no 32-bit truncation.
  EXPECT_EQ(Fmt(f, 3e9, kFixed, 1), "3000000000.0");
  EXPECT_EQ(Fmt(f, -3e9, kComma, 0), "(3,000,000,000)");
}

TEST(FmtNumber, LongTextsEndWithTheOverflowMark) {
  const SSNumFormat f = Symbols();
  // The size includes the terminator, so 6 leaves five characters: four digits and the mark. With
  // room for one character the digit is kept and the mark left out, and a size of 1 gives empty
  // text. 12345 fits exactly and gets no mark.
  EXPECT_EQ(Fmt(f, 123456.789, kGeneral, 15, 0, 6), "1234*");
  EXPECT_EQ(Fmt(f, 123456.789, kGeneral, 15, 0, 3), "1*");
  EXPECT_EQ(Fmt(f, 123456.789, kGeneral, 15, 0, 2), "1");
  EXPECT_EQ(Fmt(f, 123456.789, kGeneral, 15, 0, 1), "");
  EXPECT_EQ(Fmt(f, 12345, kGeneral, 15, 0, 6), "12345");
  char untouched[2] = {'x', 'y'};
  // Called directly because a size of 0 must leave the buffer alone, and Fmt would read it
  // afterwards.
  FmtNumber(&f, 1, kGeneral, 15, untouched, 0, 0);
  EXPECT_EQ(untouched[0], 'x');
  // The largest doubles stay within the form's bound.
  const std::string huge = Fmt(f, 1.7e308, kComma, 15);
  EXPECT_EQ(huge.substr(0, 8), "169,999,");
  EXPECT_LT(huge.size(), static_cast<size_t>(kNumTextSize));
}

TEST(FmtNumber, UnknownTypesGiveEmptyText) {
  const SSNumFormat f = Symbols();
  // An unknown type still ends the buffer with a terminator, so callers get an empty string and
  // not old contents.
  for (int type : {0, 1, 8, 9, 10, 12, 13, 14, 17, -1}) EXPECT_EQ(Fmt(f, 5, type, 2), "") << type;
}

TEST(FmtNumber, DocumentSeparatorsAndCurrencySymbols) {
  const SSNumFormat euro = Symbols("EUR", true, '.', ',');
  EXPECT_EQ(Fmt(euro, 1234.5, kComma, 2), "1.234,50");
  EXPECT_EQ(Fmt(euro, 1234.5, kFixed, 2), "1234,50");
  EXPECT_EQ(Fmt(euro, 1234.5, kGeneral, 15), "1234,5");
  EXPECT_EQ(Fmt(euro, 1.5e12, kGeneral, 15), "1,5e+12");
  // The trailing symbol goes inside the parentheses, and precision 15 drops the second decimal as
  // not needed.
  EXPECT_EQ(Fmt(euro, -1234567.5, kCurrency, 15), "(1.234.567,5EUR)");
  // An underscore in the currency symbol is shown as a blank, which lets a symbol carry a space
  // before the number.
  const SSNumFormat blank = Symbols("Fr_");
  EXPECT_EQ(Fmt(blank, 12, kCurrency, 0), "Fr 12");
  EXPECT_EQ(Fmt(blank, -12, kCurrency, 0), "(Fr 12)");
  EXPECT_EQ(Fmt(Symbols(), 1234567, kComma, 0), "1,234,567");
  EXPECT_EQ(Fmt(Symbols(), 123, kComma, 0), "123");
  // Percent marks negatives with a minus sign, unlike the currency and comma formats with their
  // parentheses.
  EXPECT_EQ(Fmt(Symbols(), -0.5, kPercent, 0), "-50%");
}

TEST_F(NegativeParens, ProfileSettingShowsAMinusSign) {
  hosttest::SetPreferenceByName("ssNoNegativeParens", "1");
  // An earlier test may already have made the formatter read the setting, so the kept value has to
  // go before the new one can take effect.
  numfmt::ForgetNegativeParens();
  // The minus sign stands directly before the digits: after a leading currency symbol, but at the
  // very front when the symbol trails.
  EXPECT_EQ(Fmt(Symbols(), -1234.5, kCurrency, 2), "$-1,234.50");
  EXPECT_EQ(Fmt(Symbols("kr", true), -1234.5, kCurrency, 2), "-1,234.50kr");
  EXPECT_EQ(Fmt(Symbols(), -1234.5, kComma, 15), "-1,234.5");
  // Read once: a later change of the profile is not seen.
  hosttest::SetPreferenceByName("ssNoNegativeParens", "0");
  EXPECT_EQ(Fmt(Symbols(), -1, kComma, 0), "-1");
}

TEST(NumberParts, PlainDecimalFormAndItsLength) {
  const SSNumFormat f = Symbols("$", false, ',', ',');
  char out[kNumTextSize];
  int16_t length = 0;
  do_basic(&f, 2.675, 2, out, &length);
  EXPECT_STREQ(out, "2,68");
  // The length leaves out the terminator: 2,68 is four characters.
  EXPECT_EQ(length, 4);
  do_basic(&f, 7, 15, out, &length);
  EXPECT_STREQ(out, "7");
  char small[32];
  // ssFloatFormat takes no symbols and writes a period, whatever the document uses.
  ssFloatFormat(small, -0.25, 2);
  EXPECT_STREQ(small, "-0.25");
  ssFloatFormat(small, 42.0, 0);
  EXPECT_STREQ(small, "42");
  // The function chosen decides where the symbol goes, not the flag: these symbols ask for a
  // leading one, yet FmtMoneyT puts it last.
  FmtMoneyT(&f, 3, 0, out);
  EXPECT_STREQ(out, "3$");
  FmtMoney(&f, -3, 0, out);
  EXPECT_STREQ(out, "($3)");
}

TEST(NumberParts, NotANumberTakesThePlainPathSafely) {
  const SSNumFormat f = Symbols();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int type : {kGeneral, kFixed, kScientific, kCurrency, kComma, kPercent}) {
    // Comparisons with NaN are false, so it passes range checks that would catch other values.
    // Only some text is required here, since the C library decides how NaN is spelled.
    EXPECT_FALSE(Fmt(f, nan, type, 2).empty()) << type;
  }
  EXPECT_EQ(Fmt(f, std::numeric_limits<double>::infinity(), kFixed, 2), "inf");
}

}  // namespace
}  // namespace gridwork::testing
