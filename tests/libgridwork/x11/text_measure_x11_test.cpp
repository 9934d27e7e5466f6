// Cell text measured with the screen's fonts: what fits a box, and where a
// line breaks, on the screen and on the page.
#include "sheet_window_fixture.h"

#include <string>

#include "display/paint/cell_text_measure.h"
#include "model/attr_accessors.h"

namespace gridwork {
namespace {

class TextMeasureTest : public testing::SheetWindowTest {
 protected:
  const SSFontRec* Font() { return SS_GET_DEF_FONT_INFO(ctx()); }
  int32_t Width(const std::string& text) { return SSTextWidth16(ctx(), text.c_str(), Font()); }
};

TEST_F(TextMeasureTest, ATextAsWideAsItsBoxFits) {
  const int32_t w = Width("Total");
  ASSERT_GT(w, 0);
  int32_t breakLength = -1, fit = -1, full = -1;
  EXPECT_EQ(SSInqTxExtent16(ctx(), "Total", Font(), w, &breakLength, &fit, &full), 0);
  EXPECT_EQ(fit, 5);
  EXPECT_EQ(breakLength, 5);
  EXPECT_EQ(full, w);
  char first[16], rest[16];
  EXPECT_EQ(SplitString16(ctx(), "Total", Font(), w, first, rest, &full), 0);
  EXPECT_STREQ(rest, "");
}

TEST_F(TextMeasureTest, TwoWordsBreakAfterTheFirstWhenTheSecondDoesNotFit) {
  const std::string text = "Paper folders";
  const int32_t box = Width("Paper fol");
  int32_t breakLength = -1, fit = -1, full = -1;
  EXPECT_EQ(SSInqTxExtent16(ctx(), text.c_str(), Font(), box, &breakLength, &fit, &full), 2);
  EXPECT_EQ(breakLength, 5);  // "Paper", the blank dropped
  EXPECT_GT(fit, 6);          // the blank and part of the second word fit
  EXPECT_LT(fit, static_cast<int32_t>(text.size()));
  EXPECT_EQ(full, Width(text));
  // A single word too wide has no blank to break at.
  EXPECT_EQ(SSInqTxExtent16(ctx(), "Quantities", Font(), Width("Quant"), &breakLength, &fit, &full),
            1);
  EXPECT_EQ(breakLength, fit);
  char first[32], rest[32];
  EXPECT_EQ(SplitString16(ctx(), "Quantities", Font(), Width("Quant"), first, rest, &full), -1);
  EXPECT_EQ(std::string(first) + rest, "Quantities");
  EXPECT_EQ(static_cast<int32_t>(std::string(first).size()), fit);
}

TEST_F(TextMeasureTest, OnThePageACharacterMayEndExactlyAtTheWidth) {
  const int32_t exact = SSNonZoomImgTextWidth(ctx(), Font(), "Total", -1);
  ASSERT_GT(exact, 0);
  int32_t breakLength = -1, fit = -1, width = -1;
  EXPECT_EQ(SSImgInqTxExtent16(ctx(), "Total", Font(), exact, &breakLength, &fit, &width), 0);
  EXPECT_EQ(fit, 5);
  EXPECT_EQ(width, exact);
  EXPECT_EQ(SSImgInqTxExtent16(ctx(), "Total", Font(), exact - 1, &breakLength, &fit, &width), 1);
  EXPECT_LT(fit, 5);
}

}  // namespace
}  // namespace gridwork
