// The characters of converted texts: the 8-bit table and the 16-bit look-alikes.
#include "convert/text_characters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/text_conversion.h"

namespace slideconv {
namespace {

TEST(TextCharacters, EightBitTable) {
  struct Case {
    std::uint8_t from, to;
  } cases[] = {
      {0x09, 0x09}, {0x0A, 0x0A}, {0x0B, 0x0D}, {0x0D, 0x0A}, {0x01, 0x20},
      {0x1F, 0x20}, {0x20, 0x20}, {0x7E, 0x7E}, {0x7F, 0x2E}, {0x83, 0x66},
      {0x92, 0x60}, {0x93, 0x22}, {0x96, 0x2D}, {0x99, 0x99}, {0x9F, 0x59},
      {0xA0, 0x2E}, {0xA1, 0xA1}, {0xE9, 0xE9}, {0xFE, 0xFE}, {0xFF, 0x20},
  };
  for (const Case& c : cases) {
    char b = static_cast<char>(c.from);
    EXPECT_EQ(ppt_validate_text_string(&b, 1), 1);
    EXPECT_EQ(static_cast<std::uint8_t>(b), c.to) << std::hex << int{c.from};
  }
}

TEST(TextCharacters, OnlyThePunctuationBlockTakesLookAlikes) {
  struct Case {
    std::vector<std::uint16_t> from, to;
  } cases[] = {
      {{'a', 0x2014, 'b'}, {'a', '-', '-', 'b'}},
      {{'a', 0x2026}, {'a', '.', '.', '.'}},
      {{0x2019, 0x201C}, {0x27, 0x60, 0x60}},
      {{0x2030, 0x206F}, {'?', '?'}},  // in the block, no look-alike
      // outside the block everything stays: modifier letters, letterlike symbols, CJK,
      // Hangul, private use
      {{0x02C6, 0x2122, 0x4E2D, 0xD55C, 0xE000, 0x1FFF, 0x2070},
       {0x02C6, 0x2122, 0x4E2D, 0xD55C, 0xE000, 0x1FFF, 0x2070}},
      {{}, {}},
  };
  for (Case& c : cases) {
    ppt_replace_lookalikes(&c.from);
    EXPECT_EQ(c.from, c.to);
  }
}

}  // namespace
}  // namespace slideconv
