// Shape outlines: rounded rectangles, path forms and copies, outline paths of Things, turning
// shapes into polylines, arrow heads and the integer square root.
#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/arrows.h"
#include "graphics/shape_paths.h"
#include "graphics/thing_outlines.h"
#include "model_fixture.h"

namespace slideconv {
namespace {

using testing::ModelDoc;

TEST(Outlines, RoundedRectangleRadiiAreLimitedToHalfTheSides) {
  ModelDoc doc;
  const GEpoint frame[5] = {{0, 0}, {1000, 0}, {1000, 600}, {0, 600}, {0, 0}};
  GEpoint pts[kRectPathRoom], ctrls[kRectPathRoom];
  // The path borrows these arrays. rectToPath fills them and sets the counts, so there is nothing
  // to dispose of.
  GEpath out{0, 0, pts, ctrls};
  // The radius of 800 is cut to half of each side: 1000 / 2 = 500 across and 600 / 2 = 300 down.
  // Four edges and four corners with two points each make 16.
  rectToPath(doc.ge, frame, 800, 800, &out);
  ASSERT_EQ(out.point_count, 16);
  ASSERT_EQ(out.ctrl_count, 16);
  EXPECT_EQ(pts[0].x, 500);         // Q0 = P0 + 500 along the top
  EXPECT_EQ(pts[1].x, 500);         // Q1 = P1 - 500
  EXPECT_EQ(pts[3].y, 300);         // Q2 = P1 + 300 down the side
  EXPECT_EQ(ctrls[2].x, 775);       // corner handle: Q1 + trunc(500 * 0.55)
  EXPECT_EQ(ctrls[0].x, pts[0].x);  // straight segments keep their ends as controls
  rectToPath(doc.ge, frame, 0, 0, &out);
  EXPECT_EQ(out.point_count, 5);
  EXPECT_EQ(out.ctrl_count, 0);
  const GEpoint flat[5] = {{0, 0}, {0, 0}, {0, 600}, {0, 600}, {0, 0}};
  rectToPath(doc.ge, flat, 10, 10, &out);
  EXPECT_EQ(out.point_count, 0);
  // A frame from one end of the coordinates to the other keeps its corners inside it.
  constexpr int kMin = INT32_MIN + 1, kMax = INT32_MAX;
  // The side is 2147483647 + 2147483647 = 4294967294, too large for a 32-bit int, so the side
  // length has to be worked out in a wider type.
  const GEpoint huge[5] = {{kMin, kMin}, {kMax, kMin}, {kMax, kMax}, {kMin, kMax}, {kMin, kMin}};
  rectToPath(doc.ge, huge, 1000, 1000, &out);
  ASSERT_EQ(out.point_count, 16);
  EXPECT_EQ(pts[0].x, kMin + 1000);
  EXPECT_EQ(pts[1].x, kMax - 1000);
}

// An axis-parallel frame 2000 by 1000 mils.
constexpr GEpoint kFrame[5] = {{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}, {0, 0}};

// path points into the arrays of the same object, so a copy would still refer to the original's
// points. Use it in place.
struct Generated {
  GEpoint pts[kEllipsePathRoom], ctrls[kEllipsePathRoom];
  GEpath path{0, 0, pts, ctrls};
};

TEST(Outlines, EllipsesAndArcsBySegments) {
  ModelDoc doc;
  // Angles are tenths of a degree, and each stretch within a quadrant gives a segment of two
  // points. 450 to 1350 crosses two quadrants, 4 points, and closing adds two lines through the
  // centre, 8. 100 to 3700 meets quadrant 0 twice, so 5 segments and the closing lines give 14. An
  // end below the start wraps round: 2000 to 500 passes quadrants 2, 3 and 0, 6 points.
  struct Case {
    int start, end, closed, points;
  } cases[] = {{0, 3600, 0, 8},    {450, 1350, 1, 8}, {450, 1350, 0, 4},
               {100, 3700, 1, 14}, {100, 500, 0, 2},  {2000, 500, 0, 6}};
  for (const Case& c : cases) {
    Generated g;
    ellToPath(doc.ge, kFrame, c.start, c.end, c.closed, &g.path);
    EXPECT_EQ(g.path.point_count, c.points) << c.start << " " << c.end;
    EXPECT_EQ(g.path.ctrl_count, c.points) << c.start << " " << c.end;
  }
  Generated full;
  ellToPath(doc.ge, kFrame, 0, 3600, 0, &full.path);
  // Quadrant 0 runs from the middle of the top to the middle of the right side around P1.
  EXPECT_EQ(full.pts[0].x, 1000);
  EXPECT_EQ(full.pts[0].y, 0);
  EXPECT_EQ(full.pts[1].x, 2000);
  EXPECT_EQ(full.pts[1].y, 500);
  EXPECT_EQ(full.ctrls[1].x, 2000);
  EXPECT_EQ(full.ctrls[1].y, 225);  // 500 + (0 - 500) * 0.55
  EXPECT_EQ(full.pts[7].x, 1000);   // back at M0
  GEpoint compact[kEllipsePathRoom];
  // Neighbouring segments share an end, so 8 stored points reduce to 5, the last being the start
  // again.
  EXPECT_EQ(compactPoints(&full.path, compact), 5);
  Generated pie;
  ellToPath(doc.ge, kFrame, 450, 1350, 1, &pie.path);
  // Points 0 to 3 are the two arc pieces, 4 and 5 the line to the centre, 6 and 7 the line back to
  // the start.
  EXPECT_EQ(pie.pts[5].x, 1000);  // through the centre
  EXPECT_EQ(pie.pts[5].y, 500);
  EXPECT_EQ(pie.pts[7].x, pie.pts[0].x);
  const GEpoint flat[5] = {{0, 0}, {0, 0}, {0, 1000}, {0, 1000}, {0, 0}};
  Generated none;
  ellToPath(doc.ge, flat, 0, 3600, 0, &none.path);
  EXPECT_EQ(none.path.point_count, 0);
}

TEST(Outlines, RegularPolygonsInscribedInTheEllipse) {
  ModelDoc doc;
  GEpoint pts[7];
  // The controls may be null here because a polygon has only straight sides.
  GEpath out{0, 0, pts, nullptr};
  rpolyToPath(doc.ge, kFrame, 0, 4, &out);
  // The first corner is repeated at the end, so 4 sides give 5 points.
  ASSERT_EQ(out.point_count, 5);
  const GEpoint middles[5] = {{1000, 0}, {2000, 500}, {1000, 1000}, {0, 500}, {1000, 0}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pts[i].x, middles[i].x) << i;
    EXPECT_EQ(pts[i].y, middles[i].y) << i;
  }
  rpolyToPath(doc.ge, kFrame, 0, 6, &out);
  EXPECT_EQ(out.point_count, 7);
  Thing* e = makeThing(doc.ge, ThingKind::ELLIPSE, &doc.ge->def_attrs);
  doc.addPath(e, {kFrame[0], kFrame[1], kFrame[2], kFrame[3], kFrame[4]});
  ellipseData(e)->end_angle = 3600;
  GEpath outline;
  ASSERT_EQ(extractPath(doc.ge, e, &outline), 1);
  EXPECT_EQ(outline.point_count, 5);
  EXPECT_EQ(outline.ctrl_count, 8);
  disposeTransform(doc.ge, &outline);
  // With sides set, the ellipse is outlined as a polygon: three corners and the closing point,
  // without controls.
  ellipseData(e)->sides = 3;
  EXPECT_EQ(thingToPoly(doc.ge, e), 1);
  EXPECT_EQ(e->paths[0].point_count, 4);
  EXPECT_EQ(e->paths[0].ctrl_count, 0);
  disposeThing(doc.ge, e, 1);
}

TEST(Outlines, RoundArrowHeadsAreEllipses) {
  ModelDoc doc;
  GEpoint pts[2][kArrowPathRoom], ctrls[2][kArrowPathRoom];
  GEpath out[2] = {{0, 0, pts[0], ctrls[0]}, {0, 0, pts[1], ctrls[1]}};
  const GEarrow a{1000, 0, 1000, 0, 1000};
  gCreateArrowPath(doc.ge, &a, 180, 180, 10, out);
  EXPECT_EQ(out[0].point_count, 8);
  EXPECT_EQ(out[0].ctrl_count, 8);
}

TEST(Outlines, QuadrantsRectFormsAndClosedArcs) {
  ModelDoc doc;
  // A quadrant is 900 wide and its upper boundary belongs to the next one. Angles past a full turn
  // wrap: 4500 - 3600 = 900, quadrant 1.
  const int quads[][2] = {{0, 0},    {899, 0},  {900, 1},  {1800, 2}, {2700, 3},
                          {3599, 3}, {3600, 0}, {4500, 1}, {6300, 3}, {7199, 3}};
  for (const auto& q : quads) EXPECT_EQ(get_quad(doc.ge, q[0]), q[1]) << q[0];
  const GEpoint rect[5] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}};
  const GEpoint turned[5] = {{0, 0}, {0, 5}, {10, 5}, {10, 0}, {0, 0}};
  const GEpoint open[5] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 1}};
  EXPECT_EQ(isRectForm(doc.ge, rect), 1);
  EXPECT_EQ(isRectForm(doc.ge, turned), 1);
  EXPECT_EQ(isRectForm(doc.ge, open), 0);
  Thing* e = makeThing(doc.ge, ThingKind::ELLIPSE, &doc.ge->def_attrs);
  ellipseData(e)->end_angle = 3600;
  e->attrs.fillValue = 1;
  EXPECT_EQ(close_ell(doc.ge, e), 0);  // the full ellipse
  ellipseData(e)->start_angle = 450;
  // Closing applies to a partial arc with a fill. The full sweep above and the fillValue of 0
  // below each turn it off.
  EXPECT_EQ(close_ell(doc.ge, e), 1);
  e->attrs.fillValue = 0;
  EXPECT_EQ(close_ell(doc.ge, e), 0);  // no fill
  disposeThing(doc.ge, e, 1);
}

