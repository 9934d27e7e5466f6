// The graphics inset paints into an X drawable of the host's display: the
// picture fills the object's rectangle at the record's scales, only the
// visible part is touched, a metafile's texts are drawn, and a rendering
// too large is refused.
#include "../wqchart_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include "pixmap_fixture.h"

#include <algorithm>
#include <string>

namespace wqtest {
namespace {

using InsetPaintTest = PixmapPaintTest<InsetTest, 400, 300>;

// Paints one object twice into the same pixmap and samples single pixels, each chosen to land on a
// known colour of the picture.
TEST_F(InsetPaintTest, ThePictureFillsItsRectangleAtTheRecordsScale) {
  const int32_t uid = NewGraphic();
  ASSERT_EQ(Call("READ_GRAPHIC_FILE@",
                 {WqMakeIntData(uid), WqMakeStrData(-1, Fixture("square.png").c_str())}),
            0);
  const auto size = Measure(uid);
  // The picture at its natural size on the screen, and twice that.
  const double w = size.first * xPixels_ / xMils_, h = size.second * yPixels_ / yMils_;
  // The smaller size has to come first: both paints start at the same corner and the pixmap is not
  // cleared between them, so a larger first paint would already cover the pixel checked right of
  // the picture.
  for (int scale : {1, 2}) {
    const int x = 10, y = 20, pw = static_cast<int>(w * scale), ph = static_cast<int>(h * scale);
    ASSERT_LT(x + pw, 400);
    ASSERT_LT(y + ph, 300);
    // The extent counts both end pixels. MilX rounds up so that X() leads back to the same pixel:
    // at 96 pixels per 1000 mils, pixel 10 becomes 105 mils and returns as 10, while 104 would
    // return as 9.
    const int32_t rect[4] = {MilX(x), MilY(y), MilX(x + pw - 1) - MilX(x) + 1,
                             MilY(y + ph - 1) - MilY(y) + 1};
    // An all-zero visible rectangle sets no limit: the samples below expect the picture over its
    // full width.
    const int32_t none[4] = {0, 0, 0, 0};
    ASSERT_EQ(Call("paint_inset_object$",
                   {DrawableValue(static_cast<uint32_t>(pixmap_)), Description(uid),
                    Record(rect, none, 1000 * scale, 1000 * scale)}),
              0);
    // The square spans a third of the width from 40/120 and half the height from 20/80.
    EXPECT_EQ(At(x + pw / 2, y + ph / 2), 0x0000ffu) << scale;
    // One eighth lies before the square on both axes (0.125 against 0.33 and 0.25) and seven
    // eighths past it (0.875 against 0.67 and 0.75), so both show the background.
    EXPECT_EQ(At(x + pw / 8, y + ph / 8), 0xff0000u) << scale;
    EXPECT_EQ(At(x + pw * 7 / 8, y + ph * 7 / 8), 0xff0000u) << scale;
    EXPECT_EQ(At(x + pw - 3, y + ph / 2), 0xff0000u) << scale;
    EXPECT_EQ(At(x + pw + 2, y + ph / 2), 0x00ff00u) << "nothing right of the picture";
  }
}

TEST_F(InsetPaintTest, AProportionalPictureTakesTheSmallerScaleBothWays) {
  const int32_t uid = NewGraphic();
  ASSERT_EQ(Call("READ_GRAPHIC_FILE@",
                 {WqMakeIntData(uid), WqMakeStrData(-1, Fixture("square.png").c_str())}),
            0);
  const auto size = Measure(uid);
  const int w = static_cast<int>(size.first * xPixels_ / xMils_);
  const int h = static_cast<int>(size.second * yPixels_ / yMils_);
  const int x = 10, y = 10;
  ASSERT_LT(x + 2 * w, 400);
  // Twice the natural width but only the natural height, which leaves the right half free for a
  // stretched picture to show up in.
  const int32_t rect[4] = {MilX(x), MilY(y), MilX(x + 2 * w - 1) - MilX(x) + 1,
                           MilY(y + h - 1) - MilY(y) + 1};
  const int32_t none[4] = {0, 0, 0, 0};
  // Bit 8 of the last argument makes the picture proportional, so the 1000 down also replaces the
  // 2000 across.
  ASSERT_EQ(Call("paint_inset_object$", {DrawableValue(static_cast<uint32_t>(pixmap_)),
                                         Description(uid), Record(rect, none, 2000, 1000, 1 << 8)}),
            0);
  // Stretched to 2w, this point would lie at a quarter of the width, before the square's start at
  // a third, and would be red.
  EXPECT_EQ(At(x + w / 2, y + h / 2), 0x0000ffu) << "the square where the natural size puts it";
  EXPECT_EQ(At(x + w + 4, y + h / 2), 0x00ff00u) << "nothing past the natural width";
}

TEST_F(InsetPaintTest, AMetafilesTextIsDrawnOnItsBaseline) {
  // An 18-point "Baseline Hx" (no descenders) on a 10 x 6 cm page, its
  // baseline 4.2 cm down.
  const int32_t uid = NewGraphic();
  ASSERT_EQ(Call("READ_GRAPHIC_FILE@",
                 {WqMakeIntData(uid),
                  WqMakeStrData(-1, (std::string(GW_SOURCE_DIR) +
                                     "/tests/libslideconv/pictures/fixtures/text_at.wmf")
                                        .c_str())}),
            0);
  const auto size = Measure(uid);
  const int32_t rect[4] = {0, 0, static_cast<int32_t>(size.first),
                           static_cast<int32_t>(size.second)};
  const int32_t none[4] = {0, 0, 0, 0};
  ASSERT_EQ(Call("paint_inset_object$", {DrawableValue(static_cast<uint32_t>(pixmap_)),
                                         Description(uid), Record(rect, none, 1000, 1000)}),
            0);
  const gwtest::Shot shot = Grab();
  gwtest::WritePng(shot, gwtest::ShotPath("inset_metafile_text"));
  // With no dark pixel at all, bottom stays -1 and both checks at the end fail.
  int dark = 0, bottom = -1;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const uint32_t c = shot.at(x, y);
      // A pixel is dark only when all three channels are below 128, which leaves out the unpainted
      // green and pale glyph edges.
      if (((c >> 16) & 0xff) >= 128 || ((c >> 8) & 0xff) >= 128 || (c & 0xff) >= 128) continue;
      ++dark;
      bottom = std::max(bottom, y);
    }
  EXPECT_GT(dark, 100) << "the glyphs";
  // 4.2 cm is 1653 mils, and the object starts at 0, so Y() gives the baseline's row directly. One
  // is added because bottom is the last inked row, just above the baseline.
  EXPECT_NEAR(bottom + 1, Y(static_cast<int32_t>(4200 / 2.54)), 2) << "on the baseline";
}

TEST_F(InsetPaintTest, OnlyTheVisiblePartIsPaintedAndHugeRenderingsAreRefused) {
  const int32_t uid = NewGraphic();
  ASSERT_EQ(Call("READ_GRAPHIC_FILE@",
                 {WqMakeIntData(uid), WqMakeStrData(-1, Fixture("square.png").c_str())}),
            0);
  const auto size = Measure(uid);
  const int x = 30, y = 30;
  const int pw = static_cast<int>(size.first * xPixels_ / xMils_);
  const int32_t rect[4] = {MilX(x), MilY(y), size.first > 0 ? static_cast<int32_t>(size.first) : 1,
                           static_cast<int32_t>(size.second)};
  // The left half of the object is visible.
  const int32_t visible[4] = {MilX(x), MilY(y), MilX(x + pw / 2 - 1) - MilX(x) + 1,
                              static_cast<int32_t>(size.second)};
  ASSERT_EQ(Call("paint_inset_object$", {DrawableValue(static_cast<uint32_t>(pixmap_)),
                                         Description(uid), Record(rect, visible, 1000, 1000)}),
            0);
  // Two rows down is above the square, so every painted pixel there is red and only the clipping
  // can leave green.
  EXPECT_EQ(At(x + 2, y + 2), 0xff0000u);
  EXPECT_EQ(At(x + pw / 2 - 1, y + 2), 0xff0000u);
  EXPECT_EQ(At(x + pw / 2 + 1, y + 2), 0x00ff00u) << "the hidden half stays as it was";

  MoxData r = 0;
  // A thousand times the natural width passes 8192 from 9 pixels on. One axis is enough, and the
  // small visible part does not spare the rendering from the limit.
  EXPECT_EQ(Call("paint_inset_object$",
                 {DrawableValue(static_cast<uint32_t>(pixmap_)), Description(uid),
                  Record(rect, visible, 1000 * 1000, 1000)},
                 &r),
            4135);
  // On refusal the result's first element carries the message, read here before the result is
  // freed.
  EXPECT_EQ(std::string(WqStrPtrFromArray(r, 0)),
            "The drawing would be rendered larger than 8192 x 8192 pixels");
  WqFreeData(r);
}

}  // namespace
}  // namespace wqtest
