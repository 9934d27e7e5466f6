// The mail frame codec: every kind round-trips, and damaged bytes are refused
// with a reason, never read past.
#include <gtest/gtest.h>

#include <string>

#include "mail_wire.h"

namespace {

using mailwire::Value;

TEST(MailWireTest, ValuesRoundTrip) {
  // The explicit length 3 keeps the zero byte inside the text; built from the bare literal, the
  // string would end after "a".
  const Value v = Value::Array({Value(), Value::Int(-7), Value::Text(std::string("a\0b", 3)),
                                Value::Array({Value::Text(""), Value::Array()})});
  Value back;
  std::string reason;
  ASSERT_TRUE(mailwire::Decode(mailwire::Encode(v), &back, &reason)) << reason;
  EXPECT_EQ(mailwire::Encode(back), mailwire::Encode(v));
  EXPECT_EQ(back.At(1).number, -7);
  EXPECT_EQ(back.At(2).text.size(), 3u);
  // The array has four elements, so index 9 checks that reading past the end yields null.
  EXPECT_TRUE(back.At(9).IsNull());
  const std::string frame = mailwire::EncodeFrame(v);
  // The length in the header leaves out the header's own 4 bytes.
  EXPECT_EQ(mailwire::FrameLength(reinterpret_cast<const unsigned char*>(frame.data())),
            frame.size() - 4);
}

TEST(MailWireTest, DamagedBytesAreRefused) {
  std::string deep;
  // Each five bytes open an array of one element, kind 3 and then the count 1 in little-endian,
  // giving kMaxDepth + 2 nested arrays.
  for (int k = 0; k <= mailwire::kMaxDepth + 1; ++k) deep += std::string("\x03\x01\0\0\0", 5);
  deep += '\0';
  // Sizes are explicit because the bytes hold zeros. The text case announces 5 bytes but carries
  // 3; the first array case announces 0x7fffffff elements and carries none.
  const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"", "value cut short"},
      {std::string("\x01\x02", 2), "integer cut short"},
      {std::string("\x02\x05\0\0\0abc", 8), "text cut short"},
      {std::string("\x03\xff\xff\xff\x7f", 5), "array cut short"},
      {std::string("\x03\x02\0\0\0\x01\0", 7), "integer cut short"},
      {std::string("\x09", 1), "unknown value kind 9"},
      {std::string("\0\0", 2), "bytes after the value"},
      {deep, "arrays nested too deeply"},
  };
  for (const auto& c : cases) {
    Value v;
    std::string reason;
    EXPECT_FALSE(mailwire::Decode(c.bytes, &v, &reason));
    EXPECT_EQ(reason, c.reason);
  }
}

}  // namespace
