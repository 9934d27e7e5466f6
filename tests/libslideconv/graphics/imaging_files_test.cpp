// Imaging end to end over files on disk: colour names from Debian's own X colour file, and the
// committed 24-bit fixtures quantised to 8 bits, turned back to 24 and written as binary PPM.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <set>

#include "graphics/colours/quantise.h"
#include "graphics/importer_helpers.h"
#include "picture_fixture.h"

namespace slideconv {
namespace {

using testing::ModelDoc;
using testing::Picture;

// The picture as a 24-bit image, through 8 bits and back, written as P6 into `path`.
void roundTrip(ModelDoc& doc, const Picture& p, const std::string& path) {
  Thing* t = testing::rgbImage(doc, p);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(image_24_to_8(doc.ge, doc.rec, t, 0), 0);
  // The same GEimage is checked before and after cvtTo24BitColor, so both conversions must change
  // the picture in place; a conversion that swapped in a new GEimage would leave this pointer
  // stale.
  const GEimage* im = imageData(t);
  ASSERT_EQ(im->depth, 8);
  EXPECT_LE(doc.ge->colormaps.maps[im->cmap].count, 256);
  ASSERT_EQ(cvtTo24BitColor(doc.ge, doc.rec), 0);
  ASSERT_EQ(im->depth, 24);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  ppm_writeppminit(f, im->width, im->rows);
  // Only 3 * width bytes of each row are written while the source advances by row_bytes, so any
  // padding at the end of a row stays out of the file. P6 has no room for padding, and one extra
  // byte would shift every later pixel.
  for (int y = 0; y < im->rows; ++y)
    std::fwrite(im->pixels + std::size_t(y) * im->row_bytes, 1, std::size_t(3) * im->width, f);
  ASSERT_EQ(std::fclose(f), 0);
}

// The process id keeps test processes that run at the same time from writing over each other's
// file.
std::string tempPath(const char* name) {
  return std::string(GW_BINARY_DIR) + "/" + name + "-" + std::to_string(getpid()) + ".ppm";
}

TEST(ImagingFiles, DebiansColourFileNamesColours) {
  ASSERT_EQ(access("/usr/share/X11/rgb.txt", R_OK), 0) << "x11-common's colour file";
  if (access("wqrgb.txt", F_OK) == 0 || access("/usr/lib/X11/rgb.txt", F_OK) == 0)
    GTEST_SKIP() << "an earlier colour file is in the way";
  ModelDoc doc;
  const struct {
    const char* name;
    int r, g, b;
  } colours[] = {{"navy blue", 0, 0, 128}, {"darkslategray", 47, 79, 79}, {"Snow", 255, 250, 250}};
  for (const auto& c : colours) {
    std::uint8_t* rgb = WQParseColor(doc.ge, doc.rec, c.name, 0);
    ASSERT_NE(rgb, nullptr) << c.name;
    EXPECT_EQ(rgb[0], c.r) << c.name;
    EXPECT_EQ(rgb[1], c.g) << c.name;
    EXPECT_EQ(rgb[2], c.b) << c.name;
    gfree(doc.ge, rgb);
  }
  WQParseColor(doc.ge, doc.rec, nullptr, 1);
}

TEST(ImagingFiles, FlatColoursComeBackAsImageMagicksEightBitPicture) {
  ModelDoc doc;
  doc.page();
  const std::string out = tempPath("flat");
  roundTrip(doc, testing::readPpm("flat.ppm"), out);
  const std::string written = testing::fileBytes(out);
  std::remove(out.c_str());
  EXPECT_EQ(written, testing::fileBytes(testing::fixturePath("flat_im8.ppm")));
}

TEST(ImagingFiles, APhotoKeepsAtMost256ColoursWithABoundedMeanError) {
  for (int mode : {0, 1, 2}) {
    ModelDoc doc;
    doc.page();
    doc.rec->quant_mode = mode;
    const Picture p = testing::readPpm("photo.ppm");
    const std::string out = tempPath("photo");
    roundTrip(doc, p, out);
    const std::string written = testing::fileBytes(out);
    std::remove(out.c_str());
    // The header is 14 bytes and the pixels are 128 * 96 * 3 = 36864, so the written file must be
    // 36878 bytes long.
    const std::string header = "P6\n128 96\n255\n";
    ASSERT_EQ(written.size(), header.size() + p.rgb.size());
    EXPECT_EQ(written.compare(0, header.size(), header), 0);
    std::set<std::string> kept;
    double error = 0;
    // Each step of three samples is one pixel; its three written bytes serve as the set's key, so
    // kept ends up with one entry per distinct colour.
    for (std::size_t i = 0; i < p.rgb.size(); i += 3) {
      kept.insert(written.substr(header.size() + i, 3));
      // The cast matters where char is signed: a written sample of 200 would otherwise count as
      // -56 and inflate the error.
      for (int c = 0; c < 3; ++c)
        error += std::abs(static_cast<std::uint8_t>(written[header.size() + i + c]) - p.rgb[i + c]);
    }
    EXPECT_LE(kept.size(), 256u) << mode;
    // The sum is divided by the number of samples, not pixels, so the limits are mean differences
    // per colour component. Mode 0 is allowed twice the error of the other two.
    EXPECT_LT(error / p.rgb.size(), mode == 0 ? 20.0 : 10.0) << mode;
  }
}

}  // namespace
}  // namespace slideconv
