// The old version-1.1 output: its attribute list, colours, arrows, patterns and text boxes, and
// reading it back under the rules of files without a header.
#include "graphics/colours/colormap.h"
#include "graphics/colours/colormap_builtin.h"
#include "graphics/text/text_box_strings.h"
#include "text_fixture.h"
#include "textformat/section_hooks.h"

namespace slideconv::testing {
namespace {

// Enters a colour given as cyan, magenta, yellow and black, each from 0 to 255, into map 0 and
// returns its index for use in an object's attributes.
int paletteEntry(TextDoc& doc, int c, int m, int y, int k) {
  return mlLoadCmapEntry(doc.ge, 0, nullptr, 0, c, m, y, k, 0);
}

TEST(GraphicsTextOldForm, AttributeList) {
  TextDoc doc;
  doc.page();
  // The map has to be set up before entries are loaded into it.
  colormapInit(doc.ge);
  const int magenta = paletteEntry(doc, 0, 255, 0, 0);
  const int black = paletteEntry(doc, 0, 0, 0, 255);
  const int white = paletteEntry(doc, 0, 0, 0, 0);
  Thing* a = doc.boxed(ThingKind::RECTANGLE, 0, 0, 10, 10);
  a->attrs.fillFore = magenta, a->attrs.fillBack = black;
  // The old form has words for a few values only, so several of these are rounded. Thickness 70
  // becomes VERY_THICK and is read back as 54; size 155000 becomes PT14.
  a->attrs.thickness = 70, a->attrs.lineStyle = 5;
  // The two ends differ on purpose: the old form has one arrow style for both, and the right end's
  // is written. Both ends therefore read back as 3.
  a->attrs.leftArrow = 2, a->attrs.rightArrow = 3;
  a->attrs.fillValue = 27, a->attrs.size = 155000;
  doc.add(a);
  Thing* b = doc.boxed(ThingKind::RECTANGLE, 0, 0, 10, 10);
  // Starting from the first object's attributes leaves three differences, and the second object's
  // list holds just those: colour, arrows and pattern.
  b->attrs = a->attrs;
  b->attrs.fillFore = white, b->attrs.fillValue = 0;
  b->attrs.leftArrow = b->attrs.rightArrow = 0;
  doc.add(b);
  const std::string text = doc.writeOld();
  // Searching backwards from position 0 can match at the very start only, which makes this a test
  // of how the text begins.
  EXPECT_EQ(text.rfind("VERSION 1.1 WIMBEL GRAPHICS EDITOR\n\nPICTURE\n", 0), 0u) << text;
  // The old form starts with a VERSION line and has no *BEGIN header, so it has no ender either.
  EXPECT_EQ(text.find("*END"), std::string::npos);
  EXPECT_NE(text.find(".RECT ORIGIN (0,0) CORNER (10,10)\n"
                      " FONT SERIF1 SIZE PT14\n"
                      " FOREGROUND-COLOR 7\n"
                      " BACKGROUND-COLOR 1\n"
                      " THICKNESS VERY_THICK\n"
                      " STYLE DASH_DOT\n"
                      " ARROW BOTH-ENDS\n"
                      " ARROW-STYLE ARROW3\n"
                      " PATTERN 0\n"
                      "\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" FOREGROUND-COLOR 0\n MARKER OFF\n PATTERN OFF\n\n"), std::string::npos)
      << text;
  // Read back as a file without a header: old colour numbers, MARKER OFF takes the arrows.
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  const GEgroup* g = doc.members(0);
  ASSERT_EQ(g->count, 2);
  EXPECT_EQ(g->members[0]->attrs.fillFore, 46);  // old colour 7
  EXPECT_EQ(g->members[0]->attrs.thickness, 54);
  EXPECT_EQ(g->members[0]->attrs.leftArrow, 3);
  EXPECT_EQ(g->members[0]->attrs.rightArrow, 3);
  EXPECT_EQ(g->members[1]->attrs.fillFore, 2);  // old colour 0, White
  EXPECT_EQ(g->members[1]->attrs.leftArrow, 0);
  EXPECT_EQ(g->members[1]->attrs.fillType, 0);
}

TEST(GraphicsTextOldForm, ClosestColours) {
  // Magenta, black and white map to 7, 1 and 0, the numbers the attribute list above writes. The
  // lookup needs no document for these, so null is passed.
  EXPECT_EQ(mlGetClosest21Color(nullptr, 0, 255, 0, 0), 7);
  EXPECT_EQ(mlGetClosest21Color(nullptr, 0, 0, 0, 255), 1);
  EXPECT_EQ(mlGetClosest21Color(nullptr, 0, 0, 0, 0), 0);
}

TEST(GraphicsTextOldForm, TextBoxIsOneStringWithItsCorners) {
  TextDoc doc;
  doc.page();
  Thing* b = doc.make(ThingKind::TEXTBOX);
  GEpath& o = textboxData(b)->outline;
  const int x = doc.ge->origin_x, y = doc.ge->origin_y;
  // The outline starts on the left side at height 5, goes round the box, returns to that point and
  // ends with a line across. The old form writes five of the seven points, from the top left
  // corner to (0,5), and leaves out the first and the last.
  const GEpoint pts[7] = {{x, y + 5},  {x, y},     {x + 50, y},    {x + 50, y + 20},
                          {x, y + 20}, {x, y + 5}, {x + 50, y + 5}};
  o.points = model::resizeArray<GEpoint>(doc.ge, nullptr, 7);
  std::copy(pts, pts + 7, o.points);
  o.point_count = 7;
  // Two runs go in and the text shows them joined as "abcd", so the box read back has a single
  // string.
  for (const char* s : {"ab", "cd"}) {
    Thing* r = doc.make(ThingKind::TEXT);
    GEtext* t = textData(r);
    t->chars = model::zeroedArray<TXStr>(doc.ge, 3);
    t->chars[0] = static_cast<TXStr>(s[0]), t->chars[1] = static_cast<TXStr>(s[1]);
    t->length = 2;
    r->attrs.bold = 1;  // a run's own attributes are not written
    addStrToTextBox(doc.ge, b, r, -1);
  }
  // The bounds are set by hand from the outline's corners, and ORIGIN and CORNER are written from
  // this box.
  b->bounds = GEbox{x, y, x + 50, y + 20};
  doc.add(b);
  const std::string text = doc.writeOld();
  EXPECT_NE(text.find(".STR ORIGIN (0,0) CORNER (50,20)\n FONT SERIF1 SIZE PT18\n\n"
                      "\"abcd\"\n(0,0)(50,0)(50,20)(0,20)(0,5)\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("BOLD"), std::string::npos);
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  const Thing* read = doc.members(0)->members[0];
  ASSERT_EQ(read->kind, ThingKind::TEXTBOX);
  EXPECT_EQ(textboxData(read)->string_count, 1);
}

// The number of points of the bare point list after the segment's header and attribute lines.
int barePoints(const std::string& text, const std::string& header) {
  // Returns -1 when the header is not found, so a missing object differs from an empty list. The
  // list starts at the first line that begins with a parenthesis, which leaves out the coordinates
  // in the header line. It ends at the next object or END; npos is the largest value, so min
  // ignores whichever is missing.
  const std::size_t at = text.find(header);
  if (at == std::string::npos) return -1;
  const std::size_t list = text.find("\n(", at);
  const std::size_t end = std::min(text.find("\n.", list), text.find("\nEND", list));
  return count(text.substr(list, end - list), "(");
}

TEST(GraphicsTextOldForm, CurvesAreFlattened) {
  TextDoc doc;
  doc.page();
  const int x = doc.ge->origin_x, y = doc.ge->origin_y;
  Thing* curve = doc.make(ThingKind::POLYLINE);
  // The first path is a curve with two end points and two control points, the second a plain line.
  // Both belong to one object, so their points are counted together.
  doc.addPath(curve, {{x, y}, {x + 100, y}}, {{x + 30, y + 50}, {x + 70, y + 50}});
  doc.addPath(curve, {{x, y + 200}, {x + 10, y + 200}});
  calcExtents(doc.ge, curve);
  doc.add(curve);
  Thing* polygon = doc.boxed(ThingKind::ELLIPSE, 0, 0, 100, 100);
  // A polygon of six sides needs seven points in the list, as the first is repeated to close it.
  ellipseData(polygon)->sides = 6;
  doc.add(polygon);
  Thing* turned = doc.make(ThingKind::ELLIPSE);
  doc.addPath(turned,
              {{x, y + 50}, {x + 50, y}, {x + 100, y + 50}, {x + 50, y + 100}, {x, y + 50}});
  ellipseData(turned)->end_angle = 3600;
  calcExtents(doc.ge, turned);
  doc.add(turned);
  doc.add(doc.boxed(ThingKind::ELLIPSE, 0, 0, 100, 50));
  const std::string text = doc.writeOld();
  // 26 points for the curve's segment, two for the straight path.
  EXPECT_EQ(barePoints(text, ".POL ORIGIN (0,0) CORNER (100,200)"), 28) << text;
  // This polygon and the turned circle have the same corners, and the search finds the polygon
  // because it was added first. The circle's search therefore includes its first point, (25,25).
  // Its count is 4 * 26 = 104 points plus 2 for the closing segment.
  EXPECT_EQ(barePoints(text, ".POL ORIGIN (0,0) CORNER (100,100)"), 7) << text;
  // The turned circle: four curve segments of 26 points and the closing segment.
  EXPECT_EQ(barePoints(text, ".POL ORIGIN (0,0) CORNER (100,100)\n\n(25,25)"), 106) << text;
  // The ellipse that is not turned fits the old form as it is and is not flattened.
  EXPECT_NE(text.find(".ELL ORIGIN (0,0) CORNER (100,50)\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("CTLS"), std::string::npos);
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  // Each flattened object is read back as one object: the curve with its two paths does not become
  // two.
  EXPECT_EQ(doc.members(0)->count, 4);
}

}  // namespace
}  // namespace slideconv::testing
