// Shape groups and page backgrounds: groups kept, moved and scaled into their anchor or
// dissolved into the enclosing group, the fitting of an object into a rectangle, background
// shapes of the main master, and 95 shape containers.
#include <gtest/gtest.h>

#include "convert/color_schemes.h"
#include "convert/object_fitting.h"
#include "convert/paint_objects.h"
#include "convert_fixture.h"

namespace slideconv::testing {
namespace {

class Groups : public SlideTest {
 protected:
  // A group: its group shape with coordinates and an anchor (master units), then its members.
  static Bytes Group(GEbox coords, GEbox anchor, std::vector<Bytes> members) {
    std::vector<Bytes> children = {
        Cont97(kSp, {Rec97(kDrawSpgr, U32s({static_cast<std::uint32_t>(coords.x1),
                                            static_cast<std::uint32_t>(coords.y1),
                                            static_cast<std::uint32_t>(coords.x2),
                                            static_cast<std::uint32_t>(coords.y2)})),
                     ShapeSp(0, 1024, kGroupShape | kAnchored),
                     ClientAnchor(anchor.y1, anchor.x1, anchor.x2, anchor.y2)})};
    for (Bytes& m : members) children.push_back(std::move(m));
    return Cont97(kSpgr, children);
  }
  static Bytes Member(int left, int top, int right, int bottom) {
    return Cont97(
        kSp,
        {ShapeSp(1, 1030), Opt({}),
         Rec97(kChildAnchor,
               U32s({static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top),
                     static_cast<std::uint32_t>(right), static_cast<std::uint32_t>(bottom)}))});
  }
};

TEST_F(Groups, SmallAndOversizedGroupsAreDissolved) {
  Walk(Group({0, 0, 1152, 1152}, {0, 0, 1152, 1152}, {Member(0, 0, 576, 576)}));
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Last()->kind, ThingKind::RECTANGLE);
  Walk(Group({0, 0, 20000, 1152}, {0, 0, 1152, 1152},
             {Member(0, 0, 576, 576), Member(576, 0, 1152, 576)}));
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(Last()->kind, ThingKind::RECTANGLE);
}

TEST_F(Groups, AGroupIsMovedAndScaledIntoItsAnchor) {
  // Coordinates that start at the anchor: the members stay where they are.
  Walk(Group({576, 576, 1728, 1152}, {576, 576, 1728, 1152},
             {Member(576, 576, 1152, 1152), Member(1152, 576, 1728, 1152)}));
  ASSERT_EQ(Count(), 1);
  ASSERT_EQ(Last()->kind, ThingKind::GROUP);
  const GEgroup* g = group(Last());
  ASSERT_EQ(g->count, 2);
  EXPECT_EQ(g->members[0]->bounds.x1, 1000 + ge->origin_x);
  EXPECT_EQ(g->members[1]->bounds.x2, 3000 + ge->origin_x);
  // Coordinates elsewhere: moved onto the anchor and scaled by the smaller ratio.
  Walk(Group({0, 0, 1152, 576}, {2304, 1152, 2880, 1728},
             {Member(0, 0, 576, 576), Member(576, 0, 1152, 576)}));
  ASSERT_EQ(Count(), 2);
  const GEbox& b = Last()->bounds;
  EXPECT_NEAR(b.x1, 4000 + ge->origin_x, 2);
  EXPECT_NEAR(b.y1, 2000 + ge->origin_y, 2);
  EXPECT_NEAR(b.x2 - b.x1, 1000, 4);  // 2000 x 1000 into 1000 x 1000
  EXPECT_NEAR(b.y2 - b.y1, 500, 4);
}

TEST_F(Groups, FittingScalesByTheSmallerRatio) {
  Walk(Shape(1, Opt({{508, 0}}), kAnchored, 0, 0, 576, 288));  // 1000 x 500, no line
  Thing* t = Last();
  const GEbox at = t->bounds;
  oleScaleObject(ge, rec, t, GEbox{at.x1, at.y1, at.x1 + 500, at.y1 + 500});
  EXPECT_EQ(t->bounds.x1, at.x1);
  EXPECT_EQ(t->bounds.y1, at.y1);
  EXPECT_NEAR(t->bounds.x2 - t->bounds.x1, 500, 1);
  EXPECT_NEAR(t->bounds.y2 - t->bounds.y1, 250, 1);
}

TEST_F(Groups, AMainMasterBackgroundSetsTheTemplatePage) {
  pptEndSlide(ge, rec);
  std::int32_t* bg = ge->templ->master.scheme.background;
  bg[2] = 77;
  Walk(Cont97(kMainMaster,
              {Cont97(kSp, {ShapeSp(1, 1025, kBackground | kAnchored),
                            Opt({{384, 0}, {385, 0x0000FF}, {387, 0xFF0000}, {412, 0}})})}));
  EXPECT_EQ(bg[0], 1000);
  EXPECT_EQ(bg[1], 5);
  EXPECT_EQ(bg[2], 77);
  EXPECT_EQ(bg[3], ppt_rgb_color(ge, rec, 0, 0, 255, 0));
  EXPECT_EQ(cs()->flags & kConvBackgroundPending, 0u);
}

TEST_F(Groups, A95BackgroundShapeContainerMakesNoObject) {
  info->version = kVersion95;
  const Bytes shape = Rec95(3009, Cat({U32s({static_cast<std::uint32_t>(-3), 0, 0}),
                                       U32s({0, 0, 576, 576}), U32s({0, 0, 0})}));
  Walk(Cont95(3008, {shape}, 28));
  EXPECT_EQ(Count(), 0);
  Walk(Cont95(3008, {shape}, 0));
  EXPECT_EQ(Count(), 1);
}

}  // namespace
}  // namespace slideconv::testing
