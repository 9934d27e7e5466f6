// Dithering: the ordered 4 x 4 patterns of an 8-bit image and Floyd-Steinberg error diffusion.
#include "graphics/colours/dither.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/colours/colormap.h"
#include "graphics/images/image_things.h"
#include "model_fixture.h"

namespace slideconv {
namespace {

using testing::ModelDoc;

// An 8-bit image of one row whose pixels are the given entries of a new map.
GEimage* rowImage(ModelDoc& doc, std::initializer_list<int> greys) {
  doc.rec->image_columns = static_cast<int>(greys.size());
  doc.rec->image_rows = 1;
  if (!CvtImageThing(doc.ge, doc.rec, 8, 0, 0)) return nullptr;
  GEimage* im = imageData(doc.rec->current_thing);
  int i = 0;
  for (int g : greys) {
    LoadRGBCmapEntry(doc.ge, doc.rec, im->cmap, 0, g, g, g, 0, nullptr);
    im->pixels[i] = static_cast<std::uint8_t>(i);
    ++i;
  }
  return im;
}

TEST(Dither, OrderedPatternsFourTimesLarger) {
  ModelDoc doc;
  doc.page();
  GEimage* src = rowImage(doc, {0, 255});
  cvtDither(doc.ge, doc.rec);
  const GEimage* out = imageData(doc.rec->current_thing);
  ASSERT_NE(out, src);
  EXPECT_EQ(out->width, 8);
  EXPECT_EQ(out->rows, 4);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(out->pixels[k * out->row_bytes], 0xF0) << k;
  EXPECT_EQ(doc.paintList()->count, 2);  // the source stays

  rowImage(doc, {128});
  cvtDither(doc.ge, doc.rec);
  const GEimage* grey = imageData(doc.rec->current_thing);
  // Level 8: 1010, 0101; the padding byte (entry 0, the same grey) fills the low half.
  const int rows[] = {0xAA, 0x55, 0xAA, 0x55};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(grey->pixels[k * grey->row_bytes], rows[k]) << k;

  GEimage* beyond = rowImage(doc, {255});
  beyond->pixels[0] = 99;  // beyond the map: black
  cvtDither(doc.ge, doc.rec);
  EXPECT_EQ(imageData(doc.rec->current_thing)->pixels[0], 0xF0);
}

TEST(Dither, ErrorDiffusionOfBlackWhiteAndPadding) {
  FloydSteinbergSeed(1234);
  const int columns = 17, rows = 5;
  std::vector<std::uint16_t> black(columns * rows, 0), white(columns * rows, 255);
  std::vector<std::uint8_t> out(4 * rows, 0x55);
  FloydSteinbergDither(black.data(), columns, rows, 16, out.data());
  for (int y = 0; y < rows; ++y) {
    EXPECT_EQ(out[4 * y], 0xFF);
    EXPECT_EQ(out[4 * y + 2], 0x80);  // column 16 set, padding clear
    EXPECT_EQ(out[4 * y + 3], 0x00);
  }
  std::fill(out.begin(), out.end(), 0x55);
  FloydSteinbergDither(white.data(), columns, rows, 8, out.data());
  for (int i = 0; i < 3 * rows; ++i) EXPECT_EQ(out[i], 0) << i;  // rows of 3 bytes
  EXPECT_EQ(out[3 * rows], 0x55);                                // nothing written past them
}

TEST(Dither, AFixedSeedRepeatsTheNoise) {
  const int columns = 64, rows = 8;
  std::vector<std::uint16_t> grey(columns * rows, 128);
  std::vector<std::uint8_t> a(8 * rows), b(8 * rows);
  FloydSteinbergSeed(42);
  FloydSteinbergDither(grey.data(), columns, rows, 16, a.data());
  FloydSteinbergDither(grey.data(), columns, rows, 16, b.data());
  EXPECT_EQ(a, b);
  int set = 0;
  for (std::uint8_t v : a) set += __builtin_popcount(v);
  EXPECT_NEAR(set, columns * rows / 2, columns * rows / 8);  // mid grey: about half black
}

}  // namespace
}  // namespace slideconv
