// Sheet utilities: range arithmetic, case-insensitive texts, range-name rules
// and hash, the locale characters and the unit-symbol cache, date parsing.
#include "formula/names/range_names.h"
#include "model/byte_text.h"
#include "model/range_arith.h"
#include "model/sheet_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "formula/compiler/reserved_names.h"
#include "host/testing/texts_testing.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

// Checks sheet helpers that need no real document: the fixture supplies a bare context, empty
// globals and the characters forbidden in names, and each test fills in the few fields it relies
// on. Ranges are corrected in place, while texts and dates are written to the caller's variables,
// so the tests check those along with the return value. The unit-symbol cache outlives a single
// call, so its test restores the host's symbols and refreshes the cache before it ends.
constexpr const char* kBadNameChars = "\"*^+-/,)>#<=(.$~!:;?&";

class SheetUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx_ = std::make_unique<SSContext>();
    globals_ = std::make_unique<SSDocGlobals>();
    ctx_->docGlobals = globals_.get();
    ctx_->badNameChars = kBadNameChars;
  }
  SSContext* ctx() { return ctx_.get(); }
  std::unique_ptr<SSContext> ctx_;
  std::unique_ptr<SSDocGlobals> globals_;
};

TEST_F(SheetUtilsTest, RangeNameRules) {
  struct Case {
    const char* name;
    int valid;
  };
  // ABC1 names no cell: columns end at index 701, which is ZZ (26 + 26 * 26 = 702 columns).
  const Case cases[] = {
      {"AB", 0},
      {"A1B", 0},
      {"ABC1", 1},
      {"Tax Rate", 0},
      {"Tax-Rate", 0},
      {"_total", 1},
      {"Sales", 1},
      {"sales2024", 1},
      {"abcdefghijklmnopqrstuvwxyz1234", 1},   // 30 characters
      {"abcdefghijklmnopqrstuvwxyz12345", 0},  // 31 characters
  };
  for (const Case& c : cases) EXPECT_EQ(VfyRName(ctx(), c.name), c.valid) << c.name;
  for (const char* reserved : ZrsvdNames) {
    std::string lower(reserved);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Shorter words are skipped, so the loop says nothing about them.
    if (lower.size() >= 3) {
      EXPECT_EQ(VfyRName(ctx(), reserved), 0) << reserved;
      EXPECT_EQ(VfyRName(ctx(), lower.c_str()), 0) << lower;
    }
  }
}

TEST_F(SheetUtilsTest, MakingNamesUsable) {
  struct Case {
    const char* source;
    const char* result;
    bool changed;
  };
  // A forbidden character becomes q, and some names also get ___ in front; "a.b.c" gets both.
  const Case cases[] = {
      {"1st", "___1st", true}, {"Tax-Rate", "TaxqRate", true}, {"Sales", "Sales", false},
      {"ab", "___ab", true},   {"a.b.c", "___aqbqc", true},
  };
  for (const Case& c : cases) {
    char out[64];
    const int r = AssureValidRangeName(ctx(), c.source, out, 30);
    EXPECT_STREQ(out, c.result) << c.source;
    EXPECT_EQ(r != 0, c.changed) << c.source;
  }
  // The limit of 4 counts characters without the closing zero, so the buffer needs at least five
  // bytes.
  char shortOut[8];
  AssureValidRangeName(ctx(), "abcdefghij", shortOut, 4);
  EXPECT_STREQ(shortOut, "abcd");
}

TEST_F(SheetUtilsTest, NameHash) {
  EXPECT_EQ(HashName(ctx(), "A"), 65u);
  // 329 is 65 + 4 * 66, where a plain sum would give 131.
  EXPECT_EQ(HashName(ctx(), "AB"), 329u);
  // Bytes above 127 count as negative; the sum wraps and is taken unsigned.
  const char high[] = {static_cast<char>(0xE9), 0};
  // Byte 0xE9 is -23 when signed, which wraps to 4294967273 and leaves 53850; read as unsigned it
  // would give 233.
  EXPECT_EQ(HashName(ctx(), high), static_cast<uint32_t>(-23) % 99991u);
}

TEST_F(SheetUtilsTest, ClampingAndOrderingRanges) {
  // The fields run firstRow, lastRow, firstColumn, firstSheet, lastColumn, lastSheet, so 800 and
  // -1 are the columns, 300 and 2 the sheets.
  SSRange r{-5, 40000, 800, 300, -1, 2};
  // Clamping treats each bound alone and may leave a pair reversed, here columns 701 to 0;
  // ordering them is the next call's work.
  ssVfyEntireRng(ctx(), &r);
  EXPECT_EQ(r.firstRow, 0);
  EXPECT_EQ(r.lastRow, 32766);
  EXPECT_EQ(r.firstColumn, 701);
  EXPECT_EQ(r.lastColumn, 0);
  EXPECT_EQ(r.firstSheet, 255);
  EXPECT_EQ(r.lastSheet, 2);
  ssVfySwapRange(&r);
  EXPECT_EQ(r.firstColumn, 0);
  EXPECT_EQ(r.lastColumn, 701);
  EXPECT_EQ(r.firstSheet, 2);
  EXPECT_EQ(r.lastSheet, 255);
  const SSRange whole{0, 32766, 0, 0, 701, 255};
  // The product is 5888623104, more than 32 bits hold, hence the 64-bit first factor.
  EXPECT_EQ(RngSize(ctx(), &whole), int64_t{702} * 32767 * 256);
}

