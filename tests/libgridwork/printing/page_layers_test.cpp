// The page layers under the cell texts, read back from the print stream:
// the header and grid pen, the frame and the inner grid lines in one call,
// the header labels, the page area that cuts the last column; shaded areas
// filled block by block; borders decided once per edge, joined where lines
// meet, medium lines off their edge and double lines as two strokes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "commands/print_commands.h"
#include "host/testing/memory_testing.h"
#include "layer_fixture.h"
#include "model/doc_globals.h"
#include "model/formats/colour_table.h"
#include "printing/border_strokes.h"
#include "printing/page_borders.h"
#include "printing/page_headers.h"

namespace gridwork::testing {
namespace {

using Poly = hosttest::PrintedPolyline;

bool TwoPoint(const Poly& p) { return p.paths.size() == 1 && p.paths[0].size() == 4; }
bool Vertical(const Poly& p, int32_t x) {
  return TwoPoint(p) && p.paths[0][0] == x && p.paths[0][2] == x;
}
bool Horizontal(const Poly& p, int32_t y) {
  return TwoPoint(p) && p.paths[0][1] == y && p.paths[0][3] == y;
}
// The record of the inner grid lines: the one stroke with several paths or
// a path without points.
const Poly* InnerLines(const std::vector<Poly>& strokes) {
  for (const Poly& p : strokes)
    if (p.paths.size() > 1 || (p.paths.size() == 1 && p.paths[0].empty())) return &p;
  return nullptr;
}

class PageLayersTest : public LayerTest {};

TEST_F(PageLayersTest, TheHeaderPenIsTenAtFullScaleAndNeverThinnerThanTheGridLine) {
  Type("A1", "x");
  Headers(true);
  struct Case {
    int scale;
    int32_t pen;
  };
  for (const Case c : {Case{100, 10}, Case{30, 4}}) {
    SCOPED_TRACE(c.scale);
    MoxData scale = WqAddIntToArray(WqMakeArray(0), 0, c.scale);
    SSMoxSetPrintScaleFactor(ctx_, scale);
    WqFreeData(scale);
    ASSERT_EQ(PrintAll(), 0);
    const std::vector<Poly> strokes = Strokes();
    ASSERT_FALSE(strokes.empty());
    // The corner box comes first: a closed rectangle.
    EXPECT_EQ(strokes[0].paths.at(0).size(), 10u);
    EXPECT_EQ(strokes[0].lineWidth, c.pen);
    EXPECT_EQ(strokes[0].dashStyle, 0);
  }
}

TEST_F(PageLayersTest, AllInnerGridLinesGoInOneCallDashedByTheGridStyleInsideASolidFrame) {
  Type("C3", "x");
  for (const int style : {1, 2}) {
    SCOPED_TRACE(style);
    Grid(true, style);
    ASSERT_EQ(PrintAll(), 0);
    const std::vector<Poly> strokes = Strokes();
    const Poly* inner = InnerLines(strokes);
    ASSERT_NE(inner, nullptr);
    // Three columns and three rows: two vertical lines, then two horizontal.
    ASSERT_EQ(inner->paths.size(), 4u);
    EXPECT_EQ(inner->paths[0][0], inner->paths[0][2]);
    EXPECT_EQ(inner->paths[2][1], inner->paths[2][3]);
    EXPECT_EQ(inner->dashStyle, style == 2 ? 0 : 4);
    // Without headers all four frame lines are drawn, solid.
    const int32_t left = PageSetup().leftMargin, top = PageSetup().topMargin;
    int frame = 0;
    for (const Poly& p : strokes) {
      if (!TwoPoint(p)) continue;
      ++frame;
      EXPECT_EQ(p.dashStyle, 0);
    }
    EXPECT_EQ(frame, 4);
    EXPECT_TRUE(std::any_of(strokes.begin(), strokes.end(),
                            [&](const Poly& p) { return Vertical(p, left); }));
    EXPECT_TRUE(std::any_of(strokes.begin(), strokes.end(),
                            [&](const Poly& p) { return Horizontal(p, top); }));
  }
}

TEST_F(PageLayersTest, AOneCellPageDrawsItsFrameAndOneInnerLineWithoutPoints) {
  Type("A1", "x");
  Grid(true);
  ASSERT_EQ(PrintAll(), 0);
  const std::vector<Poly> strokes = Strokes();
  ASSERT_EQ(strokes.size(), 5u);
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(TwoPoint(strokes[i])) << i;
  const Poly& inner = strokes[4];
  ASSERT_EQ(inner.paths.size(), 1u);
  EXPECT_TRUE(inner.paths[0].empty());
  EXPECT_EQ(inner.dashStyle, 4);
}

TEST_F(PageLayersTest, WithHeadersTheGridHasNoLeftOrTopFrameAndTheLabelsCountFromAAndOne) {
  Type("B2", "x");
  Headers(true);
  Grid(true);
  ASSERT_EQ(PrintAll(), 0);
  const SSPrintState& p = ctx_->print;
  const int32_t cellsX = PageSetup().leftMargin + p.rowHeaderWidth;
  const int32_t cellsY = PageSetup().topMargin + p.columnHeaderHeight;
  const std::vector<Poly> strokes = Strokes();
  for (const Poly& s : strokes) {
    EXPECT_FALSE(Vertical(s, cellsX));
    EXPECT_FALSE(Horizontal(s, cellsY));
  }
  const std::vector<std::string> texts = TextsOf();
  for (const char* label : {"A", "B", "1", "2"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
}

class LayerStreamTest : public LayerTest {
 protected:
  // A page of `columns` default columns and `rows` rows of 200 mils at the
  // left and top margins, as DrawPage lays it out.
  void SetUpPage(int columns, int rows) {
    SSPrintState& p = ctx_->print;
    p.printing = 1;
    p.scaleX = p.scaleY = 100;
    p.digitWidth = 77;
    p.columnPad = 39;
    p.rowPad = 20;
    p.gridLineWidth = 4;
    p.rowHeaderWidth = 600;
    p.columnHeaderHeight = 200;
    p.defaultFontWord = MakeFontWord(0, 10, 0, 0, 0);
    columns_.assign(static_cast<size_t>(columns), 0);
    widths_.assign(static_cast<size_t>(columns), 9);
    rows_.assign(static_cast<size_t>(rows), 0);
    heights_.assign(static_cast<size_t>(rows), 200);
    for (int i = 0; i < columns; ++i) columns_[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    for (int i = 0; i < rows; ++i) rows_[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    columns_.push_back(-1);
    widths_.push_back(-1);
    rows_.push_back(-1);
    heights_.push_back(-1);
    p.pageColumns = columns_.data();
    p.pageColumnWidths = widths_.data();
    p.pageColumnCount = static_cast<int16_t>(columns);
    p.pageRows = rows_.data();
    p.pageRowHeights = heights_.data();
    p.pageRowCount = static_cast<int16_t>(rows);
    p.pageLeft = PageSetup().leftMargin;
    p.pageTop = PageSetup().topMargin;
    p.pageRight = 8000;
    p.pageBottom = 10000;
  }
  void TearDown() override {
    SSPrintState& p = ctx_->print;
    p.pageColumns = p.pageColumnWidths = p.pageRows = p.pageRowHeights = nullptr;
    p.pageColumnCount = p.pageRowCount = 0;
    p.printing = 0;
    LayerTest::TearDown();
  }
  std::vector<int16_t> columns_, widths_, rows_, heights_;
};

TEST_F(LayerStreamTest, ColumnsPastThePageAreaCutTheLastLetterBoxTheRightFrameAndTheRows) {
  SetUpPage(3, 2);
  SSPrintState& p = ctx_->print;
  const int32_t x = PageSetup().leftMargin, y = PageSetup().topMargin;
  const int32_t w = 9 * 77 + 39;
  // The page area ends inside the third column.
  p.pageRight = x + p.rowHeaderWidth + 2 * w + w / 2;
  const int32_t areaRight = p.pageRight;
  PageStream stream(Path("layers.spool"));
  ASSERT_TRUE(stream.ok());
  DrawHeaders_mil(ctx_, x, y);
  DrawGridLines_mil(ctx_, 1, x + p.rowHeaderWidth, y + p.columnHeaderHeight);
  const hosttest::PrintedSpool spool = stream.End();
  ASSERT_EQ(spool.pages.size(), 1u);
  const std::vector<Poly>& lines = spool.pages[0].polylines;
  // Corner box, three letter boxes, two row boxes, right and bottom frame,
  // the inner lines.
  ASSERT_EQ(lines.size(), 9u);
  const Poly& lastBox = lines[3];
  EXPECT_EQ(lastBox.paths[0][2], areaRight);  // its right side
  EXPECT_TRUE(Vertical(lines[6], areaRight));
  const Poly& inner = lines[8];
  ASSERT_EQ(inner.paths.size(), 3u);  // two vertical lines, one horizontal
  EXPECT_EQ(inner.paths[2][2], areaRight);
  EXPECT_EQ(lines[7].paths[0][2], areaRight);
  // The labels: the column letters and the row numbers.
  std::vector<std::string> texts;
  for (const hosttest::PrintedText& t : spool.pages[0].texts) texts.push_back(t.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"A", "B", "C", "1", "2"}));
  // What is left of the page area for the cells.
  EXPECT_EQ(p.pageLeft, x + p.rowHeaderWidth + 1);
  EXPECT_EQ(p.pageTop, y + p.columnHeaderHeight + 1);
  EXPECT_EQ(p.pageRight, areaRight - 2);
}

TEST_F(LayerStreamTest, TheMonochromePreviewDrawsEveryBorderInTheDefaultForeground) {
  SetUpPage(2, 2);
  const int red = SSGetColorIndexFromName(ctx_, "Red");
  ctx_->print.drawFlags |= prtdraw::kMonochrome;
  PageStream stream(Path("mono.spool"));
  ASSERT_TRUE(stream.ok());
  SSDrawHorzBorder(ctx_, 600, 1200, 1500, 10, MakeBorderWord(kThin, red));
  ctx_->print.drawFlags &= ~prtdraw::kMonochrome;
  SSDrawHorzBorder(ctx_, 600, 1200, 1600, 10, MakeBorderWord(kThin, red));
  const hosttest::PrintedSpool spool = stream.End();
  ASSERT_EQ(spool.pages.at(0).polylines.size(), 2u);
  EXPECT_EQ(spool.pages[0].polylines[0].lineInk[1], 0);
  EXPECT_EQ(spool.pages[0].polylines[1].lineInk[1], 255);
}

TEST_F(LayerStreamTest, WithoutMemoryForItsTablesALayerIsLeftOutAndThePageGoesOn) {
  SetUpPage(3, 3);
  Borders(0, 0, {kThin, kThin, kThin, kThin});
  SSPrintState& p = ctx_->print;
  const int32_t x = PageSetup().leftMargin, y = PageSetup().topMargin;
  const int32_t right = p.pageRight;
  {
    PageStream stream(Path("nomemory.spool"));
    ASSERT_TRUE(stream.ok());
    // Each layer's first and second table in turn.
    for (const size_t skip : {0u, 1u}) {
      hosttest::FailAllocations(1, skip);
      DrawGridLines_mil(ctx_, 0, x, y);
      EXPECT_EQ(p.pageRight, right);  // nothing framed
      hosttest::FailAllocations(1, skip);
      SSDrawCellBorders(ctx_, 3, 3, p.pageColumnWidths, p.pageRowHeights, x, y);
    }
    hosttest::FailAllocations(0);
    const hosttest::PrintedSpool spool = stream.End();
    EXPECT_TRUE(spool.pages.at(0).polylines.empty());
  }
  // With their tables the same calls draw.
  PageStream stream(Path("memory.spool"));
  SSDrawCellBorders(ctx_, 3, 3, p.pageColumnWidths, p.pageRowHeights, x, y);
  const hosttest::PrintedSpool spool = stream.End();
  EXPECT_GE(spool.pages.at(0).polylines.size(), 4u);
}

TEST_F(PageLayersTest, AnAreaOfOneShadingIsOneFillUnlessABlockComesBetweenItsRows) {
  // A cell of the same shading apart from the area: after the area (E5) it
  // is a block of its own; in the area's first row (E1) it ends that row's
  // block before the next row could join it, so the first row is filled
  // alone and the other two rows together.
  struct Case {
    int apartRow;
    size_t fills;
    int areaRows;  // of the first fill
  };
  for (const Case c : {Case{4, 2, 3}, Case{0, 3, 1}}) {
    SCOPED_TRACE(c.apartRow);
    for (int r = 0; r < 5; ++r)
      for (int col = 0; col < 5; ++col) Shade(col, r, 0, 253, 254);  // the last case's undone
    for (int r = 0; r < 3; ++r)
      for (int col = 0; col < 3; ++col) Shade(col, r, 3, 253, 254);
    Shade(4, c.apartRow, 3, 253, 254);
    Type("E5", "x");
    ASSERT_EQ(PrintAll(), 0);
    const std::vector<Poly> fills = Fills();
    ASSERT_EQ(fills.size(), c.fills);
    const std::vector<int32_t>& area = fills[0].paths.at(0);
    EXPECT_EQ(area[2] - area[0], 3 * ColumnWidth() - 1);
    const std::vector<int32_t>& apart = fills[1].paths.at(0);  // the cell apart
    EXPECT_EQ(area[5] - area[1], c.areaRows * (apart[5] - apart[1]));
  }
}

TEST_F(PageLayersTest, TwoLinesOnOneEdgeDrawOnceAsTheWinnerChooses) {
  Borders(0, 0, {0, 0, 0, kThin});
  Borders(1, 0, {0, 0, kThick, 0});
  ASSERT_EQ(PrintAll(), 0);
  const std::vector<Poly> strokes = Strokes();
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_TRUE(Vertical(strokes[0], PageSetup().leftMargin + ColumnWidth()));
  EXPECT_EQ(strokes[0].lineWidth, 30);
}

TEST_F(PageLayersTest, ALineRunsOnPastItsCellToJoinTheLineItMeets) {
  struct Case {
    int aboveRight;
    int32_t past;
  };
  for (const Case c : {Case{kThick, 13}, Case{kThin, 3}}) {
    SCOPED_TRACE(c.aboveRight);
    Borders(1, 0, {0, 0, 0, c.aboveRight});
    Borders(1, 1, {kThick, 0, 0, 0});
    ASSERT_EQ(PrintAll(), 0);
    const int32_t right = PageSetup().leftMargin + 2 * ColumnWidth();
    int found = 0;
    for (const Poly& p : Strokes())
      if (TwoPoint(p) && p.paths[0][1] == p.paths[0][3] && p.lineWidth == 30) {
        EXPECT_EQ(p.paths[0][2], right + c.past);
        ++found;
      }
    EXPECT_EQ(found, 1);
  }
}

TEST_F(PageLayersTest, ADoubleLeftBesideADoubleTopStartsItsStrokesBelowAndAboveTheRow) {
  Borders(0, 1, {kDouble, 0, 0, 0});
  Borders(1, 1, {0, 0, kDouble, 0});
  ASSERT_EQ(PrintAll(), 0);
  const int32_t edge = PageSetup().leftMargin + ColumnWidth();
  // The double top's two strokes lie 10 mils either side of the row's top
  // (the short cap over the double left's edge aside).
  const std::vector<Poly> strokes = Strokes();
  std::vector<int32_t> tops;
  for (const Poly& p : strokes)
    if (TwoPoint(p) && p.paths[0][1] == p.paths[0][3] && p.drawMode != 0 &&
        p.paths[0][2] - p.paths[0][0] > 26)
      tops.push_back(p.paths[0][1]);
  ASSERT_EQ(tops.size(), 2u);
  const int32_t rowTop = (tops[0] + tops[1]) / 2;
  const Poly* left = nullptr;
  const Poly* right = nullptr;
  for (const Poly& p : strokes) {
    if (p.drawMode == 0) continue;  // the erased centres
    if (Vertical(p, edge - 10)) left = &p;
    if (Vertical(p, edge + 10)) right = &p;
  }
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->paths[0][1], rowTop + 7);
  EXPECT_EQ(right->paths[0][1], rowTop - 13);
}

TEST_F(PageLayersTest, MediumTopAndBottomLinesLieSevenMilsAboveTheirEdges) {
  Borders(1, 1, {kMedium, kMedium, 0, 0});
  ASSERT_EQ(PrintAll(), 0);
  std::vector<int32_t> ys;
  for (const Poly& p : Strokes())
    if (TwoPoint(p) && p.lineWidth == 20) ys.push_back(p.paths[0][1]);
  ASSERT_EQ(ys.size(), 2u);
  const int32_t rowHeight = ys[1] - ys[0];
  EXPECT_EQ(ys[0], PageSetup().topMargin + rowHeight - 7);
}

TEST_F(PageLayersTest, TheAutomaticColourIsTheDefaultLineColour) {
  const int red = SSGetColorIndexFromName(ctx_, "Red");
  ASSERT_GE(red, 0);
  Borders(0, 0, {kThin, 0, 0, 0});
  Borders(2, 0, {kThin, 0, 0, 0}, red);
  ASSERT_EQ(PrintAll(), 0);
  const std::vector<Poly> strokes = Strokes();
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_EQ(strokes[0].lineInk[3], 255);  // black
  EXPECT_EQ(strokes[1].lineInk[1], 255);  // magenta and yellow: red
  EXPECT_EQ(strokes[1].lineInk[2], 255);
  EXPECT_EQ(strokes[1].lineInk[3], 0);
}

}  // namespace
}  // namespace gridwork::testing
