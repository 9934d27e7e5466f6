// PNG reader and writer: every variant of the committed fixtures against ImageMagick's pixels,
// the presentation contract, damaged input, and pictures written and read back.
#include <gtest/gtest.h>

#include <png.h>
#include <cstdio>

#include "graphics/colours/colormap.h"
#include "pictures/picture_codes.h"
#include "pictures/png_io.h"
#include "pictures/zlib_buffers.h"
#include "pictures_fixture.h"

namespace slideconv::testing {
namespace {

// Keeps the first byte of each 16-bit sample, which PNG stores high byte first. This truncates
// instead of rounding: 0x12FF becomes 0x12.
std::vector<std::uint8_t> highBytes(const std::vector<std::uint8_t>& big) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < big.size(); i += 2) out.push_back(big[i]);
  return out;
}

// Drops the alpha of each four-byte pixel; the length has to be a multiple of 4.
std::vector<std::uint8_t> rgbOf(const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < rgba.size(); i += 4) out.insert(out.end(), &rgba[i], &rgba[i] + 3);
  return out;
}

// Repeats each level three times to match PictureDoc::pixels, which gives three bytes per pixel
// whatever the depth.
std::vector<std::uint8_t> greyAsRgb(const std::vector<std::uint8_t>& grey) {
  std::vector<std::uint8_t> out;
  for (std::uint8_t g : grey) out.insert(out.end(), {g, g, g});
  return out;
}

// The reference is a function and not a vector, so the fixture files are read while the test runs
// and not during static initialisation, when a missing file could not be reported against a test.
struct Variant {
  const char* file;
  int depth;
  std::vector<std::uint8_t> (*expected)();
};

// Interlaced files share the reference of their plain twins, since interlacing changes only the
// order of the stored pixels. Greys of 2 to 16 bits all become 8-bit images; only 1-bit grey keeps
// its depth.
const Variant kVariants[] = {
    {"rgb.png", 24, [] { return pictureBytes("rgb.raw"); }},
    {"rgb_interlaced.png", 24, [] { return pictureBytes("rgb.raw"); }},
    // Transparent pixels composited over black.
    {"rgba.png", 24, [] { return pictureBytes("rgba.png.over_black"); }},
    {"rgb16.png", 24, [] { return highBytes(pictureBytes("rgb16.raw")); }},
    {"grey2.png", 8, [] { return greyAsRgb(pictureBytes("grey2.png.gray")); }},
    {"grey4.png", 8, [] { return greyAsRgb(pictureBytes("grey4.png.gray")); }},
    {"grey8.png", 8, [] { return greyAsRgb(pictureBytes("grey8.png.gray")); }},
    {"grey16.png", 8, [] { return greyAsRgb(highBytes(pictureBytes("grey16.raw"))); }},
    {"grey1.png", 1, [] { return greyAsRgb(pictureBytes("grey1.png.gray")); }},
    {"palette.png", 8, [] { return rgbOf(pictureBytes("palette.png.rgba")); }},
    {"palette_interlaced.png", 8, [] { return rgbOf(pictureBytes("palette.png.rgba")); }},
};

TEST(PngRead, EveryVariantHasItsDepthAndTheReferencePixels) {
  for (const Variant& v : kVariants) {
    PictureDoc doc;
    doc.useFixture(v.file);
    ASSERT_EQ(pngRead(doc.ge, doc.rec), 0) << v.file;
    ASSERT_EQ(doc.members(), 1) << v.file;
    const GEimage* im = doc.lastImage();
    EXPECT_EQ(im->depth, v.depth) << v.file;
    // A width of 13 is no multiple of 8, so 1-bit rows and mask rows end in a partly used byte.
    EXPECT_EQ(im->width, 13) << v.file;
    EXPECT_EQ(im->rows, 7) << v.file;
    EXPECT_EQ(doc.pixels(doc.last()), v.expected()) << v.file;
  }
}

