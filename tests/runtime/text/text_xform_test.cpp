// Text transforms: matrices from transform values and zoom, points through them, angles of
// vectors and the upright-box and acute-angle tests.
#include "runtime/text_xform.h"

#include <gtest/gtest.h>

#include "runtime/text_geometry.h"
#include "text_fixture.h"

namespace {

GEpoint Forward(const TxXform& x, int px, int py) {
  GEpoint p{};
  forwardSXRT(px, py, &p.x, &p.y, &x);
  return p;
}

TEST(TextXform, RotationIsCounterClockwiseOnThePage) {
  // Angles are in 1/10000 degree and a scale of 10000 means 1, so the run turns by 90 degrees and
  // the field adds nothing. As y grows downwards, (1000, 0) lands above the origin at (0, -1000).
  const TxXformVals run{0, 900000, 10000, 10000, 0}, field{1, 0, 10000, 10000, 0};
  TxXform x{};
  wqtWriteTargetCtm(1000, 1000, &run, &field, &x);
  EXPECT_EQ(x.flags & kXformIdentity, 0u);
  EXPECT_EQ(x.flags & kXformRotated, kXformRotated);
  const GEpoint p = Forward(x, 1000, 0);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, -1000);
  GEpoint back{};
  reverseSXRT(p.x, p.y, &back.x, &back.y, &x);
  EXPECT_EQ(back.x, 1000);
  EXPECT_EQ(back.y, 0);
}

TEST(TextXform, RunScalesFirstThenTheFieldRotatesThenZoom) {
  const TxXformVals run{0, 0, 20000, 10000, 0}, field{0, 300000, 10000, 10000, 0};
  TxXform x{};
  wqtWriteTargetCtm(1000, 1000, &run, &field, &x);
  // Scaling gives (2000, 0), and turning that by 30 degrees gives (1732, -1000). In the other
  // order y would be -500, so the point shows which step came first.
  GEpoint p = Forward(x, 1000, 0);
  EXPECT_EQ(p.x, 1732);
  EXPECT_EQ(p.y, -1000);
  wqtWriteTargetCtm(500, 500, &run, &field, &x);
  p = Forward(x, 1000, 0);
  EXPECT_EQ(p.x, 866);
  EXPECT_EQ(p.y, -500);
  GEpoint back{};
  // 866 was rounded from 866.03, so the way back gives about 999.98, and it has to round to reach
  // 1000; cutting off the fraction would give 999.
  reverseSXRT(866, -500, &back.x, &back.y, &x);
  EXPECT_EQ(back.x, 1000);
  EXPECT_EQ(back.y, 0);
}

TEST(TextXform, IdentityPassesPointsUnchanged) {
  const TxXformVals id{1, 0, 10000, 10000, 0};
  TxXform x{};
  x.flags = kXformComputed;
  wqtWriteTargetCtm(1000, 1000, &id, &id, &x);
  EXPECT_EQ(x.flags, kXformComputed | kXformIdentity);
  // The largest int would not survive single-precision arithmetic, so this shows that the identity
  // case returns the coordinate exactly.
  const GEpoint p = Forward(x, 2147483647, -5);
  EXPECT_EQ(p.x, 2147483647);
  float s = 0;
  extractYscale(&x, &s);
  EXPECT_EQ(s, 1.0f);
  // A zero scale gives a reverse matrix with zero rows.
  const TxXformVals flat{0, 0, 0, 10000, 0};
  // The x scale is 0, so dividing by it would put infinities into the matrix; the y scale of 1
  // still gives its normal entry.
  double rev[6];
  writeReverseCtm(&flat, 0, 0, rev);
  EXPECT_EQ(rev[0], 0.0);
  EXPECT_EQ(rev[2], 0.0);
  EXPECT_EQ(rev[3], 1.0);
}

TEST(TextXform, AnglesPassThroughSinglePrecision) {
  struct Case {
    double s, k;
    int angle;
  } cases[] = {
      {0, 1, 0}, {0, -1, 1800000}, {1, 0, 2700000}, {-1, 0, 899999}, {-0.5, 0.8660254, 300000}};
  // The first value is the downward part of the direction, the second the part to the right:
  // (-0.5, 0.866) points up at 30 degrees. Straight up gives 899999, not 900000, so callers cannot
  // compare for exact right angles.
  for (const Case& c : cases) EXPECT_EQ(wqtGetAngle(c.s, c.k), c.angle) << c.s << "," << c.k;
  const std::int32_t x[2] = {1, 0}, y[2] = {0, 1}, d[2] = {1, 1};
  EXPECT_EQ(wqtAcuteVectors(x, y), 0);  // exactly 90 degrees is not acute
  EXPECT_EQ(wqtAcuteVectors(x, d), 1);
}

TEST(TextXform, UprightBoxes) {
  const std::int32_t upright[8] = {0, 0, 100, 0, 100, 50, 0, 50};
  // Top and bottom are level, but the sides move 10 to the right over a height of 50, so level
  // edges alone do not make a box upright.
  const std::int32_t leaning[8] = {0, 0, 100, 0, 110, 50, 10, 50};
  EXPECT_EQ(nonrotated(upright), 1);
  EXPECT_EQ(nonrotated(leaning), 0);
}

TEST(TextXform, FieldTransformOfAText) {
  texttest::Text t("ab");
  WqTextAttr a{};
  a.angle = 900000;
  wqtSetFieldTransform(t.get(), &a, kMaskAngle);
  TxXform x{};
  // Zoom 2000 against the neutral 1000 doubles lengths, so the quarter turn takes (1000, 0) to (0,
  // -2000).
  wqtGetFieldXform(t.get(), 2000, 2000, &x);
  EXPECT_TRUE(x.flags & kXformComputed);
  const GEpoint p = Forward(x, 1000, 0);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, -2000);
  EXPECT_TRUE(t->edit.layout_flags & kLayoutRotated);
}

}  // namespace
