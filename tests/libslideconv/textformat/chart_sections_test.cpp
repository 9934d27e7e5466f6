// CHART sections: the frame and its chart-level lines in both directions, the legend, data
// groups and data points, the forms of older files, and what the reader does with stray tokens
// and with arrays that move while they are read.
#include "chart_fixture.h"
#include "textformat/keywords.h"

namespace slideconv::testing {
namespace {

using namespace chartbits;

// Follows one chart from an empty document to a full round trip. The old-form writer leaves charts
// out altogether, while the current one writes the frame even when nearly every value is zero.
TEST(GraphicsTextCharts, FrameLines) {
  TextDoc doc;
  doc.page();
  EXPECT_EQ(doc.write().find("CHART"), std::string::npos);
  EXPECT_EQ(dump_chart0(doc.ge), nullptr);
  GEchart* c = addChart(doc, "Sales");
  EXPECT_STREQ(dump_chart0(doc.ge), "Sales");
  kNullFormat.set(c->chartFlags, 3);
  c->threeDA[0] = 5;  // no Z axis: still no depth grid blocks
  EXPECT_EQ(doc.writeOld().find("CHART"), std::string::npos);
  const std::string text = doc.write();
  const std::string s = chartSection(text);
  ASSERT_FALSE(s.empty()) << text;
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(s.rfind("CHART \"Sales\"\n TYPE <0 0 0>\n TITLE_ALIGN <0 0 0 0 0 0>\n", 0), 0u) << s;
  // The space after TITLE keeps TITLE_ALIGN and TITLEATR, which are present, from matching.
  for (const char* absent : {"TITLE ", "SUBTITLE ", "FOOT ", "MAJDPT", "MINDPT"})
    EXPECT_EQ(s.find(absent), std::string::npos) << absent;
  EXPECT_NE(s.find(" NULL_FMT GAP\n"), std::string::npos) << s;
  EXPECT_NE(s.find(" THREE_D <5 0 0 0 0 0 0 0 0 0 0 0>\n"), std::string::npos) << s;
  EXPECT_NE(s.find(" CHART_INFO <0 0.000000 0.000000 0 0 0 0>\n"), std::string::npos) << s;
  // The empty line matters to chartSection too: it takes one character beyond the END CHART line,
  // so this newline belongs to the sections compared below.
  EXPECT_NE(text.find("\nEND CHART\n\n"), std::string::npos);
  // The blocks of one value: the first carries the attribute lines, the others are bare.
  EXPECT_NE(s.find(" MAJHRZ\n MINHRZ\n MAJVRT\n MINVRT\n TITLEATR\n"), std::string::npos) << s;

  // One Z axis is what brings in the two depth grid blocks; the depth value set earlier did not.
  appendTo(doc, c->zAxisCount, c->zAxes);
  c->title = model::copyText(doc.ge, "Q1");
  // Has to come after the axis is appended, since the new axis starts with zero blocks that would
  // not survive the round trip.
  defaultBlocks(doc, c);
  const std::string with = chartSection(doc.write());
  EXPECT_NE(with.find(" TITLE \"Q1\"\n"), std::string::npos) << with;
  EXPECT_NE(with.find(" MINVRT\n MAJDPT\n MINDPT\n TITLEATR\n"), std::string::npos) << with;
  ASSERT_EQ(doc.read(doc.write()), 0) << doc.errors;
  // Still one chart: reading replaces the document's content and does not add to it. The chart is
  // looked up again from here on, as the earlier pointer belongs to the old content.
  ASSERT_EQ(doc.ge->chart_count, 1);
  EXPECT_EQ(kNullFormat.get(doc.ge->charts[0].chartFlags), 3);
  EXPECT_STREQ(doc.ge->charts[0].title, "Q1");
  EXPECT_EQ(chartSection(doc.write()), with);
}

TEST(GraphicsTextCharts, ChartLevelValuesAsRead) {
  struct Case {
    int version;
    const char* lines;
    int type, counts, nullFormat;
  };
  // Older files name the type with a word, in lower, mixed or upper case here, while 441 gives
  // numbers. Four counts in version 310 yield a counts type of 4; a fifth value, as in the 311
  // case, is taken as it stands, here 7. Of the null format words, SPAN gives 2 while PLOT and
  // CENTER give 0.
  const Case cases[] = {
      {300, "TYPE \"hist\"", 3, 0, 0},
      {300, "TYPE \"pie\"", 0, 0, 0},
      {310, "TYPE \"Spider\" CHART_COUNTS 1 2 3 0 NULL_FMT SPAN", 4, 4, 2},
      {311, "TYPE \"STRATA\" CHART_COUNTS 1 2 3 0 7", 5, 7, 0},
      {441, "TYPE <2 1 1> NULL_FMT PLOT", 2, 0, 0},
      {441, "NULL_FMT CENTER", 0, 0, 0},
  };
  for (const Case& k : cases) {
    TextDoc doc;
    ASSERT_EQ(
        doc.read(versioned(k.version, std::string("CHART \"c\"\n") + k.lines + "\nEND CHART\n")), 0)
        << doc.errors;
    ASSERT_EQ(doc.ge->chart_count, 1) << k.lines;
    const std::uint32_t f = doc.ge->charts[0].chartFlags;
    EXPECT_EQ(kChartType.get(f), k.type) << k.lines;
    EXPECT_EQ(kCountsType.get(f), k.counts) << k.lines;
    EXPECT_EQ(kNullFormat.get(f), k.nullFormat) << k.lines;
  }
  TextDoc doc;
  // The string "b" has no CHART word before it and still begins a second chart, so VERT belongs to
  // that one.
  ASSERT_EQ(doc.read(TextDoc::document("CHART \"a\"\n THREE_D <1 2 3 4 5 6 7 8 9 10>\n"
                                       " OLD_GRP <1 2 3 4>\n CHART_COUNTS <0 0 0 3 0>\n"
                                       "\"b\"\n VERT\nEND CHART\n")),
            0);
  ASSERT_EQ(doc.ge->chart_count, 2);
  const GEchart& a = doc.ge->charts[0];
  // The values are not stored in plain sequence: the first two fill slot 0 of both arrays, the
  // third goes to threeDA[2] and the ninth to threeDA[3]. Ten of twelve are given, and the last
  // pair stays zero.
  EXPECT_EQ(a.threeDA[0], 1);
  EXPECT_EQ(a.threeDB[0], 2);
  EXPECT_EQ(a.threeDA[2], 3);
  EXPECT_EQ(a.threeDA[3], 9);
  EXPECT_EQ(a.threeDA[5], 0);
  EXPECT_EQ(a.threeDB[5], 0);
  // Three old groups counted, one read: only that one is kept.
  EXPECT_EQ(a.oldGroupCount, 1);
  EXPECT_EQ(a.oldGroups[0].values[3], 4);
  EXPECT_STREQ(doc.ge->charts[1].name, "b");
  EXPECT_EQ(kTypeFlag2.get(doc.ge->charts[1].chartFlags), 1);

  // Names are cut to their room; texts are written whole, however long.
  const std::string longText(1500, 'n');
  // The same 1500 characters serve as chart name, title and group name, so one read shows which
  // are cut: both names come back with 1027.
  ASSERT_EQ(doc.read(TextDoc::document("CHART \"" + longText + "\"\n TITLE \"" + longText +
                                       "\"\n DATGROUP <\"" + longText +
                                       "\" 0>\n END DATGROUP\n"
                                       "END CHART\n")),
            0);
  ASSERT_EQ(doc.ge->chart_count, 1);
  EXPECT_EQ(std::strlen(doc.ge->charts[0].name), 1027u);
  EXPECT_EQ(std::strlen(doc.ge->charts[0].dataGroups[0].groupName), 1027u);
  // Blocks that are still zero cannot be carried by the attribute lines, so they are filled before
  // the chart is written again.
  defaultBlocks(doc, &doc.ge->charts[0]);
  ASSERT_EQ(doc.read(doc.write()), 0);
  EXPECT_EQ(std::strlen(doc.ge->charts[0].title), 1500u);
}

TEST(GraphicsTextCharts, StrayTokensAreReportedAndSkipped) {
  TextDoc doc;
  // The second string starts chart "b", which receives the blocks that follow. The number, the
  // boolean word and the bracketed pair have no place there; they are reported, yet the read
  // returns 0 and the later block is still stored.
  ASSERT_EQ(doc.read(TextDoc::document("CHART \"a\"\n \"b\"\n DEFATR\n  BOLD ON\n 17\n ON\n"
                                       " MAJHRZ\n  BOLD OFF\n <3 4>\nEND CHART\n")),
            0);
  EXPECT_NE(doc.errors.find("Err #10"), std::string::npos) << doc.errors;
  EXPECT_NE(doc.errors.find("Err #7"), std::string::npos) << doc.errors;
  ASSERT_EQ(doc.ge->chart_count, 2);
  EXPECT_STREQ(doc.ge->charts[0].name, "a");
  // The block pending at the boolean word is stored when the next one begins.
  EXPECT_EQ(doc.ge->charts[1].defAttrs.bold, 1);
  // The OFF of this block must not be overwritten by the ON of the block before it.
  EXPECT_EQ(doc.ge->charts[1].majHrzAttrs.bold, 0);
}

// A chart with many groups and axes, each with a block of its own: the arrays move while the
// blocks are read.
TEST(GraphicsTextCharts, BlocksReachTheirRecordsWhileArraysMove) {
  TextDoc doc;
  doc.page();
  for (int k = 0; k < 3; ++k) {
    addChart(doc, "big");
    // Taken from the array after the append, because adding a chart may move the ones before it.
    GEchart* c = &doc.ge->charts[k];
    for (int i = 0; i < 40; ++i) {
      // This reference is good until the next append, which may move the groups; the record is
      // therefore filled at once.
      GEdatagroup& g = appendTo(doc, c->dataGroupCount, c->dataGroups);
      g.groupAttrs = g.groupLabAttrs = doc.ge->def_attrs;
      // Sizes grow with the index, 10000 to 400000 for the groups and twice that for their labels,
      // so a block stored with a neighbouring record or in the wrong one of the pair gives a
      // different number.
      g.groupAttrs.size = 10000 * (i + 1);
      g.groupLabAttrs.size = 20000 * (i + 1);
    }
    for (int i = 0; i < 10; ++i) {
      GEchartaxis& a = appendTo(doc, c->yAxisCount, c->yAxes);
      for (GEattrs* b : {&a.axAttrs, &a.axTikAttrs, &a.axLabAttrs, &a.axTikLabAttrs})
        *b = doc.ge->def_attrs;
      a.axTikAttrs.size = 30000 * (i + 1);
    }
    c->legend.legTitAttrs = doc.ge->def_attrs;
    c->legend.legTitAttrs.bold = 1;
    c->footAttrs = doc.ge->def_attrs;
    // Adding the chart's index tells the three charts apart, which are otherwise alike.
    c->footAttrs.size = 123400 + k;
    // Runs last and touches only blocks that are still zero, so the marked ones above keep their
    // values.
    defaultBlocks(doc, c);
  }
  const std::string text = doc.write();
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  ASSERT_EQ(doc.ge->chart_count, 3);
  for (int k = 0; k < 3; ++k) {
    const GEchart& c = doc.ge->charts[k];
    ASSERT_EQ(c.dataGroupCount, 40);
    ASSERT_EQ(c.yAxisCount, 10);
    for (int i = 0; i < 40; ++i) {
      EXPECT_EQ(c.dataGroups[i].groupAttrs.size, 10000 * (i + 1));
      EXPECT_EQ(c.dataGroups[i].groupLabAttrs.size, 20000 * (i + 1));
    }
    for (int i = 0; i < 10; ++i) EXPECT_EQ(c.yAxes[i].axTikAttrs.size, 30000 * (i + 1));
    EXPECT_EQ(c.legend.legTitAttrs.bold, 1);
    EXPECT_EQ(c.footAttrs.size, 123400 + k);
  }
  EXPECT_EQ(doc.write(), text);
}

TEST(GraphicsTextCharts, GroupsPointsAndTrends) {
  TextDoc doc;
  doc.page();
  GEchart* c = addChart(doc, "g");
  GEdatagroup& plain = appendTo(doc, c->dataGroupCount, c->dataGroups);
  chartSetName(plain.groupName, "plain");
  plain.groupLabAttrs = plain.groupAttrs = doc.ge->def_attrs;
  plain.groupLabAttrs.italics = 1;  // differs from the memory; the group block does not
  // A trend count alone does not produce a TREND line. The display type decides, and this group's
  // is still 0.
  plain.trendCount = 3;
  GEdatapoint& p = appendTo(doc, plain.pointCount, plain.points);
  p.value1 = 4;
  kHasValue1.set(p.pointFlags, 1);
  p.yCount = 3;
  p.y[0] = 0, p.y[1] = 2e9, p.y[2] = 12.5;
  // This append may move the groups, so the first group's reference is not used after it. The new
  // reference stays usable until the document is read again.
  GEdatagroup& trend = appendTo(doc, c->dataGroupCount, c->dataGroups);
  kDisplayType.set(trend.groupFlags, 15);
  trend.trend1 = 1, trend.trend2 = 2;
  defaultBlocks(doc, c);
  // Number forms differ by place: a zero trend value is written as 0.0000000e+00, but a zero among
  // the Y values as 0.000000. Large values go to exponents, with seven decimals for 2e9 in a point
  // and five for the coefficient 200000 further down. The point's second value lacks its flag and
  // becomes an empty string, and coordinate lists without values are still written as empty
  // brackets.
  const std::string zero = chartSection(doc.write());
  EXPECT_EQ(zero.find("TREND"), zero.rfind("TREND")) << zero;  // one line only
  EXPECT_NE(zero.find("  TREND <1 2 0.0000000e+00 0 >\n"), std::string::npos) << zero;
  EXPECT_NE(zero.find("  DAT <0 \"\" 4 \"\">\n   X <>\n   Y <0.000000  2.0000000e+09  "
                      "12.500000 >\n   Z <>\n"),
            std::string::npos)
      << zero;
  trend.trendCount = 2;
  trend.trendValue = 3.5;
  trend.trendCoef[0] = 200000;
  trend.trendCoef[1] = 0.25;
  const std::string text = doc.write();
  EXPECT_NE(text.find("  TREND <1 2 3.500000 2 2.00000e+05 0.250000 >\n"), std::string::npos);
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  const GEdatagroup& g = doc.ge->charts[0].dataGroups[0];
  EXPECT_STREQ(g.groupName, "plain");
  // The label block's italics must come back without leaking into the group block, which still has
  // to equal the default attributes.
  EXPECT_EQ(g.groupLabAttrs.italics, 1);
  EXPECT_EQ(g.groupAttrs.italics, 0);
  EXPECT_EQ(AttrCmp(doc.ge, &g.groupAttrs, &doc.ge->def_attrs), 0);
  ASSERT_EQ(g.pointCount, 1);
  EXPECT_EQ(g.points[0].yCount, 3);
  EXPECT_DOUBLE_EQ(g.points[0].y[1], 2e9);
  // The empty string written for the missing value reads back as no value, not as zero.
  EXPECT_EQ(kHasValue2.get(g.points[0].pointFlags), 0);
  EXPECT_DOUBLE_EQ(doc.ge->charts[0].dataGroups[1].trendCoef[0], 200000);
  EXPECT_EQ(doc.write(), text);
}

TEST(GraphicsTextCharts, GroupsAndPointsAsRead) {
  TextDoc doc;
  // Two lists are longer than their records: 20 coefficients are announced and given but 13 kept,
  // and six X values are cut to five. The surplus must be consumed, or the DAT and Y lines after
  // them would be misread.
  ASSERT_EQ(doc.read(TextDoc::document(
                "CHART \"c\"\n DATGROUP <\"g\" 1>\n  TREND <1 2 3.0 20 1 2 3 4 5 6 7 8 9 10 11 12 "
                "13 14 15 16 17 18 19 20>\n  DAT <1 \"p\" \"\" 9>\n   X <1 2 3 4 5 6>\n"
                "  DAT <0 \"q\" 1 2>\n   Y <7>\n   Z <8 9>\n END DATGROUP\nEND CHART\n")),
            0)
      << doc.errors;
  ASSERT_EQ(doc.ge->chart_count, 1);
  const GEdatagroup& g = doc.ge->charts[0].dataGroups[0];
  EXPECT_EQ(kGroupFlag.get(g.groupFlags), 1);
  EXPECT_EQ(g.trendCount, 13);
  EXPECT_DOUBLE_EQ(g.trendCoef[12], 13);
  ASSERT_EQ(g.pointCount, 2);
  EXPECT_EQ(kHasValue1.get(g.points[0].pointFlags), 0);
  EXPECT_EQ(kHasValue2.get(g.points[0].pointFlags), 1);
  EXPECT_EQ(g.points[0].value2, 9);
  EXPECT_EQ(g.points[0].xCount, 5);
  // The second point has no X line; a count of 0 shows that the first point's values are not
  // carried over.
  EXPECT_EQ(g.points[1].xCount, 0);
  EXPECT_EQ(g.points[1].zCount, 2);

  // Old forms: the group's flag from a boolean word, the legend's fifth alignment from its title
  // block.
  for (const char* word : {"OFF", "ON"}) {
    // The boolean word is stored inverted: OFF sets the flag to 1 and ON to 0. The second letter
    // tells the words apart in the check.
    ASSERT_EQ(doc.read(versioned(300, std::string("CHART \"c\"\n DATGROUP \"old\" ") + word +
                                          "\n END DATGROUP\nEND CHART\n")),
              0);
    EXPECT_EQ(kGroupFlag.get(doc.ge->charts[0].dataGroups[0].groupFlags), word[1] == 'F') << word;
  }
  // The sixteen numbers after the title are four alignments, six format values and six margins, so
  // the 4, the first 6 and the last 6 mark the end of each run.
  ASSERT_EQ(doc.read(versioned(310,
                               "CHART \"c\"\n LEGEND \"key\" 1 2 3 4 1 0 1 0 1 6 1 2 3 4 5 "
                               "6\n  LEGTITATTR\n   HOR_JUST RIGHT\n END LEGEND\n"
                               "END CHART\n")),
            0)
      << doc.errors;
  const GElegend& l = doc.ge->charts[0].legend;
  EXPECT_STREQ(l.legendTitle, "key");
  EXPECT_EQ(l.legAlign4, 4);
  EXPECT_EQ(l.legFmt6, 6);
  EXPECT_EQ(l.legMarg[5], 6);
  // RIGHT in the title block becomes alignment 2, and the block's own justification is then set to
  // 1.
  EXPECT_EQ(kLegAlign5.get(l.legendFlags), 2);
  EXPECT_EQ(l.legTitAttrs.horJust, 1);
}

}  // namespace
}  // namespace slideconv::testing