TEST(PngRead, GreyStepsTransparencyAndBlack) {
  {
    // 256 grey steps named "Color0" on; 4-bit sample 15 is entry 255.
    PictureDoc doc;
    doc.useFixture("grey4.png");
    ASSERT_EQ(pngRead(doc.ge, doc.rec), 0);
    const GEcolormap& map = doc.map(doc.lastImage()->cmap);
    ASSERT_EQ(map.count, 256);
    EXPECT_STREQ(map.entries[0].name, "Color0");
    EXPECT_STREQ(map.entries[255].name, "Color255");
    // Samples of 4 bits are spread by a factor of 17: 15 becomes 255 and 8 becomes 136.
    EXPECT_EQ(doc.entryColour(doc.lastImage()->cmap, 136).g, 136);
    const std::vector<std::uint8_t> grey = pictureBytes("grey4.png.gray");
    const GEimage* im = doc.lastImage();
    for (int i = 0; i < 13 * 7; ++i)
      if (grey[i] == 255) {
        EXPECT_EQ(im->pixels[(i / 13) * im->row_bytes + i % 13], 255);
      }
  }
  {
    // Palette entries whose alpha is 0 are transparent, and so are their pixels.
    PictureDoc doc;
    doc.useFixture("palette.png");
    ASSERT_EQ(pngRead(doc.ge, doc.rec), 0);
    const std::vector<std::uint8_t> rgba = pictureBytes("palette.png.rgba");
    const GEimage* im = doc.lastImage();
    // Transparency is recorded twice, in the palette entry and in the image's mask, and both have
    // to agree with the reference. Only alpha 0 hides a pixel; a partly transparent one still
    // counts as shown.
    for (int i = 0; i < 13 * 7; ++i) {
      const int x = i % 13, y = i / 13;
      const GEcolor& e = doc.map(im->cmap).entries[im->pixels[y * im->row_bytes + x]];
      EXPECT_EQ(e.transparent != 0, rgba[4 * i + 3] == 0) << i;
      EXPECT_EQ(doc.shows(doc.last(), x, y), rgba[4 * i + 3] != 0) << i;
    }
  }
  {
    // 1-bit grey: black pixels are set bits, drawn in "Black" of map 0.
    PictureDoc doc;
    doc.useFixture("grey1.png");
    ASSERT_EQ(pngRead(doc.ge, doc.rec), 0);
    // The foreground of a 1-bit image is an index into map 0, not into a map of the image's own.
    const GEcolor& fore = doc.map(0).entries[doc.last()->attrs.fillFore];
    EXPECT_STREQ(fore.name, "Black");
    EXPECT_EQ(fore.black, 255);
  }
}

TEST(PngRead, PresentationEntryReducesToEightBitsAndPlaces) {
  PictureDoc doc;
  doc.ge->origin_x = 10;
  doc.ge->origin_y = 20;
  // Left, top, right and bottom before the origin is added: with the origin at 10, 20 the corners
  // run from 110, 220 to 310, 420.
  const int placement[4] = {100, 200, 300, 400};
  std::memcpy(doc.rec->placement, placement, sizeof placement);
  const std::vector<std::uint8_t> png = pictureBytes("rgb.png");
  ASSERT_EQ(pngReadFromBufferForPPT(doc.ge, doc.rec, png.data(), std::int32_t(png.size()), 1), 0);
  const GEimage* im = doc.lastImage();
  EXPECT_EQ(im->depth, 8);
  EXPECT_EQ(doc.pixels(doc.last()), pictureBytes("rgb.raw"));  // 91 colours: an exact map
  const GEpoint expected[5] = {{110, 220}, {310, 220}, {310, 420}, {110, 420}, {110, 220}};
  // Four corners and the first one again, which closes the outline.
  ASSERT_EQ(im->outline.point_count, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(im->outline.points[i].x, expected[i].x) << i;
    EXPECT_EQ(im->outline.points[i].y, expected[i].y) << i;
  }
  // The record's file name is back.
  EXPECT_EQ(doc.rec->path, doc.rec->path_buf);
}

