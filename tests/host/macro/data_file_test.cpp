// Macro-data files: a file holding a value's buffer form reads back whole, a
// missing or damaged one gives its error and no value.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "host/files.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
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

}  // namespace
