// Text that runs over its neighbours or wraps in its cell, printed and read
// back from the print stream: the borders a spilled text crosses are left
// out and the others kept, a cell that holds something stops it, title
// columns keep to themselves, a centred text in the first column spills
// right only; wrapped lines break after a no-break space and are padded
// for their underline; the page's fit query counts an exact fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "display/paint/cell_text_measure.h"
#include "layer_fixture.h"
#include "model/attr_pool.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork::testing {
namespace {

using Poly = hosttest::PrintedPolyline;

class OverflowTest : public LayerTest {
 protected:
  SSView* View() {
    return static_cast<SSView*>(ObjPtr(ctx_, static_cast<uint32_t>(ctx_->curWin->view)));
  }
  // A text's printed width in the document's default font.
  int32_t Width(const std::string& text) {
    return SSNonZoomImgTextWidth(ctx_, SS_GET_DEF_FONT_INFO(ctx_), text.c_str(),
                                 static_cast<int32_t>(text.size()));
  }
  // A label between two and three default columns wide.
  // Bounded: without font metrics every width is 0.
  std::string Label() {
    std::string s = "Spills";
    const int32_t wanted = 2 * ColumnWidth() + ColumnWidth() / 2;
    while (Width(s) < wanted && s.size() < 400) s += "n";
    EXPECT_GE(Width(s), wanted) << "no text widths";
    return s;
  }
  bool HasVertical(int32_t x) {
    for (const Poly& p : Strokes())
      if (p.paths.size() == 1 && p.paths[0].size() == 4 && p.paths[0][0] == x && p.paths[0][2] == x)
        return true;
    return false;
  }
  int Horizontals() {
    int n = 0;
    for (const Poly& p : Strokes())
      if (p.paths.size() == 1 && p.paths[0].size() == 4 && p.paths[0][1] == p.paths[0][3]) ++n;
    return n;
  }
  void Align(int column, int row, int horizontal, int wrap = 0) {
    ssSetCellAlign(ctx_, MakeCell(column, row), horizontal, 0, wrap);
  }
  const hosttest::PrintedText* TextStarting(const std::string& prefix) {
    for (const hosttest::PrintedText& t : Page().texts)
      if (t.text.rfind(prefix, 0) == 0) return &t;
    return nullptr;
  }
};

TEST_F(OverflowTest, ASpilledLabelLeavesOutTheBordersItCrossesAndKeepsTheOthers) {
  Type("A1", Label().c_str());
  for (int c = 0; c < 3; ++c) Borders(c, 0, {kThin, kThin, kThin, kThin});
  ASSERT_EQ(PrintAll(), 0);
  const int32_t left = PageSetup().leftMargin, w = ColumnWidth();
  EXPECT_TRUE(HasVertical(left));
  EXPECT_FALSE(HasVertical(left + w));
  EXPECT_FALSE(HasVertical(left + 2 * w));
  EXPECT_TRUE(HasVertical(left + 3 * w));
  EXPECT_EQ(Horizontals(), 6);  // every cell's top and bottom
}

TEST_F(OverflowTest, ACellThatHoldsSomethingStopsTheLabel) {
  const std::string label = Label();
  Type("A1", label.c_str());
  Type("C1", "5");
  for (int c = 0; c < 3; ++c) Borders(c, 0, {kThin, kThin, kThin, kThin});
  ASSERT_EQ(PrintAll(), 0);
  const int32_t left = PageSetup().leftMargin, w = ColumnWidth();
  EXPECT_FALSE(HasVertical(left + w));
  EXPECT_TRUE(HasVertical(left + 2 * w));
  const hosttest::PrintedText* text = TextStarting("Spills");
  ASSERT_NE(text, nullptr);
  EXPECT_LE(text->clip[0] + text->clip[2], left + 2 * w);
}

TEST_F(OverflowTest, ARightAlignedLabelBesideTitleColumnsIsCutAtItsBeginning) {
  SSView* v = View();
  v->titleColCount = 1;
  v->titleCols[0] = 0;
  HideCols(ctx_, 0, 0);
  Type("A1", "t");
  const std::string label = Label();
  Type("B1", label.c_str());
  Align(1, 0, 2);
  ASSERT_EQ(PrintAll(), 0);
  std::string printed;
  for (const hosttest::PrintedText& t : Page().texts)
    if (t.text.size() > 1) printed = t.text;
  ASSERT_FALSE(printed.empty());
  EXPECT_LT(printed.size(), label.size());
  EXPECT_EQ(label.substr(label.size() - printed.size()), printed);
}

TEST_F(OverflowTest, ACentredLabelInTheFirstColumnSpillsRightOnly) {
  const std::string label = Label();
  Type("A1", label.c_str());
  Align(0, 0, 3);
  Type("D2", "x");  // the page reaches past the label
  ASSERT_EQ(PrintAll(), 0);
  // The label starts half its excess left of the cell, past the paper's
  // edge: the part there is dropped, the clip hides the rest of that side.
  const hosttest::PrintedText* text = nullptr;
  for (const hosttest::PrintedText& t : Page().texts)
    if (t.text.size() > 1 && label.rfind(t.text) == label.size() - t.text.size()) text = &t;
  ASSERT_NE(text, nullptr);
  const int32_t cellX = PageSetup().leftMargin;
  EXPECT_LT(text->x, cellX);
  EXPECT_GE(text->clip[0], cellX);
  EXPECT_GT(text->clip[0] + text->clip[2], cellX + ColumnWidth());  // into B
}

// Wrapped lines of a cell in A1, one column of `characters` in a row of
// 40 points.
class WrapTest : public OverflowTest {
 protected:
  void SetUp() override {
    OverflowTest::SetUp();
    SSRowHeight tall{0, 40, 1};
    zWriteArray(ctx_, static_cast<uint32_t>(View()->rowHeights), -1, &tall);
  }
  std::vector<std::string> Lines(const std::string& text, int characters, uint32_t font = 0) {
    View()->colWidths[0] = static_cast<uint8_t>(characters);
    Type("A1", text.c_str());
    Align(0, 0, 1, 1);
    if (font) ssSetCellFont(ctx_, MakeCell(0, 0), font);
    EXPECT_EQ(PrintAll(), 0);
    std::vector<std::string> lines;
    for (const hosttest::PrintedText& t : Page().texts) lines.push_back(t.text);
    return lines;
  }
};

TEST_F(WrapTest, ALineEndingAtANoBreakSpaceGoesOnAfterItAndAnUnderlinedOneIsPadded) {
  // As many i as fit the line; a no-break space is wider than an i, so with
  // it the line is full just before it.
  const size_t fit = Lines(std::string(60, 'i'), 4).at(0).size();
  const std::string text = std::string(fit, 'i') + '\xA0' + "ooo";
  EXPECT_EQ(Lines(text, 4), (std::vector<std::string>{std::string(fit, 'i'), "ooo"}));

  const std::vector<std::string> underlined = Lines(text, 4, MakeFontWord(255, 255, 3, 3, 1));
  ASSERT_EQ(underlined.size(), 2u);
  const std::string& padded = underlined[1];
  EXPECT_EQ(padded.rfind("ooo", 0), 0u);
  EXPECT_GT(padded.size(), 3u);
  EXPECT_EQ(padded.find_first_not_of(' ', 3), std::string::npos);
}

TEST_F(WrapTest, TheTextsOwnLineBreakEndsALineAndIsNotPrinted) {
  // The column is wide enough for the whole text on one line.
  using Lines_ = std::vector<std::string>;
  EXPECT_EQ(Lines("North\nSouth", 20), (Lines_{"North", "South"}));
  EXPECT_EQ(Lines("North\n  South", 20), (Lines_{"North", "South"})) << "blanks after it go";
}

TEST_F(WrapTest, APrintedColumnWiderThanOnTheScreenWrapsAtTheScreenWidth) {
  // A screen font half as wide as the printed one.
  ctx_->units.charWidthUnzoomedPx /= 2;
  const std::vector<std::string> lines = Lines(std::string(60, 'i'), 8);
  const int32_t screen = getMilScnColWidth(ctx_, View(), 0);
  ASSERT_LT(screen, 8 * ctx_->print.digitWidth);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_LE(Width(lines[0]), screen);
  EXPECT_GT(Width(lines[0] + "i"), screen);
}

TEST_F(WrapTest, WithoutTheScreensMetricsTheLinesKeepToThePrintedWidth) {
  ctx_->units.charWidthUnzoomedPx = 0;  // no window measured the font
  const std::vector<std::string> lines = Lines(std::string(60, 'i'), 4);
  ASSERT_GE(lines.size(), 2u);
  for (const std::string& line : lines) EXPECT_FALSE(line.empty());
  EXPECT_GT(Width(lines[0] + "i"), 4 * ctx_->print.digitWidth);
}

TEST_F(OverflowTest, ThePageFitQueryCountsACharacterThatFillsTheWidthExactly) {
  const SSFontRec font{MakeFontWord(0, 10, 0, 0, 0)};
  const int32_t two = Width("nn");
  int32_t breakLength = 0, fit = 0, width = 0;
  EXPECT_EQ(SSImgInqTxExtent16(ctx_, "nnn", &font, two, &breakLength, &fit, &width), 1);
  EXPECT_EQ(fit, 2);
  EXPECT_EQ(SSImgInqTxExtent16(ctx_, "nn", &font, two, &breakLength, &fit, &width), 0);
  EXPECT_EQ(width, two);
  char first[8], rest[8];
  EXPECT_EQ(SSImgSplitString16(ctx_, "nnn", two, &font, first, rest, 0, &width), -1);
  EXPECT_STREQ(first, "nn");
  EXPECT_STREQ(rest, "n");
}

}  // namespace
}  // namespace gridwork::testing
