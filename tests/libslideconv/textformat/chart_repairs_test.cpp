// Charts and their pictures: the picture's text boxes prepared before writing, pictures linked
// or detached by the file's version (older charts repaired on the way), references to charts
// that do not exist, spacing from a font size, and the per-axis values derived after a read.
#include "chart_fixture.h"
#include "graphics/thing.h"
#include "textformat/section_hooks.h"

namespace slideconv::testing {
namespace {

using namespace chartbits;

// A text box with a seven-point outline and the line spacing.
Thing* textBox(TextDoc& doc, int lineSpace) {
  // The outline has seven points, but the corners fill slots 1 to 4. Slots 0, 5 and 6 keep their
  // zeros, so a frame built from slot 0 would miss the expected coordinates.
  Thing* t = doc.make(ThingKind::TEXTBOX);
  auto* tb = static_cast<GEtextbox*>(t->data);
  tb->outline.point_count = 7;
  tb->outline.points = model::zeroedArray<GEpoint>(doc.ge, 7);
  const GEpoint corners[4] = {{1000, 2000}, {5000, 2000}, {5000, 3000}, {1000, 3000}};
  for (int i = 0; i < 4; ++i) tb->outline.points[1 + i] = corners[i];
  tb->text_off_x = 10, tb->text_off_y = 20;
  t->attrs.lineSpace = lineSpace;
  return t;
}

// Writing changes the picture's boxes in place: a box without a path gets margins and a closed
// five-point frame. The margins follow the line space: 250 gives half (125) on two sides, the
// whole (250) on the third and a quarter, cut down from 62.5 to 62, on the fourth. The first frame
// point is therefore (1000 + 10 - 125, 2000 + 20 - 250) = (885, 1770).
TEST(GraphicsTextChartRepairs, PictureTextBoxesGetAFrameBeforeWriting) {
  TextDoc doc;
  doc.page();
  GEchart* c = addChart(doc, "p");
  Thing* group = doc.make(ThingKind::GROUP);
  Thing* plain = textBox(doc, 250);
  Thing* sheared = textBox(doc, 250);
  sheared->attrs.shearAngle[1] = 7;
  Thing* inner = doc.make(ThingKind::GROUP);
  Thing* nested = textBox(doc, 100);
  // The nested box sits one group deeper, so its frame proves that the preparation descends into
  // inner groups.
  tAddToGroup(doc.ge, inner, nested, -1);
  for (Thing* t : {plain, sheared, inner}) tAddToGroup(doc.ge, group, t, -1);
  doc.add(group);
  c->pictureGroup = group;
  doc.write();
  ASSERT_EQ(plain->path_count, 1);
  const std::int32_t* m = plain->attrs.margins;
  EXPECT_EQ((std::vector<int>{m[0], m[1], m[2], m[3]}), (std::vector<int>{125, 125, 250, 62}));
  const GEpath& p = plain->paths[0];
  ASSERT_EQ(p.point_count, 5);
  EXPECT_EQ(p.points[0].x, 1000 + 10 - 125);
  EXPECT_EQ(p.points[0].y, 2000 + 20 - 250);
  EXPECT_EQ(p.points[1].x, 5000 - 10 + 125 + 30);
  EXPECT_EQ(p.points[2].y, 3000 + 62);
  EXPECT_EQ(p.points[4].x, p.points[0].x);
  EXPECT_EQ(p.points[4].y, p.points[0].y);
  // One non-zero shear value is enough to leave a box without a frame.
  EXPECT_EQ(sheared->path_count, 0);
  EXPECT_EQ(nested->path_count, 1);
  EXPECT_EQ(nested->attrs.margins[3], 25);
  // A box with a path is not changed again.
  plain->attrs.lineSpace = 400;
  // Because the path already exists, the new line space of 400 must not reach the margins; the
  // third stays at 250.
  doc.write();
  EXPECT_EQ(plain->path_count, 1);
  EXPECT_EQ(plain->attrs.margins[2], 250);
}

TEST(GraphicsTextChartRepairs, SpacingFromTheFontSize) {
  GEattrs a{};
  a.size = 100000;
  // Both values start at 9 so that their reset to zero can be seen.
  a.vSpaceFirst = a.vSpaceLast = 9;
  cvtRepairAttr(nullptr, &a);
  EXPECT_EQ(a.lineSpace, 138);
  EXPECT_EQ(a.vSpaceLine, 138);
  EXPECT_EQ(a.vSpaceFirst, 0);
  EXPECT_EQ(a.vSpaceLast, 0);
  EXPECT_EQ((std::vector<int>{a.margins[0], a.margins[1], a.margins[2], a.margins[3]}),
            (std::vector<int>{69, 69, 138, 34}));
  // The size alone changes, and the second call must replace the margins of the first. The fourth
  // margin becomes 62, a quarter of the new line space, where size 100000 gave 138 / 4 = 34.
  a.size = 180000;
  cvtRepairAttr(nullptr, &a);
  EXPECT_EQ(a.margins[3], 62);
}

// A document of one chart (with a labelled X axis, sized 3000 by 2000) and a page whose picture
// group refers to chart `ref` (0-based), in forms every version reads alike.
std::string pictureDocument(int version, int ref) {
  // The default size of 100000 is what older versions turn into a line space of 138. The second
  // chart makes the total two, which the message about a missing chart quotes.
  return versioned(version,
                   "CHART \"c\"\n DEFATR\n  SIZE 100000\n TITLEATR\nEND CHART\n"
                   "CHART \"d\"\nEND CHART\nPICTURE\n.GRP GRP_INFO <1 " +
                       std::to_string(ref) +
                       ">\n .RECT AT (0,0)\n  PNTS (0,0)(50,0)(50,50)(0,50)(0,0)\n"
                       "END .GRP\nEND PICTURE\n");
}

// Gives null both for a document without pages and for an empty page, so callers assert on the
// result before using it.
Thing* firstObject(TextDoc& doc) {
  GEgroup* g = doc.ge->page_count ? doc.members(0) : nullptr;
  return g && g->count ? g->members[0] : nullptr;
}

TEST(GraphicsTextChartRepairs, PicturesByVersion) {
  struct Case {
    int version;
    bool linked;
    int misc;
  };
  // The versions stand on both sides of the limits: 399 and 400 for linking the picture, 410 and
  // 430 for the misc flag.
  for (const Case& k : {Case{441, true, 0}, Case{430, true, 0}, Case{410, true, 1},
                        Case{400, true, 1}, Case{399, false, 1}, Case{310, false, 1}}) {
    TextDoc doc;
    ASSERT_EQ(doc.read(pictureDocument(k.version, 0)), 0) << doc.errors;
    ASSERT_EQ(doc.ge->chart_count, 2);
    Thing* pic = firstObject(doc);
    ASSERT_NE(pic, nullptr) << k.version;
    const GEchart& c = doc.ge->charts[0];
    // The file counts charts from 0 but group_info from 1, with 0 meaning no chart; reference 0 is
    // thus stored as 1.
    EXPECT_EQ(pic->group_info, k.linked ? 1 : 0) << k.version;
    EXPECT_EQ((pic->flags & kThingChartPart) != 0, k.linked) << k.version;
    EXPECT_EQ(kMiscFlag.get(c.chartFlags2), k.misc) << k.version;
    EXPECT_EQ(c.pictureGroup, k.linked ? pic : nullptr);
    // Charts of files before 400 get their spacing from their font size, before 320 their
    // three-dimensional values too.
    EXPECT_EQ(c.defAttrs.lineSpace == 138, k.version < 400) << k.version;
    const bool flat = k.version < 320;
    EXPECT_EQ(c.threeDA[1] == -10 && c.threeDB[2] == -45 && c.threeDA[3] == 50, flat);
  }
}

// Calls the repair directly with kCvtStdLine cleared. Both forms reset the chart's count and drop
// its picture, but the return value tells who owns the group afterwards: 1 means it has been
// disposed, 0 that it survives as a plain group.
TEST(GraphicsTextChartRepairs, DetachedWithoutAHeaderLine) {
  for (bool oldForm : {false, true}) {
    TextDoc doc;
    GEchart* c = addChart(doc, "c");
    c->countX = 4;
    Thing* pic = doc.make(ThingKind::GROUP);
    pic->group_info = 1;
    pic->flags |= kThingChartPart;
    c->pictureGroup = pic;
    doc.rec->flags &= ~kCvtStdLine;
    if (oldForm) doc.rec->flags |= kCvtOldRevision;
    EXPECT_EQ(cvtRepairChart(doc.ge, doc.rec, pic), oldForm ? 1 : 0);
    EXPECT_EQ(doc.ge->charts[0].countX, 0);
    EXPECT_EQ(doc.ge->charts[0].pictureGroup, nullptr);
    // The checks below read the group, so the disposed form has to leave the loop here.
    if (oldForm) continue;  // disposed
    EXPECT_EQ(pic->group_info, 0);
    EXPECT_EQ(pic->flags & kThingChartPart, 0u);
    // The group was not added to a page, so the test releases it itself.
    disposeThing(doc.ge, pic, 1);
  }
}

TEST(GraphicsTextChartRepairs, AReferenceToNoChartKeepsAPlainGroup) {
  for (const char* chart : {"CHART 8\n", ".GRP GRP_INFO <1 8>\n"}) {
    TextDoc doc;
    std::string text = pictureDocument(441, 0);
    // The 20 characters replaced are the whole group line with its newline. Index 8 counts from 0,
    // hence "Chart 9" in the message, and the read still succeeds.
    text.replace(text.find(".GRP GRP_INFO <1 0>\n"), 20, chart);
    ASSERT_EQ(doc.read(text), 0) << doc.errors;
    EXPECT_NE(doc.errors.find("Chart 9 of 2 not found"), std::string::npos) << doc.errors;
    Thing* pic = firstObject(doc);
    ASSERT_NE(pic, nullptr) << chart;
    EXPECT_EQ(pic->kind, ThingKind::GROUP);
    EXPECT_EQ(pic->group_info, 0);
  }
}

TEST(GraphicsTextChartRepairs, BarCountsAndStackValues) {
  TextDoc doc;
  GEchart* c = addChart(doc, "bars");
  appendTo(doc, c->xAxisCount, c->xAxes);
  appendTo(doc, c->xAxisCount, c->xAxes);
  struct Group {
    int type, axis, value;
  };
  // On axis 0, types 2 and 11 count as bars and type 1 does not. Axes 5 and -1 lie outside the two
  // axes and are passed over. Types 10 and 18 give axis 1 the values 5, 5 and 7, which are kept
  // once each in order of appearance, so its stack count is 2 and its bar count 0.
  for (const Group& g : {Group{2, 0, 0}, Group{11, 0, 0}, Group{3, 5, 0}, Group{10, 1, 5},
                         Group{18, 1, 5}, Group{10, 1, 7}, Group{2, -1, 0}, Group{1, 0, 0}}) {
    GEdatagroup& d = appendTo(doc, c->dataGroupCount, c->dataGroups);
    kDisplayType.set(d.groupFlags, g.type);
    d.axisIndex[0] = g.axis;
    d.dataTypeValue = g.value;
  }
  CalcNumBars(doc.ge, 0, 0);
  CalcNumBars(doc.ge, 0, 3);  // no such chart
  EXPECT_EQ(c->xAxes[0].barCount, 2);
  EXPECT_EQ(c->xAxes[1].barCount, 0);
  ASSERT_EQ(c->xAxes[1].stackCount, 2);
  EXPECT_EQ(c->xAxes[1].stackValues[0], 5);
  EXPECT_EQ(c->xAxes[1].stackValues[1], 7);
  EXPECT_EQ(c->xAxes[0].stackCount, 0);
}

}  // namespace
}  // namespace slideconv::testing
