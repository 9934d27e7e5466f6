// Freed value blocks are kept for reuse by size: texts, number texts and
// array blocks of every size come back whole however their blocks were
// used before, an array that outgrows the kept sizes keeps its elements,
// and what is kept stays within its bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/macro_values.h"
#include "host/testing/macro_testing.h"

namespace {

using hosttest::KeptValueBytes;
using hosttest::LiveValues;

std::string TextOf(size_t length, char seed) {
  std::string s(length, ' ');
  for (size_t j = 0; j < length; ++j) s[j] = static_cast<char>('a' + (seed + j) % 26);
  return s;
}

class KeptBlocksTest : public ::testing::Test {
 protected:
  void SetUp() override { base_ = LiveValues(); }
  void TearDown() override { EXPECT_EQ(LiveValues(), base_) << "values leaked"; }
  size_t base_ = 0;
};

// Texts of every length around the kept sizes, made where blocks of other
// lengths were freed just before, each with a number whose text was asked for.
TEST_F(KeptBlocksTest, TextsOfEveryLengthComeBackWhole) {
  for (int round = 0; round < 3; ++round) {
    std::vector<MoxData> texts, numbers;
    for (size_t n = 0; n <= 300; ++n) {
      const size_t length = round == 1 ? 300 - n : n;
      const std::string s = TextOf(length, static_cast<char>(round));
      texts.push_back(WqMakeStrData(static_cast<int32_t>(s.size()), s.c_str()));
      numbers.push_back(WqMakeIntData(static_cast<int32_t>(length) * 1001));
      ASSERT_EQ(WqStrPtrFromDataPtr(numbers.back()), std::to_string(length * 1001));
    }
    for (size_t n = 0; n < texts.size(); n += 2) WqFreeData(texts[n]);
    for (size_t n = 0; n < texts.size(); n += 2) {
      const std::string s = TextOf(n * 7 % 301, 'x');
      texts[n] = WqMakeStrData(static_cast<int32_t>(s.size()), s.c_str());
    }
    for (size_t n = 0; n < texts.size(); ++n) {
      const size_t length = round == 1 ? 300 - n : n;
      const std::string want =
          n % 2 == 0 ? TextOf(n * 7 % 301, 'x') : TextOf(length, static_cast<char>(round));
      ASSERT_EQ(WqStrPtrFromDataPtr(texts[n]), want) << round << " " << n;
      ASSERT_EQ(WqStrPtrFromDataPtr(numbers[n]), std::to_string(length * 1001));
    }
    for (MoxData v : texts) WqFreeData(v);
    for (MoxData v : numbers) WqFreeData(v);
  }
}

// An array grown one element at a time passes through every block size,
// the kept ones and the larger ones, and keeps what it holds.
TEST_F(KeptBlocksTest, ArraysKeepTheirElementsThroughEveryBlockSize) {
  for (int round = 0; round < 2; ++round) {
    std::vector<MoxData> arrays;
    for (int32_t n = 1; n <= 40; ++n) {
      MoxData a = WqMakeArray(round == 0 ? 0 : n);
      for (int32_t j = 0; j < n; ++j) a = WqAddIntToArray(a, j, n * 100 + j);
      a = WqAddStrToArray(a, n, "end");
      arrays.push_back(a);
    }
    for (int32_t n = 1; n <= 40; ++n) {
      const MoxData a = arrays[n - 1];
      ASSERT_EQ(WqArraySize(a), n + 1);
      for (int32_t j = 0; j < n; ++j) ASSERT_EQ(WqIntFromArray(a, j), n * 100 + j) << n;
      ASSERT_STREQ(WqStrPtrFromArray(a, n), "end");
    }
    for (MoxData a : arrays) WqFreeData(a);
  }
}

TEST_F(KeptBlocksTest, FreedBlocksAreReusedAndWhatIsKeptIsBounded) {
  std::vector<MoxData> rows;
  for (int i = 0; i < 1000; ++i) rows.push_back(WqAddIntToArray(WqMakeArray(1), 0, i));
  const size_t before = KeptValueBytes();
  for (MoxData r : rows) WqFreeData(r);
  if (KeptValueBytes() == before) GTEST_SKIP() << "freed blocks are not kept in this build";
  const size_t kept = KeptValueBytes();
  rows.clear();
  for (int i = 0; i < 1000; ++i) rows.push_back(WqAddIntToArray(WqMakeArray(1), 0, i));
  EXPECT_EQ(KeptValueBytes(), before) << "the freed blocks were not used again";
  for (MoxData r : rows) WqFreeData(r);
  EXPECT_EQ(KeptValueBytes(), kept);

  // 40 MB of texts freed at once: at most 16 MB of them stay kept.
  std::vector<MoxData> texts;
  const std::string s = TextOf(40, 'q');
  for (int i = 0; i < 600000; ++i) texts.push_back(WqMakeStrData(40, s.c_str()));
  for (MoxData t : texts) WqFreeData(t);
  EXPECT_LE(KeptValueBytes(), size_t{16} << 20);
  EXPECT_GT(KeptValueBytes(), size_t{15} << 20);
}

}  // namespace
