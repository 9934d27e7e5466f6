// Things: making them, group membership and removal, moving, hidden tests, packed CMYK, fill
// tests, the face index and the exchange with path attributes.
#include <gtest/gtest.h>

#include "graphics/colours/colormap.h"
#include "graphics/colours/colormap_builtin.h"
#include "graphics/extents.h"
#include "graphics/thing_attrs.h"
#include "model_fixture.h"

namespace slideconv {
namespace {

using testing::ModelDoc;

// Exercises the life of a thing, from creation through grouping, moving and hiding to the
// translation of its attributes for paths. Each test builds its own ModelDoc, so maps, faces and
// flags set in one do not reach another. A thing belongs to at most one group or placeholder,
// which disposes of it; a thing left outside is disposed of by the test.
TEST(Thing, MakeThingAllocatesTheDataOfItsKind) {
  ModelDoc doc;
  // A layer other than zero shows that makeThing copies the document's current layer and does not
  // just leave cleared memory.
  doc.ge->current_layer = 3;
  for (int k = 0; k < kThingKinds; ++k) {
    // Only kind 6 is given attributes, so the other kinds also show that null is accepted there.
    Thing* t = makeThing(doc.ge, static_cast<ThingKind>(k), k == 6 ? &doc.ge->def_attrs : nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->layer, 3);
    EXPECT_EQ(static_cast<int>(t->kind), k);
    const bool hasData = thingDataSize(t->kind) != 0;
    EXPECT_EQ(t->data != nullptr, hasData) << k;
    disposeThing(doc.ge, t, 1);
  }
  EXPECT_EQ(thingDataSize(ThingKind::POLYLINE), 0u);
  EXPECT_EQ(thingDataSize(ThingKind::REGION), 0u);
  // Pins the size of the record, so an added or widened field fails here.
  EXPECT_EQ(sizeof(GEline), 44u);
}

TEST(Thing, AddToGroupByIndex) {
  ModelDoc doc;
  Thing* g = makeThing(doc.ge, ThingKind::GROUP, nullptr);
  Thing* a = doc.rect(0, 0, 1, 1);
  Thing* b = doc.rect(0, 0, 2, 2);
  Thing* c = doc.rect(0, 0, 3, 3);
  Thing* d = doc.rect(0, 0, 4, 4);
  tAddToGroup(doc.ge, g, a, -1);
  tAddToGroup(doc.ge, g, b, 1);  // equal to the count: appends
  tAddToGroup(doc.ge, g, c, 3);  // count + 1: nothing
  // The refused call left c without an owner, so it can be added again. Index 1 inserts before b,
  // turning a, b into a, c, b.
  tAddToGroup(doc.ge, g, c, 1);
  GEgroup* gd = groupData(g);
  ASSERT_EQ(gd->count, 3);
  EXPECT_EQ(gd->members[0], a);
  EXPECT_EQ(gd->members[1], c);
  EXPECT_EQ(gd->members[2], b);
  // d never joined the group and needs its own disposal, while a, b and c go with g and must not
  // be freed a second time.
  disposeThing(doc.ge, d, 1);
  disposeThing(doc.ge, g, 1);
}

TEST(Thing, RemovingAPlaceholderTakesItsContentFirst) {
  ModelDoc doc;
  Thing* g = makeThing(doc.ge, ThingKind::GROUP, nullptr);
  Thing* ph = doc.placeholder(2, 0, doc.rect(0, 0, 5, 5));
  tAddToGroup(doc.ge, g, ph, -1);
  tAddToGroup(doc.ge, g, doc.rect(0, 0, 1, 1), -1);
  // Valid indices are 0 and 1 here. An index equal to the count removes nothing and answers 0.
  EXPECT_EQ(removeFromGroup(doc.ge, g, 2), 0);
  // The first call empties the placeholder but leaves it in the group, so the count stays 2. Only
  // the second call, with the same index, takes the placeholder itself.
  EXPECT_EQ(removeFromGroup(doc.ge, g, 0), 1);
  EXPECT_EQ(groupData(g)->count, 2);
  EXPECT_EQ(placeholderData(ph)->content, nullptr);
  EXPECT_EQ(removeFromGroup(doc.ge, g, 0), 1);
  EXPECT_EQ(groupData(g)->count, 1);
  EXPECT_EQ(groupData(g)->members[0]->kind, ThingKind::RECTANGLE);

  // A free placeholder (flag bit 0) goes with its content.
  Thing* free = doc.placeholder(2, 0, doc.rect(0, 0, 5, 5));
  placeholderData(free)->flags |= 1;
  tAddToGroup(doc.ge, g, free, 0);
  // A single call is enough this time, bringing the count from 2 straight back to 1.
  EXPECT_EQ(removeFromGroup(doc.ge, g, 0), 1);
  EXPECT_EQ(groupData(g)->count, 1);
  disposeThing(doc.ge, g, 1);
}

TEST(Thing, ShiftingMovesGeometryByKind) {
  ModelDoc doc;
  Thing* r = doc.rect(100, 100, 200, 300);
  r->ebounds = r->bounds;
  shiftThing(doc.ge, r, 10, -20);
  EXPECT_EQ(r->bounds.x1, 110);
  EXPECT_EQ(r->bounds.y2, 280);
  EXPECT_EQ(r->ebounds.y1, 80);
  EXPECT_EQ(r->paths[0].points[2].x, 210);
  EXPECT_EQ(r->paths[0].points[2].y, 280);

  // A group moves its members and recomputes its own bounds from them.
  Thing* g = makeThing(doc.ge, ThingKind::GROUP, nullptr);
  tAddToGroup(doc.ge, g, r, -1);
  // With cleared bounds, merely adding the offset would give 5. The expected 115 is the member's
  // 110 plus 5, and 285 is its 280 plus 5.
  g->bounds = {0, 0, 0, 0};
  shiftThing(doc.ge, g, 5, 5);
  EXPECT_EQ(g->bounds.x1, 115);
  EXPECT_EQ(g->bounds.y2, 285);

  // An empty placeholder moves its bounds and paths, not its rectangle; with content, only the
  // content moves.
  Thing* ph = doc.placeholder(2, 0);
  placeholderData(ph)->rect = {0, 0, 50, 50};
  ph->bounds = {0, 0, 50, 50};
  doc.addPath(ph, {{0, 0}, {50, 50}});
  shiftThing(doc.ge, ph, 7, 7);
  EXPECT_EQ(ph->bounds.x1, 7);
  EXPECT_EQ(ph->paths[0].points[1].x, 57);
  EXPECT_EQ(placeholderData(ph)->rect.x1, 0);
  // The content is set only after the first move, so both cases run on one placeholder: its bounds
  // stay at 7 from before while the content goes from 0 to 1.
  placeholderData(ph)->content = doc.rect(0, 0, 10, 10);
  shiftThing(doc.ge, ph, 1, 1);
  EXPECT_EQ(ph->bounds.x1, 7);
  EXPECT_EQ(placeholderData(ph)->content->bounds.x1, 1);

  Thing* in = makeThing(doc.ge, ThingKind::INSET, nullptr);
  insetData(in)->area = {1, 2, 3, 4};
  shiftThing(doc.ge, in, 1, 1);
  EXPECT_EQ(insetData(in)->area.y2, 5);
  // The rectangle r is left out because it belongs to g and goes with it.
  for (Thing* t : {g, ph, in}) disposeThing(doc.ge, t, 1);
}

TEST(Thing, HiddenByFlagStandInOrLayer) {
  ModelDoc doc;
  doc.page();
  Thing* content = doc.rect(0, 0, 1, 1);
  content->flags |= kThingTemplated;
  Thing* ph = doc.placeholder(2, 0, content);
  cvtAddToPaintList(doc.ge, ph, -1);
  EXPECT_EQ(tHidden(doc.ge, content), 0);
  // Only the placeholder's flag changes, yet the content passed below now counts as hidden.
  ph->flags |= kThingHidden;  // the placeholder stands for its content
  EXPECT_EQ(hiddenPart(doc.ge, content), 1);
  EXPECT_EQ(tHidden(doc.ge, nullptr), 0);

  GEpage* page = currentPageRecord(doc.ge);
  page->layers = model::zeroedArray<GElayer>(doc.ge, 2);
  page->layer_count = 2;
  page->layers[1].flags = 1;
  Thing* other = doc.rect(0, 0, 1, 1);
  other->layer = 1;
  EXPECT_EQ(tHidden(doc.ge, other), 1);
  // The page has layers 0 and 1, so layer 2 lies past the table. Such a thing counts as visible.
  other->layer = 2;
  EXPECT_EQ(tHidden(doc.ge, other), 0);
  disposeThing(doc.ge, other, 1);
}

TEST(Thing, PackedCmykAndFills) {
  ModelDoc doc;
  MakeNewCmap(doc.ge, doc.rec);
  mlLoadCmapEntry(doc.ge, 0, "x", 0, 1, 2, 3, 4, 0);
  // The four components take one byte each, cyan highest and black lowest, so 1, 2, 3, 4 pack to
  // 0x01020304. The fallback 255 fills only the lowest byte, which is solid black.
  EXPECT_EQ(packedCMYK(doc.ge, 0, 0), 0x01020304);
  EXPECT_EQ(packedCMYK(doc.ge, 1, 0), 255);
  EXPECT_EQ(packedCMYK(doc.ge, 0, 1), 255);
  EXPECT_EQ(packedCMYK(doc.ge, -1, 0), 255);
  doc.ge->output_flags |= kOutputBlackAndWhite;
  // Entry 0 still exists, but black-and-white output overrides it with solid black.
  EXPECT_EQ(packedCMYK(doc.ge, 0, 0), 255);

  // Fill type 0 counts as filled only when its value is not negative. The other types tried here
  // are filled even with a negative value.
  EXPECT_EQ(isFilled(doc.ge, 0, -1), 0);
  EXPECT_EQ(isFilled(doc.ge, 0, 0), 1);
  EXPECT_EQ(isFilled(doc.ge, 1, -1), 1);
  EXPECT_EQ(isFilled(doc.ge, 6, -5), 1);
}

TEST(Thing, FaceIndexAppendsNewNames) {
  ModelDoc doc;
  EXPECT_EQ(GetFontIndex(doc.ge, "Times"), 0);
  EXPECT_EQ(GetFontIndex(doc.ge, "Helvetica"), 1);
  EXPECT_EQ(GetFontIndex(doc.ge, "Times"), 0);
  EXPECT_EQ(GetFontIndex(doc.ge, "times"), 2);  // exact comparison
  // Four lookups leave three entries, since the repeated "Times" reused its index.
  EXPECT_EQ(doc.ge->face_count, 3);
}

TEST(Thing, PathAttributesRoundTripAGradient) {
  ModelDoc doc;
  colormapInit(doc.ge);
  doc.ge->gradients = model::zeroedArray<GEgradient>(doc.ge, 1);
  doc.ge->gradient_count = 1;
  // The fill value 0 set below is an index into this list, so the gradient must exist before the
  // conversion. Its 450, 20 and 30 come out as grad_a, grad_b and grad_c.
  doc.ge->gradients[0] = {1, 20, 30, 450, 0, nullptr};
  GEattrs a = doc.ge->def_attrs;
  a.fillType = 6;
  a.fillValue = 0;
  a.fillFore = 7;
  a.lineTransparency = 9;
  GEpathattr pa;
  gsetPathAttrFromAttr(doc.ge, &a, &pa);
  EXPECT_EQ(pa.fill.type, 3);
  EXPECT_TRUE(pa.flags & kPathFillGradient);
  EXPECT_EQ(pa.fill.grad_a, 450);
  EXPECT_EQ(pa.fill.grad_b, 20);
  EXPECT_EQ(pa.fill.grad_c, 30);
  EXPECT_STREQ(pa.fill.fore.name, "Red");
  EXPECT_EQ(pa.line.type, 5);
  EXPECT_EQ(pa.line.index, 1000);
  EXPECT_EQ(pa.draw_mode, 3);
  EXPECT_TRUE(pa.flags & kPathAreaFilled);
  EXPECT_TRUE(pa.flags & kPathLineFilled);
  EXPECT_FALSE(pa.flags & kPathBlackAndWhite);

  // Starting from the defaults shows that the gradient type and the colour were really restored
  // from the path attributes.
  GEattrs back = doc.ge->def_attrs;
  EXPECT_EQ(gextractAttrFromPathAttr(doc.ge, &pa, &back), 0);
  EXPECT_EQ(back.fillType, 6);
  EXPECT_EQ(back.fillValue, 0);
  EXPECT_EQ(back.fillFore, 7);
  // The colour was matched to its existing entry; a round trip must not make the map grow.
  EXPECT_EQ(doc.ge->colormaps.maps[0].count, kDefaultPaletteSize);

  // An empty pattern fill is not filled; black and white clears the transparency bits.
  a = doc.ge->def_attrs;
  // Set only now, because the first conversion had to come out without the black-and-white flag.
  doc.ge->output_flags |= kOutputBlackAndWhite;
  gsetPathAttrFromAttr(doc.ge, &a, &pa);
  EXPECT_FALSE(pa.flags & kPathAreaFilled);
  EXPECT_EQ(pa.fill.index, -1);
  // Comparing with the whole constant requires every bit of it to be set, where a plain truth test
  // would accept a single one.
  EXPECT_EQ(pa.flags & kPathBlackAndWhite, kPathBlackAndWhite);
  EXPECT_EQ(pa.fill.back.transparent, 0u);
  EXPECT_EQ(pa.draw_mode, 3);
}

}  // namespace
}  // namespace slideconv
