// Cell text away from the screen fonts: at a zoom other than 100, and for
// wrapped text, the text object draws it; automatic row heights of wrapped
// text break it into the lines of the column's width.
#include "paint_fixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "display/row_col_sizes.h"
#include "display/row_heights.h"
#include "display/window_fit.h"
#include "host/testing/texts_testing.h"
#include "host/texts.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"

namespace gridwork {
namespace {

class ZoomedTextTest : public testing::PaintTest {};

TEST_F(ZoomedTextTest, TextAwayFromTheScreenFontsIsDrawnInItsCell) {
  // A zoom other than 100 takes the text object's path for every text.
  g()->zoom = 150;
  SetWinFlag(Win(), SSWinFlag::kFullRepaint);
  Text(0, 1, "zoomed");
  hosttest::QuietTracer(true);
  hosttest::ClearTracedLines();
  WQTrace = 1;
  Pass();
  const auto zoomed = Shot("zoomed_text");
  EXPECT_GT(BoxInk(zoomed, 1, 0), 20);
  // Drawn at the sheet's own scale: nothing above or below its cell.
  EXPECT_EQ(BoxInk(zoomed, 0, 0), 0);
  EXPECT_EQ(BoxInk(zoomed, 2, 0), 0);
  g()->zoom = 100;

  // Wrapped text is drawn line by line down its cell.
  const uint32_t id = Text(1, 2, "alpha beta gamma delta epsilon zeta eta theta");
  ssSetCellAlign(ctx(), At(id), 0, 0, 1);
  SetRowHeight(ctx(), 2, 2, 0, 60);
  VfyWindow(ctx());
  SetWinFlag(Win(), SSWinFlag::kFullRepaint);
  Pass();
  WQTrace = 0;
  hosttest::QuietTracer(false);
  const auto wrapped = Shot("wrapped_text");
  const int top = Ink(wrapped, X(1), Y(2), W(1), H(2) / 3);
  const int middle = Ink(wrapped, X(1), Y(2) + H(2) / 3, W(1), H(2) / 3);
  EXPECT_GT(top, 20);
  EXPECT_GT(middle, 20);
  // Wrapped text does not run over its neighbours, and lands in its own box.
  for (const auto& [r, c] : {std::pair{2, 2}, {2, 0}, {1, 1}, {1, 2}, {3, 1}})
    EXPECT_EQ(BoxInk(wrapped, r, c), 0) << "row " << r << " column " << c;
  for (const std::string& line : hosttest::TracedLines())
    EXPECT_NE(line.find("drawing text: "), 0u) << line;
}

TEST_F(ZoomedTextTest, WrappedTextIsMeasuredInTheLinesOfItsColumn) {
  const uint32_t id = Text(0, 1, "x");
  const uint32_t font = SS_GET_CELL_FONT_INFO(ctx(), id)->word;
  const int points = static_cast<int>(FontSize(font));
  char one[] = "short";
  EXPECT_EQ(getWrapTextHeight(ctx(), one, font, 1, 0, nullptr), points);
  char text[] = "alpha beta gamma delta epsilon zeta eta theta";
  char out[sizeof text + 16] = {};
  const int height = getWrapTextHeight(ctx(), text, font, 1, 0, out);
  const int lines = 1 + static_cast<int>(std::count(out, out + std::strlen(out), '\n'));
  EXPECT_GT(lines, 2);
  EXPECT_GT(height, points * (lines - 1));
  EXPECT_EQ(std::string(out).find("alpha"), 0u);
  // A text longer than 200 points of lines stops being measured there.
  std::string longText;
  for (int i = 0; i < 400; ++i) longText += "word ";
  const int limited = getWrapTextHeight(ctx(), longText.data(), font, 1, 0, nullptr);
  EXPECT_GE(limited, 200);
  EXPECT_LT(limited, 200 + 2 * points);
  // The row's automatic height follows its wrapped cell.
  const uint32_t wrapped = Text(0, 3, "alpha beta gamma delta epsilon zeta eta theta");
  ssSetCellAlign(ctx(), At(wrapped), 0, 0, 1);
  EXPECT_GT(GetMaxFontSize(ctx(), RowTableOf(g(), 0), 0, 3), points);
}

}  // namespace
}  // namespace gridwork
