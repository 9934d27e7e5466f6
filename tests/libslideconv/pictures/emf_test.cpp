// EMF reader: the header, 16- and 32-bit points, fills of polygons and polylines, paths, stock
// objects, record sizes, the colour table, bitmaps and pattern brushes, text, and the drawing
// LibreOffice exported.
#include <gtest/gtest.h>

#include "graphics/colormap_builtin.h"
#include "metafile_fixture.h"
#include "pictures/picture_codes.h"

namespace slideconv::testing {
namespace {

TEST(EmfRead, BadSignatureDrawsNothing) {
  MetafileDoc doc;
  EXPECT_EQ(doc.readEmf("emf_badsig.emf"), kMfFailed);
  EXPECT_EQ(doc.members(), 0);
  EXPECT_EQ(doc.readEmf("emf_size4.emf"), kMfBadRecordSize);
  EXPECT_EQ(doc.members(), 0);
  // Compressed data that does not expand.
  const std::uint8_t junk[] = {1, 2, 3, 4};
  EXPECT_EQ(emfReadFromBufferForPPT(doc.ge, doc.rec, junk, 4, 100, 0), kMfFailed);
}

TEST(EmfRead, PointsInSixteenAndThirtyTwoBits) {
  MetafileDoc doc;
  ASSERT_EQ(doc.readEmf("emf_poly16.emf"), 0);
  // The word 0x00140005 is x 5, y 20: 50 and 200 mils at 10 a unit.
  EXPECT_EQ(doc.point(doc.shape(0), 0), (GEpoint{50, 200}));
  EXPECT_EQ(doc.point(doc.shape(0), 1), (GEpoint{100, 300}));
  MetafileDoc polys;
  ASSERT_EQ(polys.readEmf("emf_polygon.emf"), 0);
  ASSERT_EQ(polys.shapes(), 2);
  const Thing* polygon = polys.shape(0);
  EXPECT_EQ(polygon->paths[0].point_count, 3);
  EXPECT_EQ(polys.point(polygon, 2), (GEpoint{500, 600}));
  EXPECT_EQ(polygon->attrs.fillType, 5);
  EXPECT_EQ(polys.entryColour(0, polygon->attrs.fillFore).b, 255);
  EXPECT_EQ(polys.shape(1)->attrs.fillType, 0);
  EXPECT_EQ(polys.shape(1)->attrs.fillValue, 0);
}

TEST(EmfRead, PathLinesAppearOnlyWhenStroked) {
  struct Case {
    const char* file;
    int lines;
  };
  for (const Case& c : {Case{"emf_path_stroke.emf", 2}, Case{"emf_path_open.emf", 0},
                        Case{"emf_path_abort.emf", 0}}) {
    MetafileDoc doc;
    ASSERT_EQ(doc.readEmf(c.file), 0) << c.file;
    EXPECT_EQ(doc.shapes(), c.lines) << c.file;
    for (int i = 0; i < doc.shapes(); ++i) EXPECT_EQ(doc.shape(i)->kind, ThingKind::LINE);
  }
}

TEST(EmfRead, StockObjects) {
  MetafileDoc doc;
  ASSERT_EQ(doc.readEmf("emf_stock.emf"), 0);
  ASSERT_EQ(doc.shapes(), 3);
  EXPECT_EQ(doc.shape(0)->attrs.fillValue, 1000);
  EXPECT_EQ(doc.shape(0)->attrs.fillType, 5);
  // The hollow brush (0x80000005) fills nothing; 0x80000009 is no object and changes nothing.
  for (int i : {1, 2}) {
    EXPECT_EQ(doc.shape(i)->attrs.fillValue, 0) << i;
    EXPECT_EQ(doc.shape(i)->attrs.fillType, 0) << i;
  }
}

TEST(EmfColours, HeaderOnlyAddsTheStockGrey) {
  MetafileDoc doc;
  colormapInit(doc.ge);
  ASSERT_EQ(doc.readEmf("emf_header_only.emf"), 0);
  EXPECT_EQ(doc.members(), 0);
  const int grey = getColormapEntryByName(doc.ge, 0, "Color0");
  ASSERT_GE(grey, 0);
  EXPECT_EQ(doc.entryColour(0, grey).r, 0xA0);
  EXPECT_EQ(doc.entryColour(0, grey).g, 0xA0);
}

TEST(EmfRead, PatternCopyIsARectangleOfTheBrush) {
  MetafileDoc doc;
  ASSERT_EQ(doc.readEmf("emf_patcopy.emf"), 0);
  ASSERT_EQ(doc.shapes(), 1);
  const Thing* r = doc.shape(0);
  EXPECT_EQ(r->kind, ThingKind::RECTANGLE);
  EXPECT_EQ(r->attrs.thickness, 0);
  EXPECT_EQ(r->bounds.x2 - r->bounds.x1, 1600);
  EXPECT_EQ(doc.entryColour(0, r->attrs.fillFore).g, 255);
}

TEST(EmfRead, StretchedBitmapTakesItsDestinationSize) {
  MetafileDoc doc;
  ASSERT_EQ(doc.readEmf("emf_stretchdib.emf"), 0);
  const GEimage* im = imageData(doc.shape(0));
  ASSERT_NE(im, nullptr);
  EXPECT_EQ(im->outline.points[2].x - im->outline.points[0].x, 1600);
  EXPECT_EQ(im->outline.points[2].y - im->outline.points[0].y, 1600);
  // The top row's second block is green.
  EXPECT_EQ(doc.pixel(doc.shape(0), 4, 0).r, 0);
  EXPECT_EQ(doc.pixel(doc.shape(0), 4, 0).g, 255);
}

TEST(EmfRead, RecordsEndAtTheirSizeAndEmptyTextsDrawNothing) {
  for (const char* file : {"emf_odd_size.emf", "emf_empty_text.emf"}) {
    MetafileDoc doc;
    ASSERT_EQ(doc.readEmf(file), 0) << file;
    ASSERT_EQ(doc.shapes(), 1) << file;
    EXPECT_EQ(doc.shape(0)->kind, ThingKind::LINE) << file;
    EXPECT_EQ(doc.point(doc.shape(0), 1), (GEpoint{100, 100})) << file;
  }
}

TEST(EmfRead, PatternBrushesOfPaletteColoursOnly) {
  MetafileDoc doc;
  ASSERT_EQ(doc.readEmf("emf_patterns.emf"), 0);
  // The second brush's colours are palette indices: a hollow brush, no fill.
  ASSERT_EQ(doc.ge->fill_count, 1);
  const GEfill& f = doc.ge->fills[0];
  EXPECT_EQ(std::string(f.name, f.name + f.name_length), "Fill 1");
  EXPECT_EQ(f.rows, 8);
  EXPECT_EQ(f.pixels[0], 0x55);
  EXPECT_EQ(f.pixels[2], 0xAA);
}

TEST(EmfRead, TextUnderAFlippedWindowKeepsItsSize) {
  MetafileDoc doc;
  ASSERT_EQ(doc.readEmf("emf_flipped_text.emf"), 0);
  ASSERT_EQ(doc.shapes(), 1);
  // Height 24 units: 240 mils, 17 points.
  EXPECT_EQ(doc.shape(0)->attrs.size, 17 * 10000);
}

TEST(EmfRead, LibreOfficeDrawing) {
  MetafileDoc doc;
  doc.useFixture("drawing.emf");
  ASSERT_EQ(EMFRead(doc.ge, doc.rec), 0);
  ASSERT_NE(doc.group(), nullptr);
  const MetafileDoc::DrawingParts seen = doc.drawingParts();
  EXPECT_TRUE(seen.red);
  EXPECT_TRUE(seen.blue);  // the ellipse, drawn as a filled path
  EXPECT_TRUE(seen.green);
  EXPECT_TRUE(seen.text);
  EXPECT_GE(doc.shapes(), 5);
}

}  // namespace
}  // namespace slideconv::testing
