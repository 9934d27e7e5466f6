// End to end over files on disk: a document with a chart holding titles, three labelled axes
// with number formats, two data groups with points and a trend, a legend, a 12-column data sheet
// with parts and every attribute block, drawn by a picture group on a page, is written, read and
// written again into byte-identical files, and its picture stays linked; the committed canonical
// copy (fixtures/graphics_text/charts.gtx, written by this test with GRTEXT_REGENERATE=1) reads
// and writes back to itself. GRTEXT_REGENERATE=1 also writes the fuzz corpus's chart seeds.
#include "chart_fixture.h"
#include "disk_fixture.h"
#include "graphics/text/text_box_strings.h"

namespace slideconv::testing {
namespace {

using namespace chartbits;

// Fills a document with chart data through ChartBuilder and checks that a trip over disk gives the
// same bytes again. ChartBuilder::all() adds the page and the chart, has axis, group and sheet
// fill its parts, and links the picture last. Those helpers work on the same document and allocate
// through its state, and seeds make their values differ. The first test writes that document,
// reads it into a second one and writes that; the other starts from kCanonical instead.
const std::string kCanonical =
    std::string(GW_SOURCE_DIR) + "/tests/libslideconv/fixtures/graphics_text/charts.gtx";

// Holds a reference to the document and its state pointer, so the document must outlive the
// builder. What it builds belongs to the document's state, which is why a temporary builder is
// enough for the tests.
class ChartBuilder {
 public:
  explicit ChartBuilder(TextDoc& d) : doc(d), ge(d.ge) {}

  // Callers pass temporaries such as "M" + std::to_string(i + 1), so the model needs a string of
  // its own that outlives the call.
  char* text(const std::string& s) { return model::copyText(ge, s.c_str()); }

  // Starts from the defaults and varies three attributes. Seed 1 gives size 120000, bold 1 and
  // horJust 1; seed 3 gives 160000, bold 1 and horJust 0. The size alone tells two seeds apart.
  GEattrs block(int seed) {
    GEattrs a = ge->def_attrs;
    a.size = 100000 + 20000 * seed;
    a.bold = seed & 1;
    a.horJust = seed % 3;
    return a;
  }

  // The seed ends up both in numFmt1 and in the format text, so seed 2 yields "#,##0.2" and
  // formats of different owners can be told apart.
  void format(GEnumformat& f, int seed) {
    f.numFmt1 = seed, f.numFmt2 = 2, f.numFmt3 = 3, f.numFmt4 = 4, f.numFmt5 = 5, f.numFmt6 = 6;
    f.fmtText1 = text("#,##0." + std::to_string(seed));
    f.amText = text("AM");
    f.pmText = text("PM");
    f.trueText = text("True");
    f.falseText = text("False");
    f.thousandsSep = ',';
    f.decimalSep = '.';
  }

  void axis(GEchartaxis& a, const char* name, int seed) {
    a.axisName = text(name);
    kTickType.set(a.axisFlags, 2);
    kTickAlign1.set(a.axisFlags, 1);
    kAxisFmt8.set(a.axisFlags, 1);
    a.tickType2 = 3, a.tickType3 = 4, a.tickType4 = 50;
    // The values range from 2e-6 to 1e8, so that small, large and fractional numbers all pass
    // through the text form.
    a.axisFmt10 = 0.5 * seed, a.axisFmt11 = 1e8, a.axisFmt12 = 2e-6, a.axisFmt13 = 12.5;
    a.majorInt1 = 1, a.majorVal1 = 10;
    a.minorInt2 = 2, a.minorVal2 = 2.5;
    a.barInfo[0] = 0.25;
    a.labelFilter1 = seed;
    // labels and labelNumbers share this one count and must both have 3 entries. For "Month" they
    // become Month0, Month1, Month2 and 1, 2, 3.
    a.labelCount = 3;
    a.labels = model::zeroedArray<char*>(ge, 3);
    a.labelNumbers = model::zeroedArray<std::int32_t>(ge, 3);
    for (int i = 0; i < 3; ++i) {
      a.labels[i] = text(std::string(name) + std::to_string(i));
      a.labelNumbers[i] = i + 1;
    }
    format(a.numFormat, seed);
    a.axAttrs = block(seed), a.axTikAttrs = block(seed + 1);
    a.axLabAttrs = block(seed + 2), a.axTikLabAttrs = block(seed + 3);
  }

