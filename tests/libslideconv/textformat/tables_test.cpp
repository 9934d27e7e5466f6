// The document tables: colour maps, faces, named fills in both encodings and the old bit order,
// and named gradients.
#include "graphics/colours/colormap.h"
#include "graphics/colours/colormap_builtin.h"
#include "text_fixture.h"

namespace slideconv::testing {
namespace {

// Exercises the document tables through TextDoc from two directions. Tables built by hand in the
// model are written, the expected section is looked up in the text, and the text is read back into
// the emptied document. Literal text covers older versions, repeated names and rows of the wrong
// length. Both write and read start from a fresh record, so what passes between them is the text
// and the GEstate, not the writer's memory. The two helpers fill tables with memory taken through
// that same state.
TXStr* wide(GEstate* ge, const char* s, std::int32_t* length) {
  const std::size_t n = std::strlen(s);
  // The extra unit stays zero and ends the string, because the loop stops at n.
  TXStr* w = model::zeroedArray<TXStr>(ge, std::int64_t(n) + 1);
  // Going through unsigned char keeps a byte such as 0xC8 at 0x00C8; a signed char would be
  // widened to 0xFFC8.
  for (std::size_t i = 0; i < n; ++i) w[i] = static_cast<unsigned char>(s[i]);
  *length = static_cast<std::int32_t>(n);
  return w;
}

// Adds a named fill of the given rows (each row's bytes in order).
void addFill(TextDoc& doc, const char* name, int width, int cmap,
             std::initializer_list<std::initializer_list<int>> rows) {
  GEstate* ge = doc.ge;
  ge->fills = model::resizeArray(ge, ge->fills, ge->fill_count + 1);
  // The reference is taken after the array has grown, since growing may move it. The next addFill
  // can invalidate it in turn.
  GEfill& f = ge->fills[ge->fill_count++];
  f = GEfill{};
  f.name = wide(ge, name, &f.name_length);
  f.width = width;
  f.cmap = cmap;
  f.rows = static_cast<int>(rows.size());
  // Without a colour map a row packs eight pixels to a byte, otherwise each pixel has its own
  // byte; both are rounded up to an even count. Width 9 gives 2 bytes packed and 10 mapped; width
  // 17 packed gives 4.
  const int rowBytes = (cmap < 1 ? ((width + 7) / 8 + 1) : width + 1) & ~1;
  // Zeroed memory supplies the padding for rows listed short. A row may not list more than
  // rowBytes values, because the copy below does not check.
  f.pixels = model::zeroedArray<std::uint8_t>(ge, f.rows * rowBytes);
  int r = 0;
  for (auto row : rows) {
    int i = 0;
    for (int b : row) f.pixels[r * rowBytes + i++] = static_cast<std::uint8_t>(b);
    ++r;
  }
}

TEST(GraphicsTextTables, ColourMapsAreWrittenUnlessOnlyTheDefaultPalette) {
  TextDoc doc;
  doc.page();
  colormapInit(doc.ge);
  EXPECT_EQ(doc.write().find("COLORMAP"), std::string::npos);
  // A second map (an 8-bit image's) makes every map written, in order.
  MakeNewCmap(doc.ge, doc.rec);
  mlLoadCmapEntry(doc.ge, 1, "Lime", 7, 200, 0, 255, 0, 1);
  const std::string text = doc.write();
  EXPECT_EQ(count(text, "\nCOLORMAP\n"), 2) << text;
  EXPECT_NE(text.find("<\"Black\" 0 0 0 0 255 0>\n"), std::string::npos);
  // After the name come the value, the four inks and the transparency flag, in the order
  // mlLoadCmapEntry was given them.
  EXPECT_NE(text.find("COLORMAP\n<\"Lime\" 7 200 0 255 0 1>\nEND COLORMAP\n\n"), std::string::npos)
      << text;
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  ASSERT_EQ(doc.ge->colormaps.count, 2);
  EXPECT_EQ(doc.ge->colormaps.maps[0].count, kDefaultPaletteSize);
  const GEcolor& lime = doc.ge->colormaps.maps[1].entries[0];
  EXPECT_STREQ(lime.name, "Lime");
  EXPECT_EQ(lime.value, 7u);
  EXPECT_EQ(lime.cyan, 200);
  EXPECT_EQ(lime.transparent, 1u);
  // Comparing a second write with the first also covers the entries and inks not checked one by
  // one above.
  EXPECT_EQ(doc.write(), text);
}

TEST(GraphicsTextTables, EqualNamesInAMapReadAsDistinctNames) {
  TextDoc doc;
  ASSERT_EQ(doc.read(TextDoc::document("COLORMAP\n<\"Red\" 0 0 255 255 0 0>\n"
                                       "<\"Red\" 0 0 200 200 0 0>\nEND COLORMAP")),
            0);
  ASSERT_EQ(doc.ge->colormaps.maps[0].count, 2);
  EXPECT_STREQ(doc.ge->colormaps.maps[0].entries[0].name, "Red");
  // The first entry keeps its name and the later one gets a plus sign, so a lookup by name stays
  // unambiguous.
  EXPECT_STREQ(doc.ge->colormaps.maps[0].entries[1].name, "Red+");
  // Before version 320 an entry is a string and six numbers.
  ASSERT_EQ(doc.read("*BEGIN GRAPHICS VERSION=300 ENCODING=7BIT\nCOLORMAP\n\"Ink\" 0 1 2 3 4 1\n"
                     "END COLORMAP\nPICTURE\nEND PICTURE\n*END GRAPHICS\n"),
            0);
  const GEcolor& ink = doc.ge->colormaps.maps[0].entries[0];
  EXPECT_STREQ(ink.name, "Ink");
  EXPECT_EQ(ink.black, 4);
  EXPECT_EQ(ink.transparent, 1u);
}

TEST(GraphicsTextTables, FacesOtherThanTimesAlone) {
  TextDoc doc;
  doc.page();
  GetFontIndex(doc.ge, "Times");
  // Leaving the section out loses nothing: a file without faces reads back with "Times", as the
  // last part of this test shows.
  EXPECT_EQ(doc.write().find("FONT"), std::string::npos);
  GetFontIndex(doc.ge, "Helvetica");
  const std::string text = doc.write();
  // Once a second face exists "Times" is written as well, which keeps "Helvetica" at index 1 after
  // reading.
  EXPECT_NE(text.find("\nFONT\n\"Times\"\n\"Helvetica\"\nEND FONT\n\n"), std::string::npos) << text;
  ASSERT_EQ(doc.read(text), 0);
  ASSERT_EQ(doc.ge->face_count, 2);
  EXPECT_STREQ(doc.ge->faces[1], "Helvetica");
  // A version-420 file without faces reads with "Times" alone.
  ASSERT_EQ(doc.read("*BEGIN GRAPHICS VERSION=420/420 ENCODING=7BIT\nPICTURE\nEND PICTURE\n"
                     "*END GRAPHICS\n"),
            0);
  ASSERT_EQ(doc.ge->face_count, 1);
  EXPECT_STREQ(doc.ge->faces[0], "Times");
}

TEST(GraphicsTextTables, NamedFillRowsByDepthAndEncoding) {
  TextDoc doc;
  doc.page();
  addFill(doc, "dots", 9, 0, {{0xFF, 0x80}, {0x01, 0x00}});
  addFill(doc, "tile", 9, 1, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}});
  std::string text = doc.write();
  // The numbers are rows, width, colour map and encoding code; the code is 1 here and 0 for HEX
  // below.
  EXPECT_NE(text.find("FILLNAMES\n <\"dots\" 2 9 0 1>\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" <\"tile\" 1 9 1 1>\n"), std::string::npos) << text;
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  ASSERT_EQ(doc.ge->fill_count, 2);
  EXPECT_EQ(doc.ge->fills[0].pixels[0], 0xFF);
  // With two bytes a row, index 2 is the first byte of the second row.
  EXPECT_EQ(doc.ge->fills[0].pixels[2], 0x01);
  EXPECT_EQ(doc.ge->fills[1].pixels[8], 9);
  EXPECT_EQ(doc.write(), text);
  // HEX: code 0, two digits a byte, each row ended by '.'.
  doc.reset();
  doc.page();
  addFill(doc, "dots", 9, 0, {{0xFF, 0x80}, {0x01, 0x00}});
  text = doc.writeWith([](CvtFileRec* r) { r->encoding = CvtEncoding::HEX; });
  EXPECT_NE(text.find(" <\"dots\" 2 9 0 0>\n FF80.0100.\nEND FILLNAMES\n"), std::string::npos)
      << text;
  ASSERT_EQ(doc.read(text), 0);
  EXPECT_EQ(doc.ge->fills[0].pixels[1], 0x80);
}

