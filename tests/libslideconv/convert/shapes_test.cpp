// Shape records and paint objects: what a shape's DRAWSp, anchor and property buffer leave in the
// conversion state, and the object its container end builds by shape type.
#include <gtest/gtest.h>

#include <array>

#include "convert/paint_objects.h"
#include "convert_fixture.h"

namespace slideconv::testing {
namespace {

using Shapes = SlideTest;

TEST_F(Shapes, AnchorsRotationAndFlips) {
  Walk(Shape(1, Opt({}), kAnchored, 200, 100, 300, 400), [&] {
    const GEbox& a = rec->shape_anchor;
    EXPECT_EQ((std::array<int, 4>{a.x1, a.y1, a.x2, a.y2}),
              (std::array<int, 4>{347, 173, 520, 694}));
  });
  struct Case {
    std::int32_t value;
    std::uint32_t flags;
    int degrees;
  };
  for (const Case& c : {Case{Deg(-90), kAnchored, 270}, Case{Deg(90), kAnchored | kFlipH, 270},
                        Case{Deg(90), kAnchored | kFlipH | kFlipV, 270},
                        Case{Deg(-45), kAnchored | kFlipV, 45}, Case{Deg(30), kAnchored, 30}}) {
    const pptShapeProps p = Decoded(3, Opt({{4, c.value}}), c.flags);
    EXPECT_EQ(p.rotation, c.degrees) << c.value << " " << c.flags;
    EXPECT_NE(p.xform_present & kPropRotation, 0u);
    EXPECT_FALSE(hasMark(rec, Mark::FlipHorizontal));
    EXPECT_FALSE(hasMark(rec, Mark::FlipVertical));
  }
}

TEST_F(Shapes, ThePropertyWalkEndsAtAnEntryOutOfOrderOrOutsideTheIds) {
  pptShapeProps p = Decoded(1, Opt({{385, 0xFF}, {384, 1}}));
  EXPECT_NE(p.fill_present & kPropFillColor, 0u);
  EXPECT_EQ(p.fill_present & kPropFillType, 0u);
  p = Decoded(1, Opt({{385, 0xFF}, {385, 0xFE}, {448, 7}}));  // equal ids pass
  EXPECT_EQ(p.fill_color, 0xFE);
  EXPECT_EQ(p.line_color, 7);
  p = Decoded(1, Opt({{600, 1}, {448, 7}}));
  EXPECT_EQ(p.line_present, 0u);
  // A fill picture name of 20 bytes: the entries end 20 bytes before the buffer does, so the
  // name's bytes (which would read as a line back colour entry) are never taken as an entry.
  const Bytes name = Cat({U16s({450}), U32s({0x123456}), Bytes(14)});
  p = Decoded(1, Opt({{391, 20, true}, {448, 7}}, name));
  EXPECT_EQ(p.line_color, 7);
  EXPECT_EQ(p.line_present & kPropLineBackColor, 0u);
  // Complex data longer than what is left ends the walk at that entry.
  p = Decoded(1, Opt({{448, 7}, {391, 1000, true}, {450, 9}}, Bytes(8)));
  EXPECT_EQ(p.line_color, 7);
  EXPECT_EQ(p.line_present & kPropLineBackColor, 0u);
}

TEST_F(Shapes, VerticesMakeAPointListExceptForAnArc) {
  // 325: count, allocated count, element size, then 16-bit x, y pairs in master units.
  const Bytes vertices = Cat({U16s({3, 3, 0xFFF0}), U16s({0, 0, 576, 0, 576, 576})});
  const Bytes opt = Opt({{325, static_cast<std::int32_t>(vertices.size()), true}}, vertices);
  Decoded(19, opt);
  EXPECT_EQ(rec->point_list.point_count, 0);
  Decoded(0, opt);
  ASSERT_EQ(rec->point_list.point_count, 3);
  EXPECT_EQ(rec->point_list.points[2].x - rec->point_list.points[0].x, 1000);
  // A count beyond the data reads only the points that are there.
  const Bytes shortList = Cat({U16s({50, 50, 0xFFF0}), U16s({0, 0, 576, 576})});
  Decoded(0, Opt({{325, static_cast<std::int32_t>(shortList.size()), true}}, shortList));
  EXPECT_EQ(rec->point_list.point_count, 2);
  // A length given without the array's 6-byte header, the segments after it: every point is read,
  // as far as the buffer holds.
  const Bytes segments = U16s({2, 2, 2, 0x4000, 0x8000});
  Decoded(0, Opt({{325, static_cast<std::int32_t>(vertices.size() - 6), true},
                  {326, static_cast<std::int32_t>(segments.size()), true}},
                 Cat({vertices, segments})));
  ASSERT_EQ(rec->point_list.point_count, 3);
  EXPECT_EQ(rec->point_list.points[2].y - rec->point_list.points[0].y, 1000);
}

TEST_F(Shapes, ShapeCodesAndAdjustValues) {
  Walk(Shape(2, Opt({})));
  ASSERT_NE(rectData(Last()), nullptr);
  EXPECT_EQ(rectData(Last())->sshape[0], 3);
  EXPECT_EQ(rectData(Last())->sshape[1], 3618);
  Walk(Shape(2, Opt({{327, 5000}})));  // a value of the shape's own is kept
  EXPECT_EQ(rectData(Last())->sshape[1], 5000);
  Walk(Shape(111, Opt({{327, 5000}})));  // always its default
  EXPECT_EQ(rectData(Last())->sshape[0], 112);
  EXPECT_EQ(rectData(Last())->sshape[1], 4320);
  Walk(Shape(3, Opt({})));
  ASSERT_EQ(Last()->kind, ThingKind::ELLIPSE);
  EXPECT_EQ(ellipseData(Last())->sshape[0], 4);
  const int n = Count();
  Walk(Shape(5, Opt({}), kAnchored, 576, 576, 576, 864));  // no width: nothing
  EXPECT_EQ(Count(), n);
  EXPECT_EQ(cs()->paint_count, n + 1);  // but its entry in the slide's list
}

TEST_F(Shapes, AnArcSpansItsAdjustAngles) {
  Walk(Shape(19, Opt({{327, Deg(-90)}, {328, 0}})));
  const GEellipse* e = ellipseData(Last());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->start_angle, 0);
  EXPECT_EQ(e->end_angle, 900);
  // Radii are the anchor's size (1000 x 500); the centre is (left, top + ry).
  const GEbox& b = Last()->bounds;
  const int left = 1000 + ge->origin_x, top = 1000 + ge->origin_y;
  EXPECT_NEAR((b.x1 + b.x2) / 2.0, left, 2);
  EXPECT_NEAR((b.y1 + b.y2) / 2.0, top + 500, 2);
  // A geometry value of 0 is no divisor: the radius stays the anchor's size.
  Walk(Shape(19, Opt({{322, 0}, {327, Deg(-90)}, {328, 0}})));
  EXPECT_NEAR(Last()->bounds.x2 - Last()->bounds.x1, 2000, 4);
}

TEST_F(Shapes, LinesAndConnectors) {
  const int n = Count();
  Walk(Shape(20, Opt({}), kAnchored, 576, 576, 576, 864));  // vertical line
  ASSERT_EQ(Count(), n + 1);
  EXPECT_EQ(Last()->kind, ThingKind::LINE);
  Walk(Shape(32, Opt({}), kAnchored, 576, 576, 576, 864));  // vertical straight connector
  EXPECT_EQ(Count(), n + 1);
  Walk(Shape(20, Opt({}), kAnchored | kFlipH, 576, 576, 1152, 864));  // mirrored diagonal
  const GEpath& p = Last()->paths[0];
  EXPECT_EQ(p.points[0].y, Last()->bounds.y2);
  EXPECT_EQ(p.points[1].y, Last()->bounds.y1);
}

TEST_F(Shapes, A95RoundedRectangleHasQuarterRadii) {
  setMark(rec, Mark::ShapePending);
  pptAddPaintObject95(ge, rec, -2, GEbox{0, 0, 1000, 600});  // the 95 rounded rectangle
  const GErect* r = rectData(Last());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->radius_x, 250);
  EXPECT_EQ(r->radius_y, 150);
}

}  // namespace
}  // namespace slideconv::testing