  void group(GEdatagroup& g, const char* name, int display, int seed) {
    chartSetName(g.groupName, name);
    kDisplayType.set(g.groupFlags, display);
    kDataLabelKind.set(g.groupFlags, 2);
    g.dataTypeValue = seed;
    g.dataTypeText = text("type " + std::to_string(seed));
    g.groupLabel = text(std::string(name) + " label");
    g.grpBuf1 = 7, g.grpBuf2 = 8;
    g.axisIndex[1] = 1;
    // trendCount covers the three coefficients set on the next line. The last is 0, so a zero at
    // the end has to be written and read like the others.
    g.trend1 = 1, g.trend2 = 2, g.trendValue = 0.75, g.trendCount = 3;
    g.trendCoef[0] = 1.5, g.trendCoef[1] = 250000, g.trendCoef[2] = 0;
    format(g.numFormat, seed);
    g.groupLabAttrs = block(seed + 4);
    g.groupAttrs = block(seed + 5);
    for (int i = 0; i < 2; ++i) {
      GEdatapoint& p = appendTo(doc, g.pointCount, g.points);
      // The first point gets null code 0 and the second 1, so both states occur in each group.
      kNullCode.set(p.pointFlags, i);
      kHasValue1.set(p.pointFlags, 1);
      p.value1 = 10 * seed + i;
      p.pointText = text("point " + std::to_string(i));
      // 3e9 is above the largest signed 32-bit integer, so reading it through such a type would
      // lose it.
      p.xCount = 2, p.x[0] = i, p.x[1] = 3e9;
      p.yCount = 1, p.y[0] = 0.5;
    }
  }

  void sheet(GEchart* c) {
    GEchartsheet* s = model::zeroedArray<GEchartsheet>(ge, 1);
    c->sheet = s;
    c->sheetOrientation = 1;
    // The counts fix the sizes of the arrays below: labelList1 has one entry for each of the 12
    // columns, labelList2 one for each of the 3 rows, and cells are addressed row first, as
    // rows[j][i].
    s->columnCount = 12, s->rowCount = 3;
    s->labelList1 = model::zeroedArray<char*>(ge, 12);
    s->labelList2 = model::zeroedArray<char*>(ge, 3);
    for (int i = 0; i < 12; ++i) s->labelList1[i] = text("M" + std::to_string(i + 1));
    for (int j = 0; j < 3; ++j) s->labelList2[j] = text("Row " + std::to_string(j + 1));
    s->rows = model::zeroedArray<GEsheetcell**>(ge, 3);
    for (int j = 0; j < 3; ++j) {
      s->rows[j] = model::zeroedArray<GEsheetcell*>(ge, 12);
      for (int i = 0; i < 12; ++i) {
        GEsheetcell* cell = s->rows[j][i] = model::zeroedArray<GEsheetcell>(ge, 1);
        // Column 0 holds text and the others numbers. Row 1, column 2 gets 1 * 12 + 2 + 0.25 =
        // 14.25, a value no other cell has.
        if (i == 0) {
          cell->cellKind = 1;
          cell->cellText = text("r" + std::to_string(j));
        } else {
          cell->cellKind = 2;
          cell->cellNumber = j * 12 + i + 0.25;
        }
      }
    }
    s->columnWidthCount = 12;
    s->columnWidths = model::zeroedArray<std::int32_t>(ge, 12);
    for (int i = 0; i < 12; ++i) s->columnWidths[i] = 900 + i;
    s->partCount = 2;
    s->parts = model::zeroedArray<GEsheetpart*>(ge, 2);
    s->parts[0] = model::zeroedArray<GEsheetpart>(ge, 1);
    s->parts[0]->partName = text("title");
    s->parts[0]->item.elemCount = 1;
    s->parts[0]->item.elemText = text("A1");
    // A nested part: its item has two elements of kind 1, each with two leaves that carry text.
    // The leaf text counts on from B2, so k = 1, m = 0 gives B4 and the last one is B5. The
    // "title" part above is a single leaf.
    GEsheetpart* series = s->parts[1] = model::zeroedArray<GEsheetpart>(ge, 1);
    series->partName = text("series");
    series->item.elemKind = 1;
    series->item.elemCount = 2;
    series->item.elems = model::zeroedArray<GEsheetelem*>(ge, 2);
    for (int k = 0; k < 2; ++k) {
      GEsheetelem* e = series->item.elems[k] = model::zeroedArray<GEsheetelem>(ge, 1);
      e->elemKind = 1;
      e->elemCount = 2;
      e->elems = model::zeroedArray<GEsheetelem*>(ge, 2);
      for (int m = 0; m < 2; ++m) {
        e->elems[m] = model::zeroedArray<GEsheetelem>(ge, 1);
        e->elems[m]->elemCount = 1;
        e->elems[m]->elemText = text("B" + std::to_string(k * 2 + m + 2));
      }
    }
  }

