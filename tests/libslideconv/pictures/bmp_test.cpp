// BMP reader: every ImageMagick bitmap and the bare bitmaps against their reference pixels,
// resolutions, bit fields, run-length rows, checked headers and what stays in the model.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "pictures/bmp_io.h"
#include "pictures/bmp_rows.h"
#include "pictures/picture_codes.h"
#include "pictures_fixture.h"

namespace slideconv::testing {
namespace {

// A bare bitmap: the 40-byte information header, the colour table and the pixel bytes.
std::vector<std::uint8_t> bareBitmap(int width, int height, int bits, std::uint32_t compression,
                                     std::int32_t imageSize, std::int32_t ppm,
                                     const std::vector<std::uint32_t>& colours,
                                     const std::vector<std::uint8_t>& pixels,
                                     std::uint32_t used = 0) {
  std::vector<std::uint8_t> out(40);
  const auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = std::uint8_t(v >> (8 * i));
  };
  put(0, 40, 4);
  put(4, std::uint32_t(width), 4);
  put(8, std::uint32_t(height), 4);
  put(12, 1, 2);
  put(14, std::uint32_t(bits), 2);
  put(16, compression, 4);
  put(20, std::uint32_t(imageSize), 4);
  put(24, std::uint32_t(ppm), 4);
  put(28, std::uint32_t(ppm), 4);
  put(32, used, 4);
  for (std::uint32_t c : colours)
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(c >> (8 * i)));
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

int readBare(PictureDoc& doc, const std::vector<std::uint8_t>& dib, int place = 0) {
  return bmpReadFromBufferForPPT(doc.ge, doc.rec, dib.data(), std::int32_t(dib.size()), place);
}

TEST(BmpRead, EveryBitmapGivesTheReferencePixels) {
  struct Case {
    const char* file;
    int depth;
  };
  for (const Case& c : {Case{"core24.bmp", 24}, Case{"info24.bmp", 24}, Case{"v5_24.bmp", 24},
                        Case{"pal8.bmp", 8}, Case{"rle8.bmp", 8}, Case{"pal4.bmp", 8},
                        Case{"rle4.bmp", 8}, Case{"mono.bmp", 1}, Case{"rgb565.bmp", 24}}) {
    SCOPED_TRACE(c.file);
    PictureDoc doc;
    doc.useFixture(c.file);
    ASSERT_EQ(bmpRead(doc.ge, doc.rec, nullptr), 0);
    ASSERT_EQ(doc.members(), 1);
    EXPECT_EQ(doc.lastImage()->depth, c.depth);
    const std::vector<std::uint8_t> got = doc.pixels(doc.last());
    const std::vector<std::uint8_t> want = pictureBytes(std::string(c.file) + ".rgb");
    ASSERT_EQ(got.size(), want.size());
    // Bit fields are scaled by the integer part of value / mask x 255; ImageMagick rounds.
    const int slack = std::strncmp(c.file, "rgb5", 4) == 0 ? 1 : 0;
    for (std::size_t i = 0; i < got.size(); ++i) ASSERT_NEAR(got[i], want[i], slack) << i;
  }
  {
    // Bit fields without their masks: the pixels are 5-5-5 ones right after the header.
    PictureDoc doc;
    doc.useFixture("rgb555.bmp");
    ASSERT_EQ(bmpRead(doc.ge, doc.rec, nullptr), 0);
    const std::vector<std::uint8_t> got = doc.pixels(doc.last()), want = pictureBytes("rgb.raw");
    for (std::size_t i = 0; i < got.size(); ++i)
      ASSERT_NEAR(got[i], want[i], 9) << i;  // one 5-bit step
  }
  // Bare bitmaps through the presentation entry: 24 bits become 8 (few colours: an exact map).
  for (const char* file : {"bare24.dib", "bare8.dib"}) {
    SCOPED_TRACE(file);
    PictureDoc doc;
    ASSERT_EQ(readBare(doc, pictureBytes(file)), 0);
    EXPECT_EQ(doc.lastImage()->depth, 8);
    EXPECT_EQ(doc.pixels(doc.last()),
              pictureBytes(file[4] == '2' ? "info24.bmp.rgb" : "pal8.bmp.rgb"));
    EXPECT_EQ(doc.rec->flags2 & kCvtBareDib, 0u);
  }
}

TEST(BmpRead, ResolutionFromPixelsPerMetre) {
  for (const auto& [ppm, dpi] : {std::pair{2835, 72}, std::pair{3780, 96}, std::pair{0, 75}}) {
    PictureDoc doc;
    ASSERT_EQ(readBare(doc, bareBitmap(1, 1, 24, 0, 0, ppm, {}, {1, 2, 3, 0})), 0);
    EXPECT_EQ(doc.rec->res_x, dpi) << ppm;
    EXPECT_EQ(doc.rec->res_y, dpi) << ppm;
  }
}

TEST(BmpRead, SixteenBitPixelsThroughTheMasks) {
  // 0x7FFF and 0x0421 with the default 5-5-5 masks.
  PictureDoc doc;
  doc.usePath("");
  doc.rec->flags2 |= kCvtBareDib;
  const std::vector<std::uint8_t> dib = bareBitmap(2, 1, 16, 0, 0, 0, {}, {0xFF, 0x7F, 0x21, 0x04});
  doc.rec->mem_in_start = doc.rec->mem_in_pos = reinterpret_cast<const char*>(dib.data());
  doc.rec->mem_in_size = std::int32_t(dib.size());
  ASSERT_EQ(bmpRead(doc.ge, doc.rec, MfMemoryBytes), 0);
  EXPECT_EQ(doc.pixels(doc.last()), std::vector<std::uint8_t>({255, 255, 255, 8, 8, 8}));
  // A mask of nothing gives 0, never a division by it.
  EXPECT_EQ(maskedChannel(0xFFFF, 0), 0);
  EXPECT_EQ(get_shift_from_mask(0), 0);
  EXPECT_EQ(get_shift_from_mask(0x7C00), 10);
}

TEST(BmpRead, ImageSizeOfZeroIsTheRowsSize) {
  // 3 x 2 at 24 bits: rows of 12 bytes, 24 in all; 23 are not enough.
  std::vector<std::uint8_t> rows(24, 0x40);
  PictureDoc doc;
  ASSERT_EQ(readBare(doc, bareBitmap(3, 2, 24, 0, 0, 0, {}, rows)), 0);
  rows.pop_back();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(readBare(doc, bareBitmap(3, 2, 24, 0, 0, 0, {}, rows)), kPicBadData);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(doc.members(), 1);
}

TEST(BmpRead, DamagedHeadersAreRefused) {
  const std::vector<std::uint8_t> pixels(64, 0);
  const std::vector<std::vector<std::uint8_t>> damaged = {
      bareBitmap(0, 2, 24, 0, 0, 0, {}, pixels),                  // no width
      bareBitmap(2, 0, 24, 0, 0, 0, {}, pixels),                  // no height
      bareBitmap(2, 2, 3, 0, 0, 0, {}, pixels),                   // no such bit count
      bareBitmap(2, 2, 24, 7, 0, 0, {}, pixels),                  // no such compression
      bareBitmap(1, 2360000, 32, 2, 0, 0, {}, pixels),            // run lengths of 4 at 32 bits
      bareBitmap(2, 2, 4, 1, 0, 0, {}, pixels),                   // run lengths of 8 at 4 bits
      bareBitmap(100000, 100000, 24, 0, 0, 0, {}, pixels),        // more than any picture
      bareBitmap(64, 64, 24, 0, 0, 0, {}, pixels),                // more rows than bytes
      bareBitmap(8, 8, 8, 1, 4000, 0, {0, 0xFFFFFF}, pixels, 2),  // an encoded size not there
      {40, 0, 0},                                                 // a header cut short
  };
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    PictureDoc doc;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(readBare(doc, damaged[i]), kPicBadData) << i;
    EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty()) << i;
    EXPECT_EQ(doc.members(), 0) << i;
  }
}

