// Scan fill, lines, pixel transfer with brushes and dashes, bitmap growth, and fill maps.
#include "pictures/raster_primitives.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "pictures/fill_maps.h"
#include "pictures/pixel_table.h"
#include "raster_fixture.h"

namespace slideconv {
namespace {

using testing::BitmapOnRecord;
using testing::ModelDoc;
using testing::Rgb;

// One horizontal run on line y, with x0 and x1 both painted.
struct Span {
  int x0, y, x1;
  bool operator==(const Span&) const = default;
};
// The fill callback has no argument for a caller's own data, so the spans are collected in a
// global that spansOf clears first.
std::vector<Span> gSpans;

void recordSpan(GEstate*, CvtFileRec*, Thing*, int x0, int y, int x1, int) {
  gSpans.push_back({x0, y, x1});
}

// The points are flat x, y pairs forming a single path. The caller repeats the first point to
// close it. The result is a copy, so a later call does not disturb spans already returned.
std::vector<Span> spansOf(ModelDoc& doc, std::vector<int> pts) {
  gSpans.clear();
  const int count = static_cast<int>(pts.size() / 2);
  const int* paths[1] = {pts.data()};
  pgon_fill(doc.ge, doc.rec, nullptr, 1, &count, paths, recordSpan);
  return gSpans;
}

TEST(ScanFill, FillsByParityWithBothEndsOfEachSpan) {
  ModelDoc doc;
  EXPECT_EQ(spansOf(doc, {0, 0, 4, 0, 4, 4, 0, 4, 0, 0}),
            (std::vector<Span>{{0, 0, 4}, {0, 1, 4}, {0, 2, 4}, {0, 3, 4}}));
  std::vector<Span> crossing = spansOf(doc, {0, 0, 4, 4, 4, 0, 0, 4, 0, 0});
  std::vector<Span> line1;
  for (const Span& s : crossing)
    if (s.y == 1) line1.push_back(s);
  EXPECT_EQ(line1, (std::vector<Span>{{0, 1, 1}, {3, 1, 4}}));
  // A lone point and a path that stays on one line have no height, so no span comes out.
  EXPECT_TRUE(spansOf(doc, {3, 3}).empty());
  EXPECT_TRUE(spansOf(doc, {0, 2, 5, 2, 0, 2}).empty());
}

std::vector<std::pair<int, int>> gVisited;
// Stands in for transfer_pixel as dline's callback: it keeps the position and ignores brush, dash
// and colours, so the order of the walk can be compared as well as its pixels.
void visit(GEstate*, CvtFileRec*, int x, int y, int, int, void*, int, int) {
  gVisited.emplace_back(x, y);
}

TEST(Lines, VisitEveryPixelOnceAndNothingWhenBothColoursAreTransparent) {
  ModelDoc doc;
  gVisited.clear();
  // No bitmap is attached to the record here, so the walk is not cut. The slope of 2 in 5 moves y
  // on entering x = 2 and x = 4.
  dline(doc.ge, doc.rec, 0, 0, 5, 2, 1, 0, nullptr, 0, 0, visit);
  EXPECT_EQ(gVisited,
            (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
  gVisited.clear();
  dline(doc.ge, doc.rec, 0, 0, 0, 0, 1, 0, nullptr, 0, 0, visit);
  EXPECT_EQ(gVisited.size(), 1u);
  gVisited.clear();
  dline(doc.ge, doc.rec, 0, 0, 9, 9, 1, 0, nullptr, kNoColour, kNoColour, visit);
  EXPECT_TRUE(gVisited.empty());
}

// The walk from (x0, y0) to (x1, y1) as the midpoint rule makes it, every step.
std::vector<std::pair<int, int>> wholeWalk(long long x0, long long y0, long long x1, long long y1) {
  std::vector<std::pair<int, int>> out;
  // Distances are doubled so that the half step in the decision term stays a whole number. For (0,
  // 0) to (5, 2), kx = 10, ky = 4 and d starts at 4 - 5 = -1.
  const long long kx = 2 * std::llabs(x1 - x0), ky = 2 * std::llabs(y1 - y0);
  const int sx = (x1 > x0) - (x1 < x0), sy = (y1 > y0) - (y1 < y0);
  long long x = x0, y = y0, d = kx > ky ? ky - kx / 2 : kx - ky / 2;
  for (;;) {
    out.emplace_back(static_cast<int>(x), static_cast<int>(y));
    // The test comes after the point is stored, so both ends are included and a line of no length
    // gives one pixel. When kx equals ky, y is the leading axis.
    if (kx > ky ? x == x1 : y == y1) break;
    // A tie, d = 0, steps the minor axis too. The expected pixels depend on this choice, so dline
    // has to make the same one.
    if (d >= 0) {
      if (kx > ky)
        y += sy, d -= kx;
      else
        x += sx, d -= ky;
    }
    if (kx > ky)
      x += sx, d += ky;
    else
      y += sy, d += kx;
  }
  return out;
}

// With a bitmap, a line is walked only where the bitmap can hold its pixels (up to its clip), and
// there it visits what the whole walk would: lines far longer than the page cost their part.
TEST(Lines, OnlyThePartOnTheBitmapIsWalkedAndItIsTheWholeWalksPart) {
  ModelDoc doc;
  // The bitmap is 40 x 30 but may grow to its clip of 50 x 35, so the expected part is cut at 50
  // and 35, not at the present size.
  BitmapOnRecord bm(doc, 40, 30, 100, 50, 35);
  // The fixed seed repeats the same lines on each run. The range from -120 to 170 puts ends on the
  // bitmap and beyond all four of its sides.
  std::mt19937 gen(11);
  std::uniform_int_distribution<int> near(-120, 170);
  for (int i = 0; i < 3000; ++i) {
    const int x0 = near(gen), y0 = near(gen), x1 = near(gen), y1 = near(gen);
    std::vector<std::pair<int, int>> expected;
    for (const auto& [x, y] : wholeWalk(x0, y0, x1, y1))
      if (x >= 0 && x < 50 && y >= 0 && y < 35) expected.emplace_back(x, y);
    gVisited.clear();
    dline(doc.ge, doc.rec, x0, y0, x1, y1, 1, 0, nullptr, 0, 0, visit);
    ASSERT_EQ(gVisited, expected) << x0 << "," << y0 << " to " << x1 << "," << y1;
  }
  // From one end of the coordinates to the other: only the pixels on the bitmap.
  gVisited.clear();
  // The x distance is 4000000000, more than a 32-bit int holds. The line passes through (0, 0) at
  // a slope of one half, so it crosses the clip with one pixel a column, at most 50.
  dline(doc.ge, doc.rec, -2000000000, -1000000000, 2000000000, 1000000000, 1, 0, nullptr, 0, 0,
        visit);
  EXPECT_FALSE(gVisited.empty());
  EXPECT_LE(gVisited.size(), 50u);
}

// A square brush paints along its line exactly the union of its squares, each clipped to the
// bitmap, however wide it is.
TEST(PixelTransfer, ABrushPaintsTheUnionOfItsSquaresAtAnyWidth) {
  // The widest brush, over a thousand million pixels a side, can finish only if each square is cut
  // to the bitmap before its pixels are visited.
  for (const int size : {3, 8, 25, 1 << 30}) {
    SCOPED_TRACE(size);
    ModelDoc doc;
    BitmapOnRecord bm(doc, 40, 30);
    const std::vector<std::pair<int, int>> path{{2, 3}, {35, 20}, {10, 28}};
    for (std::size_t k = 1; k < path.size(); ++k)
      dline(doc.ge, doc.rec, path[k - 1].first, path[k - 1].second, path[k].first, path[k].second,
            size, 0, nullptr, 0, 0, transfer_pixel);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        bool covered = false;
        for (std::size_t k = 1; k < path.size() && !covered; ++k)
          for (const auto& [cx, cy] :
               wholeWalk(path[k - 1].first, path[k - 1].second, path[k].first, path[k].second)) {
            // The square is half open: size 3 covers cx - 1 to cx + 1, while the even size 8
            // covers cx - 4 to cx + 3, one pixel more on the left and top.
            const long long left = cx - size / 2, top = cy - size / 2;
            if (x >= left && x < left + size && y >= top && y < top + size) {
              covered = true;
              break;
            }
          }
        ASSERT_EQ(bm.painted(x, y), covered) << x << "," << y;
      }
  }
}

TEST(PixelTransfer, DashesBrushesAndTheColourWithoutAFillMap) {
  ModelDoc doc;
  BitmapOnRecord bm(doc, 24, 4);
  ASSERT_EQ(bm.b->dash_count, 7);
  const int totals[7] = {0, 12, 10, 24, 4, 18, 18};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(bm.b->dashes[i].total, totals[i]) << i;
  // Pattern 1 repeats after 12 pixels, 8 drawn and 4 skipped. Over 20 pixels the gap is x = 8 to
  // 11, and the second dash runs from 12 to 19.
  dline(doc.ge, doc.rec, 0, 0, 19, 0, 1, 0, &bm.b->dashes[1], 0, 0, transfer_pixel);
  for (int x = 0; x < 20; ++x) EXPECT_EQ(bm.painted(x, 0), x < 8 || x >= 12) << x;
  EXPECT_EQ(bm.at(0, 0), (Rgb{0, 0, 0}));  // no fill map: the transfer's own colour
  // A brush of 3 centred on (0, 2) covers x from -1 to 1 and y from 1 to 3. Column -1 is off the
  // bitmap and must be dropped, not wrapped into the row before.
  transfer_pixel(doc.ge, doc.rec, 0, 2, 3, 0, nullptr, 0, raster::packRgb(255, 0, 0));
  EXPECT_TRUE(bm.painted(0, 1) && bm.painted(1, 1) && bm.painted(0, 3) && bm.painted(1, 3));
  EXPECT_FALSE(bm.painted(2, 2));
  EXPECT_EQ(bm.at(1, 2), (Rgb{255, 0, 0}));
}

TEST(BitmapGrowth, WidensToTheClipWithWhiteUnmaskedColumns) {
  ModelDoc doc;
  BitmapOnRecord bm(doc, 10, 3, 100, 40, 3);
  transfer_pixel(doc.ge, doc.rec, 0, 1, 1, 0, nullptr, 0, 0);
  // Column 14 widens the bitmap to 15, just enough to hold it, although the clip would allow 40.
  transfer_pixel(doc.ge, doc.rec, 10 - 1 + 5, 1, 1, 0, nullptr, 0, 0);
  EXPECT_EQ(bm.b->width, 15);
  EXPECT_TRUE(bm.painted(0, 1));  // kept across the growth
  EXPECT_TRUE(bm.painted(14, 1));
  for (int x = 10; x < 14; ++x) {
    EXPECT_FALSE(bm.painted(x, 1));
    EXPECT_EQ(bm.at(x, 1), (Rgb{255, 255, 255}));
  }
  transfer_pixel(doc.ge, doc.rec, 40, 1, 1, 0, nullptr, 0, 0);  // past the clip: dropped
  EXPECT_EQ(bm.b->width, 15);
  // Column by column up to the clip: the buffers move once, at the first growth.
  int moves = 0;
  // Taken after the growth to 15. The 25 one-column growths that follow may move the buffer at
  // most once, so a growth has to reserve room beyond the new width.
  const std::uint8_t* last = bm.b->image;
  for (int x = 15; x < 40; ++x) {
    transfer_pixel(doc.ge, doc.rec, x, 0, 1, 0, nullptr, 0, 0);
    if (bm.b->image != last) ++moves, last = bm.b->image;
  }
  EXPECT_EQ(bm.b->width, 40);
  EXPECT_LE(moves, 1);
}

// Builds a solid fill, type 0 with index 5. Each ink is 255 minus its light, so a red of 200
// becomes cyan 55 with magenta and yellow 255; the black ink stays at the zero of the initialiser.
GEpathattr solidAttr(int fgRgb, int bgRgb) {
  GEpathattr a{};
  const auto cmyk = [](int rgb, GEcolor* c) {
    c->cyan = static_cast<std::uint8_t>(255 - raster::red(rgb));
    c->magenta = static_cast<std::uint8_t>(255 - raster::green(rgb));
    c->yellow = static_cast<std::uint8_t>(255 - raster::blue(rgb));
  };
  cmyk(fgRgb, &a.fill.fore);
  cmyk(bgRgb, &a.fill.back);
  a.fill.type = 0;
  a.fill.index = 5;
  return a;
}

TEST(FillMaps, CoverTheBoxOfThePointsWithTheMargin) {
  ModelDoc doc;
  BitmapOnRecord bm(doc, 64, 64);
  // The points span x 10 to 30 and y 20 to 40, and with both ends counted that is 21 x 21. A row
  // takes 63 bytes, and its 21 mask bits fill 3 bytes, rounded up to 4.
  const int tri[6] = {10, 20, 30, 20, 20, 40};
  const int count = 3;
  const int* paths[1] = {tri};
  const GEpathattr a = solidAttr(raster::packRgb(200, 0, 0), 0);
  ASSERT_EQ(create_gmap(doc.ge, doc.rec, &a, 1, &count, paths, 0), 1);
  const CvtFillMap* m = doc.rec->fill_map;
  EXPECT_EQ((std::vector<int>{m->origin_x, m->origin_y, m->width, m->height, m->row_bytes,
                              m->mask_row_bytes}),
            (std::vector<int>{10, 20, 21, 21, 63, 4}));
  // A margin of 5 moves the origin back by 5 / 2 = 2 and adds 5 to each side. The map is read from
  // the record again because this call replaces it. Success is 1 here, while init_bmap reports it
  // as 0.
  ASSERT_EQ(create_gmap(doc.ge, doc.rec, &a, 1, &count, paths, 5), 1);
  m = doc.rec->fill_map;
  EXPECT_EQ((std::vector<int>{m->origin_x, m->origin_y, m->width, m->height}),
            (std::vector<int>{8, 18, 26, 26}));
  destroy_fillmap(doc.ge, doc.rec);
  EXPECT_EQ(doc.rec->fill_map, nullptr);
  // A path without points has no box, so the result is 0.
  const int none = 0;
  EXPECT_EQ(create_gmap(doc.ge, doc.rec, &a, 1, &none, paths, 0), 0);
}

TEST(FillMaps, VerticalGradientRunsFromBackgroundToForeground) {
  ModelDoc doc;
  BitmapOnRecord bm(doc, 16, 16);
  // Two opposite corners are enough, since the map is sized from the box of the points: rows 0 to
  // 3, four in all.
  const int box[4] = {0, 0, 1, 3};
  const int count = 2;
  const int* paths[1] = {box};
  GEpathattr a = solidAttr(raster::packRgb(200, 0, 0), raster::packRgb(0, 0, 0));
  a.fill.type = 2;
  ASSERT_EQ(create_gmap(doc.ge, doc.rec, &a, 1, &count, paths, 0), 1);
  const CvtFillMap* m = doc.rec->fill_map;
  ASSERT_EQ(m->height, 4);
  // The red rises by 200 / 4 = 50 a row, giving 0, 50, 100 and 150. The first row is the pure
  // background, and the last stops one step short of the foreground.
  for (int y = 0; y < 4; ++y) EXPECT_EQ(raster::mapPixel(m, 0, y)[0], 50 * y) << y;
  destroy_fillmap(doc.ge, doc.rec);
}

}  // namespace
}  // namespace slideconv
