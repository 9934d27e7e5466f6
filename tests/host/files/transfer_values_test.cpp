// Macro values through a transfer's file object: an inset description hands an
// embedded object's data on as a file of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "host/files.h"
#include "host/macro_values.h"
#include "host/selection.h"
#include "host/testing/macro_testing.h"

namespace {

using hosttest::DescribeValue;

// The 13-element inset description, linked or embedded.
MoxData Inset(const char* how, MoxData element11) {
  MoxData d = WqAddStrToArray(0, 0, how);
  d = WqAddIntToArray(d, 1, 203);
  d = WqAddFloatToArray(d, 6, 100.0);
  d = WqAddStrToArray(d, 8, "scale if clips");
  return WqWriteArray(d, 11, element11);
}

TEST(TransferValuesTest, AnInsetDescriptionCrossesATransferWithItsEmbeddedData) {
  WqTransferRecord record{};
  const MoxData embedded = Inset("embedded", WqMakeBinaryData(4, "a\0bc"));
  ASSERT_EQ(WqWriteMoxDataToClipboard(&record, embedded), 0);
  MoxData back = 0;
  char data[WQ_PATH_MAX + 1] = "x";
  ASSERT_EQ(WqInsetMoxDataFromClipboard(&record, &back, data), 0);
  EXPECT_EQ(DescribeValue(back), DescribeValue(embedded));
  std::ifstream in(data, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("a\0bc", 4));
  WqDeleteTempfile(data);
  WqFreeData(back);
  WqFreeData(embedded);

  const MoxData linked = Inset("linked", WqMakeStrData(-1, "/docs/chart.gr"));
  ASSERT_EQ(WqWriteMoxDataToClipboard(&record, linked), 0);
  ASSERT_EQ(WqInsetMoxDataFromClipboard(&record, &back, data), 0);
  EXPECT_STREQ(data, "");
  EXPECT_STREQ(WqStrPtrFromArray(back, 11), "/docs/chart.gr");
  WqFreeData(back);
  WqFreeData(linked);

  // Data that is no description: an error, no value.
  const MoxData text = WqMakeStrData(-1, "plain");
  ASSERT_EQ(WqWriteMoxDataToClipboard(&record, text), 0);
  EXPECT_NE(WqInsetMoxDataFromClipboard(&record, &back, data), 0);
  EXPECT_EQ(back, 0u);
  WqFreeData(text);
}

}  // namespace
