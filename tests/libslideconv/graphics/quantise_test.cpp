// 24-to-8-bit quantising: the exact mapping in every mode, transparency from the mask, the quick
// 3-3-2 palette, the slow and best methods on the committed fixtures, and image_24_to_8.
#include "graphics/colours/quantise.h"

#include <gtest/gtest.h>

#include <set>

#include "picture_fixture.h"

namespace slideconv {
namespace {

using testing::ModelDoc;
using testing::Picture;
using testing::readPpm;

struct Quantised {
  int status = 1;
  int count = 0;
  std::uint8_t r[256], g[256], b[256], t[256];
  std::vector<std::uint8_t> indices;
};

Quantised quantise(ModelDoc& doc, const Picture& p, int mode, int colours = 256, int align = 0) {
  Quantised q;
  q.indices.assign(std::size_t(p.width + 1) * p.height, 0xEE);
  q.status = Conv24to8(doc.ge, doc.rec, p.rgb.data(), q.indices.data(), p.width, p.height, colours,
                       mode, q.r, q.g, q.b, q.t, &q.count, align, 0);
  return q;
}

// Mean absolute error a component of the picture against its mapped colours.
double meanError(const Picture& p, const Quantised& q) {
  double sum = 0;
  for (int i = 0; i < p.width * p.height; ++i) {
    const int k = q.indices[i];
    sum += std::abs(p.rgb[3 * i] - q.r[k]) + std::abs(p.rgb[3 * i + 1] - q.g[k]) +
           std::abs(p.rgb[3 * i + 2] - q.b[k]);
  }
  return sum / (3.0 * p.width * p.height);
}

Picture colours(int n) {
  Picture p;
  p.width = n;
  p.height = 1;
  for (int i = 0; i < n; ++i) {
    p.rgb.push_back(static_cast<std::uint8_t>(255 - i % 256));
    p.rgb.push_back(static_cast<std::uint8_t>(i / 256 * 40));
    p.rgb.push_back(static_cast<std::uint8_t>(i % 7));
  }
  return p;
}

TEST(Quantise, FewColoursMapExactlyInEveryModeSortedByRgb) {
  ModelDoc doc;
  const Picture p = colours(256);
  for (int mode : {0, 1, 2}) {
    const Quantised q = quantise(doc, p, mode);
    ASSERT_EQ(q.status, 0);
    ASSERT_EQ(q.count, 256);
    for (int i = 0; i < 256; ++i) {
      const int k = q.indices[i];
      EXPECT_EQ(q.r[k], p.rgb[3 * i]);
      EXPECT_EQ(q.g[k], p.rgb[3 * i + 1]);
      EXPECT_EQ(q.b[k], p.rgb[3 * i + 2]);
    }
    for (int k = 1; k < 256; ++k)
      EXPECT_LT(q.r[k - 1] << 16 | q.g[k - 1] << 8 | q.b[k - 1],
                q.r[k] << 16 | q.g[k] << 8 | q.b[k]);
  }
  // 0 colours asked for means 255: 256 colours no longer map exactly.
  EXPECT_LT(quantise(doc, p, 1, 0).count, 256);
}

TEST(Quantise, TransparencyComesFromEachColoursLastPixel) {
  ModelDoc doc;
  doc.page();
  const Picture p{3, 2, {9, 9, 9, 9, 9, 9, 7, 7, 7, 9, 9, 9, 7, 7, 7, 7, 7, 7}};
  Thing* t = testing::rgbImage(doc, p);
  GEimage* im = imageData(t);
  im->mask[0] = 0x40;  // first row: only pixel 1 opaque
  im->mask[2] = 0xC0;  // second row: pixel 2 clear, the last pixel of colour 7
  Quantised q;
  q.indices.assign(8, 0);
  ASSERT_EQ(Conv24to8(doc.ge, doc.rec, p.rgb.data(), q.indices.data(), 3, 2, 256, 0, q.r, q.g, q.b,
                      q.t, &q.count, 1, 1),
            0);
  ASSERT_EQ(q.count, 2);
  EXPECT_EQ(q.r[0], 7);
  EXPECT_EQ(q.t[0], 1);  // its last pixel (row 2, column 2) is clear
  EXPECT_EQ(q.t[1], 0);  // colour 9's last pixel (row 2, column 0) is opaque
  // alignFlag with an odd width: the second row starts one byte later.
  const std::uint8_t rows[] = {1, 1, 0, 0, 1, 0, 0};
  EXPECT_EQ(0, std::memcmp(q.indices.data(), rows, 7));
}

TEST(Quantise, TheQuickMethodUsesTheFixed332Palette) {
  ModelDoc doc;
  Picture p = colours(257);
  p.rgb[0] = p.rgb[1] = p.rgb[2] = 255;  // white first
  p.rgb[3] = p.rgb[4] = p.rgb[5] = 0;    // then black
  const Quantised q = quantise(doc, p, 0);
  ASSERT_EQ(q.status, 0);
  EXPECT_EQ(q.count, 256);
  EXPECT_EQ(q.indices[0], 255);
  EXPECT_EQ(q.r[255] + q.g[255] + q.b[255], 3 * 255);
  EXPECT_EQ(q.r[0] + q.g[0] + q.b[0], 0);
  EXPECT_EQ(q.r[224], 255);  // three bits of red
  EXPECT_EQ(q.g[28], 255);   // three of green
  EXPECT_EQ(q.b[3], 255);    // two of blue
  EXPECT_EQ(q.b[1], 85);
}

TEST(Quantise, TheSlowMethodOnThreeHundredColours) {
  ModelDoc doc;
  const Picture p = readPpm("colours300.ppm");
  const Quantised q = quantise(doc, p, 1);
  ASSERT_EQ(q.status, 0);
  EXPECT_GT(q.count, 1);
  EXPECT_LE(q.count, 256);
  for (int i = 0; i < p.width * p.height; ++i) ASSERT_LT(q.indices[i], q.count);
  // Box colours sit at their cell's low corner and the diffusion carries that bias along.
  EXPECT_LT(meanError(p, q), 16.0);
}

TEST(Quantise, TheBestMethodHalvesThePrecisionPastTheHistogramLimit) {
  ModelDoc doc;
  const Picture p = readPpm("colours40000.ppm");
  const Quantised q = quantise(doc, p, 2);
  ASSERT_EQ(q.status, 0);
  EXPECT_EQ(q.count, 256);
  // Every palette component was scaled back from maxval 127.
  std::set<int> from127;
  for (int k = 0; k <= 127; ++k) from127.insert(k * 255 / 127);
  for (int k = 0; k < 256; ++k) {
    EXPECT_TRUE(from127.count(q.r[k]) && from127.count(q.g[k]) && from127.count(q.b[k])) << k;
  }
  EXPECT_LT(meanError(p, q), 8.0);
}

TEST(Quantise, APhotoKeepsAtMost256ColoursWithABoundedError) {
  ModelDoc doc;
  const Picture p = readPpm("photo.ppm");
  for (int mode : {0, 1, 2}) {
    const Quantised q = quantise(doc, p, mode);
    ASSERT_EQ(q.status, 0) << mode;
    EXPECT_LE(q.count, 256);
    std::set<int> used(q.indices.begin(), q.indices.begin() + p.width * p.height);
    EXPECT_LE(used.size(), 256u);
    const double bound[] = {20.0, 10.0, 6.0};
    EXPECT_LT(meanError(p, q), bound[mode]) << mode;
  }
}

TEST(Quantise, AnImageTurnsEightBitWithANewMapOrStaysAsItWas) {
  ModelDoc doc;
  doc.page();
  const Picture p = readPpm("flat.ppm");
  Thing* t = testing::rgbImage(doc, p);
  const int maps = doc.ge->colormaps.count;
  ASSERT_EQ(image_24_to_8(doc.ge, doc.rec, t, 0), 0);
  const GEimage* im = imageData(t);
  EXPECT_EQ(im->depth, 8);
  EXPECT_EQ(im->row_bytes, 64);
  EXPECT_EQ(im->cmap, maps);
  EXPECT_EQ(doc.ge->colormaps.maps[im->cmap].count, 5);
  EXPECT_EQ(image_24_to_8(doc.ge, doc.rec, t, 0), 1);  // no longer 24-bit
}

}  // namespace
}  // namespace slideconv
