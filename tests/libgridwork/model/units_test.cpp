// Unit conversions at 1000 mils to 90 pixels both ways, including negative
// values, which truncate toward zero.
#include "model/units.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/ss_context.h"

namespace gridwork {
namespace {

class UnitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx_ = std::make_unique<SSContext>();
    ctx_->units.xMils = 1000;
    ctx_->units.xPixels = 90;
    ctx_->units.yMils = 1000;
    ctx_->units.yPixels = 90;
  }
  const SSContext* ctx() const { return ctx_.get(); }
  std::unique_ptr<SSContext> ctx_;
};

TEST_F(UnitsTest, PixelsAndMils) {
  struct Case {
    int32_t (*fn)(const SSContext*, int32_t);
    int32_t in, out;
  };
  // Going to mils, the expected values fit adding 89 before dividing by 90: 1 pixel gives 1089 /
  // 90 = 12, and -1 gives -911 / 90 = -10.
  const Case cases[] = {
      {SSxpixtomil, 1, 12},    {SSxpixtomil, -1, -10},  {SSxpixtomil, 90, 1000},
      {SSxmiltopix, 1000, 90}, {SSxmiltopix, 11, 0},    {SSxmiltopix, -11, 0},
      {SSypixtomil, 1, 12},    {SSymiltopix, 1000, 90},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fn(ctx(), c.in), c.out) << c.in;
  // The pixel survives the round trip because it became 12 mils: 12 * 90 / 1000 cuts to 1, while
  // 11 mils would cut to 0.
  EXPECT_EQ(SSxmiltopix(ctx(), SSxpixtomil(ctx(), 1)), 1);
}

TEST_F(UnitsTest, PointsPixelsAndMils) {
  EXPECT_EQ(SSypointtomil(ctx(), 12), 167);
  EXPECT_EQ(SSymiltopoint(ctx(), 167), 12);
  EXPECT_EQ(SSymiltopoint(ctx(), 1000), 72);
  EXPECT_EQ(SSypointtopix(ctx(), 12), 15);
  // At 72 points to 1000 mils, 13 points are 16.25 pixels and the fraction goes up to 17, while 12
  // points are exactly 15.
  EXPECT_EQ(SSypointtopix(ctx(), 13), 17);
  EXPECT_EQ(SSypixtopoints(ctx(), 15), 12);
}

}  // namespace
}  // namespace gridwork
