// WMF reader: mapping and placement, shapes, objects and the device-context stack (a deleted
// selection of a saved state), failures, text, bitmaps, pattern brushes, colours, and the
// drawings LibreOffice exported.
#include <gtest/gtest.h>

#include <cstdlib>

#include "graphics/colours/colormap.h"
#include "graphics/colours/colormap_builtin.h"
#include "metafile_fixture.h"
#include "pictures/mf_draw.h"
#include "pictures/mf_pictures.h"
#include "pictures/picture_codes.h"

namespace slideconv::testing {
namespace {

TEST(WmfRead, ScaleWithAndWithoutThePlaceableHeader) {
  MetafileDoc plain;
  ASSERT_EQ(plain.readWmf("wmf_polygon.wmf"), 0);
  // 1.7638 mils a unit: 10 -> 18, 100 -> 176, 60 -> 106.
  EXPECT_EQ(plain.point(plain.shape(0), 1), (GEpoint{176, 18}));
  EXPECT_EQ(plain.point(plain.shape(0), 3), (GEpoint{18, 106}));
  MetafileDoc placed;
  ASSERT_EQ(placed.readWmf("wmf_placeable.wmf"), 0);
  // 1440 units an inch: the 1440 x 720 rectangle is 1000 x 500 mils.
  const Thing* r = placed.shape(0);
  EXPECT_EQ(r->kind, ThingKind::RECTANGLE);
  EXPECT_EQ(r->bounds.x2 - r->bounds.x1, 1000);
  EXPECT_EQ(r->bounds.y2 - r->bounds.y1, 500);
}

// A WMF of 16-bit words: the header (no placeable header), the records given as
// {function, parameters...}, the end record.
std::vector<std::uint8_t> wmfOf(const std::vector<std::vector<int>>& records) {
  std::vector<int> words;
  for (const auto& r : records) {
    const int size = static_cast<int>(r.size()) + 2;  // the size's two words and the function
    words.push_back(size & 0xFFFF);
    words.push_back(size >> 16);
    words.insert(words.end(), r.begin(), r.end());
  }
  words.insert(words.end(), {3, 0, 0});
  const int total = 9 + static_cast<int>(words.size());
  std::vector<int> all = {1, 9, 0x300, total & 0xFFFF, total >> 16, 2, 12, 0, 0};
  all.insert(all.end(), words.begin(), words.end());
  std::vector<std::uint8_t> bytes;
  for (int w : all) {
    bytes.push_back(static_cast<std::uint8_t>(w));
    bytes.push_back(static_cast<std::uint8_t>(w >> 8));
  }
  return bytes;
}

TEST(WmfRead, TheTraceFlagPrintsEveryRecord) {
  MetafileDoc placed;
  placed.rec->trace = 1;
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(placed.readWmf("wmf_placeable.wmf"), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Aldus placeable Metafile : Bounding box:[0,0][1440,720]\n"
            "Metafile Header: Type = 1, \t HeaderSize: 9 \t Version:768 \n"
            "Filesize: 19 \t NoObjects: 8 \t MaxRecord Len: 7 \n"
            "function: Rectangle -> 0(x1),0(y1), 1440(x2),720(y2)\n"
            "function: Unknown -> (0)\n");
  EXPECT_EQ(placed.shapes(), 1);  // traced and drawn

  const std::vector<std::uint8_t> wmf = wmfOf({
      {0x0201, 0x3456, 0x12},                // SetBkColor
      {0x020B, 20, 10},                      // SetWindowOrg: y, x
      {0x0102, 1, 99},                       // SetBkMode, one word too many
      {0x02FA, 0, 3, 0, 0xFF, 0},            // CreatePenIndirect
      {0x0324, 2, 1, 2, 3, 4},               // Polygon of two points
      {0x0538, 2, 2, 1, 5, 6, 7, 8, 9, 10},  // PolyPolygon: 2 + 1 points
      {0x0817, 1, 2, 3, 4, 5, 6, 7, 8, 0},   // Arc with an extra word
      {0x0626, 15, 3, 0x4241, 0x43},         // Escape of 3 bytes
      {0x06FF, 4, 3, 2, 1},                  // CreateRegion: no parameters shown
      {0x1234, 7},                           // no such function
  });
  MetafileDoc doc;
  doc.rec->trace = 1;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  wmfReadFromBufferForPPT(doc.ge, doc.rec, wmf.data(), std::int32_t(wmf.size()), 0,
                          std::int32_t(wmf.size()), 0);
  ::testing::internal::GetCapturedStderr();
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.substr(out.find("function:")),
            "function: SetBkColor -> 0x123456(color)\n"
            "function: SetWindowOrg -> 10(x),20(y)\n"
            "function: SetBkMode -> Wrong rec size (5), expecting (4)\n"
            "function: CreatePenIndirect -> 0(style), 3(x),0(y), 0xFF(color)\n"
            "function: Polygon -> 2(count),1(x),2(y) 3(x),4(y) \n"
            "function: PolyPolygon -> 2(count), 2(pl1), 1(pl2), 5, 6, 7, 8, 9, 10, \n"
            "function: Arc -> Wrong rec size (12), expecting (11)"
            "8(x1),7(y1), 6(x2),5(y2), 4(x3),3(y3), 2(x4),1(y4)\n"
            "function: Escape -> 15(number), 3(count), 65,66, 67,0, \n"
            "function: CreateRegion -> \n"
            "function: Unknown -> (4660)\n"
            "function: Unknown -> (0)\n")
      << out;
}

TEST(WmfRead, NegativeWindowExtentFlipsTheAxis) {
  MfState s;
  s.scale = 1.7638f;
  s.current().windowExtY = -1;
  EXPECT_EQ(ygemils(&s, 10), -18);
  EXPECT_EQ(xgemils(&s, 10), 18);
  EXPECT_EQ(xgemils(&s, -10), -18);
  MetafileDoc doc;
  ASSERT_EQ(doc.readWmf("wmf_flipped.wmf"), 0);
  EXPECT_EQ(doc.point(doc.shape(0), 1), (GEpoint{0, -18}));
}

TEST(WmfRead, PolygonsCloseAndPolylinesDoNotFill) {
  MetafileDoc doc;
  ASSERT_EQ(doc.readWmf("wmf_polygon.wmf"), 0);
  ASSERT_EQ(doc.shapes(), 2);
  const Thing* polygon = doc.shape(0);
  const Thing* polyline = doc.shape(1);
  EXPECT_EQ(polygon->kind, ThingKind::POLYLINE);
  ASSERT_EQ(polygon->paths[0].point_count, 5);
  EXPECT_EQ(doc.point(polygon, 4), doc.point(polygon, 0));
  EXPECT_EQ(polygon->attrs.fillValue, 1000);
  EXPECT_EQ(polygon->attrs.fillType, 5);
  EXPECT_EQ(polyline->paths[0].point_count, 4);
  EXPECT_EQ(polyline->attrs.fillValue, 0);
  EXPECT_EQ(polyline->attrs.fillType, 0);
  // The brush is red, the pen black.
  EXPECT_EQ(doc.entryColour(0, polygon->attrs.fillFore).r, 255);
  EXPECT_EQ(doc.entryColour(0, polygon->attrs.lineFore).r, 0);
}

TEST(WmfRead, FailuresEndThePictureAndDropItsGroup) {
  struct Case {
    const char* file;
    int result;
  };
  for (const Case& c :
       {Case{"wmf_size2.wmf", kMfBadRecordSize}, Case{"wmf_empty_slot.wmf", kMfEmptySlot},
        Case{"wmf_savedc21.wmf", kMfStackDepth}, Case{"wmf_bad_index.wmf", kMfBadObject},
        Case{"wmf_savedc20.wmf", 0}}) {
    MetafileDoc doc;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(doc.readWmf(c.file), c.result) << c.file;
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(doc.members(), 0) << c.file;
  }
  // Input that ends inside a record.
  std::vector<std::uint8_t> cut = pictureBytes("wmf_polygon.wmf");
  cut.resize(cut.size() - 9);
  MetafileDoc doc;
  EXPECT_EQ(wmfReadFromBufferForPPT(doc.ge, doc.rec, cut.data(), std::int32_t(cut.size()), 0,
                                    std::int32_t(cut.size()), 0),
            kMfFailed);
  EXPECT_EQ(doc.members(), 0);
}

TEST(WmfRead, EmptyMetafileLeavesNothing) {
  MetafileDoc doc;
  doc.rec->current_thing = doc.rect(0, 0, 1, 1);
  cvtAddToPaintList(doc.ge, doc.rec->current_thing, -1);
  ASSERT_EQ(doc.readWmf("wmf_empty.wmf"), 0);
  EXPECT_EQ(doc.rec->current_thing, nullptr);
  EXPECT_EQ(doc.members(), 1);
}

TEST(WmfRead, CountsBeyondTheRecordDrawNothing) {
  MetafileDoc doc;
  ASSERT_EQ(doc.readWmf("wmf_short_poly.wmf"), 0);
  ASSERT_EQ(doc.shapes(), 1);
  EXPECT_EQ(doc.shape(0)->kind, ThingKind::LINE);
}

TEST(WmfRead, ClipRectangleOnAndOff) {
  MetafileDoc doc;
  ASSERT_EQ(doc.readWmf("wmf_clip.wmf"), 0);
  ASSERT_EQ(doc.shapes(), 2);
  const Thing* clipped = doc.shape(0);
  ASSERT_NE(clipped->clip, nullptr);
  ASSERT_EQ(clipped->clip->paths[0].point_count, 5);
  const GEpoint far = clipped->clip->paths[0].points[2];
  EXPECT_EQ(far.x - doc.ge->origin_x, 88);  // 50 units
  EXPECT_EQ(doc.shape(1)->clip, nullptr);
}

TEST(WmfRead, ZeroDivisorsAndExtentsUnderPlacementLeaveTheFactors) {
  MetafileDoc doc;
  const int placement[4] = {1000, 2000, 3000, 5000};
  std::memcpy(doc.rec->placement, placement, sizeof placement);
  ASSERT_EQ(doc.readWmf("wmf_zero_divisor.wmf", 1), 0);
  const Thing* r = doc.shape(0);
  EXPECT_EQ(r->bounds.x2 - r->bounds.x1, 176);
  // The group's corner is the placement's.
  EXPECT_EQ(doc.group()->bounds.x1, 1000 + doc.ge->origin_x);
  EXPECT_EQ(doc.group()->bounds.y1, 2000 + doc.ge->origin_y);
}

TEST(WmfRead, TextTakesTheFontAndDropsItsNewline) {
  MetafileDoc doc;
  ASSERT_EQ(doc.readWmf("wmf_text.wmf"), 0);
  ASSERT_EQ(doc.shapes(), 1);
  const Thing* box = doc.shape(0);
  EXPECT_EQ(box->kind, ThingKind::TEXTBOX);
  // Height -240 units: 423 mils, 30 points.
  EXPECT_EQ(box->attrs.size, 30 * 10000);
  EXPECT_EQ(box->attrs.bold, 1);
  EXPECT_EQ(box->attrs.italics, 1);
  EXPECT_EQ(doc.entryColour(0, box->attrs.fillFore).r, 255);
  const GEtextbox* tb = textboxData(box);
  ASSERT_GE(tb->string_count, 1);
  const GEtext* text = textData(tb->strings[0]);
  ASSERT_EQ(text->length, 2);
  EXPECT_EQ(text->chars[0], 'H');
  EXPECT_EQ(text->chars[1], 'i');
  EXPECT_EQ(MfGetXfontSize(7), 6);
  EXPECT_EQ(MfGetXfontSize(40), 36);
  EXPECT_EQ(MfGetXfontSize(16), 14);
}

TEST(WmfRead, StretchedBitmapSpansItsDestination) {
  MetafileDoc doc;
  ASSERT_EQ(doc.readWmf("wmf_stretchdib.wmf"), 0);
  const GEimage* im = imageData(doc.shape(0));
  ASSERT_NE(im, nullptr);
  EXPECT_EQ(im->depth, 8);
  EXPECT_EQ(im->outline.points[2].x - im->outline.points[0].x, 282);
  EXPECT_EQ(im->outline.points[2].y - im->outline.points[0].y, 282);
  EXPECT_EQ(doc.pixel(doc.shape(0), 0, 0).r, 255);  // the top-left block is red
}

TEST(WmfRead, PatternBrushesBecomeNamedFillsWithEveryPixel) {
  MetafileDoc doc;
  ASSERT_EQ(doc.readWmf("wmf_patterns.wmf"), 0);
  ASSERT_EQ(doc.ge->fill_count, 2);
  for (int i = 0; i < 2; ++i) {
    const GEfill& f = doc.ge->fills[i];
    const std::string name(f.name, f.name + f.name_length);
    EXPECT_EQ(name, "Fill " + std::to_string(i + 1));
  }
  const GEfill& mono = doc.ge->fills[0];
  EXPECT_EQ(mono.width, 16);
  EXPECT_EQ(mono.rows, 8);
  EXPECT_EQ(mono.cmap, 0);
  // The top row: alternating bits in its first eight pixels, set bits in its last eight.
  EXPECT_EQ(mono.pixels[0], 0x55);
  EXPECT_EQ(mono.pixels[1], 0xFF);
  EXPECT_EQ(mono.pixels[2], 0xAA);
  const GEfill& colour = doc.ge->fills[1];
  EXPECT_GT(colour.cmap, 0);
  EXPECT_EQ(colour.pixels[1], 1);  // the top row runs 0 1 2 3
}

// Twenty pattern brushes, each within the picture cap, that together pass the model's budget
// (lowered here from 1 GiB to 4 MB): the picture fails as out of memory; within the budget it
// reads whole.
TEST(WmfRead, PatternBrushesPastTheModelBudgetFailThePicture) {
  {
    struct Limit {
      std::int64_t saved = modelBudgetLimit(4 << 20);
      ~Limit() { modelBudgetLimit(saved); }
    } limit;
    MetafileDoc doc;
    doc.useFixture("wmf_many_patterns.wmf");
    EXPECT_EQ(WMFRead(doc.ge, doc.rec), kPicNoMemory);
  }
  MetafileDoc doc;
  doc.useFixture("wmf_many_patterns.wmf");
  EXPECT_EQ(WMFRead(doc.ge, doc.rec), 0);
  EXPECT_EQ(doc.ge->fill_count, 20);
}

TEST(WmfColours, TableOfTheRecordsColours) {
  MetafileDoc doc;
  colormapInit(doc.ge);
  ASSERT_EQ(doc.map(0).count, 48);
  ASSERT_EQ(doc.readWmf("wmf_colour.wmf"), 0);
  const int pen = doc.shape(0)->attrs.lineFore;
  EXPECT_STREQ(doc.map(0).entries[pen].name, "Color 48");
  EXPECT_EQ(doc.entryColour(0, pen).r, 0x56);
  EXPECT_EQ(doc.entryColour(0, pen).b, 0x12);
  // Black and white alone add nothing to the standard colours.
  MetafileDoc bw;
  ASSERT_EQ(bw.readWmf("wmf_polygon.wmf"), 0);
  MfState s;
  s.records.push_back(MfRecord{8, 0x02FA, {0, 1, 0, 0, 0}});
  MfBuildColorTable(&s.colours, bw.ge, s.records);
  EXPECT_EQ(s.colours.entries().size(), 16u);
  EXPECT_EQ(Mfrgb2cmyk(0x0000FF, nullptr), 0x00FFFF00);
  EXPECT_EQ(Mfcmyk2rgb(0x00FFFF00, nullptr), 0x0000FF);
}

TEST(WmfRead, LibreOfficeDrawing) {
  MetafileDoc doc;
  doc.useFixture("drawing.wmf");
  ASSERT_EQ(WMFRead(doc.ge, doc.rec), 0);
  ASSERT_NE(doc.group(), nullptr);
  // The rectangle, ellipse, line, triangle and text, with their frames.
  EXPECT_GE(doc.shapes(), 5);
  const MetafileDoc::DrawingParts seen = doc.drawingParts();
  EXPECT_TRUE(seen.red);
  EXPECT_TRUE(seen.blue);
  EXPECT_TRUE(seen.green);
  EXPECT_TRUE(seen.text);
  // The group's corner is the drawing origin.
  EXPECT_EQ(doc.group()->bounds.x1, doc.ge->origin_x);
}

TEST(MetafileArcs, ArcPieAndChordInBothFormats) {
  // Each file: an arc, a pie and a chord of the quarter from three to twelve o'clock.
  for (const bool enhanced : {false, true}) {
    SCOPED_TRACE(enhanced ? "EMF" : "WMF");
    MetafileDoc doc;
    ASSERT_EQ(enhanced ? doc.readEmf("emf_arcs.emf") : doc.readWmf("wmf_arcs.wmf"), 0);
    const ThingKind kinds[] = {ThingKind::ELLIPSE, ThingKind::LINE, ThingKind::LINE,
                               ThingKind::ELLIPSE, ThingKind::LINE, ThingKind::ELLIPSE};
    ASSERT_EQ(doc.shapes(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(doc.shape(i)->kind, kinds[i]) << i;
    for (const int i : {0, 3, 5}) {
      EXPECT_EQ(ellipseData(doc.shape(i))->start_angle, 0) << i;
      EXPECT_EQ(ellipseData(doc.shape(i))->end_angle, 900) << i;
    }
    // The arc alone is not filled.
    EXPECT_EQ(doc.shape(0)->attrs.fillType, 0);
    EXPECT_EQ(doc.shape(0)->attrs.fillValue, 0);
    // The pie closes through the centre: centre to the end, start to the centre; the chord joins
    // start and end.
    const GEpoint centre = doc.point(doc.shape(1), 0);
    const GEpoint end = doc.point(doc.shape(1), 1);
    EXPECT_EQ(doc.point(doc.shape(2), 1), centre);
    const GEpoint start = doc.point(doc.shape(2), 0);
    EXPECT_EQ(doc.point(doc.shape(4), 0), start);
    EXPECT_EQ(doc.point(doc.shape(4), 1), end);
    EXPECT_EQ(start.y, centre.y);
    EXPECT_EQ(end.x, centre.x);
  }
}

TEST(WmfObjects, ARestoredStateKeepsWhatItSelectedNotItsSlot) {
  // The saved state's black pen is deleted and a red brush made in its slot, its white brush
  // deleted too, before the state comes back: what it selected is gone, so the rectangles after
  // it are outlined by the default black pen, the first filled by the default white brush.
  MetafileDoc doc;
  ASSERT_EQ(doc.readWmf("wmf_saved_pen.wmf"), 0);
  ASSERT_EQ(doc.shapes(), 3);
  EXPECT_EQ(doc.entryColour(0, doc.shape(0)->attrs.fillFore).r, 255);
  EXPECT_EQ(doc.entryColour(0, doc.shape(0)->attrs.fillFore).g, 0);
  for (int i : {1, 2}) {
    const image::Rgb line = doc.entryColour(0, doc.shape(i)->attrs.lineFore);
    EXPECT_EQ(line.r + line.g + line.b, 0) << i;
    EXPECT_GE(doc.shape(i)->attrs.thickness, 1) << i;
  }
  const image::Rgb fill = doc.entryColour(0, doc.shape(1)->attrs.fillFore);
  EXPECT_EQ(fill.r & fill.g & fill.b, 255);
  EXPECT_EQ(doc.shape(2)->attrs.fillValue, 0);  // the hollow brush selected after it
}

TEST(WmfRead, LibreOfficePageTakesTheSamePlacesAsItsEmfTwin) {
  // page.wmf and page.emf are one drawing: 10 cm x 6 cm of white with a red rectangle at 1 cm,
  // 1 cm, 3 cm x 2 cm; both readers put its parts on the same mils.
  MetafileDoc wmf, emf;
  ASSERT_EQ(wmf.readWmf("page.wmf"), 0);
  ASSERT_EQ(emf.readEmf("page.emf"), 0);
  ASSERT_EQ(wmf.shapes(), 2);
  ASSERT_EQ(emf.shapes(), 2);
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    const GEbox& a = wmf.shape(i)->bounds;
    const GEbox& b = emf.shape(i)->bounds;
    EXPECT_LE(std::abs(a.x1 - b.x1), 3);
    EXPECT_LE(std::abs(a.y1 - b.y1), 3);
    EXPECT_LE(std::abs(a.x2 - b.x2), 3);
    EXPECT_LE(std::abs(a.y2 - b.y2), 3);
  }
  EXPECT_EQ(wmf.shape(1)->bounds.x1 - wmf.shape(0)->bounds.x1, 394);  // 1 cm
}

}  // namespace
}  // namespace slideconv::testing
