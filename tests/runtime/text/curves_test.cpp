// Curve flattening, points on a curve and ellipse outlines.
#include "runtime/curves.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Curves, FlatteningGivesTwentySixPointsPerCurvedSegment) {
  GEpoint ends[4] = {{0, 0}, {1000, 0}, {1000, 0}, {2000, 0}};
  GEpoint ctrls[4] = {{0, 1000}, {1000, 1000}, {1000, 0}, {2000, 0}};
  GEpoint line[3] = {{1, 2}, {3, 4}, {5, 6}};
  GEpath paths[4] = {{2, 2, ends, ctrls},          // curved
                     {2, 2, ends + 2, ctrls + 2},  // controls on the ends: straight
                     {3, 0, line, nullptr},        // a polyline is copied
                     {0, 0, nullptr, nullptr}};
  int counts[4];
  int* points[4];
  convertPols(4, paths, counts, points, 0);
  EXPECT_EQ(counts[0], 26);
  EXPECT_EQ(points[0][0], 0);
  EXPECT_EQ(points[0][50], 1000);  // ends at the segment's end
  EXPECT_EQ(points[0][51], 0);
  EXPECT_EQ(points[0][2 * 13 + 1],
            748);  // t = 13 / 25: 3 t (1 - t) of the control height, truncated
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(points[1][2], 2000);
  EXPECT_EQ(counts[2], 3);
  EXPECT_EQ(points[2][5], 6);
  EXPECT_EQ(counts[3], 0);
  EXPECT_EQ(points[3], nullptr);
  wqFreePolylinePoints(points, 4);
}

TEST(Curves, PointAndDirectionOnACurve) {
  const int quadrant[4][2] = {{0, -1000}, {552, -1000}, {1000, -552}, {1000, 0}};
  int p[2];
  double dx = 0, dy = 0;
  WqFindPointOnCurve(0, 900, 4, quadrant, p, &dx, &dy);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[1], -1000);
  EXPECT_DOUBLE_EQ(dx, 1.0);  // at the start: the first control leg
  EXPECT_DOUBLE_EQ(dy, 0.0);
  WqFindPointOnCurve(2000, 900, 4, quadrant, p, &dx, &dy);  // beyond the end: clamped
  EXPECT_EQ(p[0], 1000);
  EXPECT_EQ(p[1], 0);
  EXPECT_NEAR(dx, 0.0, 1e-6);
  EXPECT_NEAR(dy, 1.0, 1e-6);
}

TEST(Curves, EndArcValues) {
  short a = 0, b = 0, k = 0;
  EXPECT_EQ(WqEndArc(900, &a, &b, &k), 1);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 16384);
  EXPECT_EQ(k, 15);
  EXPECT_EQ(WqEndArc(30, &a, &b, &k), 0);
  EXPECT_EQ(a, -16339);
  EXPECT_EQ(b, 856);
  EXPECT_EQ(k, 0);
  // Outside one wrap of the table the angle is taken within a single turn.
  EXPECT_EQ(WqEndArc(-2700, &a, &b, &k), 1);
  EXPECT_EQ(b, 16384);
}

TEST(Curves, EllipseAndPieSlice) {
  int out[64][2];
  const int small[4] = {0, 0, 40, 20};
  const int n = ellipse(small, 0, 3600, out);
  // rx 20, ry 10: every 4 table steps (24 degrees) from the top, and the top again.
  EXPECT_EQ(n, 1 + 14 + 1);
  EXPECT_EQ(out[0][0], 20);
  EXPECT_EQ(out[0][1], 0);
  EXPECT_EQ(out[n - 1][0], 20);
  EXPECT_EQ(out[n - 1][1], 0);
  EXPECT_EQ(out[1][0], 20 + ((20 * 6664) >> 14));  // 24 degrees clockwise from the top

  const int big[4] = {0, 0, 2000, 2000};
  const int m = ellipse(big, 0, 900, out);
  EXPECT_EQ(out[0][0], 1000);  // begins at the centre
  EXPECT_EQ(out[0][1], 1000);
  EXPECT_EQ(out[1][1], 0);         // then the start point at the top
  EXPECT_EQ(out[m - 2][0], 2000);  // the end point at 3 o'clock
  EXPECT_EQ(out[m - 2][1], 1000);
  EXPECT_EQ(out[m - 1][0], 1000);  // and back at the centre
  EXPECT_EQ(out[m - 1][1], 1000);
  EXPECT_EQ(m, 2 + 14 + 1 + 1);
}

TEST(Curves, UnionRectangleMayWriteOverAnInput) {
  std::int32_t a[4] = {10, 10, 5, 5};
  const std::int32_t b[4] = {0, 12, 4, 10};
  unionRectangle(a, b, a);
  EXPECT_EQ((std::vector<int>(a, a + 4)), (std::vector<int>{0, 10, 15, 12}));
}

}  // namespace