TEST(Outlines, CompactPathsTurnIntoSegmentPairsAndCopies) {
  ModelDoc doc;
  GEpoint p[3] = {{0, 0}, {10, 0}, {20, 0}};
  GEpoint c[4] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
  const GEpath src{3, 4, p, c};
  GEpath dst;
  // The compact form stores a shared end once, as in 0, 10, 20. The pair form repeats the inner
  // one, 0, 10, 10, 20, so points and controls match one to one.
  convertPath(doc.ge, &src, &dst);
  ASSERT_EQ(dst.point_count, 4);
  EXPECT_EQ(dst.points[1].x, 10);
  EXPECT_EQ(dst.points[2].x, 10);
  EXPECT_EQ(dst.points[3].x, 20);
  EXPECT_EQ(dst.ctrl_count, 4);
  GEpoint back[5];
  EXPECT_EQ(compactPoints(&dst, back), 3);
  EXPECT_EQ(back[2].x, 20);
  disposeTransform(doc.ge, &dst);
  const GEpath two[2] = {src, {0, 0, nullptr, nullptr}};
  // The copy has its own arrays, and a path without points keeps null ones. disposePaths has to be
  // given the same count.
  GEpath* copies = copyPaths(doc.ge, 2, two);
  ASSERT_NE(copies, nullptr);
  EXPECT_NE(copies[0].points, p);
  EXPECT_EQ(copies[0].ctrls[3].y, 4);
  EXPECT_EQ(copies[1].points, nullptr);
  disposePaths(doc.ge, 2, copies);
  EXPECT_EQ(copyPaths(doc.ge, 0, two), nullptr);
}