TEST_F(SheetUtilsTest, TruncatingToTheUsedArea) {
  globals_->lastRow = 9;
  globals_->lastColumn = 4;
  globals_->highestSheet = 1;
  SSRange r{-1, 20, 2, 0, 10, 3};
  EXPECT_EQ(ssTruncRangeToBounds(ctx(), &r), 1);
  EXPECT_EQ(r.firstRow, 0);
  EXPECT_EQ(r.lastRow, 9);
  EXPECT_EQ(r.firstColumn, 2);
  EXPECT_EQ(r.lastColumn, 4);
  EXPECT_EQ(r.lastSheet, 1);
  // Rows 20 to 30 lie wholly past last row 9, so the call returns 0 and must leave every field as
  // it was.
  SSRange outside{20, 30, 0, 0, 1, 0};
  const SSRange copy = outside;
  EXPECT_EQ(ssTruncRangeToBounds(ctx(), &outside), 0);
  EXPECT_EQ(std::memcmp(&outside, &copy, sizeof copy), 0);
}

TEST_F(SheetUtilsTest, BytesAndCaseInsensitiveTexts) {
  char buf[] = "abcdef";
  // A plain forward copy would repeat the first letter and give "aaaaaf".
  anycpy(buf + 1, buf, 4);  // overlapping: copies as if through a buffer
  EXPECT_STREQ(buf, "aabcdf");
  // The last argument is the number of bytes compared; with 0 nothing is compared and the texts
  // count as equal.
  EXPECT_EQ(anycmp("abc", "abd", 0), 0);
  EXPECT_EQ(anycmp("abc", "abd", 2), 0);
  EXPECT_EQ(anycmp("abc", "abd", 3), 1);
  EXPECT_EQ(strcmpNC("Hello", "hELLO"), 0);
  EXPECT_LT(strcmpNC("abc", "ABD"), 0);
  EXPECT_EQ(NCanycmp("ABCx", "abcy", 3), 0);
  EXPECT_EQ(NCanycmp("ABCx", "abcy", 4), 1);
  EXPECT_EQ(strdexNC("Total Sales", "SALES"), 6);
  EXPECT_EQ(strdexNC("Total", "x"), -1);
  EXPECT_EQ(strdexNC("Total", ""), 0);
  // Room for three characters and the closing zero, which is written even though the source is
  // longer.
  char out[4];
  EXPECT_EQ(SSstrncpy(ctx(), out, "abcdef", 3), 0);
  EXPECT_STREQ(out, "abc");
}

TEST_F(SheetUtilsTest, LocaleCharacters) {
  UTsymRec locale{};
  locale.thousandsChar = '.';
  ctx()->locale = &locale;
  LoadForeignChars(ctx());
  EXPECT_EQ(ctx()->argSeparator, ';');
  EXPECT_EQ(ctx()->commentChar, '!');
  // The context points at this local record, so the change is seen without assigning it again. The
  // semicolon moves from separating arguments to starting comments, and the two characters stay
  // different.
  locale.thousandsChar = ',';
  LoadForeignChars(ctx());
  EXPECT_EQ(ctx()->argSeparator, ',');
  EXPECT_EQ(ctx()->commentChar, ';');
}

TEST(UnitSymbols, AnUnusableCurrencyBecomesDollar) {
  UTsymRec sym = hosttest::DefaultLocaleSymbols();
  // Clearing the whole field also supplies the closing zero that the two-byte copy leaves out.
  std::memset(sym.currency, 0, sizeof sym.currency);
  std::memcpy(sym.currency, "12", 2);
  sym.amText[0] = 'x';
  hosttest::SetLocaleSymbols(sym);
  // Argument 1 refreshes the cache from the host, while 0 returns what is already there.
  const UTsymRec* cached = ssGetUTsym(1);
  EXPECT_STREQ(cached->currency, "$");
  EXPECT_EQ(cached->currencyReplaced, 1);
  EXPECT_EQ(cached->filled, 1);
  EXPECT_STREQ(cached->amText, "AM");
  EXPECT_STREQ(cached->pmText, "PM");
  EXPECT_EQ(cached->timeSep, ':');

  hosttest::ResetLocaleSymbols();
  EXPECT_EQ(ssGetUTsym(0), cached);  // the cache stays until refreshed
  EXPECT_STREQ(ssGetUTsym(0)->currency, "$");
  EXPECT_EQ(ssGetUTsym(1)->currencyReplaced, 0);
}

TEST_F(SheetUtilsTest, Dates) {
  double value = -1;
  int16_t format = -1;
  EXPECT_EQ(GetValidDate(ctx(), "03/01/1999", &value, &format), 1);
  // The text is read month first; day first would be 3 January, 36163.
  EXPECT_DOUBLE_EQ(value, 36220.0);  // 1 March 1999
  EXPECT_GT(format, 0);
  // The previous call left a date and a format here, so the zeros below must have been written by
  // the failing call.
  EXPECT_EQ(GetValidDate(ctx(), "not a date", &value, &format), 0);
  EXPECT_EQ(value, 0.0);
  EXPECT_EQ(format, 0);
}

TEST(SheetValues, NanAndInfinity) {
  EXPECT_EQ(WqIsNan(std::numeric_limits<double>::quiet_NaN()), 1);
  // Infinities of either sign count as not a number too, while 1e308 is still finite.
  EXPECT_EQ(WqIsNan(std::numeric_limits<double>::infinity()), 1);
  EXPECT_EQ(WqIsNan(-std::numeric_limits<double>::infinity()), 1);
  EXPECT_EQ(WqIsNan(1e308), 0);
}

}  // namespace
}  // namespace gridwork
