// Importer primitives: the builders, markers, arc angles, colour texts and names, scanning and
// byte-order helpers, the PPM header and the rotation of a presentation shape.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "convert/conv_state.h"
#include "graphics/importer_helpers.h"
#include "graphics/prim_builders.h"
#include "model_fixture.h"

namespace slideconv {
namespace {

using testing::ModelDoc;

// Runs the importer's drawing, colour and byte helpers on small in-memory documents and checks the
// exact numbers that come back. PrimDoc opens a page at construction, because the Cvt builders put
// their things on that page's paint list, and last() reads the newest one, so the list must not be
// empty. Builders add the document origin to their coordinates, so expected values carry ox and
// oy. Things and paths that never join the paint list are disposed of by the test itself.
struct PrimDoc : ModelDoc {
  PrimDoc() { page(); }
  Thing* last() { return paintList()->members[paintList()->count - 1]; }
};

TEST(Primitives, BuildersShiftByTheOriginAndJoinThePaintList) {
  PrimDoc doc;
  const int ox = doc.ge->origin_x, oy = doc.ge->origin_y;
  // The line runs from x 100 back to 0, yet its bounds are sorted: x1 is the smaller end and x2
  // the larger, while the path keeps the drawing order.
  EXPECT_EQ(CvtLine(doc.ge, doc.rec, 100, 50, 0, 0), 1);
  Thing* line = doc.last();
  EXPECT_EQ(line->kind, ThingKind::LINE);
  EXPECT_EQ(doc.rec->current_thing, line);
  EXPECT_EQ(line->paths[0].points[0].x, 100 + ox);
  EXPECT_EQ(line->bounds.x1, ox);
  EXPECT_EQ(line->bounds.x2, 100 + ox);
  const GEpoint pts[3] = {{0, 0}, {10, 20}, {30, 5}}, ctrls[4] = {{-5, 0}, {0, 0}, {0, 0}, {40, 0}};
  CvtSpline(doc.ge, doc.rec, 3, pts, 4, ctrls);
  EXPECT_EQ(doc.last()->bounds.x1, -5 + ox);  // the controls count too
  EXPECT_EQ(doc.last()->bounds.x2, 40 + ox);
  EXPECT_EQ(doc.last()->paths[0].ctrl_count, 4);
  // The width 101 is halved in whole numbers to 50, so the bounds run from 950 to 1050. The end
  // angle 900 is a quarter turn in tenths of a degree.
  CvtEllipse(doc.ge, doc.rec, {1000, 1000}, 101, 60, 0, 900);
  Thing* e = doc.last();
  EXPECT_EQ(e->bounds.x1, 950 + ox);
  EXPECT_EQ(e->bounds.x2, 1050 + ox);
  EXPECT_EQ(ellipseData(e)->end_angle, 900);
  EXPECT_EQ(e->paths[0].point_count, 5);
  CvtCircle(doc.ge, doc.rec, {0, 0}, 10);
  EXPECT_EQ(ellipseData(doc.last())->end_angle, 3600);  // the record's angles
  const int count = doc.paintList()->count;
  Thing* r = CvtRectOrg(doc.ge, doc.rec, 0, 0, 10, 20);
  EXPECT_EQ(doc.paintList()->count, count);  // not placed
  EXPECT_EQ(r->paths[0].points[2].y, 20 + oy);
  disposeThing(doc.ge, r, 1);
  CvtRoundRect(doc.ge, doc.rec, 0, 0, 10, 20, 3, 4);
  EXPECT_EQ(rectData(doc.last())->radius_y, 4);
  // Unlike the builders, this takes finished coordinates and adds no origin, so the 4 comes back
  // unchanged.
  GEpath* frame = ppt_path_from_extents(doc.ge, nullptr, 1, 2, 3, 4);
  EXPECT_EQ(frame->points[3].y, 4);
  disposePaths(doc.ge, 1, frame);
}

TEST(Primitives, MarkersAtEveryPoint) {
  PrimDoc doc;
  const GEpoint pts[2] = {{0, 0}, {1000, 0}};
  CvtPoly(doc.ge, doc.rec, pts, 2);
  Thing* poly = doc.last();
  poly->attrs.marker = 6;  // the diamond, 5 points
  poly->attrs.thickness = 1;
  Thing* m = CvtMarker(doc.ge, poly);
  // One marker path is made for each point of the line, so paths[1] sits around the second point,
  // at x 1000 plus the origin.
  ASSERT_EQ(m->path_count, 2);
  ASSERT_EQ(m->paths[1].point_count, 5);
  EXPECT_EQ(markerLength(6), 5);
  // Reversed: (-3, 0) last becomes first, 12 by 14 mils a grid step.
  EXPECT_EQ(m->paths[1].points[0].x, poly->paths[0].points[1].x - 36);
  EXPECT_EQ(m->paths[1].points[1].y, poly->paths[0].points[1].y + 42);
  EXPECT_EQ(m->attrs.lineFore, 1);
  EXPECT_EQ(m->attrs.fillBack, 2);
  poly->attrs.marker = 99;  // outside the table: the first outline
  Thing* fallback = CvtMarker(doc.ge, poly);
  EXPECT_EQ(fallback->paths[0].point_count, 5);
  disposeThing(doc.ge, m, 1);
  disposeThing(doc.ge, fallback, 1);
}

TEST(Primitives, ArcAngles) {
  // Angles go in as whole degrees and are overwritten with tenths. An end at or before the start
  // gains a full turn, so 90 to 0 becomes 900 to 3600, and 45 to 45 becomes 450 to 4050 instead of
  // an empty arc. End values can therefore exceed 3600.
  const int cases[][4] = {
      {0, 90, 0, 900}, {90, 0, 900, 3600}, {-90, 450, 0, 1800}, {45, 45, 450, 4050}};
  for (const auto& c : cases) {
    int s = c[0], e = c[1];
    CvtAngles(&s, &e);
    EXPECT_EQ(s, c[2]) << c[0] << " " << c[1];
    EXPECT_EQ(e, c[3]) << c[0] << " " << c[1];
  }
}

TEST(Primitives, HashColoursScaleEveryWidthToBytes) {
  ModelDoc doc;
  // The digits split into three equal groups, each scaled to 0 to 255. In "#123" the digit 1
  // becomes 1 x 255 / 15 = 17, and in "#123456789" the group 0x123 becomes 291 x 255 / 4095 = 18,
  // which is 0x12.
  struct Case {
    const char* text;
    int r, g, b;
  } cases[] = {
      {"#ffffff", 255, 255, 255},       {"#fff", 255, 255, 255},          {"#123", 17, 34, 51},
      {"#123456789", 0x12, 0x45, 0x78}, {"#ffffffffffff", 255, 255, 255}, {"#0000ff", 0, 0, 255},
      {"none", 255, 255, 255},          {"NONE", 255, 255, 255},          {"xtrans", 255, 255, 255},
      {"transparent", 255, 255, 255}};
  for (const Case& c : cases) {
    std::uint8_t* rgb = WQParseColor(doc.ge, doc.rec, c.text, 0);
    ASSERT_NE(rgb, nullptr) << c.text;
    EXPECT_EQ(rgb[0], c.r) << c.text;
    EXPECT_EQ(rgb[1], c.g) << c.text;
    EXPECT_EQ(rgb[2], c.b) << c.text;
    gfree(doc.ge, rgb);
  }
  // Five digits cannot be split into three equal groups, so the answer is null and callers have to
  // check for it.
  EXPECT_EQ(WQParseColor(doc.ge, doc.rec, "#12345", 0), nullptr);
}

// A colour file of the record's colour folder, found when no "wqrgb.txt" or old X11 file is.
class ColourFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so the template has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/colours-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    std::ofstream(dir_ + "/wqrgb.txt")
        << "! comment line\n255 0 0\t\tred\n 10  20  30\t\tDeep Sea\n"
           "garbage\n0 0 200\t\tblue\n1 2 3\t\tlast";  // no newline at the end
    doc_.rec->color_dir = dir_.c_str();
  }
  void TearDown() override {
    WQParseColor(doc_.ge, doc_.rec, nullptr, 1);
    // The file goes first because rmdir removes only an empty folder.
    std::remove((dir_ + "/wqrgb.txt").c_str());
    rmdir(dir_.c_str());
  }
  // Turns the answer into text before freeing the block, and a null into "null", so a failed
  // lookup shows up as a plain mismatch.
  std::string lookUp(const char* name) {
    std::uint8_t* rgb = WQParseColor(doc_.ge, doc_.rec, name, 0);
    if (!rgb) return "null";
    const std::string s =
        std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," + std::to_string(rgb[2]);
    gfree(doc_.ge, rgb);
    return s;
  }
  ModelDoc doc_;
  std::string dir_;
};

