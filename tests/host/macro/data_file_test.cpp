// Macro-data files and macro values through a transfer's file object: a file
// holding a value's buffer form reads back whole, a missing or damaged one
// gives its error and no value, and an inset description hands an embedded
// object's data on as a file of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "host/files.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/selection.h"
#include "host/testing/macro_testing.h"

namespace {

using hosttest::DescribeValue;

class MacroDataFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(WqTempFile(nullptr, path_), nullptr); }
  void TearDown() override { WqDeleteTempfile(path_); }
  void Write(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string BufferOf(MoxData value) {
    int32_t length = 0;
    void* raw = MoxWriteDataToBuf(value, &length);
    std::string bytes(static_cast<char*>(raw), static_cast<size_t>(length));
    MoxDestroyDataBuf(raw);
    return bytes;
  }
  char path_[WQ_PATH_MAX + 1] = "";
};

TEST_F(MacroDataFileTest, AFileOfABufferFormReadsBackIntoTheResultSlot) {
  MoxData value = WqAddStrToArray(0, 0, "rows");
  value = WqAddFloatToArray(value, 1, 2.5);
  Write(BufferOf(value));
  ASSERT_EQ(MoxbReadDataFile(path_), 0);
  EXPECT_EQ(DescribeValue(MoxRetData), DescribeValue(value));
  WqFreeData(MoxRetData);
  MoxRetData = 0;

  // Cut short, not a buffer form, or missing: an error and no value.
  const std::string bytes = BufferOf(value);
  for (const std::string& damaged :
       {bytes.substr(0, bytes.size() - 1), std::string("MXB2"), std::string()}) {
    Write(damaged);
    EXPECT_EQ(MoxbReadDataFile(path_), 10252 + EINVAL);
    EXPECT_EQ(MoxRetData, 0u);
  }
  EXPECT_EQ(MoxbReadDataFile("/nonexistent/data"), 10252 + ENOENT);
  EXPECT_EQ(MoxbReadDataFile("/"), 10252 + EINVAL);  // not a regular file
  WqFreeData(value);
}

// The 13-element inset description, linked or embedded.
MoxData Inset(const char* how, MoxData element11) {
  MoxData d = WqAddStrToArray(0, 0, how);
  d = WqAddIntToArray(d, 1, 203);
  d = WqAddFloatToArray(d, 6, 100.0);
  d = WqAddStrToArray(d, 8, "scale if clips");
  return WqWriteArray(d, 11, element11);
}

TEST_F(MacroDataFileTest, AnInsetDescriptionCrossesATransferWithItsEmbeddedData) {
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