TEST(Outlines, OutlinePathsOfThings) {
  ModelDoc doc;
  Thing* r = doc.rect(0, 0, 1000, 600);
  rectData(r)->radius_x = 100;
  rectData(r)->radius_y = 100;
  GEpath out;
  ASSERT_EQ(extractPath(doc.ge, r, &out), 1);
  EXPECT_EQ(out.point_count, 9);  // compact: Q0 ... Q7, Q0
  EXPECT_EQ(out.ctrl_count, 16);
  EXPECT_EQ(out.points[8].x, out.points[0].x);
  disposeTransform(doc.ge, &out);

  Thing* box = makeThing(doc.ge, ThingKind::TEXTBOX, &doc.ge->def_attrs);
  // The text box was given no path, so its outline is just two opposite corners of bounds.
  box->bounds = {5, 6, 7, 8};
  ASSERT_EQ(extractPath(doc.ge, box, &out), 1);
  ASSERT_EQ(out.point_count, 2);
  EXPECT_EQ(out.points[1].y, 8);
  disposeTransform(doc.ge, &out);

  Thing* region = makeThing(doc.ge, ThingKind::REGION, nullptr);
  // On refusal out is left with null points, so there is nothing to dispose of.
  EXPECT_EQ(extractPath(doc.ge, region, &out), 0);
  EXPECT_EQ(out.points, nullptr);
  for (Thing* t : {r, box, region}) disposeThing(doc.ge, t, 1);
}

