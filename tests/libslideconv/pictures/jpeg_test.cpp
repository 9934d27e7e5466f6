// JPEG reader and writer: greys, colour pictures through libjpeg's quantiser against djpeg's own
// quantised pixels, progressive and four-ink pictures, pictures cut short or damaged, and images
// written and read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <sstream>

#include "graphics/colours/colormap.h"
#include "graphics/images/image_things.h"
#include "pictures/jpeg_io.h"
#include "pictures/picture_codes.h"
#include "pictures_fixture.h"

namespace slideconv::testing {
namespace {

// The samples of a binary PNM file (P5 or P6) of the fixtures.
std::vector<std::uint8_t> pnmSamples(const std::string& name) {
  const std::vector<std::uint8_t> bytes = pictureBytes(name);
  std::istringstream head(std::string(bytes.begin(), bytes.end()));
  std::string magic;
  int w = 0, h = 0, maxval = 0;
  // Reads the text header by whitespace-separated fields, which works for headers without comment
  // lines.
  head >> magic >> w >> h >> maxval;
  // Exactly one whitespace byte separates the header from the samples. Skipping it makes tellg the
  // offset of the first sample; otherwise everything would be shifted by one.
  head.get();
  return {bytes.begin() + static_cast<std::ptrdiff_t>(head.tellg()), bytes.end()};
}

int readJpeg(PictureDoc& doc, const std::vector<std::uint8_t>& data) {
  return jpegReadFromBuffer(doc.ge, doc.rec, data.data(), std::int32_t(data.size()));
}

TEST(JpegRead, GreyKeepsItsLevels) {
  PictureDoc doc;
  doc.useFixture("grey.jpg");
  ASSERT_EQ(jpegRead(doc.ge, doc.rec), 0);
  const GEimage* im = doc.lastImage();
  EXPECT_EQ(im->depth, 8);
  const GEcolormap& map = doc.map(im->cmap);
  ASSERT_EQ(map.count, 256);
  EXPECT_STREQ(map.entries[0].name, "Color0");
  EXPECT_STREQ(map.entries[255].name, "Color255");
  // Entry i is grey level i, which is why the stored pixel bytes can be compared directly with the
  // PGM samples below.
  for (int i : {0, 77, 255}) EXPECT_EQ(doc.entryColour(im->cmap, i).r, i);
  const std::vector<std::uint8_t> grey = pnmSamples("grey.jpg.pgm");
  // The image's rows are row_bytes apart and may be padded, while the PGM's rows are packed at
  // exactly the width.
  for (int y = 0; y < im->rows; ++y)
    for (int x = 0; x < im->width; ++x)
      ASSERT_EQ(im->pixels[y * im->row_bytes + x], grey[y * im->width + x]) << x << "," << y;
}

TEST(JpegRead, ColourPixelsThroughTheMapEqualDjpeg) {
  for (const char* file : {"colour.jpg", "progressive.jpg", "colour7.jpg"}) {
    SCOPED_TRACE(file);
    PictureDoc doc;
    doc.useFixture(file);
    ASSERT_EQ(jpegRead(doc.ge, doc.rec), 0);
    EXPECT_EQ(doc.lastImage()->depth, 8);
    EXPECT_LE(doc.map(doc.lastImage()->cmap).count, 256);
    // Compared as colours, not as indexes, so the order of the map's entries does not matter.
    // Equality is exact, so the chosen palette and the dithering both have to agree with djpeg.
    EXPECT_EQ(doc.pixels(doc.last()), pnmSamples(std::string(file) + ".ppm"));
  }
  // An odd width: rows of width + 1 bytes whose last byte stays 0.
  PictureDoc doc;
  doc.useFixture("colour7.jpg");
  ASSERT_EQ(jpegRead(doc.ge, doc.rec), 0);
  const GEimage* im = doc.lastImage();
  EXPECT_EQ(im->width, 7);
  EXPECT_EQ(im->row_bytes, 8);
  for (int y = 0; y < im->rows; ++y) EXPECT_EQ(im->pixels[y * 8 + 7], 0) << y;
}

TEST(JpegRead, FourInkPictureKeepsItsInksOnAverage) {
  PictureDoc doc;
  doc.useFixture("cmyk.jpg");
  ASSERT_EQ(jpegRead(doc.ge, doc.rec), 0);
  const std::vector<std::uint8_t> got = doc.pixels(doc.last());
  // ImageMagick's inks, turned into light as the model does.
  const std::vector<std::uint8_t> inks = pictureBytes("cmyk.jpg.cmyk");
  std::vector<std::uint8_t> want;
  // Black is added to each ink and the sum is capped before it is inverted: ink 50 with black 30
  // gives 255 - 80 = 175, and ink 200 with black 100 gives 0.
  for (std::size_t i = 0; i + 3 < inks.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      want.push_back(std::uint8_t(255 - std::min(255, inks[i + c] + inks[i + 3])));
  ASSERT_EQ(got.size(), want.size());
  // Four inks of four levels each, dithered: the mean of each channel stays close.
  for (int c = 0; c < 3; ++c) {
    double a = 0, b = 0;
    // Samples are interleaved, so starting at c and stepping by 3 visits a single channel.
    for (std::size_t i = c; i < got.size(); i += 3) {
      a += got[i];
      b += want[i];
    }
    // Dithering spreads the error over neighbouring pixels, so single pixels may differ widely and
    // only the averages are comparable.
    EXPECT_NEAR(a / (got.size() / 3), b / (got.size() / 3), 8.0) << c;
  }
}

TEST(JpegRead, CutShortGivesRowsAndLeavesTheBytes) {
  PictureDoc doc;
  const std::vector<std::uint8_t> cut = pictureBytes("cut.jpg");
  // A copy to show that the reader does not write into the caller's buffer, not even to complete
  // the missing end.
  const std::vector<std::uint8_t> before = cut;
  ASSERT_EQ(readJpeg(doc, cut), 0);
  EXPECT_EQ(doc.lastImage()->rows, 48);
  EXPECT_EQ(cut, before);
}

// libjpeg's standard error handler ends the process, so reaching the checks after a failed read
// already shows that errors come back as results.
TEST(JpegRead, DamagedPicturesFailAndTheProcessGoesOn) {
  std::vector<std::uint8_t> bogus = pictureBytes("colour.jpg");
  // A frame header whose length is shorter than its own fields.
  for (std::size_t i = 2; i + 4 < bogus.size(); ++i)
    if (bogus[i] == 0xFF && bogus[i + 1] == 0xC0) {
      // The two bytes after the marker are the segment length, high byte first and counting
      // themselves. A length of 3 leaves a single byte for the precision, size and component
      // fields.
      bogus[i + 2] = 0;
      bogus[i + 3] = 3;
      break;
    }
  const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'};
  for (const auto& data : {bogus, text}) {
    PictureDoc doc;
    EXPECT_EQ(readJpeg(doc, data), kPicBadData);
    // A picture refused this early adds nothing to the page.
    EXPECT_EQ(doc.members(), 0);
    // Under the presentation contract the failure stops everything after it.
    EXPECT_EQ(jpegReadFromBufferForPPT(doc.ge, doc.rec, data.data(), std::int32_t(data.size()), 1),
              kPicBadData);
  }
  PictureDoc doc;
  doc.usePath("/nonexistent/picture.jpg");
  // A file that cannot be opened has a result of its own, distinct from bad data.
  EXPECT_EQ(jpegRead(doc.ge, doc.rec), kPicCannotOpen);
}

TEST(JpegRead, CommentHandlerEscapesControlBytes) {
  // A comment segment spliced in after the start of the picture.
  std::vector<std::uint8_t> data = pictureBytes("grey.jpg");
  // Nine bytes that cover each rule: CR LF prints as one newline, a lone LF stays, the backslash
  // is doubled and byte 1 becomes \001 in octal.
  const std::string comment = "a\r\nb\nc\\d\x01";
  // The length counts its own two bytes, here 9 + 2 = 11. With the high byte fixed at 0 the
  // comment may have at most 253 bytes.
  std::vector<std::uint8_t> segment = {0xFF, 0xFE, 0, std::uint8_t(comment.size() + 2)};
  segment.insert(segment.end(), comment.begin(), comment.end());
  // Offset 2 is just behind the two-byte start marker, which has to remain first.
  data.insert(data.begin() + 2, segment.begin(), segment.end());
  jpeg_decompress_struct d{};
  jpeg::ErrorManager errors{};
  // Errors are installed before the decompressor is created, because creating it can already
  // report one. The manager is referenced by address and has to outlive d.
  jpeg::useErrors(reinterpret_cast<j_common_ptr>(&d), &errors);
  ASSERT_TRUE(jpeg::createDecompress(&d));
  ASSERT_TRUE(jpeg_stdio_src(&d, data.data(), std::int32_t(data.size())));
  // Has to be registered before the header is read, since that is when the comment segment is met.
  jpeg_set_marker_processor(&d, JPEG_COM, COM_handler);
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(jpeg::readHeader(&d));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "a\nb\nc\\\\d\\001");
  jpeg_destroy_decompress(&d);
}

class JpegWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/jpeg-write-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    folder_ = folder;
  }
  void TearDown() override {
    // Fails harmlessly when the test wrote no file; when it did, the folder has to be emptied
    // before rmdir can remove it.
    std::remove((folder_ + "/out.jpg").c_str());
    rmdir(folder_.c_str());
  }
  std::string folder_;
};