TEST(PngRead, DamagedInputFailsWithoutTouchingThePage) {
  PictureDoc doc;
  const std::vector<std::uint8_t> png = pictureBytes("rgb.png");
  const std::uint8_t text[] = "not a picture at all";
  EXPECT_EQ(pngReadFromBufferForPPT(doc.ge, doc.rec, text, sizeof text, 1), kPicBadData);
  // Seven bytes of a real PNG are one short of its eight-byte signature.
  EXPECT_EQ(pngReadFromBufferForPPT(doc.ge, doc.rec, png.data(), 7, 0), kPicBadData);
  EXPECT_EQ(doc.members(), 0);
  // Cut inside the pixel data: libpng's error comes back as the result; the image made stays.
  EXPECT_EQ(pngReadFromBufferForPPT(doc.ge, doc.rec, png.data(), std::int32_t(png.size() - 40), 0),
            kPicBadData);
  // The first two failures added nothing, so this one member comes from the cut picture: its image
  // joined the page before the pixel rows were decoded.
  EXPECT_EQ(doc.members(), 1);
  // A file that is not there.
  doc.usePath("/nonexistent/picture.png");
  EXPECT_EQ(pngRead(doc.ge, doc.rec), kPicCannotOpen);
}

// Decodes the written PNG with libpng's own simplified reader: every pixel the model shows has its
// colour and is opaque, every other one is transparent.
void expectRoundTrip(PictureDoc& doc, Thing* image) {
  // The writer allocates the buffer and passes it to the caller, who frees it with gfree.
  std::uint8_t* out = nullptr;
  std::int32_t length = 0;
  ASSERT_EQ(pngWriteToBuffer(doc.ge, doc.rec, image, &out, &length), 0);
  png_image decoded{};
  // libpng's simplified reader requires the version to be set and the rest of the structure to be
  // zero before the first call.
  decoded.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&decoded, out, std::size_t(length)));
  // The output format is chosen between the two read calls, and the buffer size below is computed
  // from it, so it has to be set first.
  decoded.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(decoded));
  ASSERT_TRUE(png_image_finish_read(&decoded, nullptr, rgba.data(), 0, nullptr));
  // Only now can the file bytes go: the decoder was reading from them until png_image_finish_read
  // returned.
  gfree(doc.ge, out);
  const GEimage* im = imageData(image);
  ASSERT_EQ(int(decoded.width), im->width);
  ASSERT_EQ(int(decoded.height), im->rows);
  for (int y = 0; y < im->rows; ++y)
    for (int x = 0; x < im->width; ++x) {
      const std::uint8_t* p = &rgba[4 * (std::size_t(y) * im->width + x)];
      // In a 1-bit image one byte holds eight pixels, so x = 9 is found in byte 1. For 24-bit
      // images the value is not used.
      const std::uint8_t value = im->pixels[y * im->row_bytes + (im->depth == 1 ? x / 8 : x)];
      bool shows = doc.shows(image, x, y);
      if (im->depth == 8) shows = shows && !doc.map(im->cmap).entries[value].transparent;
      // Replaces the mask's answer instead of adding to it: in a 1-bit image the set bits are
      // drawn and the clear ones are expected to be transparent. For x = 9 the tested bit is 0x40.
      if (im->depth == 1) shows = value & (0x80 >> (x % 8));
      ASSERT_EQ(p[3], shows ? 255 : 0) << x << "," << y;
      // The colour stored under a transparent pixel is left open and not compared.
      if (!shows) continue;
      const image::Rgb c = doc.pixel(image, x, y);
      ASSERT_EQ(std::vector<int>({p[0], p[1], p[2]}), std::vector<int>({c.r, c.g, c.b}))
          << x << "," << y;
    }
}