TEST(Outlines, ShapesBecomePolylinesUnlessFixed) {
  ModelDoc doc;
  Thing* r = doc.rect(0, 0, 1000, 600);
  rectData(r)->radius_x = 50;
  rectData(r)->radius_y = 50;
  rectData(r)->child = makeThing(doc.ge, ThingKind::TEXTBOX, &doc.ge->def_attrs);
  EXPECT_EQ(thingToPoly(doc.ge, r), 1);
  EXPECT_EQ(r->kind, ThingKind::POLYLINE);
  EXPECT_EQ(r->paths[0].point_count, 9);
  EXPECT_EQ(r->data, nullptr);  // the child text box went with the rectangle's data
  Thing* fixed = doc.rect(0, 0, 10, 10);
  fixed->flags |= kThingFixed;
  EXPECT_EQ(thingToPoly(doc.ge, fixed), 0);
  EXPECT_EQ(fixed->kind, ThingKind::RECTANGLE);
  Thing* stroke = makeThing(doc.ge, ThingKind::STROKE, nullptr);
  // A stroke without a path still changes its kind, and the call reports success.
  EXPECT_EQ(thingToPoly(doc.ge, stroke), 1);
  EXPECT_EQ(stroke->kind, ThingKind::POLYLINE);
  Thing* inset = makeThing(doc.ge, ThingKind::INSET, nullptr);
  EXPECT_EQ(thingToPoly(doc.ge, inset), 0);
  for (Thing* t : {r, fixed, stroke, inset}) disposeThing(doc.ge, t, 1);
}

TEST(Outlines, ArrowSizesMarkersAndSquareRoots) {
  ModelDoc doc;
  const int sizes[][2] = {{0, 180}, {1, 180}, {2, 180}, {14, 180}, {15, 208}, {28, 236}};
  for (const auto& s : sizes) EXPECT_EQ(gsetArrowSize(doc.ge, s[0]), s[1]) << s[0];
  int w = 0, h = 0;
  mrkrSize(doc.ge, -3, &w, &h);
  EXPECT_EQ(w, 12);
  EXPECT_EQ(h, 14);
  // The size is 12 by 14 per unit, so 2 gives 24 by 28, while -3 above counted as 1.
  mrkrSize(doc.ge, 2, &w, &h);
  EXPECT_EQ(w, 24);
  EXPECT_EQ(h, 28);
  // For the last pair the squares add up to 20000000000, beyond 32 bits, and the root 141421.36 is
  // cut to 141421.
  const int roots[][3] = {{3, 4, 5},        {0, 0, 0},         {1, 0, 1},
                          {-300, 400, 500}, {65535, 0, 65535}, {100000, 100000, 141421}};
  for (const auto& r : roots) EXPECT_EQ(pythag(doc.ge, r[0], r[1]), r[2]) << r[0] << " " << r[1];
}