TEST(GraphicsTextTables, OldFillsAreWidenedAndTheirBitsTurned) {
  TextDoc doc;
  // Width 17: three bytes a row in the file, four in the model, every byte's bits turned.
  ASSERT_EQ(doc.read("*BEGIN GRAPHICS VERSION=300 ENCODING=7BIT\nFILLNAMES\n\"old\" 2 17\n"
                     "0G01.\n0G10.\nEND FILLNAMES\nPICTURE\nEND PICTURE\n*END GRAPHICS\n"),
            0)
      << doc.errors;
  ASSERT_EQ(doc.ge->fill_count, 1);
  const GEfill& f = doc.ge->fills[0];
  EXPECT_EQ(f.width, 17);
  // Turning reverses the eight bits: 0x70 is 01110000 and becomes 00001110, or 0x0E, and 0x40
  // becomes 0x02. The second row starts at p[4], after the pad byte.
  const std::uint8_t* p = f.pixels;
  // BIT6 "0G01" (the groups 0, 23, 0, 1) is the bytes 01 70 01, turned 80 0E 80, and a pad byte;
  // "0G10" is 01 70 40.
  EXPECT_EQ(std::vector<int>(p, p + 8),
            (std::vector<int>{0x80, 0x0E, 0x80, 0x00, 0x80, 0x0E, 0x02, 0x00}));
}

