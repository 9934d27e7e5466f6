// EMF reader: the header, 16- and 32-bit points, fills of polygons and polylines, paths, stock
// objects and deleted selections, record sizes, the colour table, bitmaps and pattern brushes,
// text, the map modes and the frame, and the drawings LibreOffice exported.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics/colours/colormap_builtin.h"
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

// An EMF of the records (each a type and its 32-bit parameters) made in the test: 100 units to
// the inch on a reference device of 1000 pixels in 254 mm, as the committed fixtures are.
std::vector<std::uint8_t> Emf(const std::vector<std::vector<std::int32_t>>& records) {
  std::vector<std::int32_t> body;
  for (std::vector<std::int32_t> r : records) {
    r.insert(r.begin() + 1, static_cast<std::int32_t>(4 * (r.size() + 1)));
    body.insert(body.end(), r.begin(), r.end());
  }
  body.insert(body.end(), {14, 20, 0, 16, 20});
  const std::vector<std::int32_t> head = {1,
                                          88,
                                          0,
                                          0,
                                          100,
                                          100,
                                          0,
                                          0,
                                          2540,
                                          2540,
                                          0x464D4520,
                                          0x10000,
                                          static_cast<std::int32_t>(88 + 4 * body.size()),
                                          static_cast<std::int32_t>(records.size() + 2),
                                          4,
                                          0,
                                          0,
                                          0,
                                          1000,
                                          1000,
                                          254,
                                          254};
  std::vector<std::uint8_t> bytes(4 * (head.size() + body.size()));
  std::memcpy(bytes.data(), head.data(), 4 * head.size());
  std::memcpy(bytes.data() + 4 * head.size(), body.data(), 4 * body.size());
  return bytes;
}