  // The picture: a group with the chart's title as a text box and a bar.
  Thing* picture() {
    Thing* g = doc.make(ThingKind::GROUP);
    Thing* box = doc.make(ThingKind::TEXTBOX);
    // The box starts as a single point, 500 right of and 200 below the origin. calcExtents works
    // out its extents once the text is in.
    box->bounds =
        GEbox{ge->origin_x + 500, ge->origin_y + 200, ge->origin_x + 500, ge->origin_y + 200};
    Thing* run = doc.make(ThingKind::TEXT);
    GEtext* t = textData(run);
    const char* title = "Sales by month";
    t->length = static_cast<std::int32_t>(std::strlen(title));
    // One element more than the 14 characters of the title, left zero as a terminator. The cast to
    // unsigned char below keeps a byte above 0x7F from turning negative.
    t->chars = model::zeroedArray<TXStr>(ge, t->length + 1);
    for (int i = 0; i < t->length; ++i) t->chars[i] = static_cast<unsigned char>(title[i]);
    addStrToTextBox(ge, box, run, -1);
    // Extents are computed from the inside out: the box after it has its text, the group after it
    // has the box and the rectangle.
    calcExtents(ge, box);
    tAddToGroup(ge, g, box, -1);
    tAddToGroup(ge, g, doc.boxed(ThingKind::RECTANGLE, 600, 1000, 300, 900), -1);
    g->group_info = 1;
    calcExtents(ge, g);
    return g;
  }

  void all() {
    doc.page();
    GEchart* c = addChart(doc, "Sales");
    // Each of these helpers sets its own field within a shared flag word, so the calls add up
    // instead of replacing one another.
    kChartType.set(c->chartFlags, 1);
    kCountsType.set(c->chartFlags, 1);
    kNullFormat.set(c->chartFlags, 2);
    titleAlign(1).set(c->chartFlags, 2);
    titleFlag(0).set(c->chartFlags, 1);
    closeFlag(3).set(c->chartFlags, 1);
    gridFlag(5).set(c->chartFlags2, 1);
    c->title = text("Sales");
    c->subtitle = text("by month");
    c->foot = text("source: ledger");
    c->offset1 = 5, c->offset3to8[5] = 9;
    c->extent[0] = 1000, c->extent[1] = 1000, c->extent[2] = 7000, c->extent[3] = 5000;
    c->margin[2] = 40;
    c->countX = 1, c->countY = 1, c->countZ = 1;
    c->chartInfo1 = 3, c->barInfo[0] = 0.5, c->barInfo[1] = 1.25, c->pieInfo = 4;
    c->chartInfo7 = 2;
    c->threeDA[0] = 1, c->threeDB[0] = -10, c->threeDA[2] = -45, c->threeDA[5] = 6;
    // The count and the array it describes are set together, with one group holding the values 1
    // to 4.
    c->oldGroupCount = 1;
    c->oldGroups = model::zeroedArray<GEoldgroup>(ge, 1);
    for (int i = 0; i < 4; ++i) c->oldGroups[0].values[i] = i + 1;
    axis(appendTo(doc, c->xAxisCount, c->xAxes), "Month", 1);
    axis(appendTo(doc, c->yAxisCount, c->yAxes), "Units", 2);
    axis(appendTo(doc, c->zAxisCount, c->zAxes), "Region", 3);
    group(appendTo(doc, c->dataGroupCount, c->dataGroups), "North", 2, 1);
    group(appendTo(doc, c->dataGroupCount, c->dataGroups), "Trend", 15, 2);
    GElegend& l = c->legend;
    l.legendTitle = text("Key");
    kLegAlign1.set(l.legendFlags, 2);
    kLegAlign5.set(l.legendFlags, 1);
    legFmt(2).set(l.legendFlags, 1);
    kLegMargFlag.set(l.legendFlags, 1);
    l.legAlign2 = 3, l.legFmt6 = 4, l.legMarg[0] = 10, l.legMarg[5] = 60;
    l.legBoxAttrs = block(10), l.legLabAttrs = block(11), l.legTitAttrs = block(12);
    // The ten blocks take seeds 13 to 22, following 10 to 12 in the legend, so none of these
    // thirteen has the same size as another.
    int seed = 13;
    for (GEattrs* a :
         {&c->majHrzAttrs, &c->minHrzAttrs, &c->majVrtAttrs, &c->minVrtAttrs, &c->majDptAttrs,
          &c->minDptAttrs, &c->titleAttrs, &c->subtitleAttrs, &c->footAttrs, &c->defAttrs})
      *a = block(seed++);
    sheet(c);
    Thing* pic = picture();
    doc.add(pic);
    // The link has to name the very object that was added to the page, since the chart and the
    // page share it. After reading, the first test checks the same identity by pointer.
    ge->charts[0].pictureGroup = pic;
  }

