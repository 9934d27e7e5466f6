// Layouts and placeholders: slide atoms set a page's layout, object types and slots, shapes'
// placeholder atoms bind slots, the slide end removes what no shape filled, and a title's text
// is anchored by its alignment.
#include <gtest/gtest.h>

#include <string>

#include "convert/object_slots.h"
#include "convert/template_placeholders.h"
#include "convert_fixture.h"
#include "graphics/colours/color_scheme.h"
#include "graphics/disposal.h"
#include "graphics/template_layouts.h"
#include "graphics/text/text_box_strings.h"

namespace slideconv::testing {
namespace {

class Layouts : public ConvertTest {
 protected:
  void SetUp() override {
    ConvertTest::SetUp();
    fx.SetNumSlides(1);
    Walk(Cont97(kDocument, {DocumentAtom(5760, 4320)}));
  }
  int Placeholders(int i = 0) {
    int n = 0;
    for (int k = 0; k < paints(i)->count; ++k)
      n += placeholderData(paints(i)->members[k]) != nullptr;
    return n;
  }
  // A shape of the slide whose client data holds a placeholder atom.
  static Bytes PlaceholderShape(int placement, int id) {
    return Cont97(kSp, {ShapeSp(1, 1025), ClientAnchor(100, 100, 400, 200),
                        Cont97(kClientData, {Placeholder(placement, id)})});
  }
};

TEST_F(Layouts, GeometryTableAndTheHiddenMasterObjects) {
  Walk(Cont97(kSlide, {SlideAtom(8, {0, 14, 22}, 1)}), [&] {
    EXPECT_EQ(page(0).layout, 2);
    EXPECT_EQ(page(0).body_types[0], 2);  // map(1): id 14
    EXPECT_EQ(page(0).body_types[1], 3);  // map(2): id 22
    EXPECT_EQ(page(0).body_types[2], 12);
    EXPECT_EQ(page(0).body_types[3], 12);
    EXPECT_EQ(rec->slot_count, 3);
    EXPECT_EQ(Placeholders(), 3);
  });
  EXPECT_EQ(page(0).flags & kPageHideObjects, 0u);
  EXPECT_EQ(Placeholders(), 0);  // none was filled
  EXPECT_EQ(rec->slot_count, 0);

  for (int geometry : {3, 4, 5, 6, 17}) {
    const int before = page(0).layout;
    Walk(Cont97(kSlide, {SlideAtom(geometry, {0, 14}, 0)}), [&] {
      EXPECT_EQ(page(0).layout, before) << geometry;
      EXPECT_EQ(rec->slot_count, 0) << geometry;
    });
    EXPECT_EQ(page(0).flags & kPageHideObjects, 0u) << geometry;
  }
  Walk(Cont97(kSlide, {SlideAtom(16, {}, 0)}));
  EXPECT_NE(page(0).flags & kPageHideObjects, 0u);
}

TEST_F(Layouts, ATitleOnlySlideKeepsItsTitleOnlyWhenAShapeFillsIt) {
  Walk(Cont97(kSlide, {SlideAtom(7)}), [&] { EXPECT_EQ(Placeholders(), 1); });
  EXPECT_EQ(Placeholders(), 0);
  Walk(Cont97(kSlide, {SlideAtom(7), PlaceholderShape(0, 15)}), [&] {
    ASSERT_EQ(rec->slot_count, 1);
    EXPECT_EQ(rec->slots[0].placeholder_id, 15);
    EXPECT_NE(rec->slots[0].placeholder, nullptr);
  });
  EXPECT_EQ(Placeholders(), 1);
}

TEST_F(Layouts, OddPlacementsBeyondTheLayoutMakeFreePlaceholders) {
  Walk(Cont97(kSlide, {SlideAtom(8, {0, 14, 14}), PlaceholderShape(6, 14)}),
       [&] { EXPECT_EQ(rec->slot_count, 3); });
  Walk(Cont97(kSlide, {SlideAtom(8, {0, 14, 14}), PlaceholderShape(5, 14)}), [&] {
    ASSERT_EQ(rec->slot_count, 4);
    const GEplaceholder* ph = placeholderData(rec->slots[3].placeholder);
    ASSERT_NE(ph, nullptr);
    EXPECT_EQ(ph->flags & 1u, 1u);
    EXPECT_EQ(ph->kind, 3);
    EXPECT_EQ(ph->obj_type, 2);
  });
}

// A free placeholder is put on the page when it is made; filled with its shape's text it stays
// there once (a second paint-list entry would be disposed of twice with the page), in the group
// being built as on the page.
TEST_F(Layouts, AFreePlaceholderFilledWithTextIsOnThePageOnce) {
  const Bytes text = Cont97(0xF00D, {Rec97(3999, U32s({4})), Rec97(4008, Bytes{'H', 'i'})});
  auto shape = [&](int placement) {
    return Cont97(kSp, {ShapeSp(1, 1025), ClientAnchor(100, 100, 400, 200),
                        Cont97(kClientData, {Placeholder(placement, 14)}), text});
  };
  for (int placement : {-1, 7}) {
    for (const bool grouped : {false, true}) {
      SCOPED_TRACE(std::to_string(placement) + (grouped ? " in a group" : ""));
      const Bytes body = grouped ? Cont97(kSpgr, {shape(placement)}) : shape(placement);
      Walk(Cont97(kSlide, {SlideAtom(1, {13, 14}), body}));
      int filled = 0;
      for (int k = 0; k < paints(0)->count; ++k) {
        const Thing* m = paints(0)->members[k];
        for (int j = k + 1; j < paints(0)->count; ++j) EXPECT_NE(paints(0)->members[j], m);
        const GEplaceholder* ph = placeholderData(m);
        filled += ph && (ph->flags & 1u) && ph->content ? 1 : 0;
      }
      EXPECT_GE(filled, 1);
    }
  }
}

// Placeholder atoms before the slide's layout: the layout makes the page's placeholders anew,
// and the slots bound before no longer name the placeholders it replaced.
TEST_F(Layouts, ALayoutAfterPlaceholderAtomsLeavesNoSlotOnAReplacedPlaceholder) {
  Walk(Cont97(kSlide, {PlaceholderShape(-1, 14), PlaceholderShape(5, 13), SlideAtom(1, {13, 14}),
                       PlaceholderShape(1, 14)}),
       [&] {
         ASSERT_EQ(rec->slot_count, 4);
         EXPECT_EQ(rec->slots[0].placeholder, nullptr);  // the free one made before the layout
         EXPECT_NE(rec->slots[1].placeholder, nullptr);  // the layout's body, bound after it
         for (int i = 0; i < rec->slot_count; ++i) {
           const Thing* t = rec->slots[i].placeholder;
           bool onPage = t == nullptr;
           for (int k = 0; !onPage && k < paints(0)->count; ++k)
             onPage = paints(0)->members[k] == t;
           EXPECT_TRUE(onPage) << "slot " << i;
         }
       });
}

TEST_F(Layouts, ATitleIsAnchoredByItsAlignment) {
  const GEbox r{1000, 2000, 4999, 3000};
  const int W = r.x2 - r.x1 + 1;
  const int y = r.y1 + ge->templ->body_attrs[0].lineSpace;
  ge->paint_group = &page(0).root;
  for (auto [just, x] : {std::pair{0, r.x1}, {1, r.x1 + W / 2}, {2, r.x2}}) {
    Thing* ph = tCreateTemplate(ge, 0, 1);
    ASSERT_NE(ph, nullptr);
    GEattrs a = ge->templ->title_attrs[0];
    a.horJust = just;
    Thing* box = CvtCreateTextObject(ge, rec, 300, 400, &a, -1, "Title", 1, 0);
    ASSERT_NE(box, nullptr);
    placeholderData(ph)->rect = r;
    placeholderData(ph)->content = box;
    pptApplyTemplateToChild(ge, rec, ph);
    const GEtextbox* tb = textboxData(box);
    EXPECT_EQ(box->bounds.x1 + tb->text_off_x, x) << just;
    EXPECT_EQ(box->bounds.y1 + tb->text_off_y, y) << just;
    EXPECT_EQ(tb->h_space, W);
    EXPECT_NE(box->flags & kThingTemplated, 0u);
  }
}

TEST_F(Layouts, BodyAndNotesTextsLandOnTheAnchorOfTheirPlaceholder) {
  // The placeholder's rectangle is on the page (the drawing origin included); the text, laid out
  // again at its width, keeps the place the fitting gave it.
  const GEbox r{ge->origin_x + 826, ge->origin_y + 5550, ge->origin_x + 7440, ge->origin_y + 10810};
  ge->paint_group = &page(0).root;
  for (auto [type, block] :
       {std::pair{2, &ge->templ->body_attrs[0]}, std::pair{6, &ge->templ->notes_attrs[0]}}) {
    SCOPED_TRACE(type);
    Thing* ph = tCreateTemplate(ge, 3, type);
    ASSERT_NE(ph, nullptr);
    GEattrs a = *block;
    a.horJust = 0;
    Thing* box = CvtCreateTextObject(ge, rec, 300, 400, &a, -1, "Notes", 1, 0);
    ASSERT_NE(box, nullptr);
    placeholderData(ph)->rect = r;
    placeholderData(ph)->content = box;
    pptApplyTemplateToChild(ge, rec, ph);
    const GEtextbox* tb = textboxData(box);
    EXPECT_EQ(box->bounds.x1 + tb->text_off_x, r.x1);
    EXPECT_EQ(box->bounds.y1 + tb->text_off_y, r.y1 + block->lineSpace);
    EXPECT_LT(box->bounds.x2, r.x2);
    EXPECT_LT(box->bounds.y2, r.y2);
  }
}

TEST_F(Layouts, A95TitleStringTakesTheTitleSizeAndTheTextColour) {
  ge->paint_group = &page(0).root;
  rec->text_box = CvtCreateTextObject(ge, rec, 0, 0, &ge->def_attrs, -1, "x", 1, 0);
  ASSERT_NE(rec->text_box, nullptr);
  const int before = textboxData(rec->text_box)->string_count;
  ppt_set_object(ge, rec, 16, 0, nullptr, ppt_add_object(ge, rec));
  ASSERT_EQ(doArrayElementAtom(ge, rec, "Title text", 0), 0);
  const GEtextbox* tb = textboxData(rec->text_box);
  ASSERT_EQ(tb->string_count, before + 1);
  const Thing* s = tb->strings[tb->string_count - 1];
  EXPECT_EQ(textData(s)->length, 10);
  EXPECT_EQ(s->attrs.size, ge->templ->title_attrs[0].size);
  EXPECT_EQ(s->attrs.fillFore, schemeWord(&ge->templ->master.scheme, 2));
  disposeThing(ge, rec->text_box, 1);
  rec->text_box = nullptr;
}

}  // namespace
}  // namespace slideconv::testing