TEST_F(ColourFile, NamesWithFallbacks) {
  // The first path is relative to the working directory, so whether this test is skipped depends
  // on where it is run.
  if (access("wqrgb.txt", F_OK) == 0 || access("/usr/lib/X11/rgb.txt", F_OK) == 0)
    GTEST_SKIP() << "an earlier colour file is in the way";
  EXPECT_EQ(lookUp("deep sea"), "10,20,30");   // after the comment line, in any case
  EXPECT_EQ(lookUp("BLUE"), "0,0,200");        // past a line without numbers
  EXPECT_EQ(lookUp("last"), "1,2,3");          // keeps its last letter
  EXPECT_EQ(lookUp("light blue"), "0,0,200");  // the basic word it contains
  EXPECT_EQ(lookUp("LIGHTRED"), "255,0,0");
  EXPECT_EQ(lookUp("chartreuse"), "0,0,0");  // in neither: black
}

TEST(Primitives, ScanningAndByteOrder) {
  // A character that is no hex digit gives 0, the same as '0', so callers must tell them apart
  // themselves.
  EXPECT_EQ(Hexit('g'), 0);
  EXPECT_EQ(Hexit('0'), 0);
  EXPECT_EQ(Hexit('9'), 9);
  EXPECT_EQ(Hexit('C'), 12);
  EXPECT_EQ(Hexit('f'), 15);
  const char* s = "  \tword next";
  EXPECT_STREQ(SkipWhite(s), "word next");
  EXPECT_STREQ(SkipTillWhite(s + 3), " next");
  EXPECT_STREQ(WQNextWord(s + 3), "next");
  EXPECT_EQ(WQNextWord("last"), nullptr);
  // When nothing but white space is left the answer is null, not a pointer to an empty string, and
  // WQNextWord does the same after the last word.
  EXPECT_EQ(SkipWhite("   "), nullptr);
  const std::uint8_t two[2] = {1, 2};
  // The first byte is the most significant: 1 x 256 + 2 = 258. Writing 258 into three bytes pads
  // with a leading zero.
  EXPECT_EQ(memToVal(two, 2), 258u);
  std::uint8_t three[3];
  valToMem(258, three, 3);
  EXPECT_EQ(three[0], 0);
  EXPECT_EQ(three[1], 1);
  EXPECT_EQ(three[2], 2);
  std::uint8_t b[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  Swapshort(b, 4);
  EXPECT_EQ(b[0], 2);
  // Both counts are in bytes. Had the 4 above meant four shorts, the second half would already be
  // 6, 5, 8, 7 and b[4] would end as 7.
  Swaplong(b + 4, 4);
  EXPECT_EQ(b[4], 8);
  char header[32] = {};
  std::FILE* f = fmemopen(header, sizeof header, "w");
  ppm_writeppminit(f, 64, 48);
  // Closing flushes the stream into the buffer, so the text can be compared only afterwards.
  std::fclose(f);
  EXPECT_STREQ(header, "P6\n64 48\n255\n");
}

TEST(Primitives, APendingRotationIsAppliedOnce) {
  PrimDoc doc;
  pptShapeProps props{};
  props.xform_present = kPropRotation;
  props.rotation = 90;
  pptConvState shape{};
  shape.props = &props;
  doc.rec->ppt_shape = &shape;
  const int ox = doc.ge->origin_x, oy = doc.ge->origin_y;
  GEpath* path = ppt_path_from_extents(doc.ge, nullptr, ox, oy, ox + 200, oy + 100);
  pptAngleToPath(doc.ge, doc.rec, path);
  // A quarter turn clockwise on the page (y grows downward) about the centre (100, 50): the
  // corner (0, 0) goes up to the right, to (150, -50), and (200, 100) down to (50, 150).
  EXPECT_EQ(path->points[0].x - ox, 150);
  EXPECT_EQ(path->points[0].y - oy, -49);  // -49.5, truncated toward zero
  EXPECT_EQ(path->points[2].x - ox, 50);
  EXPECT_EQ(path->points[2].y - oy, 150);
  // The pending rotation is used up: both the flag and the angle are cleared, which is why the
  // second call below leaves the path alone.
  EXPECT_EQ(props.xform_present & kPropRotation, 0u);
  EXPECT_EQ(props.rotation, 0);
  EXPECT_EQ(doc.ge->zoom_flags & kZoomTransform, 0u);
  pptAngleToPath(doc.ge, doc.rec, path);  // nothing pending any more
  EXPECT_EQ(path->points[0].x - ox, 150);
  disposePaths(doc.ge, 1, path);
}

}  // namespace
}  // namespace slideconv
