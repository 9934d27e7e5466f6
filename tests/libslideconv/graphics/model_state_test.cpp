// Conversion state and file record: reset values, file record set-up, attribute comparison and
// the small conversion services (font sizes, fill densities, keyword index, paint list, bound
// ordering, image outlines, transparent colour, text-box strings, part numbering, streams).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "graphics/colours/colormap.h"
#include "graphics/colours/colormap_builtin.h"
#include "graphics/cvt_streams.h"
#include "graphics/keyword_index.h"
#include "graphics/text/cvt_text.h"
#include "model_fixture.h"

namespace slideconv {
namespace {

using testing::ModelDoc;

TEST(ModelState, ResetGivesTheSessionDefaults) {
  ModelDoc doc;
  const GEstate* ge = doc.ge;
  EXPECT_EQ(ge->origin_x, 60250);
  EXPECT_EQ(ge->origin_y, 58500);
  EXPECT_EQ(ge->zoom_origin_x, 60250);
  EXPECT_EQ(ge->zoom_origin_y, 58500);
  EXPECT_EQ(ge->zoom_x, 1000);
  EXPECT_EQ(ge->zoom_y, 1000);
  EXPECT_STREQ(ge->unit_name, "in.");
  EXPECT_EQ(ge->unit_size, 1000);
  EXPECT_EQ(ge->unit_decimals, 3);
  EXPECT_EQ(ge->grid_res, 1000);
  EXPECT_EQ(ge->grid_factor, 250);
  EXPECT_EQ(ge->line_widths[0], 28);
  EXPECT_EQ(ge->line_widths[1], 42);
  EXPECT_EQ(ge->line_widths[2], 56);
  EXPECT_EQ(ge->line_widths[3], 70);
  EXPECT_EQ(ge->slide_style[1], 5);
  EXPECT_EQ(ge->default_slide.w[4], -1);
  EXPECT_EQ(ge->default_slide.w[7], 1);
  EXPECT_EQ(ge->default_slide.w[10], 50);
  EXPECT_EQ(ge->slide_show_flags & 3u, 3u);
  EXPECT_EQ(ge->page_count, 0);
  EXPECT_EQ(ge->pages, nullptr);
  EXPECT_EQ(ge->paint_group, nullptr);
  const GEprint& p = ge->base_print;
  EXPECT_EQ(p.page_x, 59750);
  EXPECT_EQ(p.page_y, 58000);
  EXPECT_EQ(p.page_width, 8500);
  EXPECT_EQ(p.page_height, 11000);
  EXPECT_EQ(p.print_width, 8500);
  EXPECT_EQ(p.margins[3], 500);
  EXPECT_EQ(p.scale_y, 100);

  GEattrs defaults;
  cvtInitAttrs(nullptr, &defaults);
  // The comparison covers every byte of the structure, padding included, so anything cvtInitAttrs
  // left unset in the local copy would make the result depend on what was on the stack.
  EXPECT_EQ(std::memcmp(&ge->def_attrs, &defaults, sizeof defaults), 0);
  // Bits 19 to 21 are the ones left clear in this mask.
  EXPECT_EQ(defaults.attrFlags, 0xFFC7FFFFu);
  EXPECT_EQ(defaults.size, 180000);
  EXPECT_EQ(defaults.para[7], 111);
  EXPECT_EQ(defaults.margins[3], 62);
}

TEST(ModelState, ResetTwiceKeepsOneUnitNameAndEmptiesTheLists) {
  // The parent process only reports the child's result and returns. In the child, or under
  // LeakSanitizer, the answer is nullopt and the body below runs.
  if (auto child = testing::rerunWithExactHeap()) {
    EXPECT_TRUE(*child) << "the run with an exact heap count failed";
    return;
  }
  ModelDoc doc;
  colormapInit(doc.ge);
  GetFontIndex(doc.ge, "Helvetica");
  doc.page();
  // The watch starts once the document already holds a colour map, a font name and a page. The
  // reset has to free these and may take a new unit name, but must not end with more bytes in use
  // than at this point.
  testing::HeapWatch heap;
  ResetGEstate(doc.ge);
  EXPECT_EQ(doc.ge->colormaps.count, 0);
  EXPECT_EQ(doc.ge->face_count, 0);
  EXPECT_EQ(doc.ge->page_count, 0);
  EXPECT_STREQ(doc.ge->unit_name, "in.");
  EXPECT_TRUE(heap.clean());
}

TEST(ModelState, FileRecordSetUp) {
  ModelDoc doc;
  const CvtFileRec* r = doc.rec;
  EXPECT_EQ(r->flags, kCvtWideChars);
  EXPECT_EQ(r->arc_start, 0);
  EXPECT_EQ(r->arc_end, 3600);
  EXPECT_EQ(r->image_rows, -1);
  EXPECT_EQ(r->image_columns, -1);
  EXPECT_EQ(r->image_depth, 1);
  EXPECT_EQ(r->res_x, -1);
  EXPECT_EQ(r->res_y, -1);
  EXPECT_EQ(r->compression, CvtCompression::LZW);
  EXPECT_EQ(r->encoding, CvtEncoding::BIT6);
  EXPECT_EQ(r->line_counter, 1);
  // Both pointers lead into the record's own buffers, so a plain copy of a CvtFileRec would still
  // refer to the buffers of the record it was copied from.
  EXPECT_EQ(r->path, r->path_buf);
  EXPECT_EQ(r->name, r->name_buf);
  ASSERT_NE(r->text_buf, nullptr);
  EXPECT_EQ(r->text_blocks, 1);
  // ASSERT ends the test at the first byte that is not zero instead of reporting each one in the
  // block.
  for (int i = 0; i < kCvtTextBlock; ++i) ASSERT_EQ(r->text_buf[i], 0);
  EXPECT_EQ(AttrCmp(doc.ge, &r->attrs, &doc.ge->def_attrs), 0);

  mlCleanupCvt(doc.ge, doc.rec);
  EXPECT_EQ(doc.rec->text_buf, nullptr);
  EXPECT_EQ(doc.rec->text_blocks, 0);
}

TEST(ModelState, AttrCmpLeavesOutTheFlagWordsAndTheDrawingMode) {
  GEattrs a, b;
  cvtInitAttrs(nullptr, &a);
  for (int word : {0, 1, 10}) {
    // Starting again from a in each round means that exactly one word differs, so the result can
    // be blamed on that word.
    b = a;
    setAttrWord(b, word, attrWord(a, word) + 1);
    EXPECT_EQ(AttrCmp(nullptr, &a, &b), 0) << "word " << word;
  }
  for (int word : {2, 9, 11, 54, 55}) {
    b = a;
    setAttrWord(b, word, attrWord(a, word) + 1);
    EXPECT_EQ(AttrCmp(nullptr, &a, &b), 1) << "word " << word;
  }
}

TEST(ModelState, MenuFontSizes) {
  // The pairs probe the edges of the steps: 21 still gives 18 and 22 gives 24, 30 still gives 24
  // and 31 gives 36. Sizes below 8 give 6.
  const int cases[][2] = {{1, 6},   {7, 6},   {8, 8},   {9, 8},   {10, 10}, {12, 12},
                          {16, 14}, {17, 18}, {21, 18}, {22, 24}, {30, 24}, {31, 36}};
  for (const auto& c : cases) EXPECT_EQ(GetWqFontSize(nullptr, c[0]), c[1]) << c[0];
}

TEST(ModelState, FillDensitiesAndPatterns) {
  // Densities are counted in thousandths, whatever the function names say: pattern 3 is 500 and
  // pattern 5 is the full 1000. That is why 100 below matches no pattern and falls back to pattern
  // 1.
  const int pairs[][2] = {{2, 250},  {3, 500},  {4, 750},  {5, 1000},
                          {13, 125}, {11, 375}, {22, 625}, {14, 875}};
  for (const auto& p : pairs) {
    EXPECT_EQ(CvtGetPercentFill(nullptr, p[0]), p[1]);
    EXPECT_EQ(CvtGetPatnFromPercent(nullptr, p[1]), p[0]);
  }
  EXPECT_EQ(CvtGetPercentFill(nullptr, 1), 0);
  // A pattern number without a density of its own comes back unchanged.
  EXPECT_EQ(CvtGetPercentFill(nullptr, 7), 7);
  EXPECT_EQ(CvtGetPatnFromPercent(nullptr, 0), 1);
  EXPECT_EQ(CvtGetPatnFromPercent(nullptr, 100), 1);
}

TEST(ModelState, KeywordIndexStripsMarksOnce) {
  // The keywords are writable arrays because indexTokens cuts the '!' off in place; string
  // literals could not be changed. The null pointer ends the table.
  char k0[] = "ANGLE", k1[] = "AREA!", k2[] = "BEGIN!", k3[] = "X!", k4[] = "ZOOM";
  char* table[] = {k0, k1, k2, k3, k4, nullptr};
  std::int32_t index[26];
  indexTokens(table, index);
  EXPECT_STREQ(k1, "AREA");
  EXPECT_STREQ(k2, "BEGIN");
  EXPECT_STREQ(k3, "X");
  // Each slot holds the position of the first keyword with that letter, so 'A' gives 0 although
  // AREA follows at 1, and B starts at 2. A letter without keywords gives -1.
  EXPECT_EQ(index[0], 0);
  EXPECT_EQ(index[1], 2);
  EXPECT_EQ(index['X' - 'A'], 3);
  EXPECT_EQ(index['Z' - 'A'], 4);
  EXPECT_EQ(index['C' - 'A'], -1);
  std::int32_t again[26];
  // The marks are gone by now, so this call shows that the index does not depend on them and that
  // a table may be indexed again.
  indexTokens(table, again);
  EXPECT_EQ(std::memcmp(index, again, sizeof index), 0);
  EXPECT_STREQ(k1, "AREA");
}

TEST(ModelState, PaintListInsertion) {
  ModelDoc doc;
  doc.page();
  Thing* a = doc.rect(0, 0, 1, 1);
  // The list grows from a to a, b and then to c, a, b, as an insertion at 0 moves the others up.
  // The last call asks for position 5 with three members present and changes nothing.
  cvtAddToPaintList(doc.ge, a, 0);
  ASSERT_EQ(doc.paintList()->count, 1);
  Thing* b = doc.rect(0, 0, 2, 2);
  cvtAddToPaintList(doc.ge, b, 1);  // index equal to the count appends
  Thing* c = doc.rect(0, 0, 3, 3);
  cvtAddToPaintList(doc.ge, c, 0);
  Thing* d = doc.rect(0, 0, 4, 4);
  cvtAddToPaintList(doc.ge, d, 5);  // beyond the count: nothing
  GEgroup* g = doc.paintList();
  ASSERT_EQ(g->count, 3);
  EXPECT_EQ(g->members[0], c);
  EXPECT_EQ(g->members[1], a);
  EXPECT_EQ(g->members[2], b);
  // d never entered the list, so the test still owns it and has to dispose of it.
  disposeThing(doc.ge, d, 1);
  // Valid positions run from 0 to count - 1, so 3 is refused with 0. Removing position 0 then
  // moves a to the front.
  EXPECT_EQ(cvtRemoveFromPaintList(doc.ge, doc.rec, 3), 0);
  EXPECT_EQ(cvtRemoveFromPaintList(doc.ge, doc.rec, 0), 1);
  EXPECT_EQ(doc.paintList()->members[0], a);
}

TEST(ModelState, PartsAreNumberedInCreationOrder) {
  ModelDoc doc;
  doc.page();
  // A last argument of 1 puts the part on the paint list and makes it the current one. With 0 it
  // still takes the next part number but stays with the caller, which is why only second is
  // disposed of below.
  Thing* first = CvtPrim(doc.ge, doc.rec, ThingKind::LINE, 1);
  Thing* second = CvtPrim(doc.ge, doc.rec, ThingKind::ELLIPSE, 0);
  EXPECT_EQ(first->part_id, 0);
  EXPECT_EQ(second->part_id, 1);
  EXPECT_EQ(doc.rec->current_thing, first);
  EXPECT_EQ(doc.paintList()->count, 1);
  disposeThing(doc.ge, second, 1);
}

TEST(ModelState, BoundOrderingMirrorsArcs) {
  ModelDoc doc;
  Thing* e = makeThing(doc.ge, ThingKind::ELLIPSE, nullptr);
  GEellipse* ed = ellipseData(e);
  // Angles are tenths of a degree, with 3600 as the full circle. With x1 and x2 exchanged, the arc
  // from 0 to 900 is mirrored about 3600: the new start is 3600 - 900 = 2700 and the new end is
  // 3600 - 0 = 3600.
  e->bounds = {200, 0, 100, 50};
  ed->start_angle = 0;
  ed->end_angle = 900;
  primFix(doc.ge, e, ThingKind::ELLIPSE);
  EXPECT_EQ(e->bounds.x1, 100);
  EXPECT_EQ(e->bounds.x2, 200);
  EXPECT_EQ(ed->start_angle, 2700);
  EXPECT_EQ(ed->end_angle, 3600);

  // Reversed both ways: about 3600, then about 1800.
  e->bounds = {200, 50, 100, 0};
  // The first mirroring gives 2700 to 3600. The second gives 1800 - 3600 = -1800 and 1800 - 2700 =
  // -900, which a full turn of 3600 brings to 1800 and 2700. Start and end trade places each time,
  // so the start stays the smaller one.
  ed->start_angle = 0;
  ed->end_angle = 900;
  primFix(doc.ge, e, ThingKind::ELLIPSE);
  EXPECT_EQ(ed->start_angle, 1800);
  EXPECT_EQ(ed->end_angle, 2700);

  // A full ellipse keeps its arc, and the kind argument decides.
  e->bounds = {200, 50, 100, 0};
  ed->start_angle = 0;
  ed->end_angle = 3600;
  primFix(doc.ge, e, ThingKind::ELLIPSE);
  EXPECT_EQ(ed->start_angle, 0);
  EXPECT_EQ(ed->end_angle, 3600);
  ed->end_angle = 900;
  e->bounds = {200, 0, 100, 50};
  primFix(doc.ge, e, ThingKind::RECTANGLE);
  EXPECT_EQ(ed->end_angle, 900);
  disposeThing(doc.ge, e, 1);
}

TEST(ModelState, ImageOutlineUsesEachDirectionsResolution) {
  ModelDoc doc;
  Thing* im = doc.image(0);
  im->bounds = {1000, 2000, 1000, 2000};
  doc.rec->image_columns = 100;
  doc.rec->image_rows = 50;
  doc.rec->res_x = 72;
  doc.rec->res_y = 144;
  const int option = 0x200;
  checkOlin(doc.ge, doc.rec, im, &option);
  // Bounds include both edges, hence the + 1. At 1000 units to the inch, 100 columns at 72 dpi are
  // 1388.9 units, and 50 rows at 144 dpi are 347.2, which becomes 348, so sizes are rounded up and
  // not to the nearest.
  EXPECT_EQ(im->bounds.x2 - im->bounds.x1 + 1, 1389);
  EXPECT_EQ(im->bounds.y2 - im->bounds.y1 + 1, 348);  // 50 rows at 144 dpi
  const GEpath& o = imageData(im)->outline;
  ASSERT_EQ(o.point_count, 5);
  EXPECT_EQ(o.points[2].x, im->bounds.x2);
  EXPECT_EQ(o.points[2].y, im->bounds.y2);
  EXPECT_EQ(o.points[4].x, o.points[0].x);

  // Bit 0x4 keeps the bounds; an existing outline is kept.
  const int keep = 0x204;
  // The width is altered by hand so that a recalculation would show. The outline must still end at
  // 2388, the edge from the first call.
  im->bounds.x2 = 1005;
  checkOlin(doc.ge, doc.rec, im, &keep);
  EXPECT_EQ(im->bounds.x2, 1005);
  EXPECT_EQ(imageData(im)->outline.points[2].x, 1000 + 1389 - 1);
  disposeThing(doc.ge, im, 1);
}

TEST(ModelState, TransparentColourIsFoundOrAdded) {
  ModelDoc doc;
  GEattrs a = doc.ge->def_attrs;
  // Without any transparent entry, even an unrelated keyword adds one.
  MakeNewCmap(doc.ge, doc.rec);
  // Black takes index 0, so the added transparent entry lands at index 1, the value both
  // attributes are expected to hold at the end.
  mlLoadCmapEntry(doc.ge, 0, "Black", 0, 0, 0, 0, 255, 0);
  SetToTransparent(doc.ge, doc.rec, &a, 999);
  ASSERT_EQ(doc.ge->colormaps.maps[0].count, 2);
  EXPECT_STREQ(doc.ge->colormaps.maps[0].entries[1].name, "Transparent");
  EXPECT_EQ(AttrCmp(doc.ge, &a, &doc.ge->def_attrs), 0);
  // These two calls find the existing entry and reuse its index, so the map still has two entries
  // afterwards.
  SetToTransparent(doc.ge, doc.rec, &a, kKwLINE_FORE_COLOR);
  SetToTransparent(doc.ge, doc.rec, &a, kKwBACKGROUND_COLOR);
  EXPECT_EQ(a.lineFore, 1);
  EXPECT_EQ(a.fillBack, 1);
  EXPECT_EQ(doc.ge->colormaps.maps[0].count, 2);
}

TEST(ModelState, TextBoxStringsTakeTheCurrentAttributes) {
  ModelDoc doc;
  Thing* box = makeThing(doc.ge, ThingKind::TEXTBOX, &doc.ge->def_attrs);
  Thing* s = CvtAddText(doc.ge, doc.rec, box, nullptr, 17, 1, 0, 3, "Hello");
  ASSERT_NE(s, nullptr);
  const GEtextbox* tb = textboxData(box);
  ASSERT_EQ(tb->string_count, 1);
  EXPECT_EQ(tb->strings[0], s);
  const GEtext* t = textData(s);
  ASSERT_EQ(t->length, 3);
  EXPECT_EQ(t->chars[0], 'H');
  EXPECT_EQ(t->chars[2], 'l');
  EXPECT_EQ(t->chars[3], 0);  // only count characters are taken
  ASSERT_EQ(doc.ge->face_count, 1);
  EXPECT_STREQ(doc.ge->faces[0], "Times");
  // The size asked for was 17, which becomes 18 as in the menu sizes, stored in ten-thousandths of
  // a point.
  EXPECT_EQ(s->attrs.size, 18 * 10000);
  EXPECT_EQ(s->attrs.bold, 1);
  EXPECT_EQ(s->attrs.fillValue, 1000);
  EXPECT_EQ(s->attrs.fillType, 5);
  EXPECT_EQ(doc.rec->attrs.bold, 1);
  // Only the box is disposed of: s sits in its string list and must not be disposed of a second
  // time.
  disposeThing(doc.ge, box, 1);
}

TEST(ModelState, StreamsAndMemoryOutput) {
  ModelDoc doc;
  // The two standard names are matched before the mode is looked at, so even a contradictory mode
  // returns the stream itself.
  EXPECT_EQ(cvtGetFP(doc.ge, "stdin", "w"), stdin);
  EXPECT_EQ(cvtGetFP(doc.ge, "stdout", "r"), stdout);
  EXPECT_EQ(cvtGetFP(doc.ge, "/nonexistent-dir/x", "r"), nullptr);

  std::snprintf(doc.rec->path_buf, sizeof doc.rec->path_buf, "/nonexistent-dir/out.gr");
  EXPECT_EQ(cvtInitOutputStream(doc.ge, doc.rec, 0), 1);
  EXPECT_EQ(doc.rec->stream, nullptr);

  // A last argument of 1 sends the output to memory, so the path that could not be opened above no
  // longer matters. The buffer starts at 1024 bytes and is freed by the test.
  ASSERT_EQ(cvtInitOutputStream(doc.ge, doc.rec, 1), 0);
  EXPECT_TRUE(doc.rec->flags & kCvtOutputToMemory);
  EXPECT_EQ(doc.rec->mem_out_end - doc.rec->mem_out_start, 1024);
  EXPECT_EQ(doc.rec->mem_out_pos, doc.rec->mem_out_start);
  gfree(doc.ge, doc.rec->mem_out_start);

  doc.rec->stream = stdout;
  EXPECT_EQ(cvtCloseFile(doc.ge, doc.rec), 0);  // flushed, never closed
  EXPECT_EQ(doc.rec->stream, nullptr);
}

TEST(ModelState, WideningAndNarrowing) {
  TXStr wide[8];
  // The byte 0xE9 must widen to 0x00E9; where char is signed, a plain conversion would extend the
  // sign. The returned count leaves out the terminator.
  EXPECT_EQ(MultiToWideStr(nullptr, "a\xE9z", wide), 3);
  EXPECT_EQ(wide[1], 0xE9);
  EXPECT_EQ(wide[3], 0);
  // Narrowing keeps just the low byte, so 0x1E9 comes out as 0xE9 again.
  wide[1] = 0x1E9;
  char narrow[8];
  WideToMultiStr(nullptr, wide, narrow);
  EXPECT_STREQ(narrow, "a\xE9z");
}

}  // namespace
}  // namespace slideconv