  TextDoc& doc;
  GEstate* ge;
};

TEST(GraphicsTextChartFiles, WrittenReadAndWrittenAgainOnDisk) {
  TempDir dir;
  TextDoc doc;
  ChartBuilder(doc).all();
  const std::string first = dir.file("first.gtx"), second = dir.file("again.gtx");
  writeFile(doc, first, CvtCompression::RAW, CvtEncoding::HEX);
  // A separate document, so what the second file contains can only come from reading the first.
  TextDoc again;
  ASSERT_EQ(readFile(again, first), 0);
  EXPECT_EQ(again.errors, "");
  ASSERT_EQ(again.ge->chart_count, 1);
  GEgroup* members = again.members(0);
  ASSERT_NE(members, nullptr);
  ASSERT_EQ(members->count, 1);
  EXPECT_EQ(members->members[0]->group_info, 1);
  // The builder does not set this flag; it comes from reading a picture that is linked to a chart.
  EXPECT_NE(members->members[0]->flags & kThingChartPart, 0u);
  EXPECT_EQ(again.ge->charts[0].pictureGroup, members->members[0]);
  // The builder sets barInfo[0] alone and leaves the count untouched, so the 1 is worked out on
  // reading.
  EXPECT_EQ(again.ge->charts[0].xAxes[0].barCount, 1);
  writeFile(again, second, CvtCompression::RAW, CvtEncoding::HEX);
  const std::string a = slurp(first), b = slurp(second);
  // Two empty strings would compare equal, so a write that produced nothing has to be ruled out
  // first.
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(a == b);  // (the files are long: no listing)
  for (const char* line : {"\nCHART \"Sales\"\n", " SUBTITLE \"by month\"\n", " X_AXIS \"Month\"\n",
                           " Z_AXIS \"Region\"\n", "  TREND <1 2 ", " SH_ARR <\"series\">\n",
                           " COLUMNS <900 ", " MAJDPT\n", " LEGEND \"Key\"\n", "GRP_INFO <1 0>"})
    EXPECT_NE(a.find(line), std::string::npos) << line;
  // An ordinary run ends here. The ASSERT checks above have already returned on failure, so the
  // canonical copy is not rewritten after one of those; a failed EXPECT does not prevent it.
  if (!std::getenv("GRTEXT_REGENERATE")) return;
  writeFile(doc, kCanonical, CvtCompression::RAW, CvtEncoding::HEX);
  // The + 1 drops the newline that was only there to match a line start. The 11 in the next
  // statement is the length of "\nEND CHART\n", so the seed includes the closing line.
  const std::size_t at = a.find("\nCHART ") + 1;
  writeSeed("section_CHART", a.substr(at, a.find("\nEND CHART\n", at) + 11 - at));
  // Takes everything between the first blank line and the closing line. The start skips the two
  // newlines, and the same 2 is subtracted from the length so that it stops right before *END
  // GRAPHICS.
  writeSeed("chart_picture",
            a.substr(a.find("\n\n") + 2, a.find("*END GRAPHICS") - a.find("\n\n") - 2));
}

TEST(GraphicsTextChartFiles, TheCanonicalCopyWritesBackToItself) {
  const std::string canonical = slurp(kCanonical);
  ASSERT_FALSE(canonical.empty()) << kCanonical;
  TempDir dir;
  TextDoc doc;
  ASSERT_EQ(readFile(doc, kCanonical), 0);
  EXPECT_EQ(doc.errors, "");
  ASSERT_EQ(doc.ge->chart_count, 1);
  const std::string out = dir.file("back.gtx");
  // Goes to the temporary directory, which leaves the committed copy untouched, and uses the same
  // compression and encoding that copy was written with; with others the bytes would not match.
  writeFile(doc, out, CvtCompression::RAW, CvtEncoding::HEX);
  EXPECT_TRUE(slurp(out) == canonical);
}

}  // namespace
}  // namespace slideconv::testing