TEST(GraphicsTextTables, FillRowsNeverDecodePastTheirPattern) {
  TextDoc doc;
  // Rows of two bytes; the first row codes four, once reported.
  ASSERT_EQ(doc.read(TextDoc::document("FILLNAMES\n <\"f\" 2 9 0 0>\n 11223344.\n 55.\n"
                                       "END FILLNAMES\nPICTURE\nEND PICTURE")),
            0);
  // The short second row adds no report of this kind; only the overlong one does.
  EXPECT_EQ(count(doc.errors, "Err #0;"), 1) << doc.errors;
  ASSERT_EQ(doc.ge->fill_count, 1);
  const std::uint8_t* p = doc.ge->fills[0].pixels;
  // The surplus 33 and 44 are dropped instead of running into the second row, whose uncoded second
  // byte reads as zero.
  EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{0x11, 0x22, 0x55, 0x00}));
}

TEST(GraphicsTextTables, NamedGradients) {
  TextDoc doc;
  doc.page();
  doc.ge->gradients = model::zeroedArray<GEgradient>(doc.ge, 1);
  doc.ge->gradient_count = 1;
  GEgradient& g = doc.ge->gradients[0];
  g.name = wide(doc.ge, "Sunset", &g.name_length);
  // Four different values make any swap of two fields visible in the written line.
  g.style = 3, g.angle = 45, g.offset1 = 10, g.offset2 = 90;
  const std::string text = doc.write();
  EXPECT_NE(text.find("GRAD\n <\"Sunset\" 3 45 10 90>\nEND GRAD\n\n"), std::string::npos) << text;
  ASSERT_EQ(doc.read(text), 0);
  ASSERT_EQ(doc.ge->gradient_count, 1);
  EXPECT_EQ(doc.ge->gradients[0].offset2, 90);
  EXPECT_EQ(doc.write(), text);
}

}  // namespace
}  // namespace slideconv::testing
