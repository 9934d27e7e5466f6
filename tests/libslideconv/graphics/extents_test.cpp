// Extents: bounds and expanded bounds by kind, the clip rectangle, the show test, shadows and
// emboss, edge and path clipping, smooth curves.
#include "graphics/extents.h"

#include <gtest/gtest.h>

#include "model_fixture.h"

namespace slideconv {
namespace {

using testing::ModelDoc;

// Compares the edges as stored, without sorting them, so an inverted box such as (0, 100)-(100, 0)
// can be expected too.
void expectBox(const GEbox& b, int x1, int y1, int x2, int y2) {
  EXPECT_EQ(b.x1, x1);
  EXPECT_EQ(b.y1, y1);
  EXPECT_EQ(b.x2, x2);
  EXPECT_EQ(b.y2, y2);
}

// A clip record whose rectangle is (x1, y1)-(x2, y2), owned by the Thing.
void giveClip(ModelDoc& doc, Thing* t, int x1, int y1, int x2, int y2) {
  // The old clip pointer is overwritten, so the Thing must not have a clip yet. The fifth point
  // repeats the first to close the rectangle. Disposing of the Thing releases the record.
  t->clip = model::zeroedArray<GEclip>(doc.ge, 1);
  t->clip->count = 1;
  t->clip->paths = model::zeroedArray<GEpath>(doc.ge, 1);
  GEpath& p = t->clip->paths[0];
  p.point_count = 5;
  p.points = model::resizeArray<GEpoint>(doc.ge, nullptr, 5);
  const GEpoint pts[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  std::memcpy(p.points, pts, sizeof pts);
}

// The other attributes come from the document's defaults. Tests may change them afterwards, as
// long as they call calcExtents again. The Thing is on no page, so the caller disposes of it.
Thing* line(ModelDoc& doc, GEpoint a, GEpoint b, int thickness) {
  Thing* t = makeThing(doc.ge, ThingKind::LINE, &doc.ge->def_attrs);
  doc.addPath(t, {a, b});
  t->attrs.thickness = thickness;
  return t;
}

TEST(Extents, AClipInsideTheShapeIsItsBounds) {
  ModelDoc doc;
  Thing* r = doc.rect(0, 0, 1000, 1000);
  giveClip(doc, r, 100, 200, 300, 400);
  EXPECT_EQ(calcExtents(doc.ge, r), 1);
  expectBox(r->bounds, 100, 200, 300, 400);
  disposeThing(doc.ge, r, 1);
}

// Without a marker the growth is half the thickness rounded up, so 3 and 4 both give 2 and 0 gives
// none. With a marker its size counts if larger: marker 1 at thickness 1 gives 12 by 14, so the
// expanded box runs from (988, 986) to (2012, 1514). The plain bounds ignore both.
TEST(Extents, LineWidthAndMarkersGrowTheExpandedBounds) {
  ModelDoc doc;
  struct Case {
    int thickness, marker, dx, dy;
  } cases[] = {{0, 0, 0, 0}, {3, 0, 2, 2}, {4, 0, 2, 2}, {1, 1, 12, 14}, {40, 5, 84, 98}};
  for (const Case& c : cases) {
    Thing* t = line(doc, {1000, 1000}, {2000, 1500}, c.thickness);
    t->attrs.marker = c.marker;
    calcExtents(doc.ge, t);
    expectBox(t->bounds, 1000, 1000, 2000, 1500);
    // Thickness 40 gives marker index 12, 84 by 98, which outgrows the half width of 20.
    expectBox(t->ebounds, 1000 - c.dx, 1000 - c.dy, 2000 + c.dx, 1500 + c.dy);
    disposeThing(doc.ge, t, 1);
  }
}

// Kind 1 grows only the side the offset points to: 15 moves the right edge to 115 and -20 the top
// edge to -20. Kind 3 applies the same amounts to both sides. Kind 0 ignores the offsets, and the
// box returns to the line itself, so results must not build up from call to call.
TEST(Extents, ShadowsGrowOneSideOrBothWhenEmbossed) {
  ModelDoc doc;
  Thing* t = line(doc, {0, 0}, {100, 100}, 0);
  t->attrs.shadowX = 15;
  t->attrs.shadowY = -20;
  t->attrs.shadowKind = 1;
  calcExtents(doc.ge, t);
  expectBox(t->ebounds, 0, -20, 115, 100);
  t->attrs.shadowKind = 3;
  calcExtents(doc.ge, t);
  expectBox(t->ebounds, -15, -20, 115, 120);
  t->attrs.shadowKind = 0;
  calcExtents(doc.ge, t);
  expectBox(t->ebounds, 0, 0, 100, 100);
  disposeThing(doc.ge, t, 1);
}

TEST(Extents, ShadowTestsLookInsideGroupsAndPlaceholders) {
  ModelDoc doc;
  Thing* g = makeThing(doc.ge, ThingKind::GROUP, nullptr);
  Thing* r = doc.rect(0, 0, 10, 10);
  tAddToGroup(doc.ge, g, r, -1);
  EXPECT_EQ(tShadowed(doc.ge, g), 0);
  r->attrs.shadowKind = 4;
  EXPECT_EQ(tShadowed(doc.ge, g), 1);
  EXPECT_EQ(tLocalShadowed(doc.ge, g), 1);
  EXPECT_EQ(tBackShadowed(doc.ge, g), 0);
  // Shadow kind 4 answers to emboss number 2 and not to 1.
  EXPECT_EQ(tEmbossed(doc.ge, g, 2), 1);
  EXPECT_EQ(tEmbossed(doc.ge, g, 1), 0);
  // A placeholder asks only its content's own type.
  Thing* ph = doc.placeholder(1, 0, doc.rect(0, 0, 5, 5));
  // The shadow is set on the placeholder itself while its content has none, so the answer stays 0.
  ph->attrs.shadowKind = 1;
  EXPECT_EQ(tShadowed(doc.ge, ph), 0);
  EXPECT_EQ(tShadowed(doc.ge, nullptr), 0);
  disposeThing(doc.ge, ph, 1);
  disposeThing(doc.ge, g, 1);
}

// The line's half width of 1 is added around the head: 1000 - 45 - 1 = 954 and 1000 + 45 + 1 =
// 1046. Along the line the head adds nothing, because it lies behind the tip, which leaves 999 and
// 2001.
TEST(Extents, ArrowHeadsGrowTheExpandedBounds) {
  ModelDoc doc;
  Thing* t = line(doc, {1000, 1000}, {2000, 1000}, 1);
  t->attrs.rightArrow = 1;  // triangle, size 180
  calcExtents(doc.ge, t);
  // The head's side points lie 45 above and below the line, 180 before the tip.
  expectBox(t->ebounds, 999, 954, 2001, 1046);
  disposeThing(doc.ge, t, 1);
}

// The line at y = 0 misses the clip, which starts at y = 100, but its shadow reaches down to 200,
// so the Thing counts as showing. Both boxes are then cut edge by edge: the plain bounds get y1 =
// max(0, 100) = 100 and y2 = min(0, 500) = 0. The inverted result is expected.
TEST(Extents, ExpandedBoundsThatReachTheClipShowCutToIt) {
  ModelDoc doc;
  Thing* t = line(doc, {0, 0}, {100, 0}, 0);
  t->attrs.shadowKind = 1;
  t->attrs.shadowX = 0;
  t->attrs.shadowY = 200;
  const GEbox clip{0, 100, 500, 500};
  EXPECT_EQ(clippedExtents(doc.ge, t, &clip), 1);
  expectBox(t->bounds, 0, 100, 100, 0);
  expectBox(t->ebounds, 0, 100, 100, 200);
  disposeThing(doc.ge, t, 1);
}

TEST(Extents, AGroupWithNothingShowingKeepsItsRectangles) {
  ModelDoc doc;
  Thing* g = makeThing(doc.ge, ThingKind::GROUP, nullptr);
  tAddToGroup(doc.ge, g, doc.rect(1000, 1000, 2000, 2000), -1);
  // Marker values that show whether the call writes to the rectangles when no member is inside the
  // clip.
  g->bounds = {1, 2, 3, 4};
  g->ebounds = {5, 6, 7, 8};
  const GEbox clip{0, 0, 500, 500};
  EXPECT_EQ(clippedExtents(doc.ge, g, &clip), 0);
  expectBox(g->bounds, 1, 2, 3, 4);
  expectBox(g->ebounds, 5, 6, 7, 8);
  tAddToGroup(doc.ge, g, doc.rect(100, 100, 200, 300), -1);
  EXPECT_EQ(clippedExtents(doc.ge, g, &clip), 1);
  // Only the member that shows counts; the one at (1000, 1000) does not widen the box.
  expectBox(g->bounds, 100, 100, 200, 300);
  expectBox(g->ebounds, 99, 99, 201, 301);
  disposeThing(doc.ge, g, 1);
}

// A box that starts at the clip's far border (x = 200 or y = 200) is outside, while one that ends
// on the near border (x = 100) is inside. Reversed corners are put in order first, and a null clip
// lets everything through.
TEST(Extents, InsideClipTakesTheFarBordersAsOutside) {
  const GEbox clip{100, 100, 200, 200};
  const GEbox atFar{200, 150, 300, 160}, atNear{0, 150, 100, 160}, reversed{300, 300, 150, 150};
  const GEbox below{150, 200, 160, 250}, above{150, 0, 160, 99};
  EXPECT_EQ(inside_clip(&clip, &atFar), 0);
  EXPECT_EQ(inside_clip(&clip, &atNear), 1);
  EXPECT_EQ(inside_clip(&clip, &reversed), 1);
  EXPECT_EQ(inside_clip(&clip, &below), 0);
  EXPECT_EQ(inside_clip(&clip, &above), 0);
  EXPECT_EQ(inside_clip(nullptr, &above), 1);
}

// For the edge that leaves on the right, the slope is 50 / 100, so at x = 50 it has y = 20 + 30 /
// 2 = 35. The last edge stays above y = 10 throughout, so its ends are moved to the nearest border
// points instead of being dropped.
TEST(Extents, EdgesAreCutToTheClipOrPressedOntoIt) {
  ModelDoc doc;
  // This rectangle only carries the clip, and its disposal releases it.
  Thing* holder = doc.rect(0, 0, 1, 1);
  giveClip(doc, holder, 10, 10, 50, 50);
  struct Case {
    int in[4], out[4];
  } cases[] = {
      {{0, 0, 100, 100}, {10, 10, 50, 50}},   // through both corners
      {{20, 20, 30, 40}, {20, 20, 30, 40}},   // inside
      {{0, 30, 100, 30}, {10, 30, 50, 30}},   // horizontal
      {{30, 0, 30, 100}, {30, 10, 30, 50}},   // vertical
      {{20, 20, 120, 70}, {20, 20, 50, 35}},  // leaves through the right border
      {{0, 0, 100, 5}, {10, 10, 50, 10}},     // misses: pressed onto the border
  };
  for (const Case& c : cases) {
    int x1 = c.in[0], y1 = c.in[1], x2 = c.in[2], y2 = c.in[3];
    intersect_edge_to_clip(doc.ge, holder->clip, &x1, &y1, &x2, &y2);
    EXPECT_EQ(x1, c.out[0]);
    EXPECT_EQ(y1, c.out[1]);
    EXPECT_EQ(x2, c.out[2]);
    EXPECT_EQ(y2, c.out[3]);
  }
  disposeThing(doc.ge, holder, 1);
}

// The square surrounds the clip, so none of its edges crosses it and they are pressed onto the
// borders. The number of points stays at five, and the last must still equal the first.
TEST(Extents, AClippedPathStaysClosedInsideTheClip) {
  ModelDoc doc;
  Thing* t = makeThing(doc.ge, ThingKind::POLYLINE, &doc.ge->def_attrs);
  doc.addPath(t, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  giveClip(doc, t, 10, 10, 50, 50);
  modifyPathToClip(doc.ge, t->paths, 1, t->clip);
  const GEpoint* p = t->paths[0].points;
  EXPECT_EQ(p[0].x, p[4].x);
  EXPECT_EQ(p[0].y, p[4].y);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(p[i].x >= 10 && p[i].x <= 50 && p[i].y >= 10 && p[i].y <= 50) << i;
  }
  GEbox b{};
  clipPathExtent(doc.ge, t, &b);
  expectBox(b, 10, 10, 50, 50);
  disposeThing(doc.ge, t, 1);
}

TEST(Extents, SmoothCurvesAndBack) {
  ModelDoc doc;
  Thing* t = makeThing(doc.ge, ThingKind::POLYLINE, &doc.ge->def_attrs);
  doc.addPath(t, {{0, 0}, {100, 0}, {100, 100}});
  doc.addPath(t, {{0, 0}, {5, 5}});  // one segment: no control points
  addCurveToThing(doc.ge, t);
  const GEpath& p = t->paths[0];
  // Two control points per segment: three points make two segments and so four control points.
  // Entries 1 and 2 lie on either side of the middle point.
  ASSERT_EQ(p.ctrl_count, 4);
  // Around (100, 0): a fifth of (0, 0) - (100, 100) before it and after it.
  EXPECT_EQ(p.ctrls[1].x, 80);
  EXPECT_EQ(p.ctrls[1].y, -20);
  EXPECT_EQ(p.ctrls[2].x, 120);
  EXPECT_EQ(p.ctrls[2].y, 20);
  EXPECT_EQ(p.ctrls[0].x, 48);  // 0 - (0 - 80) * 3 / 5
  EXPECT_EQ(p.ctrls[3].y, 52);  // 100 + (20 - 100) * 3 / 5
  EXPECT_EQ(t->paths[1].ctrl_count, 0);
  removeCurveFromThing(doc.ge, t);
  EXPECT_EQ(t->paths[0].ctrl_count, 0);
  EXPECT_EQ(t->paths[0].ctrls, nullptr);
  disposeThing(doc.ge, t, 1);
}

// calcExtents changes the text here, not just the bounds: a string of length 0 gets one space and
// a terminating zero.
TEST(Extents, AnEmptyFirstStringBecomesOneSpace) {
  ModelDoc doc;
  Thing* box = makeThing(doc.ge, ThingKind::TEXTBOX, &doc.ge->def_attrs);
  Thing* s = CvtAddText(doc.ge, doc.rec, box, "Times", 12, 0, 0, 0, "");
  ASSERT_NE(s, nullptr);
  calcExtents(doc.ge, box);
  const GEtext* td = textData(s);
  EXPECT_EQ(td->length, 1);
  EXPECT_EQ(td->chars[0], u' ');
  EXPECT_EQ(td->chars[1], 0);
  disposeThing(doc.ge, box, 1);
}

}  // namespace
}  // namespace slideconv
