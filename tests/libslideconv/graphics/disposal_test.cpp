// Disposal: Things with what they own, colour maps that images drop, renumbering after removals
// from the shared lists, and clearing whole documents without leaving a block behind.
#include <gtest/gtest.h>

#include "graphics/colours/colormap.h"
#include "graphics/colours/colormap_builtin.h"
#include "graphics/model_trace.h"
#include "graphics/pages.h"
#include "graphics/template_layouts.h"
#include "model_fixture.h"

namespace slideconv {
namespace {

using testing::ModelDoc;

// Tops the colour map list up to n entries, counting the maps colormapInit sets up, so a call with
// 5 gives valid indices 0 to 4. MakeNewCmap returns a number one above the new map's index, hence
// the subtraction. Each map added here gets exactly one entry, which lets a test recognise it by
// its count after a renumbering.
void addMaps(ModelDoc& doc, int n) {
  colormapInit(doc.ge);
  while (doc.ge->colormaps.count < n) {
    const int m = MakeNewCmap(doc.ge, doc.rec) - 1;
    mlLoadCmapEntry(doc.ge, m, "c", 0, 1, 2, 3, 4, 0);
  }
}

// Stores the zeroed array and its length through the two references and returns the array, so a
// call can be chained straight into the first element. The old pointer is overwritten and not
// released, so the list must be empty beforehand.
template <typename T>
T* listOf(ModelDoc& doc, std::int32_t& count, T*& array, int n) {
  array = model::zeroedArray<T>(doc.ge, n);
  count = n;
  return array;
}

// Makes an inset that refers to an element of a shared list: the kind sits in the flag bits from
// kInsetRefShift up and says which list, and the index counts from 0. Build information counts
// from 1 instead.
Thing* inset(ModelDoc& doc, int kind, int index) {
  Thing* t = makeThing(doc.ge, ThingKind::INSET, nullptr);
  insetData(t)->flags = static_cast<std::uint32_t>(kind) << kInsetRefShift;
  insetData(t)->index = index;
  return t;
}

// Word 8 holds the kind shifted left by one and word 9 the element number counted from 1, so
// number 6 means element 5 and number 0 means no element.
GEbuildinfo* buildInfo(ModelDoc& doc, int kind, int number) {
  GEbuildinfo* b = model::zeroedArray<GEbuildinfo>(doc.ge, 1);
  b->w[8] = kind << 1;
  b->w[9] = number;
  return b;
}

TEST(Disposal, ShallowGroupDisposalKeepsTheMembers) {
  ModelDoc doc;
  Thing* g = makeThing(doc.ge, ThingKind::GROUP, nullptr);
  Thing* a = doc.rect(0, 0, 1, 1);
  tAddToGroup(doc.ge, g, a, -1);
  doc.addPath(g, {{0, 0}, {1, 1}});
  // With 0 as the last argument the group and its own path go, but the member stays valid and the
  // caller has to dispose of it. Reading the rectangle's kind and path afterwards checks this.
  disposeThing(doc.ge, g, 0);
  EXPECT_EQ(a->kind, ThingKind::RECTANGLE);
  EXPECT_EQ(a->paths[0].points[2].x, 1);
  disposeThing(doc.ge, a, 1);
  disposeThing(doc.ge, nullptr, 1);
}

// Map indices are kept in several places, and a removal has to correct them wherever they are.
// This test puts index 4 in an image nested in a group, in a user-defined object and in a fill,
// and index 2 in a placeholder's content and another fill.
TEST(Disposal, DeletingColourMapThreeLowersHigherReferences) {
  ModelDoc doc;
  addMaps(doc, 5);
  doc.page();
  Thing* high = doc.image(4);
  Thing* low = doc.image(2);
  Thing* group = makeThing(doc.ge, ThingKind::GROUP, nullptr);
  tAddToGroup(doc.ge, group, high, -1);
  cvtAddToPaintList(doc.ge, group, -1);
  cvtAddToPaintList(doc.ge, doc.placeholder(2, 0, low), -1);
  GEuserobject* udo = listOf(doc, doc.ge->udo_count, doc.ge->udos, 1);
  udo->thing = doc.image(4);
  GEfill* fills = listOf(doc, doc.ge->fill_count, doc.ge->fills, 3);
  fills[0].cmap = 4;
  fills[1].cmap = 2;
  fills[2].cmap = 0;

  disposeThing(doc.ge, doc.image(3), 1);  // the last user of map 3
  // Maps 0 to 4 lose number 3, so four remain and old index 4 becomes 3. Indices 2 and 0 lie below
  // the gap and must not move.
  EXPECT_EQ(doc.ge->colormaps.count, 4);
  EXPECT_EQ(imageData(high)->cmap, 3);
  EXPECT_EQ(imageData(low)->cmap, 2);
  EXPECT_EQ(imageData(udo->thing)->cmap, 3);
  EXPECT_EQ(fills[0].cmap, 3);
  EXPECT_EQ(fills[1].cmap, 2);
  EXPECT_EQ(fills[2].cmap, 0);
  EXPECT_EQ(doc.ge->colormaps.maps[3].count, 1);  // the former map 4
}

// A map may go only when its last user goes. Three images share map 2: one nested in a group on
// the first page, one on the second page and one in a user-defined object. They are removed one
// after another, and the count falls from 3 to 2 only with the last.
TEST(Disposal, AMapInUseElsewhereStays) {
  ModelDoc doc;
  addMaps(doc, 3);
  doc.page();
  Thing* group = makeThing(doc.ge, ThingKind::GROUP, nullptr);
  tAddToGroup(doc.ge, group, doc.image(2), -1);
  cvtAddToPaintList(doc.ge, group, -1);
  doc.page();
  Thing* mine = doc.image(2);
  cvtAddToPaintList(doc.ge, mine, -1);
  // The second page is current, so paint_group is its list. The first page's list has to be
  // reached through its root further down.
  EXPECT_EQ(removeFromGroup(doc.ge, doc.ge->paint_group, 0), 1);
  EXPECT_EQ(doc.ge->colormaps.count, 3);
  // A user-defined object's image keeps it too; without it the map goes.
  GEuserobject* udo = listOf(doc, doc.ge->udo_count, doc.ge->udos, 1);
  udo->thing = doc.image(2);
  EXPECT_EQ(removeFromGroup(doc.ge, &doc.ge->pages[0].root, 0), 1);
  EXPECT_EQ(doc.ge->colormaps.count, 3);
  // The object still points to the image while it is being disposed of, and that pointer must not
  // count as another user of the map. It is cleared afterwards because the document still owns the
  // object and must not meet a dead Thing later.
  disposeThing(doc.ge, udo->thing, 1);
  udo->thing = nullptr;
  EXPECT_EQ(doc.ge->colormaps.count, 2);
}

TEST(Disposal, RemovingAnEmbedRenumbersInsetsAndBuildInformation) {
  ModelDoc doc;
  doc.page();
  GEembed* embeds = listOf(doc, doc.ge->embed_count, doc.ge->embeds, 6);
  // Each word records the element's original position, so the test can tell which element moved
  // into the gap.
  for (int i = 0; i < 6; ++i) embeds[i].word = i;
  embeds[2].text = model::copyText(doc.ge, "gone");
  Thing* to5 = inset(doc, kRefEmbed, 5);
  Thing* to1 = inset(doc, kRefEmbed, 1);
  // Same index as the first inset but another kind: it refers to the link list, so removing an
  // embed must leave its 5 alone.
  Thing* link5 = inset(doc, kRefLink, 5);
  for (Thing* t : {to5, to1, link5}) cvtAddToPaintList(doc.ge, t, -1);
  Thing* ph = doc.placeholder(2, 0);
  placeholderData(ph)->build_info = buildInfo(doc, kRefEmbed, 6);  // element 5
  cvtAddToPaintList(doc.ge, ph, -1);
  GEpage& page = doc.ge->pages[0];
  page.build_info.w[8] = kRefEmbed << 1;
  page.build_info.w[9] = 2;  // element 1

  // The order matters. disposeEmbed releases what the element owns while it is still at position
  // 2; gReduceEmbed then closes the gap, after which position 2 holds the former element 3.
  disposeEmbed(doc.ge, &embeds[2]);
  gReduceEmbed(doc.ge, 2);
  ASSERT_EQ(doc.ge->embed_count, 5);
  EXPECT_EQ(doc.ge->embeds[2].word, 3);
  EXPECT_EQ(insetData(to5)->index, 4);
  EXPECT_EQ(insetData(to1)->index, 1);
  EXPECT_EQ(insetData(link5)->index, 5);
  // The placeholder's number 6 meant element 5, which is now element 4, so the number becomes 5.
  // The page's number 2 means element 1, which lies before the gap and stays.
  EXPECT_EQ(placeholderData(ph)->build_info->w[9], 5);
  EXPECT_EQ(page.build_info.w[9], 2);
  gReduceEmbed(doc.ge, 9);  // out of range: nothing
  EXPECT_EQ(doc.ge->embed_count, 5);
}

// Disposing of a Thing that refers to a link also removes that link from the shared list. The
// placeholder takes element 0 with it, which moves "second" down and turns the inset's index from
// 1 to 0. Removing the inset then takes the last link, and the emptied list must end with a null
// pointer as well as a zero count.
TEST(Disposal, DisposingReferencesTakesTheirListEntries) {
  ModelDoc doc;
  doc.page();
  GElink* links = listOf(doc, doc.ge->link_count, doc.ge->links, 2);
  links[0].name = model::copyText(doc.ge, "first");
  links[1].name = model::copyText(doc.ge, "second");
  links[1].info.text1 = model::copyText(doc.ge, "info");
  Thing* ph = doc.placeholder(2, 0);
  placeholderData(ph)->build_info = buildInfo(doc, kRefLink, 1);  // element 0
  Thing* in = inset(doc, kRefLink, 1);
  cvtAddToPaintList(doc.ge, in, -1);
  disposeThing(doc.ge, ph, 1);
  ASSERT_EQ(doc.ge->link_count, 1);
  EXPECT_STREQ(doc.ge->links[0].name, "second");
  EXPECT_EQ(insetData(in)->index, 0);  // renumbered with the removal
  EXPECT_EQ(removeFromGroup(doc.ge, doc.ge->paint_group, 0), 1);
  EXPECT_EQ(doc.ge->link_count, 0);
  EXPECT_EQ(doc.ge->links, nullptr);
}

// Both placeholders hold cart_index 2, but only the one made with 3 as its second argument refers
// to a cart. Removing cart 1 lowers that one to 1, while the other's field is not treated as a
// reference and keeps its 2.
TEST(Disposal, RemovingACartRenumbersPlaceholders) {
  ModelDoc doc;
  doc.page();
  listOf(doc, doc.ge->cart_count, doc.ge->carts, 3);
  Thing* cartPh = doc.placeholder(2, 3);
  placeholderData(cartPh)->cart_index = 2;
  Thing* plain = doc.placeholder(2, 0);
  placeholderData(plain)->cart_index = 2;
  cvtAddToPaintList(doc.ge, cartPh, -1);
  cvtAddToPaintList(doc.ge, plain, -1);
  gReduceCart(doc.ge, 1);
  EXPECT_EQ(doc.ge->cart_count, 2);
  EXPECT_EQ(placeholderData(cartPh)->cart_index, 1);
  EXPECT_EQ(placeholderData(plain)->cart_index, 2);
}

// The first picture group can be reached twice, through the page and through its chart. Deleting
// map 3 must lower its image from 4 to 3 once; a second correction would give 2. The second group
// hangs from its chart alone and must still be found.
TEST(Disposal, ChartPicturesOnPagesAreCorrectedOnce) {
  ModelDoc doc;
  addMaps(doc, 5);
  doc.page();
  Thing* picture = makeThing(doc.ge, ThingKind::GROUP, nullptr);
  Thing* im = doc.image(4);
  tAddToGroup(doc.ge, picture, im, -1);
  cvtAddToPaintList(doc.ge, picture, -1);
  GEchart* chart = listOf(doc, doc.ge->chart_count, doc.ge->charts, 2);
  chart[0].pictureGroup = picture;
  Thing* loose = makeThing(doc.ge, ThingKind::GROUP, nullptr);
  Thing* looseIm = doc.image(4);
  tAddToGroup(doc.ge, loose, looseIm, -1);
  chart[1].pictureGroup = loose;
  deleteCMap(doc.ge, 3);
  EXPECT_EQ(imageData(im)->cmap, 3);
  EXPECT_EQ(imageData(looseIm)->cmap, 3);
  // No page holds this group, so the test detaches it from the chart and disposes of it itself.
  // Without the detaching the chart would keep a pointer to a dead Thing.
  chart[1].pictureGroup = nullptr;
  disposeThing(doc.ge, loose, 1);
}

// A document that holds something in every list the state owns.
void populate(ModelDoc& doc) {
  GEstate* ge = doc.ge;
  addMaps(doc, 3);
  cvtCreateTemplate(ge, doc.rec);
  ge->mode = kModePresentation;
  ge->templ->extra_page = model::zeroedArray<GEpage>(ge, 1);
  cvtInitPage(ge, doc.rec, ge->templ->extra_page, &ge->def_attrs, 0);
  listOf(doc, ge->templ->page_count, ge->templ->pages, 1);
  cvtInitPage(ge, doc.rec, &ge->templ->pages[0], &ge->def_attrs, 1);
  ge->templ->holder = model::zeroedArray<GEthingholder>(ge, 1);
  ge->templ->holder->thing = doc.rect(0, 0, 9, 9);
  GetFontIndex(ge, "Times");
  GetFontIndex(ge, "Courier");

  GEfill* fill = listOf(doc, ge->fill_count, ge->fills, 1);
  fill->name = model::zeroedArray<TXStr>(ge, 4);
  fill->pixels = model::zeroedArray<std::uint8_t>(ge, 8);
  listOf(doc, ge->gradient_count, ge->gradients, 1)->name = model::zeroedArray<TXStr>(ge, 3);
  // Four ints stand behind a count of two, so style_count is not the array's length in ints.
  ge->styles = model::zeroedArray<int>(ge, 4);
  ge->style_count = 2;
  GEcallback* cb = listOf(doc, ge->callback_count, ge->callbacks, 1);
  cb->name = model::copyText(ge, "cb");
  // Only the second of the two arguments gets a text, so clearing has to cope with a null entry
  // before a used one. The udo names, axis labels and sheet labels below also have gaps.
  cb->args = model::zeroedArray<char*>(ge, 2);
  cb->arg_count = 2;
  cb->args[1] = model::copyText(ge, "arg");
  GEtag* tag = listOf(doc, ge->tag_count, ge->tags, 1);
  tag->texts = model::zeroedArray<char*>(ge, 1);
  tag->count = 1;
  tag->texts[0] = model::copyText(ge, "comment");
  for (GEproperty* p : {listOf(doc, ge->property_count, ge->properties, 1),
                        listOf(doc, ge->hook_count, ge->hooks, 1)}) {
    p->name = model::copyText(ge, "name");
    p->value = model::copyText(ge, "value");
  }
  listOf(doc, ge->link_count, ge->links, 1)->name = model::copyText(ge, "link");
  listOf(doc, ge->embed_count, ge->embeds, 1)->info.text2 = model::copyText(ge, "embed");
  listOf(doc, ge->cart_count, ge->carts, 1)->blocks[1] = model::zeroedArray<int>(ge, 3);
  GEuserobject* udo = listOf(doc, ge->udo_count, ge->udos, 1);
  udo->thing = doc.image(2);
  udo->name = model::zeroedArray<TXStr>(ge, 3);
  ge->udo_names = model::zeroedArray<char*>(ge, 2);
  ge->udo_names[0] = model::copyText(ge, "part1");
  ge->holder = model::zeroedArray<GEthingholder>(ge, 1);
  ge->holder->thing = doc.rect(1, 1, 2, 2);
  ge->run_macro = model::zeroedArray<TXStr>(ge, 5);
  // This must come before the next line, which reads notes_print to fill in a header.
  grInitPresentationPrint(ge, 0, 0);
  GEhfpage& hf = ge->notes_print->hdr_ftr.pages[0];
  hf.header_count = 1;
  hf.headers = model::zeroedArray<GEhfline>(ge, 1);
  hf.headers[0].parts[1].text = model::copyText(ge, "header");

  GEchart* chart = listOf(doc, ge->chart_count, ge->charts, 1);
  chart->title = model::copyText(ge, "title");
  chart->xAxes = listOf(doc, chart->xAxisCount, chart->xAxes, 1);
  chart->xAxes[0].labels = model::zeroedArray<char*>(ge, 2);
  chart->xAxes[0].labelCount = 2;
  chart->xAxes[0].labels[0] = model::copyText(ge, "Q1");
  chart->xAxes[0].numFormat.amText = model::copyText(ge, "AM");
  chart->xAxes[0].axisName = model::copyText(ge, "X");
  GEdatagroup* dg = listOf(doc, chart->dataGroupCount, chart->dataGroups, 1);
  dg->points = model::zeroedArray<GEdatapoint>(ge, 2);
  dg->pointCount = 2;
  dg->points[1].pointText = model::copyText(ge, "p");
  dg->groupLabel = model::copyText(ge, "group");
  chart->legend.legendTitle = model::copyText(ge, "legend");
  chart->sheetOrientation = 1;
  GEchartsheet* sheet = model::zeroedArray<GEchartsheet>(ge, 1);
  // The two counts give the lengths of the arrays below: labelList1 has one entry per column,
  // labelList2 one per row, and rows holds one array per row with a separately allocated cell per
  // column. Clearing relies on these counts, so they must match what is allocated.
  sheet->columnCount = 2;
  sheet->rowCount = 1;
  sheet->labelList1 = model::zeroedArray<char*>(ge, 2);
  sheet->labelList1[1] = model::copyText(ge, "col");
  sheet->labelList2 = model::zeroedArray<char*>(ge, 1);
  sheet->rows = model::zeroedArray<GEsheetcell**>(ge, 1);
  sheet->rows[0] = model::zeroedArray<GEsheetcell*>(ge, 2);
  sheet->rows[0][0] = model::zeroedArray<GEsheetcell>(ge, 1);
  sheet->rows[0][0]->cellKind = 1;
  sheet->rows[0][0]->cellText = model::copyText(ge, "cell");
  sheet->rows[0][1] = model::zeroedArray<GEsheetcell>(ge, 1);
  // This cell has no text, in contrast to its neighbour of kind 1.
  sheet->rows[0][1]->cellKind = 2;
  sheet->partCount = 1;
  sheet->parts = model::zeroedArray<GEsheetpart*>(ge, 1);
  sheet->parts[0] = model::zeroedArray<GEsheetpart>(ge, 1);
  sheet->parts[0]->partName = model::copyText(ge, "part");
  // The part's item is embedded in the part, but its child elements are separate blocks reached
  // through an array of pointers. Clearing therefore has to descend from the item to its child to
  // release the child's text.
  GEsheetelem& item = sheet->parts[0]->item;
  item.elemKind = 1;
  item.elemCount = 1;
  item.elems = model::zeroedArray<GEsheetelem*>(ge, 1);
  item.elems[0] = model::zeroedArray<GEsheetelem>(ge, 1);
  item.elems[0]->elemText = model::copyText(ge, "elem");
  chart->sheet = sheet;

  // Two pages with the same contents make clearing repeat its page work. Their images share colour
  // map 2 with the user-defined object's image, so dropping the map with one image would be too
  // early.
  for (int p = 0; p < 2; ++p) {
    doc.page();
    // Taken after doc.page(), so the reference names the page just made.
    GEpage& page = ge->pages[ge->current_page];
    page.layers = model::zeroedArray<GElayer>(ge, 1);
    page.layer_count = 1;
    page.layers[0].name = model::zeroedArray<TXStr>(ge, 2);
    page.text = model::zeroedArray<TXStr>(ge, 3);
    GEhfpage* hfGroup = model::zeroedArray<GEhfpage>(ge, 1);
    hfGroup->footer_count = 1;
    hfGroup->footers = model::zeroedArray<GEhfline>(ge, 1);
    hfGroup->footers[0].parts[2].text = model::copyText(ge, "footer");
    page.hdr_ftr_group = hfGroup;
    page.layer_flags = model::zeroedArray<int>(ge, 2);
    page.scheme.custom = model::zeroedArray<std::int32_t>(ge, 2);
    page.scheme.custom_count = 2;
    page.layout = 1;
    Thing* box = makeThing(ge, ThingKind::TEXTBOX, &ge->def_attrs);
    CvtAddText(ge, doc.rec, box, "Arial", 12, 0, 0, 2, "Hi");
    cvtAddToPaintList(ge, doc.placeholder(0, 1, box), -1);
    cvtInitTemplatePageInfo(ge, doc.rec, ge->current_page);
    Thing* im = doc.image(2);
    imageData(im)->mask = model::zeroedArray<std::uint8_t>(ge, 4);
    imageData(im)->eps = model::copyText(ge, "%!PS");
    Thing* group = makeThing(ge, ThingKind::GROUP, nullptr);
    tAddToGroup(ge, group, im, -1);
    tAddToGroup(ge, group, nullptr, -1);
    cvtAddToPaintList(ge, group, -1);
    Thing* r = doc.rect(0, 0, 5, 5);
    // The child is on no paint list and is reached only through the rectangle, so it has to go
    // together with its owner. The ellipse below has a child of the same sort.
    rectData(r)->child = makeThing(ge, ThingKind::TEXTBOX, nullptr);
    r->clip = model::zeroedArray<GEclip>(ge, 1);
    r->clip->paths = model::zeroedArray<GEpath>(ge, 1);
    r->clip->count = 1;
    r->clip->paths[0].points = model::zeroedArray<GEpoint>(ge, 5);
    r->clip->paths[0].point_count = 5;
    cvtAddToPaintList(ge, r, -1);
    Thing* e = makeThing(ge, ThingKind::ELLIPSE, nullptr);
    ellipseData(e)->child = makeThing(ge, ThingKind::TEXTBOX, nullptr);
    cvtAddToPaintList(ge, e, -1);
    cvtAddToPaintList(ge, makeThing(ge, ThingKind::LINE, nullptr), -1);
    cvtAddToPaintList(ge, makeThing(ge, ThingKind::REGION, nullptr), -1);
    Thing* ph = doc.placeholder(2, 0, doc.rect(0, 0, 1, 1));
    // Number 0 refers to no element, so disposing of this placeholder must not take an entry from
    // a shared list.
    placeholderData(ph)->build_info = buildInfo(doc, 0, 0);
    cvtAddToPaintList(ge, ph, -1);
    cvtAddToPaintList(ge, doc.rect(0, 0, 1, 1), -1);
  }
  ge->chart_count = 1;
}

// Checks the state left by clearGE: counts at zero, and pointers at null for the lists named here.
// Not every array pointer is looked at; blocks left behind are for the HeapWatch in the calling
// tests to find.
void expectEmpty(const GEstate* ge) {
  EXPECT_EQ(ge->page_count, 0);
  EXPECT_EQ(ge->pages, nullptr);
  EXPECT_EQ(ge->current_page, 0);
  EXPECT_EQ(ge->paint_group, nullptr);
  EXPECT_EQ(ge->templ, nullptr);
  EXPECT_EQ(ge->colormaps.count, 0);
  EXPECT_EQ(ge->colormaps.maps, nullptr);
  for (std::int32_t c :
       {ge->face_count, ge->fill_count, ge->gradient_count, ge->style_count, ge->callback_count,
        ge->tag_count, ge->property_count, ge->link_count, ge->embed_count, ge->cart_count,
        ge->hook_count, ge->udo_count, ge->chart_count})
    EXPECT_EQ(c, 0);
  for (const void* p :
       {static_cast<const void*>(ge->faces), static_cast<const void*>(ge->fills),
        static_cast<const void*>(ge->charts), static_cast<const void*>(ge->udos),
        static_cast<const void*>(ge->udo_names), static_cast<const void*>(ge->holder),
        static_cast<const void*>(ge->notes_print), static_cast<const void*>(ge->unit_name)})
    EXPECT_EQ(p, nullptr);
}

TEST(Disposal, ClearingAnEmptyDocument) {
  // A returned value means the work was done in a separate run, and only its result is judged
  // here. Without a value this is the run that has to do the work itself.
  if (auto child = testing::rerunWithExactHeap()) {
    EXPECT_TRUE(*child) << "the run with an exact heap count failed";
    return;
  }
  testing::HeapWatch heap;
  {
    ModelDoc doc;
    clearGE(doc.ge);
    expectEmpty(doc.ge);
    // Clearing twice must be harmless: the second call finds null pointers and zero counts.
    clearGE(doc.ge);
    expectEmpty(doc.ge);
  }
  // The document lives in the inner block so that its destructor has run by now. Otherwise its own
  // blocks would still be counted.
  EXPECT_TRUE(heap.clean());
}

TEST(Disposal, ClearingAPopulatedDocumentLeavesNoBlock) {
  // The work sits in a lambda for two reasons: the document is destroyed before the heap is
  // checked, and a failing ASSERT leaves only the lambda, so the heap check still runs.
  auto work = [] {
    ModelDoc doc;
    populate(doc);
    ASSERT_EQ(doc.ge->page_count, 2);
    ASSERT_NE(modelTrace(doc.ge).find("TEXTBOX"), std::string::npos);
    clearGE(doc.ge);
    expectEmpty(doc.ge);
    // The state can be reset and used again.
    ResetGEstate(doc.ge);
    // The second filling is not cleared by hand, so the document's destructor has to release it.
    populate(doc);
  };
  if (auto child = testing::rerunWithExactHeap()) {
    EXPECT_TRUE(*child) << "the run with an exact heap count failed";
    return;
  }
  testing::HeapWatch heap;
  work();
  EXPECT_TRUE(heap.clean());
}

}  // namespace
}  // namespace slideconv