TEST(Outlines, ArrowHeadsByStyle) {
  ModelDoc doc;
  GEpoint pts[2][kArrowPathRoom], ctrls[2][kArrowPathRoom];
  GEpath out[2] = {{0, 0, pts[0], ctrls[0]}, {0, 0, pts[1], ctrls[1]}};
  const GEarrow a{1000, 0, 1000, 0, 1000};  // pointing along x
  // head is the point count of out[0] and bar that of out[1]. out is reused from case to case, so
  // a style without a bar has to set that count back to 0.
  struct Case {
    int style, head, bar;
  } cases[] = {{0, 4, 0}, {1, 5, 0}, {4, 4, 2}, {6, 5, 2}, {8, 7, 0}, {12, 0, 0}};
  for (const Case& c : cases) {
    gCreateArrowPath(doc.ge, &a, 180, 180, c.style, out);
    EXPECT_EQ(out[0].point_count, c.head) << c.style;
    EXPECT_EQ(out[1].point_count, c.bar) << c.style;
  }
  gCreateArrowPath(doc.ge, &a, 180, 180, 0, out);
  // 1000 - 180 = 820, and the two base corners lie 180 / 4 = 45 either side of the axis.
  EXPECT_EQ(pts[0][0].x, 820);  // the base lies 180 before the tip
  EXPECT_EQ(pts[0][0].y, 45);
  EXPECT_EQ(pts[0][2].y, -45);
  // An arrow of length 0 has no direction, so the head must come out empty and not keep the 4
  // points of the call before.
  const GEarrow none{0, 0, 0, 0, 0};
  gCreateArrowPath(doc.ge, &none, 180, 180, 0, out);
  EXPECT_EQ(out[0].point_count, 0);
}

TEST(Outlines, NoStartArrowWhenEveryPointLiesNearTheFirst) {
  ModelDoc doc;
  Thing* t = makeThing(doc.ge, ThingKind::POLYLINE, &doc.ge->def_attrs);
  doc.addPath(t, {{0, 0}, {50, 50}, {70, 0}});  // 5000 and 4900: not beyond sqrt(5000)
  t->attrs.leftArrow = 1;
  t->attrs.rightArrow = 1;
  GEarrow a;
  EXPECT_EQ(gCalcArrow1(doc.ge, &t->paths[0], t, &a), 0);
  EXPECT_EQ(gCalcArrow2(doc.ge, &t->paths[0], t, &a), 0);
  t->paths[0].points[2] = {80, 0};  // now 6400 from the first point
  // Seen from the first point, (50, 50) is still too near at 5000, so the moved point sets the
  // direction: 0 - 80 = -80.
  EXPECT_EQ(gCalcArrow1(doc.ge, &t->paths[0], t, &a), 1);
  EXPECT_EQ(a.dx, -80);
  // Seen from the last point, (50, 50) is at 900 + 2500 = 3400 and is skipped too, which leaves
  // the first point: 80 - 0 = 80.
  EXPECT_EQ(gCalcArrow2(doc.ge, &t->paths[0], t, &a), 1);
  EXPECT_EQ(a.dx, 80);
  EXPECT_EQ(a.length, 80);
  disposeThing(doc.ge, t, 1);
}

}  // namespace
}  // namespace slideconv
