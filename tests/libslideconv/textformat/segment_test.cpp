// Object segments in both directions: a page with one segment of every kind round-trips, the
// writer's geometry memory, and the reader's rules for corners, ellipses, groups and repairs.
#include "graphics/filter_runtime.h"
#include "graphics/thing_outlines.h"
#include "text_fixture.h"

namespace slideconv::testing {
namespace {

// A page holding a polyline, a curved stroke, a group of a line and an ellipse, a rectangle, a
// regular polygon, an inset and a placeholder with content; flags, class, layer and clip.
void buildEveryKind(TextDoc& doc) {
  GEstate* ge = doc.ge;
  doc.page();
  // Things hold absolute coordinates, while the text gives them relative to the origin: a point at
  // (ox + 1000, oy + 1000) is written as (1000,1000). boxed() takes its position relative to the
  // origin already.
  const int ox = ge->origin_x, oy = ge->origin_y;

  Thing* poly = doc.make(ThingKind::POLYLINE);
  doc.addPath(poly, {{ox + 10, oy + 10}, {ox + 500, oy + 40}, {ox + 250, oy + 900}});
  poly->attrs.fillFore = 5;
  poly->attrs.thickness = 27;
  poly->flags |= kThingHidden | kThingIsaTitle;
  poly->class_id = 7;
  // The extents come last, once the points and the line thickness are set, and before the thing
  // joins the page.
  calcExtents(ge, poly);
  doc.add(poly);

  Thing* stroke = doc.make(ThingKind::STROKE);
  doc.addPath(stroke, {{ox, oy}, {ox + 300, oy + 300}}, {{ox + 100, oy}, {ox + 300, oy + 200}});
  calcExtents(ge, stroke);
  doc.add(stroke);

  Thing* group = doc.make(ThingKind::GROUP);
  Thing* line = doc.make(ThingKind::LINE);
  doc.addPath(line, {{ox + 1000, oy + 1000}, {ox + 2000, oy + 1500}});
  line->attrs.lineStyle = 2;
  calcExtents(ge, line);
  tAddToGroup(ge, group, line, -1);
  Thing* ell = doc.boxed(ThingKind::ELLIPSE, 3000, 100, 400, 200);
  ellipseData(ell)->start_angle = 450;
  ellipseData(ell)->end_angle = 2700;
  ellipseData(ell)->sshape[0] = 3;
  // This is the layer behind the LAYERS 2 that the round trip looks for.
  ell->layer = 2;
  tAddToGroup(ge, group, ell, -1);
  // The members have their bounds by now; the group's can only be worked out from them.
  calcExtents(ge, group);
  doc.add(group);

  // The box starts left of and above the origin, so negative coordinates take part in the round
  // trip as well.
  Thing* rect = doc.boxed(ThingKind::RECTANGLE, -200, -100, 1200, 800);
  rectData(rect)->radius_x = 50;
  rectData(rect)->radius_y = 60;
  rectData(rect)->scale_corners = 1;
  rectData(rect)->pos_x = 3;
  rectData(rect)->pos_y = 4;
  rect->attrs.size = 240000;
  rect->attrs.bold = 1;
  rect->clip = model::zeroedArray<GEclip>(ge, 1);
  rect->clip->count = 1;
  rect->clip->paths = model::zeroedArray<GEpath>(ge, 1);
  rect->clip->paths[0].point_count = 5;
  rect->clip->paths[0].points = model::zeroedArray<GEpoint>(ge, 5);
  // The last point repeats the first and closes the clip, so a rectangle takes five points.
  const GEpoint clip[5] = {
      {ox, oy}, {ox + 900, oy}, {ox + 900, oy + 700}, {ox, oy + 700}, {ox, oy}};
  std::copy(clip, clip + 5, rect->clip->paths[0].points);
  calcExtents(ge, rect);  // the clip limits the bounds
  doc.add(rect);

  Thing* rpoly = doc.boxed(ThingKind::ELLIPSE, 5000, 5000, 600, 600);
  // A regular polygon has no kind of its own in memory. It is an ellipse with a number of sides,
  // and the writer chooses .RPOL instead of .ELL by that number.
  ellipseData(rpoly)->sides = 6;
  ellipseData(rpoly)->start_angle = 0;
  ellipseData(rpoly)->end_angle = 3600;
  doc.add(rpoly);

  Thing* inset = doc.make(ThingKind::INSET);
  insetData(inset)->area = {ox + 100, oy + 200, ox + 700, oy + 900};
  insetData(inset)->flags = 0x1 | 0x8;
  insetData(inset)->words[0] = 11;
  insetData(inset)->words[1] = 12;
  calcExtents(ge, inset);
  doc.add(inset);

  Thing* content = doc.boxed(ThingKind::RECTANGLE, 100, 100, 50, 50);
  Thing* holder = doc.make(ThingKind::TEMPLATE);
  GEplaceholder* ph = placeholderData(holder);
  ph->obj_type = 1;
  ph->kind = 2;
  ph->flags = 1;
  ph->cart_index = 4;
  ph->rect = {ox + 100, oy + 100, ox + 150, oy + 150};
  // The content belongs to the placeholder and is not added to the page as well; otherwise the
  // same thing would have two owners.
  ph->content = content;
  calcExtents(ge, holder);
  doc.add(holder);

  // A placeholder without content is written with .VOID in the content's place.
  Thing* empty = doc.make(ThingKind::TEMPLATE);
  placeholderData(empty)->rect = {ox, oy, ox + 10, oy + 10};
  calcExtents(ge, empty);
  doc.add(empty);
}

TEST(GraphicsTextSegments, EveryKindRoundTrips) {
  TextDoc doc;
  buildEveryKind(doc);
  const std::string first = doc.write();
  for (const char* name :
       {".POL", ".STK", ".GRP", ".LINE", ".ELL", ".RECT", ".RPOL", ".INS", ".TMP", ".VOID",
        "END .GRP", "CLIPPATH", "HIDDEN ON", "CLASS 7", "LAYERS 2", "NSIDES 6", "CTLS"})
    EXPECT_NE(first.find(name), std::string::npos) << name << "\n" << first;

  // Reading into a second document makes sure that nothing of the first one can stand in for a
  // value the text lost.
  TextDoc back;
  ASSERT_EQ(back.read(first), 0) << back.errors;
  EXPECT_EQ(back.errors, "");
  ASSERT_EQ(back.ge->page_count, 1);
  // The eight are the polyline, the stroke, the group, the rectangle, the regular polygon, the
  // inset and two placeholders. The group's line and ellipse and the placeholder's content are not
  // members of the page itself.
  EXPECT_EQ(back.members(0)->count, 8);
  EXPECT_EQ(back.write(), first);
}

// The writer leaves out a value that equals the one it wrote last, and the reader carries the last
// value on to the next object. Both sides must keep the same memory: if one forgot the radii
// between objects, the second rectangle would come back with other corners.
TEST(GraphicsTextSegments, EqualRadiiAreWrittenOnce) {
  TextDoc doc;
  doc.page();
  for (int i = 0; i < 2; ++i) {
    Thing* r = doc.boxed(ThingKind::RECTANGLE, i * 1000, 0, 500, 500);
    rectData(r)->radius_x = rectData(r)->radius_y = 40;
    doc.add(r);
  }
  const std::string text = doc.write();
  EXPECT_EQ(count(text, "XYRAD <40 40>"), 1) << text;
  ASSERT_EQ(doc.read(text), 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(rectData(doc.members(0)->members[i])->radius_x, 40);
    EXPECT_EQ(rectData(doc.members(0)->members[i])->radius_y, 40);
  }
}

TEST(GraphicsTextSegments, LongPointListsContinueUnderTheFirstPoint) {
  TextDoc doc;
  doc.page();
  Thing* p = doc.make(ThingKind::POLYLINE);
  const int ox = doc.ge->origin_x, oy = doc.ge->origin_y;
  doc.addPath(p, {{ox, oy},
                  {ox + 1000, oy + 1000},
                  {ox + 2000, oy},
                  {ox + 3000, oy + 1000},
                  {ox + 4000, oy},
                  {ox + 5000, oy + 1000},
                  {ox + 6000, oy},
                  {ox + 7000, oy + 1000}});
  calcExtents(doc.ge, p);
  doc.add(p);
  const std::string text = doc.write();
  // Seven points fill the first line to 68 characters, and the eighth would make it 79. It goes on
  // the next line behind six spaces, the width of " PNTS ", so that it stands under the first
  // point.
  EXPECT_NE(text.find(" PNTS (0,0)(1000,1000)(2000,0)(3000,1000)(4000,0)(5000,1000)(6000,0)\n"
                      "      (7000,1000)\n"),
            std::string::npos)
      << text;
}

std::string picture(const std::string& objects) {
  return TextDoc::document("PICTURE\n" + objects + "\nEND PICTURE");
}

// Other values pass from one object to the next, but the number of sides must not. An ellipse that
// kept the 6 of the object before it would be drawn and written as a hexagon.
TEST(GraphicsTextSegments, EllipseAfterARegularPolygonHasNoSides) {
  TextDoc doc;
  ASSERT_EQ(doc.read(picture(".RPOL AT (0,0)\n NSIDES 6\n PNTS (0,0)(10,0)(10,10)\n"
                             ".ELL AT (0,0)\n PNTS (0,0)(10,0)(10,10)(0,10)(0,0)")),
            0);
  GEgroup* g = doc.members(0);
  ASSERT_EQ(g->count, 2);
  EXPECT_EQ(g->members[0]->kind, ThingKind::ELLIPSE);
  EXPECT_EQ(ellipseData(g->members[0])->sides, 6);
  EXPECT_EQ(ellipseData(g->members[1])->sides, 0);
}

// A regular polygon of more sides than memory holds: its outline is counted without overflow
// and refused by the model's budget, which the rasteriser then answers as out of memory.
TEST(GraphicsTextSegments, ARegularPolygonOfTooManySidesHasNoOutline) {
  TextDoc doc;
  // An outline has one point more than the polygon has sides, and 2147483647 is the largest 32-bit
  // integer, so adding that one in 32 bits would overflow. The read accepts the number; the
  // refusal comes only when the outline is made.
  ASSERT_EQ(doc.read(picture(
                ".RPOL AT (0,0)\n NSIDES 2147483647\n PNTS (0,0)(10,0)(10,10)(0,10)(0,0)\n")),
            0);
  const Thing* polygon = doc.members(0)->members[0];
  ASSERT_EQ(ellipseData(polygon)->sides, 2147483647);
  GEpath outline{};
  extractPath(doc.ge, polygon, &outline);
  EXPECT_EQ(outline.point_count, 0);
  EXPECT_EQ(outline.points, nullptr);
  EXPECT_TRUE(modelBudgetExceeded());
  // The exceeded state outlives the document, so it is reset for the tests that follow.
  modelBudgetReset();
}

// The work budget counts outlines made, freed or not: polygons whose points each fit are
// refused once their total passes it, and a polygon whose cost alone passes it is never made.
TEST(GraphicsTextSegments, OutlinesMadeOneAfterAnotherCountInTheWorkBudget) {
  TextDoc doc;
  ASSERT_EQ(
      doc.read(picture(".RPOL AT (0,0)\n NSIDES 600\n PNTS (0,0)(10,0)(10,10)(0,10)(0,0)\n"
                       ".RPOL AT (0,0)\n NSIDES 600\n PNTS (0,0)(10,0)(10,10)(0,10)(0,0)\n"
                       ".RPOL AT (0,0)\n NSIDES 5000\n PNTS (0,0)(10,0)(10,10)(0,10)(0,0)\n")),
      0);
  // The limit is set to the cost of 1000 points, and the old one is kept to be put back at the
  // end.
  const std::int64_t was = modelWorkLimit(1000 * kWorkPerPoint);
  // The count starts again after the read, so that only the outlines made below are charged.
  modelWorkReset();
  const GEgroup* g = doc.members(0);
  auto outlinePoints = [&](int member) {
    GEpath outline{};
    extractPath(doc.ge, g->members[member], &outline);
    const int n = outline.point_count;
    // The points are freed at once, so the memory in use does not add up from call to call. What
    // refuses the second polygon can then only be the count of work done.
    gfree(doc.ge, outline.points);
    return n;
  };
  // 600 sides give 601 points, within the limit. A second outline of the same size would bring the
  // total to 1202 and pass it.
  EXPECT_EQ(outlinePoints(0), 601);
  EXPECT_FALSE(modelBudgetExceeded());
  EXPECT_EQ(outlinePoints(1), 0);  // 1202 points in all
  EXPECT_TRUE(modelBudgetExceeded());
  // The third polygon starts from a fresh count, so its refusal comes from its own 5001 points and
  // not from the earlier ones.
  modelBudgetReset();
  EXPECT_EQ(outlinePoints(2), 0);  // 5001 alone
  EXPECT_TRUE(modelBudgetExceeded());
  // The limit is shared by the whole process; left at this value, it would refuse outlines in
  // later tests.
  modelWorkLimit(was);
  modelBudgetReset();
}

TEST(GraphicsTextSegments, CornerWithSame) {
  TextDoc doc;
  ASSERT_EQ(doc.read(picture(".RECT ORIGIN (10,20) CORNER (SAME,300)\n"
                             ".RECT ORIGIN (10,20) CORNER (SAME,SAME)")),
            0);
  GEgroup* g = doc.members(0);
  ASSERT_EQ(g->count, 2);
  const int ox = doc.ge->origin_x, oy = doc.ge->origin_y;
  // SAME repeats the coordinate of the origin corner, so x2 is again 10 and the rectangle has no
  // width, while y2 takes the given 300.
  EXPECT_EQ(g->members[0]->bounds.x2, ox + 10);
  EXPECT_EQ(g->members[0]->bounds.y2, oy + 300);
  EXPECT_EQ(g->members[1]->bounds.y2, oy + 20);  // the second SAME fails the corner
}

TEST(GraphicsTextSegments, GroupEndsAndVoidMembers) {
  TextDoc doc;
  // The first group holds two .VOID entries, which do not become members. The second is closed by
  // END PICTURE instead of END .GRP: that is reported, ends only the group and leaves the picture
  // open, so the last rectangle is still the third member of the page.
  ASSERT_EQ(doc.read(picture(".GRP\n .VOID\n .VOID\nEND .GRP\n.GRP\n .RECT AT (0,0)\nEND "
                             "PICTURE\n.RECT AT (5,5)")),
            0);
  EXPECT_EQ(doc.errors, "Err #6; line 10: `PICTURE'\n");
  GEgroup* g = doc.members(0);
  ASSERT_EQ(g->count, 3);
  EXPECT_EQ(groupData(g->members[0])->count, 0);
  EXPECT_EQ(groupData(g->members[1])->count, 1);
}

TEST(GraphicsTextSegments, RepeatedPointsAreRepairedOnlyInCharts) {
  TextDoc doc;
  // GRP_INFO <1 0> makes the second group a chart. The same three equal points stand inside and
  // outside it, to show that the repair depends on the group.
  ASSERT_EQ(doc.read(picture(".POL AT (0,0)\n PNTS (5,5)(5,5)(5,5)\n"
                             ".GRP GRP_INFO <1 0>\n .POL AT (0,0)\n  PNTS (5,5)(5,5)(5,5)\n"
                             " .POL AT (0,0)\n  PNTS (1,1)(1,1)\nEND .GRP")),
            0);
  GEgroup* g = doc.members(0);
  ASSERT_EQ(g->count, 2);
  const GEpath& kept = g->members[0]->paths[0];
  ASSERT_EQ(kept.point_count, 3);
  // Outside a chart all three points stay, and the second is moved one unit to the right:
  // (5,5)(5,5) starts as (5,5)(6,5).
  EXPECT_EQ(kept.points[1].x, kept.points[0].x + 1);  // two equal first points are parted
  GEgroup* chart = groupData(g->members[1]);
  ASSERT_EQ(chart->count, 2);
  // In a chart the repeated points shrink to a single one, and the flag 0x20000 marks the
  // polyline.
  EXPECT_EQ(chart->members[0]->paths[0].point_count, 1);
  EXPECT_TRUE(chart->members[0]->flags & 0x20000);
}

TEST(GraphicsTextSegments, InsetReferencesFillTheirLinks) {
  TextDoc doc;
  // The *LINK line makes the entry with only its name. The inset's reference then fills in the
  // rest of that entry, so the count must stay at 1.
  ASSERT_EQ(doc.read("*BEGIN GRAPHICS VERSION=441/420 ENCODING=7BIT\n*LINK the link\n" +
                     std::string("PICTURE\n.INS AT (0,0)\n INS_AREA <0 0 100 200>\n"
                                 " INS_REF <1 0 1 42 1 \"one\" \"\" 2 1 0 7 8 \"\">\n"
                                 "END PICTURE\n*END GRAPHICS\n")),
            0);
  ASSERT_EQ(doc.ge->link_count, 1);
  EXPECT_EQ(doc.ge->links[0].info.value, 42);
  EXPECT_EQ(doc.ge->links[0].info.flags & 1, 1u);
  EXPECT_STREQ(doc.ge->links[0].info.text1, "one");
  // An empty string in the reference is stored as no text at all, so users of these fields have to
  // expect null.
  EXPECT_EQ(doc.ge->links[0].info.text2, nullptr);
  const GEinset* in = insetData(doc.members(0)->members[0]);
  EXPECT_EQ(insetRefKind(in), 1);
  EXPECT_EQ(in->flags & 0x1F, 0x2u | 0x4u | 0x10u);
  EXPECT_EQ(in->words[0], 7);
  // The inset area is relative to the origin in the text, like the points, and absolute in memory.
  EXPECT_EQ(in->area.y2, doc.ge->origin_y + 200);
}

TEST(GraphicsTextSegments, DeepNestingEndsTheRead) {
  TextDoc doc;
  std::string deep;
  // A thousand groups are opened and none is closed. The read has to come back with its fatal
  // result however deep the input nests.
  for (int i = 0; i < 1000; ++i) deep += ".GRP\n";
  EXPECT_EQ(doc.read(picture(deep)), kGrReadEnd);
}

}  // namespace
}  // namespace slideconv::testing
