// Paths with arrowheads and markers, preset shapes, and images: 1:1 copies, mirrors, turns and
// their mapping.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/thing_attrs.h"
#include "pictures/image_digitize.h"
#include "pictures/path_digitize.h"
#include "pictures/preset_outlines.h"
#include "raster_fixture.h"

namespace slideconv {
namespace {

using testing::BitmapOnRecord;
using testing::RasterDoc;
using testing::Rgb;

// Bits 11 to 13 of tagWord, which the tests set whenever they give a Thing arrow or marker styles.
constexpr std::uint32_t kArrowBits = (1u << 11) | (1u << 12) | (1u << 13);

Thing* polyline(RasterDoc& doc, std::initializer_list<GEpoint> pts) {
  Thing* t = makeThing(doc.ge, ThingKind::POLYLINE, &doc.ge->def_attrs);
  doc.addPath(t, pts);
  t->attrs.tagWord |= kArrowBits;
  // All three styles start at 0, so each test turns on just the ends or markers it checks.
  t->attrs.leftArrow = t->attrs.rightArrow = t->attrs.marker = 0;
  return t;
}

TEST(Arrowheads, ShortenTheLineAndTakeTheirSizeFromTheWidth) {
  RasterDoc doc(300);
  BitmapOnRecord bm(doc, 8, 8, 300);
  Thing* t = polyline(doc, {{0, 0}, {2000, 0}});
  t->attrs.thickness = 40;
  t->attrs.rightArrow = 1;
  // 40 mils at 300 pixels an inch are 40 x 300 / 1000 = 12 pixels.
  EXPECT_EQ(pathWidthPixels(doc.rec, 40), 12);
  int n = 0;
  GEpath* paths = getPathFromThing(doc.ge, doc.rec, t, &n);
  ASSERT_EQ(n, 1);
  Thing *first = nullptr, *last = nullptr;
  cvt_path_ends(doc.ge, doc.rec, t, paths, &first, &last);
  EXPECT_EQ(first, nullptr);
  ASSERT_NE(last, nullptr);
  // The line now stops at 1880, inside the head that reaches from 1700 to 2000, so its blunt end
  // cannot show beside the tip. The 120 mils are three line widths.
  EXPECT_EQ(paths[0].points[1].x, 2000 - 120);
  // Style 1: base 300 mils behind the tip, half-width 75.
  ASSERT_EQ(last->paths[0].point_count, 4);
  EXPECT_EQ(last->paths[0].points[0].x, 1700);
  EXPECT_EQ(last->paths[0].points[0].y, 75);
  EXPECT_EQ(last->paths[0].points[1].x, 2000);
  EXPECT_EQ(last->attrs.fillValue, 5);  // a filled head
  disposeThing(doc.ge, last, 1);
  disposePaths(doc.ge, n, paths);

  t->attrs.rightArrow = 10;  // half the shortening, the same head
  // The paths are fetched afresh because cvt_path_ends shortens the array it is given. The Thing's
  // own points are unchanged, so the new cut is measured from 2000 again. The caller disposes of
  // both the paths and the heads.
  paths = getPathFromThing(doc.ge, doc.rec, t, &n);
  cvt_path_ends(doc.ge, doc.rec, t, paths, &first, &last);
  EXPECT_EQ(paths[0].points[1].x, 2000 - 60);
  disposeThing(doc.ge, last, 1);
  disposePaths(doc.ge, n, paths);

  disposeThing(doc.ge, t, 1);
  // The two ends are the farthest points apart: 30 and 10 mils along the axes, so the root of
  // 1000, about 31.6. A head hundreds of mils long would swamp such a path.
  Thing* tiny = polyline(doc, {{0, 0}, {20, 0}, {30, 10}});
  tiny->attrs.rightArrow = tiny->attrs.leftArrow = 1;
  paths = getPathFromThing(doc.ge, doc.rec, tiny, &n);
  // The variable last still holds the head disposed of above, so the null expected below has to be
  // written by cvt_path_ends itself.
  cvt_path_ends(doc.ge, doc.rec, tiny, paths, &first, &last);
  EXPECT_EQ(first, nullptr);  // every point within 31.6 mils: no head, no shortening
  EXPECT_EQ(last, nullptr);
  EXPECT_EQ(paths[0].points[0].x, 0);
  disposePaths(doc.ge, n, paths);
  disposeThing(doc.ge, tiny, 1);

  // A rectangle's outline has no free ends, so it gets no heads even with both arrow styles set.
  Thing* box = doc.rect(0, 0, 1000, 1000);
  box->attrs.tagWord |= kArrowBits;
  box->attrs.leftArrow = box->attrs.rightArrow = 1;
  paths = getPathFromThing(doc.ge, doc.rec, box, &n);
  cvt_path_ends(doc.ge, doc.rec, box, paths, &first, &last);
  EXPECT_TRUE(first == nullptr && last == nullptr);
  disposePaths(doc.ge, n, paths);
  disposeThing(doc.ge, box, 1);
}

TEST(Markers, SkipTheArrowEndsAndRefuseShapesOutOfRange) {
  RasterDoc doc(100);
  BitmapOnRecord bm(doc, 8, 8);
  Thing* t = polyline(doc, {{0, 0}, {1000, 0}, {2000, 500}, {3000, 0}});
  t->attrs.marker = 1;
  t->attrs.leftArrow = t->attrs.rightArrow = 1;
  Thing* m = nullptr;
  int count = 0;
  GEpath* marks = nullptr;
  // Of the four points, the two inner ones get a marker. The first point keeps an empty slot
  // because an arrow sits there, and the last is left out of the count, which makes 3.
  cvt_path_joins(doc.ge, doc.rec, t, t->paths, &m, &count, &marks);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(marks[0].point_count, 0);
  EXPECT_EQ(marks[1].point_count, 5);
  EXPECT_EQ(marks[2].point_count, 5);
  disposePaths(doc.ge, count, marks);
  disposeThing(doc.ge, m, 1);
  // On entry m and marks still hold what was just disposed of, so a refusal must reset all three
  // outputs. A marker of 0 takes the same path as one out of range.
  for (int bad : {-6, 6, 0}) {
    t->attrs.marker = bad;
    cvt_path_joins(doc.ge, doc.rec, t, t->paths, &m, &count, &marks);
    EXPECT_TRUE(m == nullptr && count == 0 && marks == nullptr) << bad;
  }
  disposeThing(doc.ge, t, 1);
}

TEST(Strokes, ANegativeLineStyleStrokesSolid) {
  RasterDoc doc(100);
  BitmapOnRecord bm(doc, 40, 4);
  // At 10 mils a pixel the line runs from column 0 to column 39, and y = 15 rounds to row 2. Its
  // thickness of 1 mil is a tenth of a pixel and must still paint.
  Thing* t = polyline(doc, {{0, 15}, {390, 15}});
  t->attrs.thickness = 1;
  t->attrs.lineFore = t->attrs.lineBack = doc.black;
  t->attrs.lineType = 0;
  t->attrs.lineValue = 5;
  t->attrs.tagWord |= 1u << 9;
  // A negative number cannot index the dash table. The stroke has to come out whole, so the check
  // below looks for a gap in all 40 columns.
  t->attrs.lineStyle = -3;
  t->attrs.fillType = t->attrs.fillValue = 0;
  EXPECT_EQ(digitizePathPart(doc.ge, t, doc.rec, 0), 0);
  for (int x = 0; x < 40; ++x) ASSERT_TRUE(bm.painted(x, 2)) << x;
  EXPECT_EQ(bm.at(5, 2), (Rgb{0, 0, 0}));
  disposeThing(doc.ge, t, 1);
}

// A rectangle that keeps a preset shape's code draws that shape's outline in its frame; one
// without a code, or with a code drawn as its frame, fills the frame.
TEST(PresetShapes, DrawTheOutlineOfTheirCodeInTheFrame) {
  struct Pixel {
    int x, y;
  };
  // Each entry's code, a and b go into sshape[0] to sshape[2]. The in pixels must be painted and
  // the out pixels left alone; they are chosen where the outline and the full square differ.
  const struct {
    const char* what;
    int code, a, b;
    bool turned;  // the frame turned a quarter clockwise: side P0-P1 runs down
    std::vector<Pixel> in, out;
  } shapes[] = {
      {"plain", 0, 0, 0, false, {{1, 1}, {38, 38}, {20, 20}}, {}},
      {"unknown code", 4096, 0, 0, false, {{1, 1}, {38, 1}}, {}},
      {"diamond", 5, 0, 0, false, {{20, 2}, {20, 20}, {2, 20}}, {{2, 2}, {37, 37}}},
      {"triangle", 6, 10800, 0, false, {{20, 3}, {4, 37}, {35, 37}}, {{2, 2}, {37, 2}}},
      {"hexagon", 10, 5400, 0, false, {{20, 1}, {2, 20}}, {{1, 1}, {1, 38}}},
      {"star", 13, 0, 0, false, {{20, 6}, {20, 20}, {6, 17}}, {{20, 37}, {2, 37}, {2, 2}}},
      {"right arrow", 14, 16200, 5400, false, {{5, 20}, {31, 8}, {37, 20}}, {{5, 5}, {37, 5}}},
      {"turned arrow", 14, 16200, 5400, true, {{20, 5}, {20, 37}, {8, 31}}, {{5, 5}, {5, 37}}},
      {"rounded", 3, 5400, 0, false, {{20, 1}, {1, 20}, {20, 20}}, {{1, 1}, {38, 38}}},
      {"rounded to nothing", 3, 0, 0, false, {{1, 1}}, {}},
  };
  for (const auto& s : shapes) {
    SCOPED_TRACE(s.what);
    RasterDoc doc(100);
    BitmapOnRecord bm(doc, 40, 40);
    // 390 mils are 39 pixels, so with both ends counted the frame fills the 40 x 40 bitmap from 0
    // to 39.
    Thing* t = doc.rect(0, 0, 390, 390);
    if (s.turned) {
      GEpoint* f = t->paths[0].points;
      // The path starts at the top right corner and runs down first. It covers the same square as
      // before, so the bounds still hold and just the order of the points tells of the turn; f[4]
      // repeats f[0] to keep it closed.
      f[0] = {390, 0}, f[1] = {390, 390}, f[2] = {0, 390}, f[3] = {0, 0}, f[4] = f[0];
    }
    GErect* r = rectData(t);
    r->sshape[0] = s.code;
    r->sshape[1] = s.a;
    r->sshape[2] = s.b;
    t->attrs.fillType = 0;
    t->attrs.fillValue = 5;
    t->attrs.fillFore = t->attrs.fillBack = doc.red;
    // Without a line or shadow, each painted pixel comes from the fill, so the probes test the
    // outline alone.
    t->attrs.thickness = 0;
    t->attrs.shadowKind = 0;
    EXPECT_EQ(digitizePathPart(doc.ge, t, doc.rec, 0), 0);
    for (const Pixel& p : s.in) EXPECT_TRUE(bm.painted(p.x, p.y)) << p.x << "," << p.y;
    for (const Pixel& p : s.out) EXPECT_FALSE(bm.painted(p.x, p.y)) << p.x << "," << p.y;
    disposeThing(doc.ge, t, 1);
  }
}

// Frames as large as a file can give: the outlines are made without leaving their numbers, and
// a rounded rectangle that large keeps its square frame.
TEST(PresetShapes, HugeFramesKeepTheirOutlinesInRange) {
  RasterDoc doc(100);
  for (int code : {3, 14, 13}) {
    SCOPED_TRACE(code);
    // Each side is 4000000000 mils long, beyond a 32-bit int, so the outline's arithmetic needs a
    // wider type even though the corners themselves fit.
    Thing* t = doc.rect(-2000000000, -2000000000, 2000000000, 2000000000);
    GErect* r = rectData(t);
    r->sshape[0] = code;
    r->sshape[1] = r->sshape[2] = 1 << 30;  // held to the grid
    GEpath out{};
    // False means that no outline was made and the square frame is to be used, which is the case
    // for the rounded rectangle, code 3. The other two codes give outlines of more than four
    // points.
    ASSERT_EQ(presetOutline(doc.ge, t, &out), code != 3);
    if (code != 3) {
      EXPECT_GT(out.point_count, 4);
    }
    // The outline's arrays belong to the caller and are released one by one, as out itself is on
    // the stack.
    gfree(doc.ge, out.points);
    gfree(doc.ge, out.ctrls);
    disposeThing(doc.ge, t, 1);
  }
}

// An 8-bit image of width x rows whose row r has colour index row[r % 3], at (0, 0) of the bitmap
// with the given outline (mils at R = 100), bounds and expanded bounds of the unturned box.
Thing* stripes(RasterDoc& doc, int width, int rows, const int outline[10], const int idx[3]) {
  Thing* t = makeThing(doc.ge, ThingKind::IMAGE, &doc.ge->def_attrs);
  GEimage* im = imageData(t);
  im->width = width;
  im->rows = rows;
  im->depth = 8;
  im->row_bytes = width;
  im->cmap = 0;
  im->pixels = model::zeroedArray<std::uint8_t>(doc.ge, std::int64_t{width} * rows);
  // Column 0 takes idx[2] in every row; the other columns take idx[0] on even rows and idx[1] on
  // odd ones. The odd column shows a left-right mirror, and the alternating rows show a shift up
  // or down.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < width; ++c)
      im->pixels[r * width + c] = static_cast<std::uint8_t>(c == 0 ? idx[2] : idx[r % 2]);
  im->outline.point_count = 5;
  im->outline.points = model::zeroedArray<GEpoint>(doc.ge, 5);
  // The order of the corners carries the placement: the first is where the image's top left pixel
  // goes, and the second is the far end of its top row.
  for (int i = 0; i < 5; ++i) im->outline.points[i] = {outline[2 * i], outline[2 * i + 1]};
  // A pixel is 10 mils at this resolution, so 10 columns span 0 to 99; a bound of 100 would reach
  // into an eleventh.
  t->bounds = t->ebounds = {0, 0, width * 10 - 1, rows * 10 - 1};
  t->attrs.thickness = 0;
  t->attrs.shadowKind = 0;
  return t;
}

TEST(Images, CopiesOneToOneMirrorsAndMapsTurnedOutlines) {
  RasterDoc doc(100);
  const int idx[3] = {doc.red, doc.blue, doc.black};
  const Rgb red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0};
  {
    BitmapOnRecord bm(doc, 12, 6);
    // 100 x 50 mils are 10 x 5 pixels, the size of the image itself, so each image pixel lands on
    // one bitmap pixel and column 10 stays untouched.
    const int plain[10] = {0, 0, 100, 0, 100, 50, 0, 50, 0, 0};
    Thing* t = stripes(doc, 10, 5, plain, idx);
    digitizeImage(doc.ge, t, doc.rec);
    EXPECT_EQ(bm.at(0, 0), black);  // column 0
    EXPECT_EQ(bm.at(1, 0), red);
    EXPECT_EQ(bm.at(9, 1), blue);
    EXPECT_FALSE(bm.painted(10, 0));
    disposeThing(doc.ge, t, 1);
  }
  {
    BitmapOnRecord bm(doc, 12, 6);
    // The outline starts at the top right and runs left, so image column 0 lands on bitmap column
    // 9.
    const int mirrored[10] = {100, 0, 0, 0, 0, 50, 100, 50, 100, 0};
    Thing* t = stripes(doc, 10, 5, mirrored, idx);
    digitizeImage(doc.ge, t, doc.rec);
    EXPECT_EQ(bm.at(9, 0), black);  // columns reversed
    EXPECT_EQ(bm.at(0, 0), red);
    disposeThing(doc.ge, t, 1);
  }
  for (const int drop : {10, 40}) {  // 0.005 and 0.02 radian over 2000 mils
    BitmapOnRecord bm(doc, 210, 12);
    // The right end sinks by 1 pixel for a drop of 10 and by 4 pixels for a drop of 40. The
    // bitmap's 12 rows leave room for the 5 image rows at either slope.
    const int turned[10] = {0, 0, 2000, drop, 2000 - drop / 40, drop + 50, 0, 50, 0, 0};
    Thing* t = stripes(doc, 200, 5, turned, idx);
    digitizeImage(doc.ge, t, doc.rec);
    // The smaller turn is ignored, so the top row still ends at (199, 0) and row 5 stays empty.
    // With the larger turn the top edge is near row 4 at that end, so red moves from row 0 to row
    // 4.
    if (drop == 10) {
      EXPECT_EQ(bm.at(199, 0), red) << "copied unturned";
      EXPECT_FALSE(bm.painted(199, 5));
    } else {
      EXPECT_FALSE(bm.at(199, 0) == red) << "mapped";
      EXPECT_EQ(bm.at(198, 4), red);
    }
    disposeThing(doc.ge, t, 1);
  }
}

TEST(Images, MonoImagesPaintTheirSetBitsAndShadowKindsSurvive) {
  RasterDoc doc(100);
  BitmapOnRecord bm(doc, 12, 6);
  Thing* t = makeThing(doc.ge, ThingKind::IMAGE, &doc.ge->def_attrs);
  GEimage* im = imageData(t);
  im->width = 8;
  im->rows = 2;
  im->depth = 1;
  im->row_bytes = 2;
  im->pixels = model::zeroedArray<std::uint8_t>(doc.ge, 4);
  // The highest bit is the leftmost pixel, so 0x81 sets columns 0 and 7 of the first row. The
  // second row, starting 2 bytes on, stays clear.
  im->pixels[0] = 0x81;
  im->outline.point_count = 5;
  im->outline.points = model::zeroedArray<GEpoint>(doc.ge, 5);
  const GEpoint o[5] = {{0, 0}, {80, 0}, {80, 20}, {0, 20}, {0, 0}};
  for (int i = 0; i < 5; ++i) im->outline.points[i] = o[i];
  t->bounds = t->ebounds = {0, 0, 79, 19};
  t->attrs.fillFore = doc.black;
  t->attrs.fillBack = doc.colour(0, 0, 0, 0);
  GEcolormap& map0 = doc.ge->colormaps.maps[0];
  // Clear bits take the background colour. Marking its entry transparent means they leave the
  // bitmap alone, so column 3 keeps the initial white and its mask stays unset.
  map0.entries[t->attrs.fillBack].transparent = 1;
  t->attrs.fillType = 7;
  t->attrs.fillValue = 3;
  t->attrs.thickness = 0;
  t->attrs.shadowKind = 2;
  t->attrs.shadowX = t->attrs.shadowY = 0;
  EXPECT_EQ(digitizeImagePart(doc.ge, t, doc.rec, 0), 0);
  EXPECT_EQ(bm.at(0, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(bm.at(7, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(bm.at(3, 0), (Rgb{255, 255, 255}));
  EXPECT_FALSE(bm.painted(3, 1));
  // The fill and shadow attributes must read the same after the call, so if digitizing swaps in
  // values of its own it has to put these back before returning.
  EXPECT_EQ(t->attrs.shadowKind, 2);
  EXPECT_EQ(t->attrs.fillType, 7);
  EXPECT_EQ(t->attrs.fillValue, 3);
  disposeThing(doc.ge, t, 1);
}

}  // namespace
}  // namespace slideconv