TEST(PngWrite, EveryDepthDecodesBackToTheImage) {
  for (const char* file : {"rgb.png", "palette.png", "grey1.png", "grey8.png"}) {
    SCOPED_TRACE(file);
    PictureDoc doc;
    doc.useFixture(file);
    ASSERT_EQ(pngRead(doc.ge, doc.rec), 0);
    expectRoundTrip(doc, doc.last());
  }
  // Pixels hidden by the mask (not by their colour) come back transparent.
  PictureDoc doc;
  doc.useFixture("rgb.png");
  ASSERT_EQ(pngRead(doc.ge, doc.rec), 0);
  GEimage* im = doc.lastImage();
  // Clears the two highest bits of the first mask byte, which hides pixels 0 and 1 of the top row
  // while their colours stay as they were.
  im->mask[0] &= 0x3F;
  expectRoundTrip(doc, doc.last());
}

TEST(PngWrite, FileIsWrittenWholeOrNotAtAll) {
  PictureDoc doc;
  doc.useFixture("palette.png");
  ASSERT_EQ(pngRead(doc.ge, doc.rec), 0);
  char folder[] = "/tmp/png-write-XXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  const std::string target = std::string(folder) + "/out.png";
  // Only the record's path changes; the image already read stays in the document and is what gets
  // written.
  doc.usePath(target);
  EXPECT_EQ(pngWrite(doc.ge, doc.rec), 0);
  PictureDoc back;
  back.usePath(target);
  EXPECT_EQ(pngRead(back.ge, back.rec), 0);
  EXPECT_EQ(back.pixels(back.last()), doc.pixels(doc.last()));
  // Nothing to write: the old file stays.
  doc.rec->current_thing = nullptr;
  EXPECT_EQ(pngWrite(doc.ge, doc.rec), kPicBadData);
  // Reading the target again shows that the refused write neither removed nor emptied it.
  EXPECT_EQ(pngRead(back.ge, back.rec), 0);
  doc.usePath(std::string(folder) + "/no/such/folder/out.png");
  // Put back so that the missing folder is the only reason left for the failure.
  doc.rec->current_thing = doc.last();
  EXPECT_EQ(pngWrite(doc.ge, doc.rec), kPicCannotOpen);
  std::remove(target.c_str());
  rmdir(folder);
}

TEST(ZlibBuffers, InflateIntoFourTimesTheExpectedSize) {
  std::vector<std::uint8_t> plain(400, 'a');
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 7);
  // Holds the capacity on the way in and the packed length on the way out.
  std::int32_t size = 1000;
  std::uint8_t* packed = do_zlib_compress(nullptr, plain.data(), 400, &size);
  ASSERT_TRUE(packed);
  // Four times 100 is exactly the 400 bytes needed, so this is the smallest estimate that works.
  // On return it holds the real length.
  std::int32_t expected = 100;
  std::uint8_t* out = do_zlib_uncompress(nullptr, packed, size, &expected);
  ASSERT_TRUE(out);
  EXPECT_EQ(expected, 400);
  EXPECT_EQ(std::memcmp(out, plain.data(), 400), 0);
  gfree(nullptr, out);
  // 400 bytes do not fit four times 99, nor does anything an expected size of 0 or a size
  // beyond the limit promises.
  for (std::int32_t tooSmall : {99, 0, -5, std::int32_t(kMaxInflateBuffer / 4 + 1)}) {
    // A copy, because the function may write through the pointer; on failure it has to leave the
    // value unchanged.
    std::int32_t s = tooSmall;
    EXPECT_EQ(do_zlib_uncompress(nullptr, packed, size, &s), nullptr) << tooSmall;
    EXPECT_EQ(s, tooSmall);
  }
  gfree(nullptr, packed);
  // Four bytes cannot hold the packed data, so compressing gives null instead of a cut result.
  std::int32_t capacity = 4;
  EXPECT_EQ(do_zlib_compress(nullptr, plain.data(), 400, &capacity), nullptr);
}

}  // namespace
}  // namespace slideconv::testing
