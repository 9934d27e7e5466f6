// Thumb arithmetic: the ends of the bar, short documents whose unit is 0,
// sheets long enough that 32-bit products would overflow, and the round
// trip from an offset to a thumb and back.
#include "display/scroll_thumbs.h"

#include <gtest/gtest.h>

namespace gridwork {
namespace {

struct View {
  int32_t visible, offset, total;
};

TEST(ScrollThumbsTest, TheEndsOfTheBar) {
  for (const View v : {View{5000, 0, 100000}, View{9000, 0, 9000}, View{300, 0, 2000000}}) {
    int32_t position = 0, size = 0;
    SetThumbs(nullptr, &position, &size, v.visible, 0, v.total);
    EXPECT_EQ(position, 1) << v.total;
    SetThumbs(nullptr, &position, &size, v.visible, v.total - v.visible, v.total);
    EXPECT_EQ(position, 32767 - size) << v.total;
    int32_t offset = -1;
    GetThumbs(nullptr, 32701 - size, size, v.visible, v.total, &offset);
    EXPECT_EQ(offset, v.total - v.visible) << v.total;
  }
}

TEST(ScrollThumbsTest, TheThumbNeverShrinksBelow800AndAWholeViewFillsTheBar) {
  int32_t position = 0, size = 0;
  SetThumbs(nullptr, &position, &size, 10, 5000, 20000000);
  EXPECT_EQ(size, 800);
  SetThumbs(nullptr, &position, &size, 4000, 0, 4000);
  EXPECT_EQ(size, 32766);
  EXPECT_EQ(position, 1);
  // A total below the view is raised to it.
  SetThumbs(nullptr, &position, &size, 4000, 1000, 10);
  EXPECT_EQ(position, 32767 - size);
}

TEST(ScrollThumbsTest, AShortDocumentPutsTheThumbAtOneOrInsideTheBar) {
  int32_t position = 0, size = 0;
  SetThumbs(nullptr, &position, &size, 10, 50, 200);  // unit 0
  EXPECT_EQ(position, 1);
  SetThumbs(nullptr, &position, &size, 0, 0, 0);
  EXPECT_EQ(position, 1);
  // Unit 1 over 300 units: offset 289 would be past the end of the bar.
  SetThumbs(nullptr, &position, &size, 10, 289, 300);
  EXPECT_GE(position, 1);
  EXPECT_LE(position, 32767 - size);
}

TEST(ScrollThumbsTest, LongSheetsComputeWithoutOverflow) {
  // 32,767 rows at a large zoom: tens of millions of mils.
  const int32_t total = 60000000, visible = 20000, half = total / 2;
  int32_t position = 0, size = 0;
  SetThumbs(nullptr, &position, &size, visible, half, total);
  EXPECT_NEAR(position, (32767 - size) / 2, 256);
  int32_t offset = 0;
  GetThumbs(nullptr, position, size, visible, total, &offset);
  EXPECT_NEAR(offset, half, total / 200);
}

TEST(ScrollThumbsTest, AnOffsetReadsBackRoundedDownToTheUnit) {
  const int32_t total = 250000, visible = 8000;
  int32_t last = -1;
  for (int32_t offset = 0; offset < total - visible; offset += 7919) {
    int32_t position = 0, size = 0, back = 0;
    SetThumbs(nullptr, &position, &size, visible, offset, total);
    GetThumbs(nullptr, position, size, visible, total, &back);
    EXPECT_LE(back, offset);
    EXPECT_GT(back, offset - 2000) << offset;  // within one unit
    EXPECT_GE(back, last);
    last = back;
  }
}

}  // namespace
}  // namespace gridwork
