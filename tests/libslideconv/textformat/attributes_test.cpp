// Attribute blocks: written as differences against the writer's memory, and the attribute
// keywords as the reader takes them.
#include "text_fixture.h"

namespace slideconv::testing {
namespace {

// The text between an object's header line and its end, for objects made by `make`.
std::string objectText(TextDoc& doc, std::initializer_list<void (*)(GEattrs&)> changes) {
  // Adds one line object for each change, in order, so a case with two changes shows what the
  // writer repeats for the second object and what it leaves out.
  doc.page();
  for (auto change : changes) {
    Thing* t = doc.make(ThingKind::LINE);
    // The path is given relative to the origin, which is why the expected text has (0,0)(10,0)
    // whatever the origin is.
    doc.addPath(t,
                {{doc.ge->origin_x, doc.ge->origin_y}, {doc.ge->origin_x + 10, doc.ge->origin_y}});
    calcExtents(doc.ge, t);
    // The change comes after calcExtents, so the extents computed here are those of a line with
    // default attributes.
    change(t->attrs);
    doc.add(t);
  }
  const std::string out = doc.write();
  // The 8 is the length of "PICTURE\n". The search takes the first picture in the output, so
  // callers reset the document before building the next case.
  const std::size_t from = out.find("PICTURE\n") + 8;
  return out.substr(from, out.find("END PICTURE") - from);
}

TEST(GraphicsTextAttributes, OnlyDifferencesAreWritten) {
  TextDoc doc;
  EXPECT_EQ(objectText(doc, {[](GEattrs&) {}, [](GEattrs&) {}}),
            ".LINE AT (0,0)\n PNTS (0,0)(10,0)\n.LINE AT (0,0)\n PNTS (0,0)(10,0)\n");
  doc.reset();
  // One changed fill field brings out the whole BACKFILL group of seven numbers, while untouched
  // groups stay unwritten.
  EXPECT_EQ(objectText(doc, {[](GEattrs& a) { a.fillFore = 5; }}),
            ".LINE AT (0,0)\n BACKFILL <5 0 0 0 0 0 0>\n PNTS (0,0)(10,0)\n");
  doc.reset();
  EXPECT_EQ(objectText(doc, {[](GEattrs& a) { a.size = 240000, a.bold = 1; }}),
            ".LINE AT (0,0)\n SIZE 240000 BOLD ON\n PNTS (0,0)(10,0)\n");
  doc.reset();
  const std::string thick =
      objectText(doc, {[](GEattrs& a) { a.thickness = -3; }, [](GEattrs& a) { a.thickness = -3; }});
  // A thickness of -3 is written as 0, and the second object writes it again although both have
  // the same value, unlike attributes that are left out when nothing differs.
  EXPECT_EQ(count(thick, "THICKNESS 0\n"), 2) << thick;
  doc.reset();
  const std::string words = objectText(
      doc, {[](GEattrs& a) { a.underline = 3, a.horJust = 1, a.verJust = 2, a.italics = 7; }});
  EXPECT_NE(words.find("UNDERLINE 3 ITALICS 7 HOR_JUST CENTER VER_JUST BOTTOM"), std::string::npos)
      << words;
}

TEST(GraphicsTextAttributes, EveryFieldRoundTrips) {
  TextDoc doc;
  // The returned text is not used; the call is made to leave one object with these attributes in
  // the document. Neighbouring fields get different values, such as 30 and 40 for the shadow
  // offsets, so that swapped fields would show in the comparison.
  objectText(doc, {[](GEattrs& a) {
               a.fillFore = 3, a.fillBack = 4, a.fillType = 5, a.fillValue = 500;
               a.lineFore = 6, a.lineBack = 7, a.lineType = 0, a.lineValue = 2;
               a.shadowColor = 8, a.shadowKind = 2, a.shadowX = 30, a.shadowY = 40;
               a.thickness = 14, a.lineStyle = 3, a.leftArrow = 1, a.rightArrow = 2, a.marker = 4;
               for (int i = 0; i < 8; ++i) a.para[i] = i + 1;
               a.vSpaceFirst = 1, a.vSpaceLine = 2, a.vSpaceLast = 3;
               a.face = 0, a.size = 100000, a.underline = 2, a.strikeThru = 1, a.bold = 1,
               a.italics = 1;
               a.xOffset = 5, a.subSup = -6, a.horJust = 2, a.verJust = 1, a.lineSpace = 300;
               a.margins[0] = 1, a.margins[1] = 2, a.margins[2] = 3, a.margins[3] = 4;
               a.scale = 9000, a.shear = 11, a.angle = 12;
               a.fieldScale[0] = 20000, a.fieldScale[1] = 30000, a.shearAngle[0] = 13,
               a.shearAngle[1] = 14;
               a.styleIndex = 2;
             }});
  // A copy by value, taken before doc.read, because the comparison below looks the object up again
  // in the document as read.
  const GEattrs want = doc.members(0)->members[0]->attrs;
  const std::string text = doc.write();
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  EXPECT_EQ(doc.errors, "");
  EXPECT_EQ(AttrCmp(doc.ge, &doc.members(0)->members[0]->attrs, &want), 0) << text;
}

TEST(GraphicsTextAttributes, EightBitImagesWriteTheirColourMapEveryTime) {
  TextDoc doc;
  doc.page();
  for (int i = 0; i < 2; ++i) {
    Thing* im = doc.boxed(ThingKind::IMAGE, 0, 0, 10, 10);
    imageData(im)->depth = 8;
    imageData(im)->cmap = 2;
    doc.add(im);
  }
  // Both images use colour map 2, yet the line is expected twice: the map is not treated as a
  // difference against the previous object.
  EXPECT_EQ(count(doc.write(), " COLORMAP 2\n"), 2);
}

// The current attributes after reading one object with the given keywords.
GEattrs readAttrs(TextDoc& doc, const std::string& keywords, int version = 441) {
  const std::string header =
      version ? "*BEGIN GRAPHICS VERSION=" + std::to_string(version) + " ENCODING=7BIT\n" : "";
  EXPECT_EQ(doc.read(header + "PICTURE\n.LINE AT (0,0)\n" + keywords +
                     "\n PNTS (0,0)(1,1)\nEND PICTURE\n*END GRAPHICS\n"),
            0);
  // These are the reader's running attributes, which can differ from those the object received, as
  // with CBACK below.
  return doc.rec->attrs;
}

TEST(GraphicsTextAttributes, KeywordsAsRead) {
  TextDoc doc;
  GEattrs a = readAttrs(doc, "ARROW BOTH_ENDS");
  EXPECT_EQ(a.leftArrow, 1);
  EXPECT_EQ(a.rightArrow, 1);
  // LAST_END moves the arrow to the right end: the 3 given for the left turns up there, and the
  // left becomes 0.
  a = readAttrs(doc, "L_ARROW 3 ARROW LAST_END");
  EXPECT_EQ(a.leftArrow, 0);
  EXPECT_EQ(a.rightArrow, 3);
  a = readAttrs(doc, "L_ARROW 3 ARROW_STYLE ARROW2");
  EXPECT_EQ(a.leftArrow, 2);
  a = readAttrs(doc, "PATTERN 3 0 0 0", 420);
  EXPECT_EQ(a.fillType, 5);
  EXPECT_EQ(a.fillValue, 500);
  // One keyword fills two fields with the same converted value.
  a = readAttrs(doc, "LINE_SPACE 12");
  EXPECT_EQ(a.lineSpace, 167);
  EXPECT_EQ(a.vSpaceLine, 167);
  // A scale of 0 is replaced by 10000, while the second value is taken as it stands.
  a = readAttrs(doc, "FLD_XYSCALE <0 20000>");
  EXPECT_EQ(a.fieldScale[0], 10000);
  EXPECT_EQ(a.fieldScale[1], 20000);
  // The number 5 also turns strikeThru on, besides being kept as the underline value.
  a = readAttrs(doc, "UNDERLINE 5");
  EXPECT_EQ(a.underline, 5);
  EXPECT_EQ(a.strikeThru, 1);
  a = readAttrs(doc, "UNDERLINE THRU THICKNESS VERY_THICK");
  EXPECT_EQ(a.underline, 3);
  EXPECT_EQ(a.thickness, 54);
  EXPECT_EQ(doc.errors, "");
  // Keywords apply from left to right, so the later OFF undoes the 4.
  a = readAttrs(doc, "MARKER 4 MARKER OFF", 420);
  EXPECT_EQ(a.marker, 0);
  // The unknown font name is reported but does not stop the line: SIZE, HOR_JUST and VER_JUST
  // after it still take effect. The callback goes to the object as 3 for the 2 in the text, and
  // the running value is 0 again.
  a = readAttrs(doc, "CBACK 2 FONT HELVETICA SIZE PT24 HOR_JUST RIGHT VER_JUST BASELINE");
  EXPECT_EQ(a.callbackRef, 0);  // the object took it
  EXPECT_EQ(doc.members(0)->members[0]->attrs.callbackRef, 3);
  EXPECT_EQ(a.size, 240000);
  EXPECT_EQ(a.horJust, 2);
  EXPECT_EQ(a.verJust, 1);
  EXPECT_EQ(doc.errors, "Err #18; line 4: `HELVETICA'\n");
}

TEST(GraphicsTextAttributes, SizeWords) {
  TextDoc doc;
  // PT24 gives 240000, so a point counts 10000. SIZE 0 does not produce an empty size but the same
  // 180000 as LARGE.
  const std::pair<const char*, int> sizes[] = {
      {"SIZE 0", 180000},     {"SIZE PT24", 240000},        {"SIZE SMALL", 80000},
      {"SIZE LARGE", 180000}, {"SIZE EXTRA_LARGE", 360000}, {"SIZE MEDIUM", 140000}};
  for (const auto& [text, size] : sizes) EXPECT_EQ(readAttrs(doc, text).size, size) << text;
}

TEST(GraphicsTextAttributes, OlderFiles) {
  TextDoc doc;
  // With version 200 the numbers are converted on reading: arrows given as 1 end up as 0, and
  // background colour 5 is stored as 32.
  GEattrs a = readAttrs(doc, "L_ARROW 1 R_ARROW 1 MARKER OFF BACKGROUND_COLOR 5", 200);
  EXPECT_EQ(a.leftArrow, 0);
  EXPECT_EQ(a.rightArrow, 0);
  EXPECT_EQ(a.fillBack, 32);
  a = readAttrs(doc, "PATTERN 2 MARGINS 1 2 3 4 SHADOW 3", 200);
  EXPECT_EQ(a.fillType, 5);
  EXPECT_EQ(a.fillValue, 500);
  EXPECT_EQ(a.margins[3], 4);
  EXPECT_EQ(a.shadowKind, 3);
}

TEST(GraphicsTextAttributes, TransparentBackgrounds) {
  TextDoc doc;
  ASSERT_EQ(doc.read(TextDoc::document("PICTURE\nTRANSPARENT ON\n.LINE AT (0,0)\n.LINE AT "
                                       "(0,0)\nEND PICTURE")),
            0);
  const int before = doc.ge->colormaps.maps[0].count;
  for (int i = 0; i < 2; ++i) {
    // fillBack and lineBack are indexes into the first colour map, so transparency is looked up in
    // the entry they point to. TRANSPARENT ON stands before both objects and reaches each of them.
    const GEattrs& a = doc.members(0)->members[i]->attrs;
    EXPECT_TRUE(doc.ge->colormaps.maps[0].entries[a.fillBack].transparent);
    EXPECT_TRUE(doc.ge->colormaps.maps[0].entries[a.lineBack].transparent);
    EXPECT_EQ(a.lineTransparency, 13);
  }
  EXPECT_EQ(doc.ge->colormaps.maps[0].count, before);  // the palette had one already
}

TEST(GraphicsTextAttributes, CommentsGoToTheNextObject) {
  TextDoc doc;
  ASSERT_EQ(doc.read(TextDoc::document("PICTURE\n# note one\n#note two\n.LINE AT (0,0)\n"
                                       ".LINE AT (0,0)\nEND PICTURE")),
            0);
  // Two comment lines in a row make one tag with a count of 2, not two tags. The flag is set on
  // the object that follows them and not on the one after, and the writer puts the lines back
  // before that object with their spacing unchanged.
  ASSERT_EQ(doc.ge->tag_count, 1);
  EXPECT_EQ(doc.ge->tags[0].count, 2);
  EXPECT_TRUE(doc.members(0)->members[0]->attrs.attrFlags & 0x200000);
  EXPECT_FALSE(doc.members(0)->members[1]->attrs.attrFlags & 0x200000);
  const std::string text = doc.write();
  EXPECT_NE(text.find("# note one\n#note two\n.LINE"), std::string::npos) << text;
}

}  // namespace
}  // namespace slideconv::testing
