// Bit reversal, the 125-colour palette index, RGB <-> CMYK, and the fatal exit.
#include "runtime/colour_bits.h"

#include <gtest/gtest.h>

#include "runtime/fatal_exit.h"

namespace {

TEST(ColourBits, BitSpin) {
  EXPECT_EQ(BitSpin(1), 128);
  EXPECT_EQ(BitSpin(0x0F), 0xF0);
  EXPECT_EQ(BitSpin(0xA5), 0xA5);
  EXPECT_EQ(BitSpin(0x12), 0x48);
  for (int b = 0; b < 256; ++b) EXPECT_EQ(BitSpin(BitSpin(b)), b);
}

int Index(int r, int g, int b) {
  unsigned char out = 0xEE;
  WqSet125PixVal(&out, 0, r, g, b, 0, 0);
  return out;
}

TEST(ColourBits, PaletteIndex) {
  WqSet125PixVal(nullptr, 0, 0, 0, 0, 16, 1);
  EXPECT_EQ(Index(255, 255, 255), 124);
  EXPECT_EQ(Index(0, 0, 0), 0);
  EXPECT_EQ(Index(100, 50, 0), 55);
  // The band edges with scale 16.
  const int edges[][2] = {{39, 0},  {40, 1},  {95, 1},  {96, 2},
                          {151, 2}, {152, 3}, {207, 3}, {208, 4}};
  for (const auto& e : edges) EXPECT_EQ(Index(0, 0, e[0]), e[1]) << e[0];

  WqSet125PixVal(nullptr, 1, 0, 0, 0, 16, 1);
  EXPECT_EQ(Index(0, 0, 0), 124);
  EXPECT_EQ(Index(255, 255, 255), 0);
  EXPECT_EQ(Index(0, 0, 32), 25 * 4 + 5 * 4 + 3);  // v = 4 is level 3 when inverted

  // A setup without a positive scale counts every component as 0 instead of dividing by it.
  WqSet125PixVal(nullptr, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(Index(255, 255, 255), 0);
  WqSet125PixVal(nullptr, 0, 0, 0, 0, 16, 1);
}

TEST(ColourBits, RgbAndCmyk) {
  struct Case {
    int r, g, b, shift;
    int c, m, y, k;
  };
  const Case cases[] = {
      {255, 128, 0, 0, 0, 127, 255, 0},
      {0, 0, 0, 0, 0, 0, 0, 255},
      {255, 255, 255, 0, 0, 0, 0, 0},
      {0xFF00, 0x8000, 0x00FF, 8, 0, 127, 255, 0},  // 16-bit: the high bytes
      {0x1FF, 0x180, 0x100, 0, 0, 127, 255, 0},     // 8-bit: the low bytes
  };
  for (const auto& t : cases) {
    unsigned char c, m, y, k;
    rgb2cmyk(t.r, t.g, t.b, &c, &m, &y, &k, t.shift);
    EXPECT_EQ(c, t.c);
    EXPECT_EQ(m, t.m);
    EXPECT_EQ(y, t.y);
    EXPECT_EQ(k, t.k);
  }
  unsigned char r, g, b;
  EXPECT_EQ(cmyk2rgb(0, 127, 255, 0, &r, &g, &b), 0);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 128);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(cmyk2rgb(200, 0, 0, 100, &r, &g, &b), 155);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g, 155);
}

TEST(FatalExitDeathTest, WritesTheMessageAndExitsWithOne) {
  EXPECT_EXIT(tempAbort("out of slots"), ::testing::ExitedWithCode(1), "^out of slots\n$");
}

}  // namespace
