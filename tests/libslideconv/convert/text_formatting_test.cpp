// Character and paragraph formatting: the spacing rule.
#include <gtest/gtest.h>

#include "convert/text_conversion.h"
#include "graphics/ge_attrs.h"

namespace slideconv {
namespace {

TEST(TextFormatting, SpacingFollowsTheSize) {
  GEattrs a{};
  a.size = 240000;  // 24 points
  a.vSpaceFirst = 7, a.vSpaceLast = 9, a.attrFlags = 0x1;
  pptUpdateParaInfo(nullptr, nullptr, &a);
  EXPECT_EQ(a.vSpaceLine, 333);
  EXPECT_EQ(a.lineSpace, 333);
  EXPECT_EQ(a.margins[0], 166);
  EXPECT_EQ(a.margins[1], 166);
  EXPECT_EQ(a.margins[2], 333);
  EXPECT_EQ(a.margins[3], 83);
  EXPECT_EQ(a.attrFlags, 0x1u | 0x80 | 0x400 | 0x8000 | 0x10000 | 0x20000 | 0x40000);
  EXPECT_EQ(a.vSpaceFirst, 7);  // space before and after are the runs'
  EXPECT_EQ(a.vSpaceLast, 9);
}

}  // namespace
}  // namespace slideconv
