// Text boxes and their runs, child text boxes of shapes with the character keywords, and the
// repairs of older files.
#include "graphics/text/text_box_strings.h"
#include "text_fixture.h"

namespace slideconv::testing {
namespace {

// Checks how text boxes and their runs travel between the model and the text. Some tests assemble
// a box from runs, write it, compare the lines and read them back; others read literal documents,
// several with old version headers, and check what the reader repaired. Attributes are written as
// differences from those last in force, so many checks look at a later run or a following shape,
// where a wrongly kept or lost setting would show.
Thing* run(TextDoc& doc, const char* chars, void (*change)(GEattrs&) = nullptr) {
  Thing* r = doc.make(ThingKind::TEXT);
  GEtext* t = textData(r);
  const std::size_t n = std::strlen(chars);
  t->chars = model::zeroedArray<TXStr>(doc.ge, std::int64_t(n) + 1);
  for (std::size_t i = 0; i < n; ++i) t->chars[i] = static_cast<unsigned char>(chars[i]);
  t->length = static_cast<std::int32_t>(n);
  // The change runs after make has given the run the document's defaults, so a caller sets only
  // what differs.
  if (change) change(r->attrs);
  return r;
}

// A text box with a seven-point frame at (x, y) relative to the drawing origin.
Thing* box(TextDoc& doc, int x, int y, std::initializer_list<Thing*> runs) {
  Thing* b = doc.make(ThingKind::TEXTBOX);
  GEpath& o = textboxData(b)->outline;
  // Model points are absolute while the file's are relative to the drawing origin, hence the shift
  // here.
  const int x1 = doc.ge->origin_x + x, y1 = doc.ge->origin_y + y;
  // The first six points walk round the frame, starting and ending on the left edge at the height
  // of the text's origin line; the seventh takes that line across to the right edge. For y1 = 10
  // the frame spans 10 to 50 and the line lies at 30.
  const GEpoint pts[7] = {{x1, y1 + 20}, {x1, y1},      {x1 + 100, y1},     {x1 + 100, y1 + 40},
                          {x1, y1 + 40}, {x1, y1 + 20}, {x1 + 100, y1 + 20}};
  o.points = model::resizeArray<GEpoint>(doc.ge, nullptr, 7);
  std::copy(pts, pts + 7, o.points);
  o.point_count = 7;
  // Index -1 appends, so the runs keep the order of the list.
  for (Thing* r : runs) addStrToTextBox(doc.ge, b, r, -1);
  calcExtents(doc.ge, b);
  return b;
}

std::u16string chars(const Thing* run) {
  const GEtext* t = textData(run);
  // The length bounds the copy, so an empty run gives an empty string.
  return std::u16string(reinterpret_cast<const char16_t*>(t->chars), std::size_t(t->length));
}

TEST(GraphicsTextRecords, RunsCarryOnlyTheirDifferences) {
  TextDoc doc;
  doc.page();
  doc.add(box(doc, 0, 0,
              {run(doc, "plain", [](GEattrs& a) { a.size = 240000; }),
               run(doc, "bold", [](GEattrs& a) { a.size = 240000, a.bold = 1; }), run(doc, "")}));
  const std::string text = doc.write();
  // The second run leaves out SIZE because 240000 is still in force. The empty third run has the
  // defaults, so it must write both the size and BOLD OFF to undo what came before.
  EXPECT_NE(text.find(" .STR\n  SIZE 240000\n  \"plain\"\n .STR\n  BOLD ON\n  \"bold\"\n"
                      " .STR\n  SIZE 180000 BOLD OFF\n  \"\"\n"),
            std::string::npos)
      << text;
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  const GEtextbox* tb = textboxData(doc.members(0)->members[0]);
  ASSERT_NE(tb, nullptr);
  ASSERT_EQ(tb->string_count, 3);
  EXPECT_EQ(chars(tb->strings[1]), u"bold");
  EXPECT_EQ(tb->strings[1]->attrs.bold, 1);
  EXPECT_EQ(tb->strings[2]->attrs.size, 180000);
  EXPECT_EQ(textData(tb->strings[2])->length, 0);
  EXPECT_EQ(doc.write(), text);
}

TEST(GraphicsTextRecords, ChildTextBoxesKeepTheShapesMemory) {
  TextDoc doc;
  doc.page();
  Thing* rect = doc.boxed(ThingKind::RECTANGLE, 0, 0, 200, 100);
  // The rectangle, the child, its runs and the next shape share this fill, so no fill keyword
  // comes between the lines expected below.
  rect->attrs.fillFore = 3;
  Thing* child = box(doc, 10, 10,
                     {run(doc, "one", [](GEattrs& a) { a.fillFore = 3, a.italics = 1; }),
                      run(doc, "two", [](GEattrs& a) { a.fillFore = 3, a.horJust = 1; })});
  child->attrs.fillFore = 3;
  child->attrs.horJust = 1;
  textboxData(child)->v_align = 2;
  textboxData(child)->h_space = 900;
  // The child hangs on its rectangle and is not added to the page, which is why the page's group
  // counts two members and not three.
  rectData(rect)->child = child;
  doc.add(rect);
  Thing* after = doc.boxed(ThingKind::RECTANGLE, 0, 300, 10, 10);
  after->attrs.fillFore = 3;
  // This equals the justification of the last child run. If the child's settings stayed in force
  // after CTXT, no HOR_JUST would be written for this shape.
  after->attrs.horJust = 1;
  doc.add(after);
  const std::string text = doc.write();
  // The child is centred but its first run is not, so that run writes CHOR_JUST LEFT and the
  // second goes back to CENTER.
  EXPECT_NE(text.find(" CTXT CAT (10,10)\n  CHOR_JUST CENTER\n  CH_SPACE 900\n  V_ALIGN <2>\n"
                      "  CSTR\n   CITALICS ON CHOR_JUST LEFT\n   \"one\"\n"
                      "  CSTR\n   CITALICS OFF CHOR_JUST CENTER\n   \"two\"\n"),
            std::string::npos)
      << text;
  // The next shape is written against the memory before CTXT: its justification differs.
  EXPECT_NE(text.find(".RECT AT (0,300)\n HOR_JUST CENTER\n"), std::string::npos) << text;
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  const GEgroup* g = doc.members(0);
  ASSERT_EQ(g->count, 2);
  const Thing* readChild = rectData(g->members[0])->child;
  ASSERT_NE(readChild, nullptr);
  EXPECT_EQ(readChild->bounds.x1, doc.ge->origin_x + 10);
  EXPECT_EQ(readChild->attrs.horJust, 1);
  EXPECT_EQ(textboxData(readChild)->v_align, 2);
  EXPECT_EQ(textboxData(readChild)->strings[0]->attrs.italics, 1);
  EXPECT_EQ(textboxData(readChild)->strings[0]->attrs.horJust, 0);
  // The C keywords reach the child alone: the rectangle keeps 0 although its child is centred.
  EXPECT_EQ(g->members[0]->attrs.horJust, 0);
  EXPECT_EQ(g->members[1]->attrs.horJust, 1);
  EXPECT_EQ(doc.write(), text);
}

TEST(GraphicsTextRecords, CharacterKeywordsWithoutATargetAreIgnored) {
  TextDoc doc;
  ASSERT_EQ(doc.read(TextDoc::document("PICTURE\n.TXT AT (0,0)\n CFONT 0 CSIZE 240000 CBOLD ON\n"
                                       " .STR\n  \"a\"\n.RECT AT (0,0)\n CSIZE 120000\n"
                                       "END PICTURE")),
            0);
  // The keywords are passed over without a report, both in a text box and in a rectangle that has
  // no CTXT.
  EXPECT_EQ(doc.errors, "");
  const GEgroup* g = doc.members(0);
  ASSERT_EQ(g->count, 2);
  // 180000 is the default size, so neither the 240000 nor the 120000 of the text got through.
  EXPECT_EQ(textboxData(g->members[0])->strings[0]->attrs.size, 180000);
  EXPECT_EQ(textboxData(g->members[0])->strings[0]->attrs.bold, 0);
  EXPECT_EQ(g->members[1]->attrs.size, 180000);
}

TEST(GraphicsTextRecords, AStringAtObjectLevelIsABox) {
  TextDoc doc;
  // The old form's text box: the string, then its five outline points, which the box keeps:
  // with them its justification stays (a box read without a frame gets one and loses it).
  ASSERT_EQ(doc.read("VERSION 1.1 WIMBEL GRAPHICS EDITOR\n\nPICTURE\n"
                     ".STR  ORIGIN (0,0) CORNER (100,40)\n HORIZONTAL_JUSTIFICATION CENTER\n"
                     " \"old\"\n(0,0)(100,0)(100,40)(0,40)(0,0)\n"
                     ".STR  ORIGIN (0,0) CORNER (100,40)\n \"new\"\nEND PICTURE\n"),
            0)
      << doc.errors;
  const GEgroup* g = doc.members(0);
  ASSERT_EQ(g->count, 2);
  const Thing* b = g->members[0];
  ASSERT_EQ(b->kind, ThingKind::TEXTBOX);
  const GEtextbox* tb = textboxData(b);
  ASSERT_EQ(tb->string_count, 1);
  EXPECT_EQ(chars(tb->strings[0]), u"old");
  // The five points went to the box's outline; the run itself keeps no path.
  EXPECT_EQ(tb->strings[0]->path_count, 0);
  EXPECT_EQ(b->attrs.horJust, 1);
  EXPECT_EQ(g->members[1]->attrs.horJust, 0);
  // The second string brings no points, so its box is given the seven-point frame.
  EXPECT_EQ(textboxData(g->members[1])->outline.point_count, 7);
}

TEST(GraphicsTextRecords, OlderLineSpacingAppliesFromTheNextRun) {
  TextDoc doc;
  // The same body is read under two headers, so any difference in the result comes from the
  // version number alone.
  const std::string body =
      "PICTURE\n.TXT AT (0,0)\n T_PNTS (0,10)(0,0)(100,0)(100,20)(0,20)(0,10)(100,10)\n"
      " .STR\n  \"a\"\n .STR\n  L_SPACE 400\n  \"b\"\n .STR\n  \"c\"\nEND PICTURE\n*END GRAPHICS\n";
  ASSERT_EQ(doc.read("*BEGIN GRAPHICS VERSION=410 ENCODING=7BIT\n" + body), 0) << doc.errors;
  const GEtextbox* tb = textboxData(doc.members(0)->members[0]);
  ASSERT_EQ(tb->string_count, 3);
  // Under version 410 the L_SPACE 400 written in run "b" takes effect only at "c", and "b" keeps
  // the 250 in force before it.
  EXPECT_EQ(tb->strings[1]->attrs.lineSpace, 250);
  EXPECT_EQ(tb->strings[2]->attrs.lineSpace, 400);
  ASSERT_EQ(doc.read("*BEGIN GRAPHICS VERSION=441 ENCODING=7BIT\n" + body), 0);
  // The pointer has to be fetched again, because the second read emptied the document that the old
  // one pointed into.
  tb = textboxData(doc.members(0)->members[0]);
  EXPECT_EQ(tb->strings[1]->attrs.lineSpace, 400);
}

TEST(GraphicsTextRecords, BoxesOfOldVersionsTakeTheBoxSpacingAndShadow) {
  TextDoc doc;
  ASSERT_EQ(
      doc.read("*BEGIN GRAPHICS VERSION=300 ENCODING=7BIT\nPICTURE\n.TXT AT (0,0)\n"
               " SHADOW 2 L_SPACE 500\n T_PNTS (0,10)(0,0)(100,0)(100,20)(0,20)(0,10)(100,10)\n"
               " .STR\n  L_SPACE 300\n  SHADOW 0\n  \"a\"\nEND PICTURE\n*END GRAPHICS\n"),
      0)
      << doc.errors;
  const Thing* b = doc.members(0)->members[0];
  const Thing* r = textboxData(b)->strings[0];
  EXPECT_EQ(b->attrs.shadowKind, 2);
  // The box's shadow replaces the run's own SHADOW 0. Line spacing is checked only for agreement
  // between run and box, not against 500 or 300.
  EXPECT_EQ(r->attrs.shadowKind, 2);
  EXPECT_EQ(r->attrs.lineSpace, b->attrs.lineSpace);
}

TEST(GraphicsTextRecords, ABoxWithoutAFrameGetsOne) {
  TextDoc doc;
  // The frame takes over the justification; its origin line holds the text offset.
  ASSERT_EQ(doc.read(TextDoc::document("PICTURE\n.TXT AT (100,200)\n HOR_JUST CENTER "
                                       "FLD_XYSCALE <20000 20000>\n .STR\n  \"framed\"\n"
                                       "END PICTURE")),
            0)
      << doc.errors;
  const Thing* b = doc.members(0)->members[0];
  const GEtextbox* tb = textboxData(b);
  ASSERT_EQ(tb->outline.point_count, 7);
  const GEpoint* p = tb->outline.points;
  // Points 0 and 5 coincide and close the frame, point 6 ends the origin line at the same height,
  // and points 1 and 2 form a horizontal edge.
  EXPECT_EQ(p[0].x, p[5].x);
  EXPECT_EQ(p[0].y, p[5].y);
  EXPECT_EQ(p[0].y, p[6].y);
  EXPECT_EQ(p[1].y, p[2].y);
  EXPECT_EQ(b->attrs.horJust, 0);
  EXPECT_EQ(tb->strings[0]->attrs.horJust, 0);
  // After the read the record's field scale stands at 10000, not at the 20000 given in the text.
  EXPECT_EQ(doc.rec->attrs.fieldScale[0], 10000);
}

TEST(GraphicsTextRecords, BoxesWithoutContentAreDropped) {
  TextDoc doc;
  ASSERT_EQ(doc.read(TextDoc::document("PICTURE\n.TXT AT (0,0)\n 12\n.RECT AT (0,0)\nEND PICTURE")),
            0);
  // A lone number is no content for a box. It costs one report and the box, but the read still
  // succeeds and goes on to the rectangle.
  EXPECT_EQ(count(doc.errors, "Err #15;"), 1) << doc.errors;
  ASSERT_EQ(doc.members(0)->count, 1);
  EXPECT_EQ(doc.members(0)->members[0]->kind, ThingKind::RECTANGLE);
}

}  // namespace
}  // namespace slideconv::testing