TEST(BmpRead, FileCutShortLeavesNothing) {
  std::vector<std::uint8_t> bmp = pictureBytes("info24.bmp");
  bmp.resize(bmp.size() - 30);
  char name[] = "/tmp/bmp-cut-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, bmp.data(), bmp.size()), ssize_t(bmp.size()));
  close(fd);
  PictureDoc doc;
  doc.usePath(name);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(bmpRead(doc.ge, doc.rec, nullptr), kPicBadData);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "bmp: the pixels end early\n");
  EXPECT_EQ(doc.members(), 0);
  EXPECT_EQ(doc.rec->current_thing, nullptr);
  std::remove(name);
}

TEST(BmpRead, TopDownRowsAndShortColourTables) {
  // Height -2: the first row stored is the top one.
  PictureDoc doc;
  ASSERT_EQ(readBare(doc, bareBitmap(1, -2, 24, 0, 0, 0, {}, {0, 0, 255, 0, 255, 0, 0, 0})), 0);
  EXPECT_EQ(doc.pixels(doc.last()), std::vector<std::uint8_t>({255, 0, 0, 0, 0, 255}));
  // Two colours used of 256: the pixels follow the two entries, and the map holds two.
  PictureDoc pal;
  ASSERT_EQ(readBare(pal, bareBitmap(2, 1, 8, 0, 0, 0, {0x0000FF, 0x00FF00}, {1, 0, 0, 0}, 2)), 0);
  EXPECT_EQ(pal.map(pal.lastImage()->cmap).count, 2);
  EXPECT_EQ(pal.pixels(pal.last()), std::vector<std::uint8_t>({0, 255, 0, 0, 0, 255}));
}

