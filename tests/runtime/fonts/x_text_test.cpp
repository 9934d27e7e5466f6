// Byte order of two-byte characters.
#include <gtest/gtest.h>

#include "runtime/x_text.h"

namespace {

TEST(XText, IntelWrapSwapsBytesAndTwiceRestoresThem) {
  // The swap happens in place and the result is the number of characters. The item points at this
  // same array, so wrapping it undoes the first swap. A count of 0 touches nothing.
  XChar2b chars[2] = {{0x12, 0x34}, {0x00, 0x41}};
  EXPECT_EQ(IntelWrapChar2b(chars, 2), 2);
  EXPECT_EQ(chars[0].byte1, 0x34);
  EXPECT_EQ(chars[0].byte2, 0x12);
  EXPECT_EQ(chars[1].byte1, 0x41);
  XTextItem16 item{chars, 2, 0, 0};
  EXPECT_EQ(IntelWrapTextItem16(&item, 1), 1);
  EXPECT_EQ(chars[0].byte1, 0x12);
  EXPECT_EQ(chars[1].byte2, 0x41);
  EXPECT_EQ(IntelWrapChar2b(chars, 0), 0);
  EXPECT_EQ(chars[0].byte1, 0x12);
}

}  // namespace
