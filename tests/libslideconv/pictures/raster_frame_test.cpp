// The rasteriser's frame: sizing, the empty page, the image a rendering leaves, depth 1.
#include <gtest/gtest.h>

#include "raster_fixture.h"

namespace slideconv {
namespace {

using testing::RasterDoc;
using testing::Rgb;

// The rectangle starts at 20000 on both axes and the fixture's page is 10000 by 7500, so it lies
// wholly outside. The result is 1 with a message, and neither an image on the paint list nor a
// bitmap on the record remains.
TEST(RasterFrame, APageWithNothingPrintableIsLeftAsItWas) {
  RasterDoc doc;
  doc.solidRect(20000, 20000, 21000, 21000, doc.red);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(digitizeDrawing(doc.ge, doc.rec), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "There were no valid export objects detected!\n");
  EXPECT_EQ(doc.paintList()->count, 1);
  EXPECT_EQ(doc.rec->bitmap, nullptr);
}

TEST(RasterFrame, SizesTheBitmapFromTheRootAndTheResolution) {
  RasterDoc doc;
  // At 100 pixels an inch, 2000 mils give 200 pixels. Their mask needs 25 bytes, which the 16-bit
  // words round up to 26, and the image takes 3 x 200 = 600 bytes a row.
  Thing* root = doc.rect(0, 0, 2000, 500);
  const std::int32_t clip[4] = {0, 0, 10000, 7500};
  ASSERT_EQ(init_bmap(doc.ge, doc.rec, root, clip), 0);
  EXPECT_EQ(doc.rec->bitmap->width, 200);
  EXPECT_EQ(doc.rec->bitmap->mask_row_bytes, 26);
  EXPECT_EQ(doc.rec->bitmap->image_row_bytes, 600);
  free_bmap(doc.ge, doc.rec);
  root->bounds.x2 = 0;  // width 1 still takes a whole 16-bit mask word
  ASSERT_EQ(init_bmap(doc.ge, doc.rec, root, clip), 0);
  EXPECT_EQ(doc.rec->bitmap->width, 1);
  EXPECT_EQ(doc.rec->bitmap->mask_row_bytes, 2);
  free_bmap(doc.ge, doc.rec);
  // With the size flag set, the record's columns and rows replace the root's bounds, and a row
  // count of 0 is raised to 1.
  doc.rec->flags2 |= kCvtSizeGiven;
  doc.rec->image_columns = 7;
  doc.rec->image_rows = 0;
  ASSERT_EQ(init_bmap(doc.ge, doc.rec, root, clip), 0);
  EXPECT_EQ(doc.rec->bitmap->height, 1);
  free_bmap(doc.ge, doc.rec);
  disposeThing(doc.ge, root, 1);
}

TEST(RasterFrame, RendersThePageIntoANewImageAndKeepsTheZoom) {
  RasterDoc doc(100);
  doc.solidRect(1000, 1000, 3000, 2000, doc.red);
  // Two different, uneven values, so a zoom that is left changed or restored to the wrong axis
  // shows.
  doc.ge->zoom_x = 1234;
  doc.ge->zoom_y = 777;
  ASSERT_EQ(digitizeDrawing(doc.ge, doc.rec), 0);
  EXPECT_EQ(doc.ge->zoom_x, 1234);
  EXPECT_EQ(doc.ge->zoom_y, 777);
  ASSERT_EQ(doc.paintList()->count, 2);
  const GEimage* im = doc.rendered();
  ASSERT_NE(im, nullptr);
  EXPECT_EQ(doc.rec->current_thing, doc.paintList()->members[1]);
  EXPECT_EQ(im->depth, 24);
  EXPECT_EQ(im->width, doc.rec->image_columns);
  EXPECT_EQ(im->row_bytes, 3 * im->width);
  // The image frames the drawing, not the page: the page's centre at (5000, 3750) lies outside the
  // rectangle and would not be red.
  EXPECT_EQ(RasterDoc::at(im, im->width / 2, im->rows / 2), (Rgb{255, 0, 0}));
  EXPECT_EQ(doc.paintList()->members[1]->attrs.thickness, 0);
}

TEST(RasterFrame, ADepthOneRenderingSetsTheBitsOfEveryNonWhitePixel) {
  RasterDoc colour(100, 24), mono(100, 1);
  for (RasterDoc* d : {&colour, &mono}) {
    d->solidRect(1000, 1000, 3000, 2000, d->red);
    // The white rectangle is painted, yet its pixels must come out as clear bits, just like
    // untouched background. Its blue outline of 20 mils is 2 pixels wide at this resolution and
    // must give set bits.
    Thing* hole = d->solidRect(1500, 1200, 2000, 1800, d->white);
    hole->attrs.thickness = 20;
    hole->attrs.lineFore = d->blue;
    ASSERT_EQ(digitizeDrawing(d->ge, d->rec), 0);
  }
  const GEimage* c = colour.rendered();
  const GEimage* m = mono.rendered();
  ASSERT_TRUE(c && m);
  ASSERT_EQ(m->depth, 1);
  ASSERT_EQ(m->row_bytes, m->mask_row_bytes);
  ASSERT_EQ(c->width, m->width);
  int set = 0;
  for (int y = 0; y < c->rows; ++y)
    for (int x = 0; x < c->width; ++x) {
      const bool painted = !(RasterDoc::at(c, x, y) == Rgb{255, 255, 255});
      ASSERT_EQ(RasterDoc::bit(m, x, y), painted) << x << "," << y;
      set += painted;
    }
  // Two blank images would also agree pixel by pixel, so at least one painted pixel is required.
  EXPECT_GT(set, 0);
}

// A failure partway must undo what the rendering set up: the bitmap is gone from the record, the
// zoom is back, and no image joins the paint list.
TEST(RasterFrame, AMissingGlomFileIsAnErrorResult) {
  RasterDoc doc;
  doc.solidRect(1000, 1000, 3000, 2000, doc.red);
  doc.rec->lang_dir = GW_BINARY_DIR "/no-such-folder/eng";
  doc.ge->zoom_x = 1000;
  ::testing::internal::CaptureStderr();
  EXPECT_NE(digitizeDrawing(doc.ge, doc.rec), 0);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(doc.rec->bitmap, nullptr);
  EXPECT_EQ(doc.ge->zoom_x, 1000);
  EXPECT_EQ(doc.paintList()->count, 1);
}

TEST(RasterFrame, ZeroResolutionIsRefused) {
  RasterDoc doc(0);
  doc.solidRect(1000, 1000, 3000, 2000, doc.red);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(digitizeDrawing(doc.ge, doc.rec), kRasterBadRequest);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(doc.paintList()->count, 1);
}

}  // namespace
}  // namespace slideconv
