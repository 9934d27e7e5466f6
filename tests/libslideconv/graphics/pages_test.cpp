// Pages and templates: page set-up, page references across growth of the page array, the template
// areas, placeholder rectangles, taking placeholders off and rebuilding layouts.
#include "graphics/pages.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/template_layouts.h"
#include "model_fixture.h"

namespace slideconv {
namespace {

using testing::ModelDoc;

GEbox rectOf(const Thing* t) { return placeholderData(t)->rect; }

void expectBox(const GEbox& b, int x1, int y1, int x2, int y2) {
  EXPECT_EQ(b.x1, x1);
  EXPECT_EQ(b.y1, y1);
  EXPECT_EQ(b.x2, x2);
  EXPECT_EQ(b.y2, y2);
}

// Placeholders on the paint list, in order.
std::vector<Thing*> placeholders(ModelDoc& doc) {
  // placeholderData gives null for Things of other kinds, and that is the filter here. Without a
  // paint list the result is empty.
  std::vector<Thing*> out;
  GEgroup* g = doc.paintList();
  for (int i = 0; g && i < g->count; ++i)
    if (placeholderData(g->members[i])) out.push_back(g->members[i]);
  return out;
}

TEST(Pages, AppendedPagesAreSetUpAndCurrent) {
  ModelDoc doc;
  GEattrs a = doc.ge->def_attrs;
  a.marker = 3;
  a.shadowKind = 2;
  a.fillFore = 9;
  doc.ge->default_slide.w[2] = 44;
  cvtAppendPage(doc.ge, doc.rec, &a);
  ASSERT_EQ(doc.ge->page_count, 1);
  EXPECT_EQ(doc.ge->current_page, 0);
  const GEpage& p = doc.ge->pages[0];
  EXPECT_EQ(doc.ge->paint_group, &p.root);
  EXPECT_EQ(p.root.kind, ThingKind::GROUP);
  EXPECT_EQ(groupData(&p.root)->count, 0);
  // The root takes over the given attributes except for marker and shadow: fillFore stays 9, while
  // the 3 and the 2 become 0.
  EXPECT_EQ(p.root.attrs.fillFore, 9);
  EXPECT_EQ(p.root.attrs.marker, 0);
  EXPECT_EQ(p.root.attrs.shadowKind, 0);
  EXPECT_EQ(p.notes, nullptr);  // no template: no notes page
  EXPECT_EQ(p.slide_style[2], 1);
  EXPECT_EQ(p.page_setting, 50);
  EXPECT_EQ(p.build_info.w[2], 44);
  EXPECT_EQ(p.build_info.w[10], 50);
}

TEST(Pages, AppendingKeepsPageReferencesValid) {
  ModelDoc doc;
  doc.page();
  cvtAddToPaintList(doc.ge, doc.rect(0, 0, 1, 1), -1);
  doc.rec->saved_paint_group = doc.ge->paint_group;  // a reader building into its own group
  // Page roots are stored inside the page array, so growth can move them. Both paint_group and
  // saved_paint_group must then follow to the new storage, or a reader would go on adding to a
  // group that is no longer there.
  for (int i = 0; i < 40; ++i) doc.page();
  EXPECT_EQ(doc.rec->saved_paint_group, &doc.ge->pages[0].root);
  EXPECT_EQ(groupData(doc.rec->saved_paint_group)->count, 1);
  EXPECT_EQ(doc.ge->paint_group, &doc.ge->pages[40].root);
  EXPECT_EQ(doc.ge->current_page, 40);
}

TEST(Pages, TemplateAreasFromTheResetPrintBlock) {
  ModelDoc doc;
  EXPECT_EQ(cvtCreateTemplate(doc.ge, doc.rec), 0);
  const GEtemplate* t = doc.ge->templ;
  ASSERT_NE(t, nullptr);
  // The areas keep 250 inside the page box (60250, 58500, 67750, 68500), with the far edges one
  // less: 60250 + 250 = 60500 and 67750 - 250 - 1 = 67499. The body starts 250 below the title.
  expectBox(t->title_area, 60500, 58750, 67499, 60650);
  expectBox(t->body_area, 60500, 60900, 67499, 68249);
  // The two notes areas stop 125 either side of the middle, (58500 + 68500) / 2 = 63500.
  EXPECT_EQ(t->notes_areas[0].y2, 63375);
  EXPECT_EQ(t->notes_areas[1].y1, 63625);
  EXPECT_EQ(t->current_view, 1);
  EXPECT_EQ(t->master.flags & (kPageMaster | kPageOwnScheme), kPageMaster | kPageOwnScheme);
  EXPECT_EQ(t->notes_master.flags & kPageMaster, 0u);
  ASSERT_NE(doc.ge->notes_print, nullptr);

  // Master scheme from the defaults: foreground 1, background 0, line 1 and 2, shadow 6.
  const GEcolorscheme& cs = t->master.scheme;
  EXPECT_EQ(schemeWord(&cs, 0), 1);
  EXPECT_EQ(schemeWord(&cs, 22), 1);
  EXPECT_EQ(schemeWord(&cs, 28), 1);
  EXPECT_EQ(schemeWord(&cs, 29), 0);
  EXPECT_EQ(schemeWord(&cs, 4), 1);
  EXPECT_EQ(schemeWord(&cs, 5), 2);
  EXPECT_EQ(schemeWord(&cs, 23), 6);
  EXPECT_EQ(t->outline_master.scheme.slots[5], 2);

  // The presentation defaults: blocks copied, then a filled default.
  EXPECT_EQ(t->body_attrs[5].fillType, 0);
  EXPECT_EQ(doc.ge->attrs2.fillType, 0);
  EXPECT_EQ(doc.ge->def_attrs.fillType, 5);
  EXPECT_EQ(doc.ge->def_attrs.fillValue, 1000);

  // Pages made now belong to a presentation.
  doc.page();
  EXPECT_NE(doc.ge->pages[0].notes, nullptr);
  EXPECT_EQ(doc.ge->pages[0].scheme.slots[5], 2);
}

TEST(Pages, HalfAndQuarterSizes) {
  // A size above 125 loses 125 but does not drop below 125: 126 gives 125 and 251 gives 126.
  // Smaller sizes stay as they are.
  const int cases[][2] = {{125, 125}, {126, 125}, {250, 125}, {251, 126}, {100, 100}, {3000, 2875}};
  for (const auto& c : cases) EXPECT_EQ(ge_layout_size(nullptr, c[0]), c[1]) << c[0];
}

TEST(Pages, PlaceholderRectanglesByKind) {
  ModelDoc doc;
  doc.page();
  EXPECT_EQ(tCreateTemplate(doc.ge, 0, 1), nullptr);  // no template yet
  cvtCreateTemplate(doc.ge, doc.rec);
  // These kinds are refused even with a template. The count of 11 at the end, ten cases and one
  // more, shows that refused calls add nothing to the paint list.
  EXPECT_EQ(tCreateTemplate(doc.ge, 2, 12), nullptr);
  EXPECT_EQ(tCreateTemplate(doc.ge, 2, 15), nullptr);
  // Body area (60500, 60900, 67499, 68249): half width 3500 -> 3375, half height 3675 -> 3550.
  const struct {
    // Left and upper halves are measured from the near edge, 60500 + 3375 = 63875, right and lower
    // ones back from the far edge, 67499 - 3375 = 64124 and 68249 - 3550 = 64699.
    int kind;
    int x1, y1, x2, y2;
  } cases[] = {{1, 60500, 58750, 67499, 60650},  {3, 60500, 60900, 67499, 68249},
               {4, 60500, 60900, 63875, 68249},  {5, 64124, 60900, 67499, 68249},
               {6, 60500, 60900, 67499, 64450},  {7, 60500, 64699, 67499, 68249},
               {8, 60500, 60900, 63875, 64450},  {11, 64124, 64699, 67499, 68249},
               {14, 60500, 58750, 67499, 63375}, {36, 60250, 58500, 67750, 68500}};
  for (const auto& c : cases) {
    Thing* t = tCreateTemplate(doc.ge, c.kind, 0);
    ASSERT_NE(t, nullptr);
    expectBox(rectOf(t), c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(placeholderData(t)->kind, c.kind);
    expectBox(t->bounds, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(t->layer, 0);
  }
  // Kind 20 is not kept: the placeholder becomes kind 3 and covers the whole body area.
  Thing* other = tCreateTemplate(doc.ge, 20, 3);
  EXPECT_EQ(placeholderData(other)->kind, 3);
  expectBox(rectOf(other), 60500, 60900, 67499, 68249);
  EXPECT_EQ(doc.paintList()->count, 11);
}

TEST(Pages, TakingPlaceholdersOff) {
  ModelDoc doc;
  doc.page();
  cvtCreateTemplate(doc.ge, doc.rec);
  Thing* a = tCreateTemplate(doc.ge, 0, 1);
  cvtAddToPaintList(doc.ge, doc.rect(100, 100, 200, 200), -1);
  Thing* b = tCreateTemplate(doc.ge, 2, 0);
  a->flags |= kThingRecolor | kThingTemplated | kThingLocked;
  Thing** removed = nullptr;
  int n = 0;
  // The placeholders come back in paint order. Of the three flags set above only the lock
  // survives.
  grRemoveTemplates(doc.ge, &removed, &n, 1);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(removed[0], a);
  EXPECT_EQ(removed[1], b);
  EXPECT_EQ(a->flags, kThingLocked);
  EXPECT_EQ(placeholderData(b)->flags & 1u, 1u);
  ASSERT_EQ(doc.paintList()->count, 1);
  // The group's bounds are worked out again from what is left, here the plain rectangle.
  expectBox(doc.ge->paint_group->bounds, 100, 100, 200, 200);
  EXPECT_TRUE(doc.ge->change_flags & kChangePlaceholdersRemoved);
  // The removed Things are on no list any more, so the caller disposes of them first and then
  // frees the array that held them.
  for (int i = 0; i < n; ++i) disposeThing(doc.ge, removed[i], 1);
  gfree(doc.ge, removed);
}

TEST(Pages, BestChoiceOrder) {
  ModelDoc doc;
  Thing* old = doc.placeholder(5, 0);
  Thing* title = doc.placeholder(0, 0);
  Thing* b1 = doc.placeholder(4, 0);
  Thing* b2 = doc.placeholder(5, 0);
  Thing* typed = doc.placeholder(2, 1);
  // The matching kind wins: old is kind 5, so b2 is chosen. Without b2, a last argument of 1 lets
  // the other body of kind 4 stand in, and 0 allows no substitute.
  EXPECT_EQ(best_choice(doc.ge, old, title, b1, b2, nullptr, nullptr, 1), b2);
  EXPECT_EQ(best_choice(doc.ge, old, title, b1, nullptr, nullptr, nullptr, 1), b1);
  EXPECT_EQ(best_choice(doc.ge, old, title, b1, nullptr, nullptr, nullptr, 0), nullptr);
  b2->flags |= kThingTaken;
  // A taken candidate is passed over even though its kind fits.
  EXPECT_EQ(best_choice(doc.ge, old, title, b1, b2, nullptr, nullptr, 1), b1);
  Thing* oldTitle = doc.placeholder(1, 0);
  // An old kind 1 goes to the title of kind 0, ahead of the free body.
  EXPECT_EQ(best_choice(doc.ge, oldTitle, title, b1, nullptr, nullptr, nullptr, 1), title);
  // A type-1 body of kind 2 only takes an old kind 2.
  Thing* oldTyped = doc.placeholder(3, 1);
  EXPECT_EQ(best_choice(doc.ge, oldTyped, nullptr, typed, nullptr, nullptr, nullptr, 1), nullptr);
  placeholderData(oldTyped)->kind = 2;
  EXPECT_EQ(best_choice(doc.ge, oldTyped, nullptr, typed, nullptr, nullptr, nullptr, 1), typed);
  for (Thing* t : {old, title, b1, b2, typed, oldTitle, oldTyped}) disposeThing(doc.ge, t, 1);
}

TEST(Pages, RebuildingALayoutKeepsTheContent) {
  ModelDoc doc;
  doc.page();
  cvtCreateTemplate(doc.ge, doc.rec);
  const int page = doc.page();
  // p points into the page array, so it holds only until a page is appended. The checks after the
  // rebuild index pages again.
  GEpage* p = &doc.ge->pages[page];
  // The types 2 and 3 are the ones given to left and right below, so the new halves agree with the
  // old ones in both kind and type.
  p->body_types[0] = 2;
  p->body_types[1] = 3;
  Thing* titleText = doc.rect(0, 0, 1, 1);
  Thing* left = doc.rect(0, 0, 2, 2);
  Thing* right = doc.rect(0, 0, 3, 3);
  cvtAddToPaintList(doc.ge, doc.placeholder(0, 1, titleText), -1);
  cvtAddToPaintList(doc.ge, doc.placeholder(4, 2, left), -1);
  cvtAddToPaintList(doc.ge, doc.placeholder(5, 3, right), -1);
  cvtAddToPaintList(doc.ge, doc.placeholder(7, 4), -1);  // empty: disposed of
  cvtAddToPaintList(doc.ge, doc.rect(5, 5, 6, 6), -1);
  p->layout = 2;
  // Another page is made current to show that the call works on the page it is given and restores
  // current_page. paint_group stays on the rebuilt page, which placeholders() below relies on.
  doc.ge->current_page = 0;
  cvtInitTemplatePageInfo(doc.ge, doc.rec, page);
  EXPECT_EQ(doc.ge->current_page, 0);
  EXPECT_EQ(doc.ge->paint_group, &doc.ge->pages[page].root);

  const std::vector<Thing*> ph = placeholders(doc);
  ASSERT_EQ(ph.size(), 3u);
  EXPECT_EQ(placeholderData(ph[0])->kind, 0);
  EXPECT_EQ(placeholderData(ph[0])->content, titleText);
  EXPECT_EQ(placeholderData(ph[1])->kind, 4);
  EXPECT_EQ(placeholderData(ph[1])->content, left);
  EXPECT_EQ(placeholderData(ph[2])->kind, 5);
  EXPECT_EQ(placeholderData(ph[2])->content, right);
  // The taken mark serves only while old and new are matched. Left set, it would make best_choice
  // pass over these placeholders next time.
  for (Thing* t : ph) EXPECT_EQ(t->flags & kThingTaken, 0u);
  EXPECT_EQ(doc.paintList()->count, 4);  // the rectangle stays

  // The notes page got its two placeholders.
  GEgroup* notes = groupData(doc.ge->pages[page].notes);
  ASSERT_EQ(notes->count, 2);
  EXPECT_EQ(placeholderData(notes->members[0])->kind, 14);
  EXPECT_EQ(placeholderData(notes->members[1])->obj_type, 6);

  // Layout 9 makes none: the placeholders with content go back unchanged, at the end.
  doc.ge->pages[page].layout = 9;
  grCreateTemplateMasters(doc.ge, page, 1, 0);
  const std::vector<Thing*> kept = placeholders(doc);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(placeholderData(kept[1])->content, left);
  // The placeholders were taken off and appended again, so the rectangle now comes first.
  EXPECT_EQ(doc.paintList()->members[0]->kind, ThingKind::RECTANGLE);
}

TEST(Pages, RebuildWithoutTemplateDoesNothing) {
  ModelDoc doc;
  const int page = doc.page();
  cvtAddToPaintList(doc.ge, doc.placeholder(0, 1), -1);
  cvtInitTemplatePageInfo(doc.ge, doc.rec, page);
  // Even an empty placeholder stays, whereas the rebuild with a template above drops one.
  EXPECT_EQ(doc.paintList()->count, 1);
}

}  // namespace
}  // namespace slideconv
