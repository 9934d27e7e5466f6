// Field geometry and bounder rectangles: setters that change nothing, refused scales, zoomed
// rectangles, installed outlines, the fixed-width fitting rectangle, rectangles and bullets.
#include "runtime/text_geometry.h"

#include <gtest/gtest.h>

#include "runtime/font_cache.h"
#include "runtime/font_units.h"
#include "runtime/raster_services.h"
#include "runtime/text_xform.h"
#include "text_fixture.h"

namespace {

using texttest::Text;

// The text is never measured here. The state bits are set by hand, so a bit that is still set
// shows that the setter left the layout alone, and a cleared one that it asked for a new layout.
TEST(TextGeometry, SettingTheSameValueKeepsTheLayout) {
  Text t("abc");
  wqtSetLineHeight(t.get(), 300);
  wqtSetAlignment(t.get(), 1);
  t->state |= kStateMeasured | kStateDisplayable;
  WqTextAttr a{};
  // A scale of 10000 is the factor 1, which an untouched field already has, so selecting it below
  // must count as no change. The same holds for a zoom of 1000.
  a.x_scale = 10000;
  wqtSetLineHeight(t.get(), 300);
  wqtSetZoom(t.get(), 1000, 1000);
  wqtSetAlignment(t.get(), 1);
  wqtSetFieldTransform(t.get(), &a, kMaskXScale);
  EXPECT_TRUE(t->state & kStateMeasured);
  wqtSetLineHeight(t.get(), 301);
  EXPECT_FALSE(t->state & (kStateMeasured | kStateDisplayable));
  EXPECT_EQ(t->line_height, 301);

  // A zero scale is refused and nothing changes.
  t->state |= kStateMeasured;
  a.x_scale = 0;
  wqtSetFieldTransform(t.get(), &a, kMaskXScale);
  EXPECT_EQ(t->field_xform.x_scale, 10000);
  EXPECT_TRUE(t->state & kStateMeasured);
  a.x_scale = 20000;
  wqtSetFieldTransform(t.get(), &a, kMaskXScale);
  EXPECT_EQ(t->field_xform.x_scale, 20000);
  // Bit 0 of identity stands for the x scale being 1 and must go once the scale is 20000.
  EXPECT_EQ(t->field_xform.identity & 1, 0u);
  EXPECT_FALSE(t->state & kStateMeasured);
}

TEST(TextGeometry, ZoomBounder) {
  Text t("a");
  wqtSetZoom(t.get(), 2000, 1000);
  std::int32_t r[4] = {100, 50, 201, 10};
  // Zooming divides by the factor in thousandths, each axis by its own: x 100 becomes 50 and width
  // 201 becomes 101, half a unit going up, while y and height keep their values at 1000.
  wqtZoomBounder(t.get(), r);
  EXPECT_EQ((std::vector<int>(r, r + 4)), (std::vector<int>{50, 50, 101, 10}));
}

TEST(TextGeometry, OutlinesAreStoredClosedAndFlat) {
  Text t("a");
  // An open triangle and a curve of one segment (model form: 2 points, 2 control points).
  GEpoint tri[3] = {{0, 10}, {100, 10}, {50, 200}};
  GEpoint ends[2] = {{0, 0}, {1000, 0}};
  GEpoint ctrls[2] = {{250, 500}, {750, 500}};
  GEpath paths[2] = {{3, 0, tri, nullptr}, {2, 2, ends, ctrls}};
  TxBounder given{0, 2, paths};
  wqtSetBounder(t.get(), &given, 1, 2, 3, 4, nullptr, nullptr);
  ASSERT_EQ(t->bounder.count, 2);
  const GEpath& a = t->bounder.polys[0];
  ASSERT_EQ(a.point_count, 4);
  // The fourth point repeats the first, which closes the triangle.
  EXPECT_EQ(a.points[3].x, 0);
  EXPECT_EQ(a.points[3].y, 10);
  const GEpath& b = t->bounder.polys[1];
  EXPECT_EQ(b.ctrl_count, 0);
  ASSERT_EQ(b.point_count, 27);  // 26 flattened points and the closing one
  // The curve ends at x 1000, so a last point at x 0 is the one added to close it.
  EXPECT_EQ(b.points[26].x, 0);
  EXPECT_EQ(t->bounder_top, 0);
  // The true curve peaks at three quarters of its control height, 375. The limits come from the
  // flattened points, which reach only 374.
  EXPECT_EQ(t->bounder_bottom, 374);
  EXPECT_EQ(t->margin_bottom, 4);
  // On the page, far below y 32767.
  Text page("a");
  GEpoint low[4] = {{59750, 58000}, {60750, 58000}, {60750, 60000}, {59750, 60000}};
  GEpath box{4, 0, low, nullptr};
  TxBounder on_page{0, 1, &box};
  wqtSetBounder(page.get(), &on_page, 0, 0, 0, 0, nullptr, nullptr);
  EXPECT_EQ(page->bounder_top, 58000);
  EXPECT_EQ(page->bounder_bottom, 60000);
  EXPECT_EQ(page->bounder.polys[0].point_count, 5);
  // A null record keeps the bounder and changes the margins.
  wqtSetBounder(t.get(), nullptr, 9, 9, 9, 9, nullptr, nullptr);
  EXPECT_EQ(t->bounder.count, 2);
  EXPECT_EQ(t->margin_left, 9);
  EXPECT_EQ(wqtUpdateBounder(t.get(), 5, 5), 0);
  EXPECT_EQ(t->bounder.polys[0].points[0].x, 5);
  std::int32_t r[4];
  getTxBounderRect(&t->bounder, r);
  // The outline that began at 0,0 now begins at 5,5. Sizes count both end points: x from 0 to 1000
  // gives 1001, y from 0 to 374 gives 375.
  EXPECT_EQ((std::vector<int>(r, r + 4)), (std::vector<int>{5, 5, 1001, 375}));
}

TEST(TextGeometry, FixedWidthRectangleOfWidthZero) {
  Text t("abc");
  const GEpoint at{1000, 2000};
  setPos(t.get(), &at);
  wqtSetFieldWidth(t.get(), 0);
  TxXform id{};
  id.flags = kXformIdentity;
  wqtIntSetFieldWidth(t.get(), 500, &id);
  ASSERT_EQ(t->bounder.count, 1);
  EXPECT_TRUE(t->bounder.flags & kBounderRect);
  // This refers into the text's own bounder, so it may be read only until the zoom change below
  // drops the rectangle.
  const GEpath& r = t->bounder.polys[0];
  ASSERT_EQ(r.point_count, 5);
  // A field width of 0 does not give an empty rectangle: it is very wide, and the 500 passed in is
  // kept as the widest line.
  EXPECT_EQ(r.points[1].x - r.points[0].x, 1020000);
  EXPECT_EQ(at.y - r.points[0].y, 201);  // 12-point default line height 200, and 1
  EXPECT_EQ(r.points[4].x, r.points[0].x);
  EXPECT_EQ(t->widest, 500);
  // The copy of a fixed-width field keeps its rectangle.
  WqText* copy = wqtCopy(t.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->bounder.count, 1);
  EXPECT_EQ(copy->bounder.polys[0].points[2].y, r.points[2].y);
  // dwqtext releases what the text holds but not the record itself, which wqtCopy allocated and
  // the caller must free.
  dwqtext(copy);
  free(copy);
  // A zoom change drops the rectangle; a field that cannot be measured stays where it was.
  wqtSetZoom(t.get(), 2000, 2000);
  EXPECT_EQ(t->bounder.count, 0);
  // The flag outlives the dropped rectangle; the field stays fixed-width until its width is
  // removed.
  EXPECT_TRUE(t->flags & kTextFixedWidth);
  EXPECT_EQ(t->anchor.x, 1000);
  EXPECT_EQ(t->anchor.y, 2000);
  wqtRemoveFieldWidth(t.get());
  EXPECT_FALSE(t->flags & kTextFixedWidth);
}

TEST(TextGeometry, Rectangles) {
  // The distance is 5, and the result is one more.
  EXPECT_EQ(wqtHypot(0, 0, 3, 4), 6);
  const std::int32_t a[4] = {0, 0, 10, 10}, b[4] = {5, 5, 10, 10}, c[4] = {9, 0, 10, 10};
  std::int32_t r[4];
  intersectRects(a, b, r);
  EXPECT_EQ((std::vector<int>(r, r + 4)), (std::vector<int>{5, 5, 5, 5}));
  intersectRects(a, c, r);
  // The two share only x 9 to 10; an overlap that thin counts as none and gives all zeros.
  EXPECT_EQ((std::vector<int>(r, r + 4)), (std::vector<int>{0, 0, 0, 0}));
  const std::int32_t diamond[8] = {50, 0, 100, 50, 50, 100, 0, 50};
  int w = 0, h = 0;
  GEpoint o{};
  wqtGetBoxBounder(diamond, &w, &h, &o);
  EXPECT_EQ(o.x, 0);
  EXPECT_EQ(o.y, 0);
  // The corners span 0 to 100, and both ends count.
  EXPECT_EQ(w, 101);
  EXPECT_EQ(h, 101);
}

TEST(TextGeometry, BulletOfAnEmptyParagraph) {
  wqtInitMilTables();
  TxBullet bullet{};
  bullet.shown = 1;
  bullet.size[2] = 100;
  bullet.size[3] = 100;
  TxIndent indent{};
  indent.bullet = &bullet;
  WqTextAttr a{};
  a.size = 100000;
  a.indent = &indent;
  Text t;
  ASSERT_EQ(setDefaultTextAttrs(t.get(), &a, kMaskSize | kMaskIndent | kMaskBullet), 1);
  wqtDefaultText(t.get());
  // The text has no characters but still has a first run, which carries the bullet.
  ASSERT_EQ(t->count, 0);
  TxAttr* run = &t->runs[0];
  EXPECT_EQ(wqtHasBullet(t.get(), run, nullptr, 0), 1);
  const GEpoint start{0, 0};
  std::int32_t r[4];
  wqtBulletRect(t.get(), run, &start, r);
  // The bullet of 100 by 100 gets 14 more in each direction; in x it runs from -7 to 107.
  EXPECT_EQ((std::vector<int>(r, r + 4)), (std::vector<int>{-7, -103, 114, 114}));
  run->indent->bullet->shown = 0;
  EXPECT_EQ(wqtHasBullet(t.get(), run, nullptr, 0), 0);
}

TEST(TextGeometry, TrimText) {
  Text t("\n\n\n ab \t\n");
  int start = 0, count = 3;
  wqtTrimText(t.get(), &start, &count);
  // A range of nothing but newlines shrinks to count 0, with start left on its last character
  // rather than past it.
  EXPECT_EQ(start, 2);
  EXPECT_EQ(count, 0);
  start = 2, count = 7;
  wqtTrimText(t.get(), &start, &count);
  // Characters 2 to 8 lose the newline in front and the tab and newline at the end, which leaves 3
  // to 6.
  EXPECT_EQ(start, 3);
  EXPECT_EQ(count, 4);  // " ab " keeps its spaces
}

// Doubles pixels, a factor that ScreenRes 75 cannot give, so the results below tell which
// conversion ran.
void HalfPixToMils(void*, int x, int y, int* xo, int* yo) {
  *xo = x * 2;
  *yo = y * 2;
}

TEST(TextGeometry, SavedFieldBounderInMils) {
  Text t("abc");
  std::int32_t r[4] = {1, 1, 1, 1};
  wqtGetFieldBounder(t.get(), r);
  // Without a saved bounder the caller's values are overwritten with zeros.
  EXPECT_EQ((std::vector<int>(r, r + 4)), (std::vector<int>{0, 0, 0, 0}));
  const int screen = ScreenRes;
  ScreenRes = 75;
  t->edit.saved_bounder[0] = 75, t->edit.saved_bounder[1] = 150;
  t->edit.saved_bounder[2] = 30, t->edit.saved_bounder[3] = 1;
  // A screen text (no rasteriser context) converts at ScreenRes, even with a rasteriser table.
  WqRasterServices table{};
  table.convPixToMils = HalfPixToMils;
  wqtSetRasterServices(&table);
  wqtGetFieldBounder(t.get(), r);
  // At 75 pixels to the inch, 75 pixels are 1000 mils and 1 pixel is 13.3, rounded to 13.
  EXPECT_EQ((std::vector<int>(r, r + 4)), (std::vector<int>{1000, 2000, 400, 13}));
  // Only the address matters: a context that is not null selects the rasteriser's conversion, and
  // HalfPixToMils ignores the pointer.
  int context = 0;
  t->raster_ctx = &context;
  wqtGetFieldBounder(t.get(), r);
  EXPECT_EQ((std::vector<int>(r, r + 4)), (std::vector<int>{150, 300, 60, 2}));
  // The table and ScreenRes are shared by the whole process, so both are put back for the tests
  // that follow.
  wqtSetRasterServices(nullptr);
  ScreenRes = screen;
}

}  // namespace