TEST_F(JpegWriteTest, ImagesComeBackAlmostAsTheyWere) {
  PictureDoc doc;
  doc.useFixture("colour.jpg");
  ASSERT_EQ(jpegRead(doc.ge, doc.rec), 0);
  // Reader and writer both take their file name from the record, so redirecting the path turns the
  // document just read into the source of the write.
  doc.usePath(folder_ + "/out.jpg");
  ASSERT_EQ(jpegWrite(doc.ge, doc.rec, 95), 0);
  PictureDoc back;
  back.usePath(folder_ + "/out.jpg");
  ASSERT_EQ(jpegRead(back.ge, back.rec), 0);
  // The second read builds a colour map of its own, so indexes mean different things in the two
  // documents and only the colours can be compared.
  const std::vector<std::uint8_t> a = doc.pixels(doc.last()), b = back.pixels(back.last());
  ASSERT_EQ(a.size(), b.size());
  double error = 0;
  // The limit is on the mean difference per sample, as JPEG loss and the second quantising can
  // move single pixels further.
  for (std::size_t i = 0; i < a.size(); ++i) error += std::abs(int(a[i]) - int(b[i]));
  EXPECT_LT(error / a.size(), 8.0);
}

TEST_F(JpegWriteTest, InksBecomeLight) {
  // A flat image of one colour-map entry: black ink is black, cyan ink is green and blue.
  struct Case {
    int c, m, y, k;
    image::Rgb expected;
  };
  for (const Case& t : {Case{0, 0, 0, 255, {0, 0, 0}}, Case{255, 0, 0, 0, {0, 255, 255}}}) {
    PictureDoc doc;
    doc.rec->image_rows = doc.rec->image_columns = 16;
    ASSERT_TRUE(CvtMakeThing(doc.ge, doc.rec, 8));
    mlLoadCmapEntry(doc.ge, doc.lastImage()->cmap, "ink", 0, t.c, t.m, t.y, t.k, 0);
    doc.usePath(folder_ + "/out.jpg");
    ASSERT_EQ(jpegWrite(doc.ge, doc.rec, 90), 0);
    PictureDoc back;
    back.usePath(folder_ + "/out.jpg");
    ASSERT_EQ(jpegRead(back.ge, back.rec), 0);
    // A pixel from the middle of the 16 by 16 image; the tolerance of 6 allows for JPEG loss.
    const image::Rgb got = back.pixel(back.last(), 8, 8);
    EXPECT_NEAR(got.r, t.expected.r, 6);
    EXPECT_NEAR(got.g, t.expected.g, 6);
    EXPECT_NEAR(got.b, t.expected.b, 6);
  }
}

TEST_F(JpegWriteTest, RefusesWhatItCannotWrite) {
  PictureDoc doc;
  doc.useFixture("rgb.raw");
  doc.usePath(folder_ + "/out.jpg");
  EXPECT_EQ(jpegWrite(doc.ge, doc.rec, 90), kPicBadData);  // nothing on the page
  doc.rec->image_rows = doc.rec->image_columns = 4;
  ASSERT_TRUE(CvtMakeThing(doc.ge, doc.rec, 24));
  EXPECT_EQ(jpegWrite(doc.ge, doc.rec, 90), kPicBadData);  // not 8 bits
  // Both refusals happen before the output is created, so no empty file is left behind.
  EXPECT_NE(access((folder_ + "/out.jpg").c_str(), F_OK), 0);
  // With an 8-bit image on the page the write can now fail only because the folder is missing.
  ASSERT_TRUE(CvtMakeThing(doc.ge, doc.rec, 8));
  doc.usePath(folder_ + "/missing/out.jpg");
  EXPECT_EQ(jpegWrite(doc.ge, doc.rec, 90), 1);
}

}  // namespace
}  // namespace slideconv::testing
