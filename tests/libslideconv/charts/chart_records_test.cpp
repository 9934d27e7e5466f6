// Chart workbook records through the real walk: the record methods' fields, the chart's frame,
// 3D view, format flags and axis blocks, the two passes, and the building of bar, pie and XY
// charts with their data sheet, groups, parts and colours.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../convert/convert_fixture.h"
#include "charts/chart_library.h"
#include "charts/chart_state.h"
#include "graphics/chart_record.h"
#include "graphics/colours/color_scheme.h"
#include "graphics/model_alloc.h"
#include "records/chart_storage.h"
#include "records/ppt_atom.h"
#include "textformat/charts/chart_io.h"

namespace slideconv::testing {
namespace {

using namespace chartbits;

// Frames one record: a 16-bit type, a 16-bit body length, then the body. The length is cast down,
// so a body must stay under 65536 bytes for the walk to find the next record.
Bytes Ch(int type, const Bytes& body = {}) {
  return Cat(
      {U16s({static_cast<std::uint16_t>(type), static_cast<std::uint16_t>(body.size())}), body});
}
// Copies the value's eight bytes as they lie in memory, so the stream has the byte order of the
// machine the test runs on.
Bytes Dbl(double v) {
  Bytes b(8);
  std::memcpy(b.data(), &v, 8);
  return b;
}
// The second word is the kind of the stream part. 0x20 opens a chart, while the 0x0005 used below
// opens none.
Bytes Bof(int kind = 0x20) { return Ch(0x0809, U16s({0x600, static_cast<std::uint16_t>(kind)})); }
Bytes Eof() { return Ch(0x000A); }
Bytes Begin() { return Ch(0x1033); }
Bytes End() { return Ch(0x1034); }
// Each size is sent one larger than the data, since row 0 and column 0 are taken by the labels:
// Sheet(4, 3) sends 5 and 4.
Bytes Sheet(int rows, int cols, int orientation = 0) {
  return Cat({Ch(0x1053, U16s({static_cast<std::uint16_t>(rows + 1)})),
              Ch(0x1054, U16s({0, static_cast<std::uint16_t>(cols + 1)})),
              Ch(0x1055, U16s({static_cast<std::uint16_t>(orientation)}))});
}
// Three zero bytes stand between the cell's position and the 16-bit text length, as they do before
// the value in Number.
Bytes Label(int row, int col, const std::string& text) {
  return Ch(0x0004, Cat({U16s({static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(col)}),
                         Bytes(3), U16s({static_cast<std::uint16_t>(text.size())}),
                         Bytes(text.begin(), text.end())}));
}
Bytes Number(int row, int col, double v) {
  return Ch(0x0003, Cat({U16s({static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(col)}),
                         Bytes(3), Dbl(v)}));
}
// Only the lowest bit of the third word changes between upright and horizontal bars.
Bytes Bar(bool horizontal) {
  return Ch(0x1017, U16s({0, 50, static_cast<std::uint16_t>(horizontal ? 1 : 0)}));
}
// A series block as workbooks write it, its last End ending it.
Bytes Series(int index) {
  // Only the 0x1006 record carries the series index. The two inner Begin and End pairs sit one
  // level down, so a reader has to count levels or it would finish the series at the first End.
  return Cat({Ch(0x1003, Bytes(8)), Begin(), Ch(0x1051, Bytes(8)), Begin(), Ch(0x100D, Bytes(3)),
              End(), Ch(0x1006, U16s({0xFFFF, static_cast<std::uint16_t>(index)})), Begin(), End(),
              Ch(0x1045, Bytes(2)), End()});
}
// The cells of a rows x cols sheet: r * 10 + c, with series labels S1.. and categories Q1...
Bytes Cells(int rows, int cols) {
  // Row 2, column 3 holds 23, so a wrong row or column shows up in the value itself. This stays
  // unambiguous only below ten columns.
  std::vector<Bytes> parts;
  for (int c = 1; c <= cols; ++c) parts.push_back(Label(0, c, "S" + std::to_string(c)));
  for (int r = 1; r <= rows; ++r) {
    parts.push_back(Label(r, 0, "Q" + std::to_string(r)));
    for (int c = 1; c <= cols; ++c) parts.push_back(Number(r, c, r * 10 + c));
  }
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The reading state lives in the fixture, not in a call, so a test can feed one chart through
// several Read calls: a later call goes on with the chart that an earlier Bof opened, until an Eof
// closes it.
class ChartRecords : public SlideTest {
 protected:
  void Read(const Bytes& stream) {
    ppt_walk_book_stream(stream.data(), static_cast<std::uint32_t>(stream.size()));
  }
  GEchart& Chart(int i = 0) { return ge->charts[i]; }
  // THREE_D values in their line order.
  static std::vector<int> ThreeD(const GEchart& c) {
    // The stored index order differs from the line order. Positions 4 and 5 of the result are
    // therefore the A and B values of index 1.
    constexpr int kOrder[6] = {0, 2, 1, 4, 3, 5};
    std::vector<int> v;
    for (int i : kOrder) v.insert(v.end(), {c.threeDA[i], c.threeDB[i]});
    return v;
  }
  std::vector<std::string> Parts(const GEchart& c) {
    std::vector<std::string> out;
    // A chart without a data sheet gives an empty list instead of a null access.
    for (int i = 0; c.sheet && i < c.sheet->partCount; ++i)
      out.push_back(c.sheet->parts[i]->partName);
    return out;
  }
};

TEST_F(ChartRecords, TheRecordMethodsPassTheirFields) {
  // The last two words are the width and height, scaled by 1000/792: 792 becomes 1000 and 1584
  // becomes 2000.
  Read(Cat({Ch(0x003D, U16s({10, 20, 792, 1584}))}));
  ASSERT_NE(info->chartWindow, nullptr);
  EXPECT_EQ(info->chartWindow->width, 1000);
  EXPECT_EQ(info->chartWindow->height, 2000);
  Read(Ch(0x003D, U16s({0, 0, 1, 1})));
  // One unit scales to about 1.26 and is kept as the whole number 1.
  EXPECT_EQ(info->chartWindow->width, 1);

  Read(Bof(0x0005));  // workbook globals: no chart
  EXPECT_EQ(info->chartOpen, 0);
  EXPECT_EQ(ge->chart_count, 0);
  // After ten zero bytes, the words 72 and 36 are the whole parts of the frame's width and height,
  // with a zero fraction between them. 72 becomes 1000 units and 36 becomes 500.
  Read(Cat({Bof(), Ch(0x1002, Cat({Bytes(10), U16s({72, 0, 36})})),
            Ch(0x103A, U16s({20, 15, 0, 0, 100}))}));
  ASSERT_EQ(info->chartOpen, 1);
  ASSERT_EQ(info->curChart, &Chart());
  EXPECT_STREQ(info->chartName, "Chart");
  EXPECT_EQ(Chart().extent[2] - Chart().extent[0], 1000);
  EXPECT_EQ(Chart().extent[3] - Chart().extent[1], 500);
  // The record's 20 and 15 are stored negated, each in both the A and the B value, while 100 keeps
  // its sign.
  EXPECT_EQ(ThreeD(Chart()), (std::vector<int>{1, 1, -15, -15, -20, -20, 0, 0, 100, 100, 1, 1}));
  Read(Ch(0x103A, U16s({340, 15, 0, 0, 100})));
  // 20 was stored as -20, but 340 comes out as -90 and not as -340.
  EXPECT_EQ(ThreeD(Chart())[4], -90);
  EXPECT_EQ(ThreeD(Chart())[5], -90);

  Read(Ch(0x1009, U32s({0xFF, 0, 0})));  // marker type 0
  EXPECT_EQ(info->chartFormat->marker, 0);
  // The two line records differ only in their last word: 0xFFFF gives a line with thickness 28,
  // and 0 clears the line flag.
  Read(Ch(0x1007, Cat({U32s({0}), U16s({0, 0xFFFF})})));
  EXPECT_EQ(info->chartFormat->line, 1);
  EXPECT_EQ(rec->attrs.thickness, 28);
  Read(Ch(0x1007, Cat({U32s({0}), U16s({0, 0})})));
  EXPECT_EQ(info->chartFormat->line, 0);

  const std::string face = "ABCDEFGHIJ";
  // The sixteen leading bytes are all zero, so they give no name length. The ten letters follow as
  // two bytes each, which makes 16 + 20 = 36 bytes.
  Bytes font(16, 0);
  for (char ch : face) font.insert(font.end(), {static_cast<std::uint8_t>(ch), 0});
  ASSERT_EQ(font.size(), 36u);
  Read(Ch(0x0031, font));
  EXPECT_STREQ(ge->faces[ge->face_count - 1], "ABCDEFGHIJ");

  // Records without a method of their own, and short bodies, change nothing and read nothing
  // past their bodies.
  const std::uint32_t flags = Chart().chartFlags;
  // The last record announces 50000 entries and holds none, so its count has to be bounded by the
  // body's size.
  Read(Cat({Ch(0x1025, Bytes(30, 0xFF)), Ch(0x101C, Bytes(4, 0xFF)), Ch(0x0004, Bytes(3)),
            Ch(0x0031, Bytes(5)), Ch(0x0092, U16s({50000}))}));
  EXPECT_EQ(Chart().chartFlags, flags);

  // Closing drops the reading state only. The finished chart stays in the chart list, which is why
  // the tests below can inspect it after their Eof.
  Read(Eof());
  EXPECT_EQ(info->chartOpen, 0);
  EXPECT_EQ(info->curChart, nullptr);
  EXPECT_EQ(info->chartWindow, nullptr);
  EXPECT_EQ(info->chartFormat, nullptr);
}

TEST_F(ChartRecords, AxisBlocksEndAtTheirOwnLevelUnderTheirNames) {
  Read(Cat({Bof(), Sheet(2, 2),
            // A Begin right after the Axis record is no nesting: the End ends the axis.
            Ch(0x101D, U16s({0})), Begin(), Ch(0x1020, U16s({0, 0, 3, 6})),
            Ch(0x101E, Cat({Bytes{2, 1, 0, 0}, U32s({0x00FF00})})), End(), Ch(0x101D, U16s({1})),
            Begin(), Ch(0x101F, Cat({Dbl(2.7), Dbl(-2.7), Bytes(24), U16s({0})})), End(),
            Ch(0x101D, U16s({1})), Begin(),
            Ch(0x101F, Cat({Dbl(0), Dbl(100), Bytes(24), U16s({1})})), End()}));
  const GEchart& c = Chart();
  // Both value axis blocks go by the same name, so the part list has it twice although they fill
  // the same axis.
  EXPECT_EQ(Parts(c), (std::vector<std::string>{"axis x0", "axis y0", "axis y0"}));
  const GEchartaxis& x = c.xAxes[0];
  EXPECT_EQ(x.labelFilter1, 3);
  EXPECT_EQ(kAxisFmt18.get(x.axisFlags), 1);
  EXPECT_EQ(kAxisFmt9.get(c.yAxes[0].axisFlags), 1);
  EXPECT_EQ(kAxisFmt7.get(x.axisFlags), 2);
  EXPECT_EQ(kAxisFmt8.get(x.axisFlags), 2);
  EXPECT_EQ(x.labelCount, 2);  // the categories
  const GEchartaxis& y = c.yAxes[0];
  EXPECT_EQ(kAxisFmtFlags[2].get(y.axisFlags), 1);  // automatic minimum
  EXPECT_EQ(kAxisFmtFlags[1].get(y.axisFlags), 0);
  // The first block gives 2.7 and -2.7 with no automatic flag, so the minimum becomes 2. The
  // second marks its minimum automatic, so its 0 is not taken and the 2 stays, while its maximum
  // of 100 is stored.
  EXPECT_EQ(y.axisFmt11, 2.0);  // from the first range, truncated
  EXPECT_EQ(y.axisFmt12, 100.0);
}

TEST_F(ChartRecords, TheFirstPassDispatchesTheTypeRecords) {
  std::vector<int> seen;
  // The trace lambda captures nothing, so it reaches the local vector through a static pointer.
  static std::vector<int>* out;
  out = &seen;
  ppt_dispatch_trace = [](int type, const char*) { out->push_back(type); };
  Read(Cat({Ch(0x1014, Bytes(20)), Begin(), Bar(false), End()}));
  Read({});
  // The hook has to be cleared before the test returns, because the vector it writes to ends with
  // the test.
  ppt_dispatch_trace = nullptr;
  // Begin is seen once, by the main pass, so the further dispatches of the bar record come from
  // outside that pass.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 0x1017), 3);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 0x1033), 1);  // only the main pass
}

TEST_F(ChartRecords, AHorizontalBarChartGetsAGroupPerSeries) {
  // The bar record stands ahead of the Bof that opens the chart, and the chart still gets its type
  // from it.
  Read(Cat({Ch(0x1014, Bytes(20)), Begin(), Bar(true), End(), Bof(), Sheet(4, 3), Cells(4, 3),
            Series(0), Series(1), Series(2), Series(5), Eof()}));
  ASSERT_EQ(ge->chart_count, 1);
  const GEchart& c = Chart();
  EXPECT_EQ(kChartType.get(c.chartFlags), 1);
  EXPECT_EQ(kTypeFlag1.get(c.chartFlags), 1);
  // The sheet record sent orientation 0, and the chart keeps 1.
  EXPECT_EQ(c.sheetOrientation, 1);
  ASSERT_EQ(c.dataGroupCount, 3);  // index 5 does not fit 3 columns
  for (int s = 0; s < 3; ++s) {
    const GEdatagroup& g = c.dataGroups[s];
    EXPECT_EQ(std::string(g.groupName), "data " + std::to_string(s));
    EXPECT_EQ(kDisplayType.get(g.groupFlags), 2);
    EXPECT_STREQ(g.groupLabel, ("S" + std::to_string(s + 1)).c_str());
    ASSERT_EQ(g.pointCount, 4);
    for (int r = 0; r < 4; ++r) {
      // Series s is sheet column s + 1 and point r is row r + 1, so the third point of the second
      // series is 32.
      EXPECT_EQ(g.points[r].y[0], (r + 1) * 10 + s + 1);
      EXPECT_EQ(g.points[r].xCount, 0);
    }
  }
  EXPECT_EQ(Parts(c), (std::vector<std::string>{"data 0", "data 1", "data 2"}));
  // The range counts data cells without the label row and column, so the second series is column B
  // and its four points are rows 1 to 4.
  EXPECT_STREQ(c.sheet->parts[1]->item.elems[0]->elems[0]->elemText, "B1..B4");
  EXPECT_STREQ(c.sheet->parts[1]->item.elems[1]->elemText, "Legend2");
}

TEST_F(ChartRecords, APieGetsAGroupPerCategory) {
  // Two series are sent, but the slices take their values from the first one only: 11, 21, 31 and
  // 41.
  Read(Cat({Ch(0x1019), Bof(), Sheet(4, 2), Cells(4, 2), Series(0), Series(1), Eof()}));
  const GEchart& c = Chart();
  EXPECT_EQ(kChartType.get(c.chartFlags), 0);
  ASSERT_EQ(c.dataGroupCount, 4);
  for (int i = 0; i < 4; ++i) {
    const GEdatagroup& g = c.dataGroups[i];
    EXPECT_EQ(kDisplayType.get(g.groupFlags), 8);
    ASSERT_EQ(g.pointCount, 1);
    EXPECT_EQ(g.points[0].y[0], (i + 1) * 10 + 1);
    EXPECT_STREQ(g.groupLabel, ("Q" + std::to_string(i + 1)).c_str());
  }
  EXPECT_EQ(Parts(c).size(), 4u);
}

TEST_F(ChartRecords, APieOfMoreSlicesThanAChartHoldsStopsAtTheLimit) {
  // Orientation 1 makes the 5000 columns the categories. The same series is sent twice, so the
  // limit must also hold when another series arrives at a full chart.
  Read(Cat({Ch(0x1019), Bof(), Sheet(1, 5000, 1), Series(0), Series(0), Eof()}));
  EXPECT_EQ(Chart().dataGroupCount, kMaxChartGroups);
}

TEST_F(ChartRecords, XyCategoriesGiveTheXValues) {
  Read(
      Cat({Ch(0x101B), Bof(), Sheet(3, 1), Label(1, 0, "10"), Label(2, 0, "20"), Label(3, 0, "abc"),
           Number(1, 1, 5), Number(2, 1, 6), Number(3, 1, 7), Series(0), Eof()}));
  const GEchart& c = Chart();
  EXPECT_EQ(kChartType.get(c.chartFlags), 2);
  ASSERT_EQ(c.dataGroupCount, 1);
  const GEdatagroup& g = c.dataGroups[0];
  ASSERT_EQ(g.pointCount, 3);
  EXPECT_EQ(g.points[0].x[0], 10);
  EXPECT_EQ(g.points[1].x[0], 20);
  // A label that is not a number keeps its point, with x 0 and null code 3, so the later checks
  // can tell it from a real zero.
  EXPECT_EQ(g.points[2].x[0], 0);
  EXPECT_EQ(kNullCode.get(g.points[0].pointFlags), 0);
  EXPECT_EQ(kNullCode.get(g.points[2].pointFlags), 3);
  EXPECT_EQ(g.points[1].xCount, 1);
  // An XY group's sheet part names its x values.
  EXPECT_STREQ(c.sheet->parts[0]->item.elems[0]->elems[0]->elemText, "X-Values");
}

TEST_F(ChartRecords, SeriesColoursCycleThroughTheSchemesDistinctColours) {
  Read(Cat({Bar(false), Bof(), Sheet(2, 5), Cells(2, 5), Series(0), Series(1), Series(2), Series(3),
            Series(4), Eof()}));
  const GEchart& c = Chart();
  ASSERT_EQ(c.dataGroupCount, 5);
  const GEcolorscheme* cs = &currentPageRecord(ge)->scheme;
  // The first series has a fixed scheme slot; the cycle of distinct colours starts with the
  // second.
  EXPECT_EQ(c.dataGroups[0].groupAttrs.fillFore, schemeWord(cs, 6));
  int *accents = nullptr, *others = nullptr, na = 0, no = 0;
  unique_chart_colors_from_scheme(ge, cs, &accents, &na, &others, &no);
  const int n = na + no;
  // Stops the test before the modulo below could divide by zero.
  ASSERT_GT(n, 0);
  for (int i = 1; i < 5; ++i) {
    // The accents come first, then the other colours, then the start again: with three colours in
    // all, series 1 to 4 use 0, 1, 2 and 0.
    const int k = (i - 1) % n;
    int colour = 0, custom = 0;
    grGetColorFromScheme(ge, cs, k < na ? accents[k] : others[k - na], &colour, &custom);
    EXPECT_EQ(c.dataGroups[i].groupAttrs.fillFore, colour) << i;
    EXPECT_EQ(c.dataGroups[i].groupAttrs.lineFore, schemeWord(cs, 4)) << i;
  }
  // The caller owns both lists that the colour call allocated.
  gfree(ge, accents);
  gfree(ge, others);
}

TEST_F(ChartRecords, ASheetCellsThatNoNumberFillsReadAsZero) {
  Read(Cat({Bar(false), Bof(), Sheet(3, 1), Number(2, 1, 7), Series(0), Eof()}));
  const GEdatagroup& g = Chart().dataGroups[0];
  ASSERT_EQ(g.pointCount, 3);
  EXPECT_EQ(g.points[0].y[0], 0.0);
  EXPECT_EQ(g.points[1].y[0], 7.0);
  // No record was sent for this cell, and it still exists with a kind of its own.
  EXPECT_EQ(Chart().sheet->rows[0][0]->cellKind, 2);
}

TEST_F(ChartRecords, TheLibraryNamesAndDefaults) {
  for (int i = 0; i < 3; ++i) bgAddChart(ge, rec, nullptr);
  EXPECT_STREQ(Chart(0).name, "Chart");
  EXPECT_STREQ(Chart(1).name, "Chart2");
  EXPECT_STREQ(Chart(2).name, "Chart3");
  // Renaming the first chart frees the plain name, so the next unique name is "Chart" again and
  // not "Chart4". The caller frees the returned string.
  std::strcpy(Chart(0).name, "Other");
  char* next = GetUniqueChartName(ge);
  EXPECT_STREQ(next, "Chart");
  gfree(ge, next);
  const GEchart& c = Chart(1);
  EXPECT_EQ(std::vector<int>(c.extent, c.extent + 4),
            (std::vector<int>{60250, 58500, 70250, 62500}));
  EXPECT_EQ(kNullFormat.get(c.chartFlags), 3);  // GAP
  EXPECT_EQ(kAxisFmt9.get(c.xAxes[0].axisFlags), 2);
  EXPECT_EQ(c.yAxes[0].axLabAttrs.shearAngle[1], 900000);
  EXPECT_EQ(c.legend.legLabAttrs.lineSpace, 138);

  int kind = -1, index = -1;
  // The return value is 0 for a match and 1 for none. An axis number the chart lacks and a name
  // without a number both fail.
  EXPECT_EQ(bgGetAxisIndexFromName(ge, &Chart(1), "axis y0", &kind, &index), 0);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(bgGetAxisIndexFromName(ge, &Chart(1), "axis y1", &kind, &index), 1);
  EXPECT_EQ(bgGetAxisIndexFromName(ge, &Chart(1), "axis y", &kind, &index), 1);

  bgAddTitle(ge, &Chart(1), "First");
  bgAddTitle(ge, &Chart(1), "Second");  // replaces the first
  EXPECT_STREQ(Chart(1).title, "Second");

  char text[8];
  // The letters count without a zero digit: 702 is 26 * 26 + 26, which gives ZZ, and 703 needs a
  // third letter.
  for (auto [column, letters] :
       {std::pair{1, "A"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {702, "ZZ"}, {703, "AAA"}}) {
    getCharFromIndex(ge, column, text, sizeof text);
    EXPECT_STREQ(text, letters) << column;
  }
  // Each range is first row, first column, last row, last column, whichever direction is passed.
  const int down[4] = {1, 2, 5, 2}, along[4] = {3, 1, 3, 4};
  EXPECT_EQ(geGetDataRangeStr(ge, down, 0), "B1..B5");
  EXPECT_EQ(geGetDataRangeStr(ge, along, 1), "A3..D3");
}

TEST_F(ChartRecords, TheStandAloneGraphicIsMadeAndFreed) {
  bgGraphic* g = bgCreateGraphic();
  ASSERT_NE(g, nullptr);
  ASSERT_NE(g->defaults, nullptr);
  EXPECT_NE(g->defaults->flags2 & 0x800u, 0u);
  EXPECT_EQ(g->defaults->image_depth, 8);
  EXPECT_EQ(bgAddChart(g->ge, g->defaults, nullptr), 1);
  // Frees what the graphic holds but neither the graphic nor its inner record. Both can still be
  // read afterwards, and the test frees them itself, the inner one first because it is reached
  // through the outer.
  bgDestroyGraphic(g);
  EXPECT_EQ(g->defaults, nullptr);
  EXPECT_EQ(g->ge->chart_count, 0);
  std::free(g->ge);
  std::free(g);
}

}  // namespace
}  // namespace slideconv::testing
