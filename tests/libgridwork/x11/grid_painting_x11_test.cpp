// Cell painting over a real window: numbers too wide for their cells, text
// running over empty neighbours and what clearing a source leaves, the
// spill markers of the screen cache, and the measuring limit of a label.
#include "paint_fixture.h"

#include <cstring>
#include <string>

#include "display/paint/cell_text_draw.h"
#include "display/paint/cell_text_measure.h"
#include "display/paint/text_overflow.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/view_record.h"

namespace gridwork {
namespace {

class GridPaintingTest : public testing::PaintTest {
 protected:
  // Draws text as a right-aligned (or left) cell text into the box of an
  // empty screen cell, as a reference for comparing boxes.
  void Reference(int r, int c, const std::string& text, int align, uint32_t font) {
    SSDrawText16(ctx(), text.c_str(), X(c), Y(r), W(c), H(r), align, 0, font, 253);
  }
  // Whether the boxes of two screen cells hold the same pixels.
  bool SameBoxes(const gwtest::Shot& s, int r1, int c1, int r2, int c2) {
    for (int y = 0; y < H(r1); ++y)
      for (int x = 0; x < W(c1); ++x)
        if (s.at(X(c1) + x, Y(r1) + y) != s.at(X(c2) + x, Y(r2) + y)) return false;
    return true;
  }
  // The longest prefix of text narrower than the box of column c.
  std::string Fitting(const std::string& text, int c, uint32_t font) {
    const SSFontRec f{font};
    std::string head;
    for (char ch : text) {
      const std::string next = head + ch;
      if (SSTextWidth16(ctx(), next.c_str(), &f) >= W(c)) break;
      head = next;
    }
    return head;
  }
};

TEST_F(GridPaintingTest, ANumberTooWideEndsInTheValueTooBigMark) {
  const uint32_t id = Number(0, 1, 1234567.891234);
  ssSetCellStyle(ctx(), At(id), 3 | 4 << 8);  // fixed, 4 decimals
  Pass();
  const uint32_t font = SS_GET_CELL_FONT_INFO(ctx(), id)->word;
  std::string head = Fitting("1234567.8912", 0, font);
  ASSERT_GE(head.size(), 3u);
  head.replace(head.size() - 2, 2, "**");
  Reference(3, 0, Fitting(head, 0, font), 2, font);
  const gwtest::Shot s = Shot("too_big_number");
  EXPECT_TRUE(SameBoxes(s, 1, 0, 3, 0));
  EXPECT_EQ(Id(1, 1), 0);  // a number never spills
  EXPECT_EQ(BoxInk(s, 1, 1), 0);
}

TEST_F(GridPaintingTest, RepeatedTextIsCutAtTheBoxWithoutTheMark) {
  const uint32_t id = Number(0, 1, 1234567.891234);
  ssSetCellStyle(ctx(), At(id), 3 | 4 << 8);
  ssSetCellAlign(ctx(), At(id), 4, 0, 0);
  Pass();
  const uint32_t font = SS_GET_CELL_FONT_INFO(ctx(), id)->word;
  Reference(3, 0, Fitting("1234567.89121234567.8912", 0, font), 0, font);
  EXPECT_TRUE(SameBoxes(Shot("repeated_number"), 1, 0, 3, 0));
}

TEST_F(GridPaintingTest, ALabelRunsOverItsEmptyNeighboursUntilItsSourceGoes) {
  const uint32_t label = Text(0, 2, "a label that runs on over two more cells");
  Pass();
  gwtest::Shot s = Shot("spill_right");
  EXPECT_EQ(Id(2, 0), static_cast<int32_t>(label));
  EXPECT_EQ(Id(2, 1), kSpillFromLeft);
  EXPECT_EQ(Id(2, 2), kSpillFromLeft);
  EXPECT_GT(BoxInk(s, 2, 1), 0);
  EXPECT_GT(BoxInk(s, 2, 2), 0);
  // Covered positions are not painted again while the source stays.
  const int32_t before = Id(2, 1);
  Pass();
  EXPECT_EQ(Id(2, 1), before);
  Empty(0, 2);
  Pass();
  s = Shot("spill_cleared");
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(BoxInk(s, 2, c), 0) << c;
    EXPECT_EQ(Id(2, c), 0) << c;
  }
}

TEST_F(GridPaintingTest, APositionCoveredFromBothSidesKeepsTheRightTextWhenTheLeftGoes) {
  Text(0, 1, "from the left, a long long way over");
  const uint32_t right = Text(4, 1, "from the right, a long long way over");
  ssSetCellAlign(ctx(), At(right), 2, 0, 0);
  Pass();
  ASSERT_EQ(Id(1, 2), kSpillBoth);
  Empty(0, 1);
  Pass();
  const gwtest::Shot s = Shot("spill_both_left_gone");
  EXPECT_EQ(Id(1, 2), kSpillFromRight);
  EXPECT_GT(BoxInk(s, 1, 2), 0);
  EXPECT_EQ(BoxInk(s, 1, 0), 0);
}

TEST_F(GridPaintingTest, ALongLabelIsMeasuredAsItsFirstCharactersAndDots) {
  const std::string text(2000, 'x');
  Text(0, 1, text);
  Pass();
  char remainder[kBleedTextSize] = {}, whole[kBleedTextSize] = {};
  uint32_t font = 0;
  int32_t offset = 0;
  int changed = 0, alignment = 0, colour = 0, valign = 0;
  const uint32_t rowArray = ssScreenRowArray(ctx(), 1);
  EXPECT_GT(GetBleedOver(ctx(), remainder, 1, rowArray, &font, &offset, whole, 0, 1, &changed,
                         &alignment, &colour, &valign),
            0);
  EXPECT_EQ(std::strlen(whole), 1096u);
  EXPECT_EQ(std::string(whole).substr(1093), "...");
  EXPECT_EQ(std::string(whole, 1093), text.substr(0, 1093));
  // The label covers every screen column after its own.
  for (int c = 1; c < Win()->numScrCols; ++c) EXPECT_EQ(Id(1, c), kSpillFromLeft) << c;
}

TEST_F(GridPaintingTest, TheTextContextsColoursAreReadAndPutBack) {
  // A zoomed text makes the text runtime's contexts.
  drawZoomedImgText(ctx(), "x", 150, 200, 200, "Helvetica", 10, 0, 0, 0, 0, nullptr, 0, 253, 0);
  unsigned long foreground = 0, background = 0;
  backUpTextGCColor(ctx(), &foreground, &background);
  copyOrRestoreTextGCColor(ctx(), 0x123456, 0x654321);
  unsigned long f = 0, b = 0;
  backUpTextGCColor(ctx(), &f, &b);
  EXPECT_EQ(f, 0x123456u);
  EXPECT_EQ(b, 0x654321u);
  copyOrRestoreTextGCColor(ctx(), foreground, background);
  backUpTextGCColor(ctx(), &f, &b);
  EXPECT_EQ(f, foreground);
  EXPECT_EQ(b, background);
}

}  // namespace
}  // namespace gridwork