// A filled path's figure (a move, a line, a Bezier curve and the close, as a pie slice is drawn)
// is one outline with its curve, filled as one shape; a path only stroked keeps its pieces.
TEST(EmfRead, AFilledFigureIsOneOutline) {
  constexpr int kBrush = 39, kSelect = 37, kBeginPath = 59, kEndPath = 60, kFillPath = 62;
  constexpr int kMoveTo = 27, kLineTo = 54, kBezierTo = 5, kClose = 61;
  const std::vector<std::uint8_t> data =
      Emf({{kBrush, 1, 0, 0xFF0000, 0},
           {kSelect, 1},
           {kBeginPath},
           {kMoveTo, 50, 50},
           {kLineTo, 100, 50},
           {kBezierTo, 0, 0, 100, 100, 3, 100, 80, 80, 100, 50, 100},
           {kClose},
           {kEndPath},
           {kFillPath, 0, 0, 100, 100}});
  MetafileDoc doc;
  uLongf packedSize = compressBound(data.size());
  std::vector<std::uint8_t> packed(packedSize);
  ASSERT_EQ(compress(packed.data(), &packedSize, data.data(), data.size()), Z_OK);
  ASSERT_EQ(emfReadFromBufferForPPT(doc.ge, doc.rec, packed.data(), std::int32_t(packedSize),
                                    std::int32_t(data.size()), 0),
            0);
  ASSERT_EQ(doc.shapes(), 1);
  const Thing* slice = doc.shape(0);
  ASSERT_EQ(slice->kind, ThingKind::POLYLINE);
  ASSERT_EQ(slice->path_count, 1);
  const GEpath& outline = slice->paths[0];
  ASSERT_EQ(outline.point_count, 4);  // the centre, the line's end, the curve's end, the centre
  EXPECT_EQ(doc.point(slice, 0), (GEpoint{500, 500}));
  EXPECT_EQ(doc.point(slice, 2), (GEpoint{500, 1000}));
  EXPECT_EQ(doc.point(slice, 3), (GEpoint{500, 500}));
  ASSERT_EQ(outline.ctrl_count, 6);  // two a segment: the curve keeps its own
  EXPECT_EQ(outline.ctrls[2].x - doc.ge->origin_x, 1000);
  EXPECT_EQ(outline.ctrls[2].y - doc.ge->origin_y, 800);
  EXPECT_EQ(slice->attrs.fillType, 5);
  EXPECT_EQ(doc.entryColour(0, slice->attrs.fillFore).b, 255);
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

// A Thing's bounds less the drawing origin offset.
GEbox offPage(const MetafileDoc& doc, const Thing* t) {
  const GEbox& b = t->bounds;
  return {b.x1 - doc.ge->origin_x, b.y1 - doc.ge->origin_y, b.x2 - doc.ge->origin_x,
          b.y2 - doc.ge->origin_y};
}

TEST(EmfMapping, MapModesOriginsAndExtentsTakeUnitsToTheirSize) {
  // The fixtures' reference device: 1000 pixels in 254 mm, 10 mils a pixel.
  struct Case {
    const char* file;
    GEbox want;  // the rectangle's bounds, mils
  };
  const Case cases[] = {
      {"emf_himetric.emf", {1000, 1000, 2000, 3000}},   // 0.01 mm a unit, y upward
      {"emf_loenglish.emf", {1000, 1000, 2000, 1500}},  // 0.01 inch a unit, y upward
      {"emf_anisotropic.emf", {50, -900, 1050, 100}},   // origins, extents, y turned
      {"emf_isotropic.emf", {0, 0, 1000, 1000}},        // the smaller scale on both axes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    MetafileDoc doc;
    ASSERT_EQ(doc.readEmf(c.file), 0);
    ASSERT_GE(doc.shapes(), 1);
    ASSERT_EQ(doc.shape(0)->kind, ThingKind::RECTANGLE);
    const GEbox got = offPage(doc, doc.shape(0));
    EXPECT_EQ(got.x1, c.want.x1);
    EXPECT_EQ(got.y1, c.want.y1);
    EXPECT_EQ(got.x2, c.want.x2);
    EXPECT_EQ(got.y2, c.want.y2);
  }
  // The text of height 635 hundredths of a millimetre: 250 mils, 18 points.
  MetafileDoc text;
  ASSERT_EQ(text.readEmf("emf_himetric.emf"), 0);
  ASSERT_EQ(text.shapes(), 2);
  EXPECT_EQ(text.shape(1)->kind, ThingKind::TEXTBOX);
  EXPECT_EQ(text.shape(1)->attrs.size, 18 * 10000);
}

TEST(EmfMapping, LibreOfficeDrawingKeepsItsSizeAndItsFrameSpansThePlacement) {
  // page.emf: 10 cm x 6 cm (3937 x 2362 mils) covered by white, the red rectangle 3 cm x 2 cm at
  // 1 cm, 1 cm; written in hundredths of a millimetre.
  const auto near = [](int got, int want) { return std::abs(got - want) <= 3; };
  MetafileDoc doc;
  ASSERT_EQ(doc.readEmf("page.emf"), 0);
  ASSERT_EQ(doc.shapes(), 2);
  const GEbox page = offPage(doc, doc.shape(0)), red = offPage(doc, doc.shape(1));
  EXPECT_TRUE(near(page.x2 - page.x1, 3937)) << page.x2 - page.x1;
  EXPECT_TRUE(near(page.y2 - page.y1, 2362)) << page.y2 - page.y1;
  EXPECT_TRUE(near(red.x1 - page.x1, 394)) << red.x1 - page.x1;
  EXPECT_TRUE(near(red.y1 - page.y1, 394)) << red.y1 - page.y1;
  EXPECT_TRUE(near(red.x2 - red.x1, 1181)) << red.x2 - red.x1;
  EXPECT_EQ(doc.entryColour(0, doc.shape(1)->attrs.fillFore).r, 255);
  // Placed: the frame is stretched onto the placement rectangle, half as wide and as high.
  MetafileDoc placed;
  placed.rec->placement[0] = 500;
  placed.rec->placement[1] = 800;
  placed.rec->placement[2] = 500 + 3937 / 2;
  placed.rec->placement[3] = 800 + 2362 / 2;
  ASSERT_EQ(placed.readEmf("page.emf", 1), 0);
  const GEbox all = offPage(placed, placed.group());
  EXPECT_EQ(all.x1, 500);
  EXPECT_EQ(all.y1, 800);
  EXPECT_TRUE(near(all.x2, 500 + 3937 / 2)) << all.x2;
  EXPECT_TRUE(near(all.y2, 800 + 2362 / 2)) << all.y2;
}

TEST(EmfObjects, ADeletedSelectionLeavesItsStateTheStockDefault) {
  // The saved state's pen and brush are deleted and a red brush takes the pen's handle before
  // the state is restored: the rectangle after it has the black pen and the white brush.
  MetafileDoc doc;
  ASSERT_EQ(doc.readEmf("emf_saved_pen.emf"), 0);
  ASSERT_EQ(doc.shapes(), 2);
  const Thing* inside = doc.shape(0);
  EXPECT_EQ(doc.entryColour(0, inside->attrs.fillFore).r, 255);
  EXPECT_EQ(doc.entryColour(0, inside->attrs.fillFore).g, 0);
  const Thing* after = doc.shape(1);
  const image::Rgb line = doc.entryColour(0, after->attrs.lineFore);
  EXPECT_EQ(line.r + line.g + line.b, 0);
  EXPECT_GE(after->attrs.thickness, 1);
  const image::Rgb fill = doc.entryColour(0, after->attrs.fillFore);
  EXPECT_EQ(fill.r & fill.g & fill.b, 255);
  EXPECT_EQ(after->attrs.fillType, 5);
}

}  // namespace
}  // namespace slideconv::testing