TEST(BmpRead, RunLengthRow) {
  // A run of three 7s, an absolute group 1 2 3 with its padding byte, the end of the row.
  const std::uint8_t row[] = {0x03, 0x07, 0x00, 0x03, 0x01, 0x02, 0x03, 0x00, 0x00, 0x00};
  std::uint8_t out[6] = {};
  RleCursor cursor;
  EXPECT_EQ(BmpGetScanLine8(out, 6, row, sizeof row, 8, &cursor), 10);
  EXPECT_EQ(std::vector<std::uint8_t>(out, out + 6), std::vector<std::uint8_t>({7, 7, 7, 1, 2, 3}));
  // Input ending inside a group ends the bitmap, never a read past it.
  RleCursor cut;
  EXPECT_EQ(BmpGetScanLine8(out, 6, row, 5, 8, &cut), 5);
  EXPECT_TRUE(cut.ended);
  // A position jump carries the column into the row it lands in.
  const std::uint8_t jump[] = {0x00, 0x02, 0x03, 0x01};
  RleCursor moved;
  EXPECT_EQ(BmpGetScanLine8(out, 6, jump, sizeof jump, 8, &moved), 4);
  EXPECT_EQ(moved.x, 3);
  EXPECT_EQ(moved.rowsOver, 0);
}

TEST(BmpRead, TwoColourBitmapsShareTheirEntries) {
  // Black and white are in the document's palette already; red and green become "color_fg" and
  // "color_bg", and a second such bitmap finds them again.
  PictureDoc doc;
  doc.useFixture("mono.bmp");
  ASSERT_EQ(bmpRead(doc.ge, doc.rec, nullptr), 0);
  EXPECT_EQ(doc.map(0).entries[doc.last()->attrs.fillFore].black, 255);
  EXPECT_EQ(doc.map(0).entries[doc.last()->attrs.fillBack].black, 0);
  const std::vector<std::uint8_t> dib =
      bareBitmap(8, 1, 1, 0, 0, 0, {0x123456, 0x654321}, {0x0F, 0, 0, 0});
  for (int pass = 0; pass < 2; ++pass) {
    const int entries = doc.map(0).count;
    ASSERT_EQ(readBare(doc, dib), 0);
    const GEattrs& a = doc.last()->attrs;
    EXPECT_STREQ(doc.map(0).entries[a.fillFore].name, "color_fg");
    EXPECT_STREQ(doc.map(0).entries[a.fillBack].name, "color_bg");
    EXPECT_EQ(doc.map(0).count, pass == 0 ? entries + 2 : entries);
    // Entry 0 gives the set bits: the first four pixels.
    EXPECT_EQ(doc.lastImage()->pixels[0], 0xF0);
  }
}

TEST(BmpRead, TraceFlagPrintsTheHeadersOnly) {
  PictureDoc doc;
  doc.useFixture("info24.bmp");
  doc.rec->trace = 1;
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(bmpRead(doc.ge, doc.rec, nullptr), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Bitmap file type 19778\nwidth in pixels 13\nheight in scanlines 7\n"
            "number of planes 1\nbits per pixel 24\ncoding method 0\nimage size 280\n"
            "x resolution 0\ny resolution 0\ncolors used 0\nimp colors first 0\n");
  EXPECT_EQ(doc.members(), 0);
  // Without a byte source and without a file there is nothing to read.
  doc.usePath("");
  EXPECT_EQ(bmpRead(doc.ge, doc.rec, nullptr), 1);
}

TEST(BmpColours, ReductionTableMergesIntoTheNearestEntry) {
  const int base = BmpColorTableSize();
  const int red = BmpPutColor24(0, 0, 200);
  EXPECT_EQ(BmpPutColor24(0, 0, 200), red);
  // Fill the table, then a colour near red takes red's entry and moves it halfway.
  for (int i = BmpColorTableSize(); i < 256; ++i) BmpPutColor24(i & 0xFF, 128, 0);
  EXPECT_EQ(BmpColorTableSize(), 256);
  EXPECT_EQ(BmpPutColor24(0, 0, 206), red);
  EXPECT_EQ(BmpColorTable()[red], 203);
  (void)base;
}

}  // namespace
}  // namespace slideconv::testing
