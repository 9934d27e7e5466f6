// The reader's driver: documents as a whole, the defaults of the checks, fatal endings, unknown
// sections, the old version line and the first-picture-only reading.
#include "graphics/colours/colormap.h"
#include "text_fixture.h"
#include "textformat/text_reader.h"

namespace slideconv::testing {
namespace {

// The name is cut by its counted length, so the helper does not depend on a zero after the text.
std::u16string layerName(const GElayer& l) {
  return std::u16string(reinterpret_cast<const char16_t*>(l.name), std::size_t(l.name_length));
}

// The text holds neither a picture nor a palette nor a font. Everything checked here is therefore
// filled in by the reader after the ender, so that later code can rely on at least one page,
// layer, colour map and face.
TEST(GraphicsTextReader, HeaderAndEnderGiveOneDefaultPage) {
  TextDoc doc;
  ASSERT_EQ(doc.read("*BEGIN GRAPHICS VERSION=441/420 ENCODING=7BIT\n*END GRAPHICS\n"), 0);
  EXPECT_EQ(doc.errors, "");
  ASSERT_EQ(doc.ge->page_count, 1);
  const GEpage& page = doc.ge->pages[0];
  ASSERT_EQ(page.layer_count, 1);
  EXPECT_EQ(layerName(page.layers[0]), u"Default");
  EXPECT_EQ(page.layers[0].flags, 0x4u);
  ASSERT_GE(doc.ge->colormaps.count, 1);
  EXPECT_EQ(doc.ge->colormaps.maps[0].count, 48);
  ASSERT_EQ(doc.ge->face_count, 1);
  EXPECT_STREQ(doc.ge->faces[0], "Times");
  EXPECT_EQ(doc.ge->window_size[2], 5500);
  EXPECT_EQ(doc.ge->window_size[3], 5900);
  // The paint group points into the pages array itself, so it has to be set again whenever that
  // array is moved.
  EXPECT_EQ(doc.ge->paint_group, &doc.ge->pages[0].root);
  EXPECT_EQ(doc.ge->pages[0].page_setting, 50);
}

TEST(GraphicsTextReader, FatalEndings) {
  TextDoc doc;
  EXPECT_EQ(doc.read("*BEGIN GRAPHICS VERSION=441/420 ENCODING=7BIT\n"), kGrReadEnd);
  // The picture is complete, but the text stops without *END GRAPHICS, and that alone makes the
  // ending fatal.
  EXPECT_EQ(doc.read("*BEGIN GRAPHICS VERSION=441/420 ENCODING=7BIT\nPICTURE\nEND PICTURE\n"),
            kGrReadEnd);
  EXPECT_EQ(doc.ge->page_count, 1);  // what was read stays
  EXPECT_EQ(doc.read(TextDoc::document("*END PICTURE")), kGrReadEnd);
  // The skipping of an unknown section looks for its own name after END. END PICTURE does not
  // close WIBBLE, so the skip runs on and the read ends.
  EXPECT_EQ(doc.read(TextDoc::document("WIBBLE 1 2\nEND PICTURE")), kGrReadEnd);
  EXPECT_EQ(doc.read(""), kGrReadEnd);
}

TEST(GraphicsTextReader, UnknownSectionIsSkippedWithOneReport) {
  TextDoc doc;
  // The word PICTURE inside the skipped section must not open a page, which is why one page is
  // expected and not two. The skip stops at END WIBBLE and the real picture is read as usual.
  ASSERT_EQ(doc.read(TextDoc::document("WIBBLE\n AT (1,2) PICTURE\nEND WIBBLE\n"
                                       "PICTURE\n.RECT AT (0,0)\nEND PICTURE")),
            0);
  EXPECT_EQ(doc.errors, "Err #7; line 5: `WIBBLE'\n");
  ASSERT_EQ(doc.ge->page_count, 1);
  EXPECT_EQ(doc.members(0)->count, 1);
}

TEST(GraphicsTextReader, ObjectOutsideAPictureBelongsToNoPage) {
  TextDoc doc;
  ASSERT_EQ(doc.read(TextDoc::document(".RECT AT (0,0)\nPICTURE\nEND PICTURE")), 0);
  ASSERT_EQ(doc.ge->page_count, 1);
  // The rectangle is read without a complaint that ends the read, but the page made afterwards
  // does not pick it up.
  EXPECT_EQ(doc.members(0)->count, 0);
  EXPECT_EQ(doc.ge->next_part_id, 1);
}

TEST(GraphicsTextReader, FirstPictureOnly) {
  TextDoc doc;
  const std::string three =
      TextDoc::document("PICTURE\nEND PICTURE\nPICTURE\nEND PICTURE\nPICTURE\nEND PICTURE");
  ASSERT_EQ(doc.read(three), 0);
  EXPECT_EQ(doc.ge->page_count, 3);
  // The second argument limits the read to the first picture; the two after it are left unread and
  // the result is still 0.
  ASSERT_EQ(doc.read(three, 1), 0);
  EXPECT_EQ(doc.ge->page_count, 1);
  // Without a header the major version is 0: reading ends after the first picture too.
  ASSERT_EQ(doc.read("PICTURE\nEND PICTURE\nPICTURE\n"), 0);
  EXPECT_EQ(doc.ge->page_count, 1);
}

TEST(GraphicsTextReader, OldVersionLine) {
  TextDoc doc;
  // The old line replaces the *BEGIN header, and no ender is needed either: the text stops after
  // the picture and still reads as 0. The numbers 1.1 go to version[0] and version[1].
  ASSERT_EQ(doc.read("VERSION 1.1 WIMBEL GRAPHICS EDITOR\n\nPICTURE\nEND PICTURE\n"), 0);
  EXPECT_EQ(doc.errors, "");
  EXPECT_EQ(doc.rec->version[0], 1);
  EXPECT_EQ(doc.rec->version[1], 1);
  EXPECT_EQ(doc.ge->base_print.page_width, 33000);
  EXPECT_EQ(doc.ge->base_print.page_height, 35000);
  ASSERT_EQ(doc.ge->face_count, 1);
  EXPECT_STREQ(doc.ge->faces[0], "Times");

  // The word after the numbers is checked, but a different one only causes a report; the version
  // is taken and the picture is read.
  ASSERT_EQ(doc.read("VERSION 2.3 OTHER GRAPHICS EDITOR\nPICTURE\nEND PICTURE\n"), 0);
  EXPECT_EQ(doc.rec->version[1], 3);
  EXPECT_EQ(doc.errors, "Err #2; line 1: `OTHER'\n");
}

TEST(GraphicsTextReader, EightBitImageMapsAreCompleted) {
  TextDoc doc;
  ASSERT_EQ(doc.read(TextDoc::document("PICTURE\nEND PICTURE")), 0);
  MakeNewCmap(doc.ge, doc.rec);  // two maps now
  Thing* image = doc.make(ThingKind::IMAGE);
  imageData(image)->depth = 8;
  // Index 5 lies beyond the two maps, so the check adds a third one with 2^8 = 256 entries and
  // points the image at its index, 2.
  imageData(image)->cmap = 5;
  mlCheckColorRefs(doc.ge, doc.rec, image);
  EXPECT_EQ(imageData(image)->cmap, 2);
  ASSERT_EQ(doc.ge->colormaps.count, 3);
  EXPECT_EQ(doc.ge->colormaps.maps[2].count, 256);
  // Map 1 exists but has no entries. It is filled in place, and the image keeps its index.
  imageData(image)->cmap = 1;  // the empty map
  mlCheckColorRefs(doc.ge, doc.rec, image);
  EXPECT_EQ(doc.ge->colormaps.maps[1].count, 256);
  // The image was never added to a page, so the test has to dispose of it itself.
  disposeThing(doc.ge, image, 1);
}

}  // namespace
}  // namespace slideconv::testing
