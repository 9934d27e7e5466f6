// The byte buffer reader: byte orders, signed and seven-bit reads, doubles,
// and what a read or write past the buffer does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "records/ppt_iobuf.h"

namespace slideconv {
namespace {

// Drives ppt_iobuf over small arrays whose bytes can be followed by hand. A reader or writer keeps
// an index that each access moves on, a byte order chosen by init_reader or init_writer, and an
// overrun mark set when an access does not fit. The static double and bit helpers work on raw
// bytes without that state.
TEST(PptIobuf, ByteOrders) {
  std::uint8_t b[] = {0x34, 0x12, 0x78, 0x56};
  ppt_iobuf r(b, 4);
  EXPECT_EQ(r.read_uint2(), 0x1234);
  EXPECT_EQ(r.read_uint2(), 0x5678);
  // Order 0 takes the high byte first and order 1 the low byte first, which is also the order of a
  // new buffer. The index goes back to the start.
  r.init_reader(0, 0);
  EXPECT_EQ(r.read_uint2(), 0x3412);
  EXPECT_EQ(r.read_uint2(), 0x7856);
  r.init_reader(1, 0);
  EXPECT_EQ(r.read_uint4(), 0x56781234u);
  r.init_reader(0, 0);
  EXPECT_EQ(r.read_uint4(), 0x34127856u);
  r.init_reader(1, 0);
  EXPECT_EQ(r.read_sint2(1), 0x3412);  // the other byte order for one read
  EXPECT_EQ(r.read_sint2(0), 0);       // no read at all
  EXPECT_EQ(r.index(), 2u);
  EXPECT_FALSE(r.overrun());
}

TEST(PptIobuf, SignsCharactersAndRewinding) {
  std::uint8_t b[] = {0xFF, 0xFF, 0xC1, 0x02, 0x01};
  ppt_iobuf r(b, sizeof b);
  EXPECT_EQ(r.read_sint2(), -1);
  r.rewind_index(ppt_iobuf::PPT_UINT2);
  EXPECT_EQ(r.read_uint2(), 65535);
  // The top bit is dropped: 0xC1 & 0x7F = 0x41.
  EXPECT_EQ(r.read_char(), 0x41);
  EXPECT_EQ(r.read_uint2_and_rewind(), 0x0102);
  EXPECT_EQ(r.read_uint2(), 0x0102);
  std::uint8_t dest[4] = {9, 9, 9, 9};
  EXPECT_EQ(r.read_ubytes(0, dest), dest);
  EXPECT_EQ(r.index(), 5u);
  EXPECT_EQ(dest[0], 9);
}

TEST(PptIobuf, Doubles) {
  std::uint8_t b[16];
  ppt_iobuf w(b, sizeof b);
  // 1e-310 is subnormal: like 0.0 it has a zero exponent field and no implied leading one, so it
  // takes a different path from the normal values.
  const double values[] = {1.0, -2.5, 1e-310, 123456789.125, 0.0};
  for (double v : values) {
    w.init_writer(1, 0);
    w.write_double(v);
    w.init_reader(1, 0);
    EXPECT_EQ(w.read_double(), v) << v;
    w.init_writer(0, 0);
    w.write_double(v);
    w.init_reader(0, 0);
    EXPECT_EQ(w.read_double(), v) << v;
  }
  const std::uint8_t one[] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
  EXPECT_EQ(ppt_iobuf::Read8ByteIeee(one, 8), 1.0);
  const std::uint8_t minusInf[] = {0, 0, 0, 0, 0, 0, 0xF0, 0xFF};
  const double z = ppt_iobuf::Read8ByteIeee(minusInf, 8);
  EXPECT_EQ(z, 0.0);
  // Minus zero compares equal to 0.0, so only the sign bit shows that the infinity's sign was
  // kept.
  EXPECT_TRUE(std::signbit(z));
  std::uint8_t bits[2] = {0xFF, 0x00};
  // Bits 4 to 11 inclusive, counted from the low bit of the first byte. The 5 of 0xA5 replaces the
  // high half of 0xFF, giving 0x5F, and the A lands in the low half of the next byte.
  ppt_iobuf::WriteBits(4, 11, 0xA5, bits);
  EXPECT_EQ(bits[0], 0x5F);
  EXPECT_EQ(bits[1], 0x0A);
}

TEST(PptIobuf, PastTheEndGivesZeroAndMarks) {
  std::uint8_t b[] = {1, 2, 3};
  ppt_iobuf r(b, sizeof b);
  EXPECT_EQ(r.read_uint2(), 0x0201);
  EXPECT_EQ(r.read_uint4(), 0u);  // two bytes would be missing
  EXPECT_TRUE(r.overrun());
  // The failed read moves the index to the end, so the unread byte 3 is not handed to the next,
  // smaller read.
  EXPECT_EQ(r.index(), 3u);
  EXPECT_EQ(r.read_ubyte(), 0);
  EXPECT_EQ(r.read_double(), 0.0);
  std::uint8_t dest[4] = {9, 9, 9, 9};
  r.read_ubytes(4, dest);
  EXPECT_EQ(dest[3], 0);  // zero-filled, nothing copied

  ppt_iobuf w(b, sizeof b);
  w.advance_index(ppt_iobuf::PPT_UINT2);
  w.write_uint4(0xFFFFFFFF);  // does not fit: nothing is written
  EXPECT_TRUE(w.overrun());
  EXPECT_EQ(b[2], 3);
  ppt_iobuf back(b, sizeof b);
  // Going back four bytes from index 0 stops at 0 and sets the mark; the index does not go
  // negative.
  back.rewind_index(ppt_iobuf::PPT_INT4);
  EXPECT_TRUE(back.overrun());
  EXPECT_EQ(back.index(), 0u);
}

}  // namespace
}  // namespace slideconv
