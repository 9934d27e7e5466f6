// Image things: making them, row layouts, rows written one at a time, depth conversions, the
// black-and-white check, colour changes, resampling and the quarter turn.
#include <gtest/gtest.h>

#include "graphics/colours/colormap.h"
#include "graphics/images/image_things.h"
#include "model_fixture.h"

namespace slideconv {
namespace {

using testing::ModelDoc;

// The constructor makes a page because CvtImageThing puts the new image on the current page's
// paint list. The document owns the image that make returns, and the record's current_thing refers
// to the newest one.
struct ImageDoc : ModelDoc {
  ImageDoc() { page(); }
  // A new image of the record's resolution; null when it could not be made.
  GEimage* make(int width, int rows, int depth) {
    rec->image_columns = width;
    rec->image_rows = rows;
    return CvtImageThing(ge, rec, depth, 0, 0) ? imageData(rec->current_thing) : nullptr;
  }
};

// Rows of 1 and 8 bits are padded to an even number of bytes: 17 bits need 3 bytes and get 4, and
// 17 bytes get 18. Rows of 24 bits stay at 17 * 3 = 51. The mask has 4 bytes for each of 3 rows,
// so byte 11 is its last, and the padding is set too.
TEST(Image, RowLayoutsByDepth) {
  ImageDoc doc;
  const int expected[][2] = {{1, 4}, {8, 18}, {24, 51}};
  for (const auto& e : expected) {
    GEimage* im = doc.make(17, 3, e[0]);
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(im->row_bytes, e[1]) << e[0];
    EXPECT_EQ(im->mask != nullptr, e[0] != 1);
    if (im->mask) {
      EXPECT_EQ(im->mask_row_bytes, 4);
      EXPECT_EQ(im->mask[11], 0xFF);  // new images are opaque
    }
  }
}

TEST(Image, ResolutionsAndColourMaps) {
  ImageDoc doc;
  GEimage* im = doc.make(150, 75, 8);  // resolutions -1: 75 dpi
  ASSERT_NE(im, nullptr);
  const Thing* t = doc.rec->current_thing;
  // 150 columns at 75 dpi are two inches, or 2000 units. Bounds include both end points, hence the
  // + 1.
  EXPECT_EQ(t->bounds.x2 - t->bounds.x1 + 1, 2000);
  EXPECT_EQ(t->bounds.y2 - t->bounds.y1 + 1, 1000);
  EXPECT_EQ(t->bounds.x1, doc.ge->origin_x);
  EXPECT_EQ(t->attrs.thickness, 0);
  EXPECT_EQ(im->cmap, doc.ge->colormaps.count - 1);  // a new empty map for the reader
  EXPECT_EQ(doc.ge->colormaps.maps[im->cmap].count, 0);
  EXPECT_EQ(doc.paintList()->members[doc.paintList()->count - 1], t);
  // With a vertical resolution of zero no image can be made, and make returns null.
  doc.rec->res_y = 0;
  EXPECT_EQ(doc.make(10, 10, 8), nullptr);
}

TEST(Image, AScanLineFillsOneRowAtMost) {
  ImageDoc doc;
  GEimage* im = doc.make(4, 2, 8);  // rows of 4 bytes
  int size = 8;
  const std::uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Eight bytes are offered for a row of four. Row numbers count from 1, so bytes 0 to 3 are
  // filled and byte 4, the start of the next row, must stay untouched.
  doc.rec->scan_length = 8;  // longer than a row
  EXPECT_EQ(cvtWriteScanline(doc.ge, doc.rec, data, 1, &size), 0);
  EXPECT_EQ(im->pixels[3], 4);
  EXPECT_EQ(im->pixels[4], 0);
  // Row 3 lies past the two rows allocated. The buffer grows by one row, from 8 to 12 bytes, and
  // the new size comes back through the pointer.
  EXPECT_EQ(cvtWriteScanline(doc.ge, doc.rec, data + 4, 3, &size), 0);  // grows the buffer
  EXPECT_EQ(size, 12);
  EXPECT_EQ(im->pixels[8], 5);
  std::uint8_t bits[2] = {};
  // Bits count from the left: bit 9 is the second bit of byte 1, which is 0x80 >> 1 = 0x40. The
  // call returns the changed byte.
  EXPECT_EQ(cvtSetBit(doc.ge, doc.rec, bits, 9, 1), 0x40);
  EXPECT_EQ(cvtSetBit(doc.ge, doc.rec, bits, 0, 0), 0);
}

TEST(Image, ACheckerboardThroughEightAndTwentyFourBits) {
  ImageDoc doc;
  GEimage* im = doc.make(3, 2, 1);
  im->pixels[0] = 0xA0;  // 1 0 1
  im->pixels[2] = 0x40;  // 0 1 0
  Thing* t = doc.rec->current_thing;
  // Null means success. Set bits become index 1 and clear bits index 2, and the fourth byte of
  // each row is padding with index 0. The conversions work on the same image record, so im stays
  // valid.
  EXPECT_EQ(cvtMonoTo8BitColor(doc.ge, doc.rec, t), nullptr);
  EXPECT_EQ(im->depth, 8);
  EXPECT_EQ(im->row_bytes, 4);
  const std::uint8_t indices[] = {1, 2, 1, 0, 2, 1, 2, 0};
  EXPECT_EQ(0, std::memcmp(im->pixels, indices, 8));
  EXPECT_EQ(doc.ge->colormaps.maps[im->cmap].count, 256);
  EXPECT_EQ(cvtTo24BitColor(doc.ge, doc.rec), 0);
  EXPECT_EQ(im->depth, 24);
  EXPECT_EQ(im->cmap, 0);
  const std::uint8_t rgb[] = {0, 0, 0, 255, 255, 255, 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(im->pixels, rgb, 9));
}

// The map has a single entry, so index 77 has no colour to look up.
TEST(Image, PixelsBeyondTheMapAreBlack) {
  ImageDoc doc;
  GEimage* im = doc.make(2, 1, 8);
  LoadRGBCmapEntry(doc.ge, doc.rec, im->cmap, 0, 10, 20, 30, 0, "only");
  im->pixels[0] = 0;
  im->pixels[1] = 77;
  EXPECT_EQ(cvtTo24BitColor(doc.ge, doc.rec), 0);
  const std::uint8_t rgb[] = {10, 20, 30, 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(im->pixels, rgb, 6));
}

// Black is entry 1 in the first image and entry 0 in the second, yet both must end as set bits.
// The third image has red in its map and so keeps its 8 bits.
TEST(Image, BlackAndWhiteImagesBecomeOneBitInEitherMapOrder) {
  ImageDoc doc;
  for (bool whiteFirst : {true, false}) {
    GEimage* im = doc.make(16, 4, 8);
    LoadRGBCmapEntry(doc.ge, doc.rec, im->cmap, 0, whiteFirst ? 255 : 0, whiteFirst ? 255 : 0,
                     whiteFirst ? 255 : 0, 0, "a");
    LoadRGBCmapEntry(doc.ge, doc.rec, im->cmap, 0, whiteFirst ? 0 : 255, whiteFirst ? 0 : 255,
                     whiteFirst ? 0 : 255, 0, "b");
    std::memset(im->pixels, whiteFirst ? 1 : 0, 64);  // all black
  }
  GEimage* colour = doc.make(4, 4, 8);
  LoadRGBCmapEntry(doc.ge, doc.rec, colour->cmap, 0, 255, 0, 0, 0, "red");
  LoadRGBCmapEntry(doc.ge, doc.rec, colour->cmap, 0, 0, 0, 0, 0, "black");
  const int before = doc.paintList()->count;
  cvtCheckImages(doc.ge, doc.rec);
  ASSERT_EQ(doc.paintList()->count, before);  // replaced in place
  // The images are read from the paint list again because cvtCheckImages replaces them.
  for (int i = 0; i < 2; ++i) {
    const GEimage* mono = imageData(doc.paintList()->members[i]);
    EXPECT_EQ(mono->depth, 1) << i;
    EXPECT_EQ(mono->pixels[0], 0xFF) << i;
    EXPECT_EQ(doc.paintList()->members[i]->attrs.fillFore, 1);
  }
  EXPECT_EQ(imageData(doc.paintList()->members[2])->depth, 8);
}

TEST(Image, GreysIntensityAndBrightness) {
  ImageDoc doc;
  GEimage* im = doc.make(1, 1, 8);
  LoadRGBCmapEntry(doc.ge, doc.rec, im->cmap, 0, 200, 100, 0, 0, "c");
  // Adds 100 to each component and stops at 255, so (200, 100, 0) becomes (255, 200, 100). The
  // intensity change by -50 percent then halves these to (127, 100, 50).
  AdjustCmap(doc.ge, doc.rec, 100);
  int r, g, b;
  ExtractRGBCmapEntry(doc.ge, doc.rec, im->cmap, 0, &r, &g, &b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 200);
  EXPECT_EQ(b, 100);
  CvtAdjustIntensity(doc.ge, doc.rec, im->cmap, -50);
  ExtractRGBCmapEntry(doc.ge, doc.rec, im->cmap, 0, &r, &g, &b);
  EXPECT_EQ(r, 127);
  EXPECT_EQ(b, 50);
  const GEcolor paletteRed = doc.ge->colormaps.maps[0].entries[7];
  CvtColorsToGrays(doc.ge, doc.rec);
  const GEcolor& e = doc.ge->colormaps.maps[im->cmap].entries[0];
  EXPECT_EQ(e.cyan + e.magenta + e.yellow, 0);
  // The grey is (3810 + 5900 + 550) / 100 = 102, stored as black 255 - 102 = 153 with the other
  // inks at zero. Map 0 is left out of the change.
  EXPECT_EQ(e.black, 255 - (30 * 127 + 59 * 100 + 11 * 50) / 100);
  EXPECT_EQ(doc.ge->colormaps.maps[0].entries[7].magenta, paletteRed.magenta);
}

TEST(Image, ScalingRepeatsRowsAndBytes) {
  ImageDoc doc;
  GEimage* src = doc.make(2, 2, 8);
  const std::uint8_t px[] = {1, 2, 3, 4};
  std::memcpy(src->pixels, px, 4);
  // The last argument is the factor. The result is a new image that becomes current, with each
  // byte doubled within its row and each row written twice.
  EXPECT_EQ(cvtScale(doc.ge, doc.rec, 0, 0, nullptr, 0, 0, nullptr, 2), 1);
  const GEimage* big = imageData(doc.rec->current_thing);
  ASSERT_NE(big, src);
  EXPECT_EQ(big->rows, 4);
  EXPECT_EQ(big->width, 4);
  const std::uint8_t twice[] = {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4};
  EXPECT_EQ(0, std::memcmp(big->pixels, twice, 16));
}

TEST(Image, AQuarterTurnOfSquareBytesOnly) {
  ImageDoc doc;
  GEimage* im = doc.make(2, 2, 8);  // row bytes 2 = height
  const std::uint8_t px[] = {1, 2, 3, 4};
  std::memcpy(im->pixels, px, 4);
  cvtrot90(doc.ge, doc.rec);
  // The right column 2, 4 becomes the top row, so this is a turn to the left.
  const std::uint8_t turned[] = {2, 4, 1, 3};
  EXPECT_EQ(0, std::memcmp(im->pixels, turned, 4));
  GEimage* other = doc.make(5, 2, 8);  // row bytes 6, height 2: not defined, left as it is
  std::uint8_t* before = other->pixels;
  cvtrot90(doc.ge, doc.rec);
  EXPECT_EQ(other->pixels, before);
  EXPECT_EQ(other->width, 5);
}

}  // namespace
}  // namespace slideconv
