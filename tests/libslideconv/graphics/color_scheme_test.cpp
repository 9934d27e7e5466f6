// Presentation colour schemes: slot lookup, distinct colours in both orders, chart colours and
// applying a scheme to chart attribute blocks.
#include "graphics/colours/color_scheme.h"

#include <gtest/gtest.h>

#include "graphics/colours/colormap_builtin.h"
#include "model_fixture.h"

namespace slideconv {
namespace {

using testing::ModelDoc;

// Every fixed slot holds colour c (words 0 to 23, 28 and 29).
GEcolorscheme uniform(int c) {
  GEcolorscheme cs{};
  for (int w = 0; w < 24; ++w) cs.slots[w] = c;
  cs.background[2] = c;
  cs.background[3] = c;
  return cs;
}

TEST(ColorScheme, SlotLookup) {
  GEcolorscheme cs{};
  for (int w = 0; w < 24; ++w) cs.slots[w] = 100 + w;
  cs.background[2] = 128;  // word 28, slot 4
  cs.background[3] = 129;  // word 29, slot 9
  std::int32_t custom[3] = {7, 8, 9};
  cs.custom = custom;
  cs.custom_count = 3;
  int colour = 0, ci = -5;
  const int fixed[][3] = {{0, 100, 23653}, {1, 102, 23654},  {4, 128, 23657},  {5, 101, 23658},
                          {9, 129, 23662}, {10, 123, 23663}, {11, 108, 23664}, {25, 122, 23678}};
  for (const auto& f : fixed) {
    EXPECT_EQ(grGetColorFromScheme(nullptr, &cs, f[0], &colour, &ci), f[2]) << f[0];
    EXPECT_EQ(colour, f[1]) << f[0];
  }
  EXPECT_EQ(grGetColorFromScheme(nullptr, &cs, 27, &colour, &ci), 23626);
  EXPECT_EQ(colour, 8);
  EXPECT_EQ(ci, 1);
  EXPECT_EQ(grGetColorFromScheme(nullptr, &cs, 29, &colour, &ci), 23679);
  EXPECT_EQ(colour, -1);
  EXPECT_EQ(grGetColorFromScheme(nullptr, &cs, -1, &colour, &ci), 23679);
  EXPECT_EQ(colour, -1);
  EXPECT_EQ(getCustomSchemeColor(nullptr, &cs, 3, &colour, &ci), 23679);
}

TEST(ColorScheme, DistinctColoursInBothOrders) {
  ModelDoc doc;
  GEcolorscheme cs = uniform(5);
  GEuniqueColors list{};
  int count = 0;
  EXPECT_EQ(unique_colors_from_scheme(doc.ge, &cs, &list, &count, 1), 1);
  EXPECT_EQ(list.slots[11], 11);
  EXPECT_EQ(list.slots[0], -1);
  EXPECT_EQ(g_unique_colors_from_scheme(doc.ge, &cs, &list, 0, 0), 1);
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(list.slots[0], 0);
  EXPECT_EQ(list.slots[11], -1);

  // With accent first a main colour that an accent has already is marked; fill slots are left out
  // when asked, even when their colour is unique.
  GEcolorscheme mixed = uniform(5);
  mixed.slots[0] = 40;       // slot 0, main
  mixed.slots[8] = 40;       // slot 11, accent
  mixed.background[2] = 41;  // slot 4, a fill slot
  std::int32_t custom[2] = {40, 42};
  mixed.custom = custom;
  mixed.custom_count = 2;
  g_unique_colors_from_scheme(doc.ge, &mixed, &list, 1, 1);
  EXPECT_EQ(list.slots[11], 11);
  EXPECT_EQ(list.slots[0], -1);
  EXPECT_EQ(list.slots[4], -1);
  EXPECT_EQ(list.slots[26], -1);
  EXPECT_EQ(list.slots[27], 27);
  EXPECT_EQ(list.count, 3);  // 40 (slot 11), 5 (slot 12), 42 (custom 1)
  g_unique_colors_from_scheme(doc.ge, &mixed, &list, 0, 0);
  EXPECT_EQ(list.slots[0], 0);
  EXPECT_EQ(list.slots[4], 4);
  EXPECT_EQ(list.slots[11], -1);
  EXPECT_EQ(list.count, 4);
  gfree(doc.ge, list.slots);

  GEuniqueColors none{};
  EXPECT_EQ(g_unique_colors_from_scheme(doc.ge, nullptr, &none, 1, 1), 0);
  EXPECT_EQ(none.count, 0);
}

TEST(ColorScheme, ChartColoursLeaveOutTransparentOnes) {
  ModelDoc doc;
  colormapInit(doc.ge);
  GEcolorscheme cs = uniform(0);  // Transparent everywhere ...
  cs.slots[8] = 7;                // ... but slot 11 Red
  cs.slots[9] = 12;               // slot 12 Green
  cs.slots[2] = 17;               // slot 1 Blue
  std::int32_t custom[1] = {22};
  cs.custom = custom;
  cs.custom_count = 1;
  int *accents = nullptr, *others = nullptr;
  int na = 0, no = 0;
  unique_chart_colors_from_scheme(doc.ge, &cs, &accents, &na, &others, &no);
  ASSERT_EQ(na, 2);
  EXPECT_EQ(accents[0], 11);
  EXPECT_EQ(accents[1], 12);
  ASSERT_EQ(no, 2);
  EXPECT_EQ(others[0], 1);
  EXPECT_EQ(others[1], 26);
  gfree(doc.ge, accents);
  gfree(doc.ge, others);
}

TEST(ColorScheme, ApplyingToChartAxesAndLegend) {
  ModelDoc doc;
  GEcolorscheme cs{};
  for (int w = 0; w < 24; ++w) cs.slots[w] = 200 + w;
  GEchart chart{};
  GEchartaxis axes[2] = {};
  chart.yAxes = axes;
  chart.yAxisCount = 2;
  axes[1].axAttrs.fillType = 3;
  axes[1].axAttrs.fillValue = 9;
  axisApplyColorScheme(doc.ge, &chart, &cs);
  // General colours: fill fore slot 3 (word 6), back slot 8 (word 7), line slots 2 and 7.
  EXPECT_EQ(axes[1].axAttrs.fillFore, 206);
  EXPECT_EQ(axes[1].axAttrs.fillBack, 207);
  EXPECT_EQ(axes[1].axAttrs.lineFore, 204);
  EXPECT_EQ(axes[1].axAttrs.lineBack, 205);
  EXPECT_EQ(axes[1].axAttrs.shadowColor, 223);
  EXPECT_EQ(axes[1].axAttrs.fillType, 0);
  EXPECT_EQ(axes[1].axAttrs.fillValue, 0);
  EXPECT_EQ(axes[1].axTikAttrs.fillFore, 206);
  // Text colours: slot 1 (word 2) and slot 6 (word 3).
  EXPECT_EQ(axes[0].axLabAttrs.fillFore, 202);
  EXPECT_EQ(axes[0].axLabAttrs.lineBack, 202);
  EXPECT_EQ(axes[0].axTikLabAttrs.fillBack, 203);

  chart.legend.legBoxAttrs.fillType = 6;
  legendApplyColorScheme(doc.ge, &chart, &cs);
  EXPECT_EQ(chart.legend.legBoxAttrs.fillFore, 206);
  EXPECT_EQ(chart.legend.legBoxAttrs.fillType, 0);
  EXPECT_EQ(chart.legend.legTitAttrs.fillBack, 203);
}

}  // namespace
}  // namespace slideconv
