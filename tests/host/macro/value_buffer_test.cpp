// The buffer form of macro values: every kind round-trips, nested, and a
// damaged or cut buffer gives the null value without reading past its end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/testing/macro_testing.h"

namespace {

using hosttest::DescribeValue;

// Writes nested macro values to a byte buffer and reads them back, then feeds the reader altered
// copies of a good buffer. The helper copies the raw buffer into a vector and destroys it at once,
// so the tests can cut, extend or patch the bytes freely. Live value counts taken before and after
// show that neither a round trip nor a refused read leaves values behind.
std::vector<uint8_t> Buffer(MoxData value) {
  int32_t length = 0;
  void* raw = MoxWriteDataToBuf(value, &length);
  EXPECT_NE(raw, nullptr);
  std::vector<uint8_t> bytes(static_cast<uint8_t*>(raw), static_cast<uint8_t*>(raw) + length);
  MoxDestroyDataBuf(raw);
  return bytes;
}

TEST(MacroValueBuffer, EveryKindRoundTripsNested) {
  const size_t base = hosttest::LiveValues();
  MoxData inner = WqAddFloatToArray(WqMakeArray(0), 0, -2.5);
  inner = WqWriteArray(inner, 2, WqSSMakeNaData());  // element 1 stays null
  MoxData value = WqAddIntToArray(WqMakeArray(0), 0, -7);
  // The explicit length 3 keeps the zero byte inside the text; the later checks use the length and
  // memcmp because a string comparison would stop after the a.
  value = WqWriteArray(value, 1, WqMakeStrData(3, "a\0b"));
  value = WqWriteArray(value, 2, WqMakeBinaryData(3, "\x01\xff\x00"));
  value = WqWriteArray(value, 3, WqSSMakeErrorData());
  value = WqWriteArray(value, 4, inner);
  value = WqWriteArray(value, 5, WqMakeArray(0));
  value = WqWriteArray(value, 6, WqTaskCreateMoxObject(DezoMyPid(), 77, -1, 0));
  const std::vector<uint8_t> bytes = Buffer(value);
  const MoxData back = MoxReadDataFromBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  ASSERT_NE(back, 0u);
  EXPECT_EQ(DescribeValue(back), DescribeValue(value));
  EXPECT_EQ(WqDataLength(WqArrayElement(back, 1)), 3);
  EXPECT_EQ(std::memcmp(WqStrPtrFromArray(back, 1), "a\0b", 3), 0);
  EXPECT_TRUE(WqSSIsError(WqArrayElement(back, 3)));
  EXPECT_TRUE(WqSSIsNa(WqArrayElement(WqArrayElement(back, 4), 2)));
  // Writing the value that was read must give the same bytes again, which also covers details the
  // description might not show.
  EXPECT_EQ(Buffer(back), bytes);
  WqFreeData(back);
  WqFreeData(value);
  EXPECT_EQ(hosttest::LiveValues(), base);
}

TEST(MacroValueBuffer, DamagedBuffersGiveNothing) {
  MoxData value = WqAddStrToArray(WqMakeArray(0), 0, "text");
  std::vector<uint8_t> bytes = Buffer(value);
  WqFreeData(value);
  // Taken after the good value is freed, so the final comparison counts just what the refused
  // reads left behind.
  const size_t base = hosttest::LiveValues();
  // Each proper prefix is tried, from no bytes at all to one byte short.
  for (size_t cut = 0; cut < bytes.size(); ++cut)
    EXPECT_EQ(MoxReadDataFromBuffer(bytes.data(), static_cast<int32_t>(cut)), 0u) << cut;
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_EQ(MoxReadDataFromBuffer(longer.data(), static_cast<int32_t>(longer.size())), 0u);
  std::vector<uint8_t> huge = bytes;
  const uint32_t count = 0x7fffffff;
  // Offset 5 skips the four signature bytes and the array's kind byte.
  std::memcpy(huge.data() + 5, &count, 4);  // the array's count
  EXPECT_EQ(MoxReadDataFromBuffer(huge.data(), static_cast<int32_t>(huge.size())), 0u);
  std::vector<uint8_t> deep = {'M', 'X', 'B', '1'};
  // Each round opens an array with a count of 1, in little-endian order, inside the one before,
  // giving a hundred levels that the reader must refuse without leaving values behind.
  for (int i = 0; i < 100; ++i) deep.insert(deep.end(), {7, 1, 0, 0, 0});
  deep.push_back(0);
  EXPECT_EQ(MoxReadDataFromBuffer(deep.data(), static_cast<int32_t>(deep.size())), 0u);
  EXPECT_EQ(hosttest::LiveValues(), base);
}

}  // namespace
