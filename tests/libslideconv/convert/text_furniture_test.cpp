// Master text styles, headers and footers with their fields, and animation: the template blocks a
// master style atom writes, the header and footer lines a HeadersFooters container gives, and the
// build information animated placeholders receive.
#include <gtest/gtest.h>

#include <string>

#include "convert/animation.h"
#include "convert/color_schemes.h"
#include "convert/headers_footers.h"
#include "convert/master_styles.h"
#include "convert/object_slots.h"
#include "convert/text_conversion.h"
#include "convert_fixture.h"
#include "graphics/colours/colormap.h"
#include "graphics/disposal.h"
#include "graphics/print_settings.h"
#include "graphics/text/text_bullets.h"
#include "records/shape_records.h"
#include "records/text_records.h"

namespace slideconv::testing {
namespace {

// Master style, header and animation records are walked or passed straight to their handlers, and
// the results are read from the template's attribute blocks, the print settings' header and footer
// lines, or a placeholder's build information. The marks in the conversion record decide where a
// result goes: a headers container reaches the base lines under a main master and the page's own
// line inside a slide. The order of calls therefore matters, with slides, marks and placeholder
// slots set up before the record that uses them.
constexpr int kMasterStyle = 4003, kHeadersFooters = 4057, kHeadersFootersAtom = 4058,
              kCStringType = 4026, kFontEntity = 4023;

// One level: an empty paragraph format and a character format of the size.
Bytes SizeLevel(std::uint16_t points) { return Cat({U32s({0}), U32s({0x20000}), U16s({points})}); }

Bytes Font(char c) {
  Bytes b(68, 0);
  // One letter is the whole name; the zero bytes after it end the string.
  b[0] = static_cast<std::uint8_t>(c);
  return Rec97(kFontEntity, b);
}

using MasterStyles = ConvertTest;

TEST_F(MasterStyles, TheTitleTakesItsLastLevelAndTheBodyBlockCopiesIt) {
  // Instance 0 is the title style. Its levels are applied in turn to the same block, so 10 and 20
  // points are overwritten and 30 remains.
  const Bytes atom =
      Rec97(kMasterStyle, Cat({U16s({3}), SizeLevel(10), SizeLevel(20), SizeLevel(30)}), 0, 0);
  Walk(Cont97(kMainMaster, {atom}));
  EXPECT_EQ(ge->templ->title_attrs[0].size, 300000);
  EXPECT_EQ(ge->templ->title_attrs[1].size, 300000);
  // A body style (instance 1) has no level values: its two levels are level blocks 2 and 3.
  Walk(Cont97(kMainMaster,
              {Rec97(kMasterStyle, Cat({U16s({2}), SizeLevel(18), SizeLevel(14)}), 0, 1)}));
  EXPECT_EQ(ge->templ->body_attrs[0].size, 180000);
  EXPECT_EQ(grGetTabAttr(ge, 0)->size, 180000);
  EXPECT_EQ(grGetTabAttr(ge, 1)->size, 140000);
}

TEST_F(MasterStyles, BulletsOfBodyLevels) {
  Walk(Cont97(kDocument, {Font('A'), Font('B'), Font('C')}));
  GEtemplate* t = ge->templ;
  PSR_ParaFormatAtom para{};
  PSR_CharFormatAtom chars{};
  // In the mask, 0x1 and 0x20 select the bullet flag and colour, and 0x10 selects the font.
  para.mask = 0x21 | 0x10;
  para.bulletFlags = 1;
  para.bulletColor = {0, 0, 0, 3};
  para.bulletFont = 2;
  // The scheme word is set to the very colour the bullet resolves to, so the bullet is matched to
  // the scheme and ends up with slot 2's value, 77.
  t->master.scheme.background[2] = ppt_get_color(ge, rec, &para.bulletColor);  // word 28
  t->master.scheme.slots[2] = 77;                                              // text and lines
  doSetTemplateBulletAttr(ge, rec, &para, &chars, 0);
  EXPECT_EQ(t->body_attrs[0].para[3], 2);
  EXPECT_EQ(t->body_attrs[0].para[5], 77);
  // A font given at level 0 is handed down to the deeper levels.
  for (int level = 1; level <= 4; ++level)
    EXPECT_EQ(grGetTabAttr(ge, level)->para[6], ppt_font_face(rec, 2)) << level;
  para.mask = 0x10;
  para.bulletFont = 1;
  doSetTemplateBulletAttr(ge, rec, &para, &chars, 2);
  // Setting level 2 changes it and the levels below it, while level 1 keeps the font it got from
  // level 0.
  EXPECT_EQ(grGetTabAttr(ge, 1)->para[6], ppt_font_face(rec, 2));
  EXPECT_EQ(grGetTabAttr(ge, 2)->para[6], ppt_font_face(rec, 1));
  EXPECT_EQ(grGetTabAttr(ge, 4)->para[6], ppt_font_face(rec, 1));
}

TEST_F(MasterStyles, SpacingOfBodyLevelsButNeverOfNotes) {
  PSR_ParaFormatAtom para{};
  PSR_CharFormatAtom chars{};
  // These bits select the space before and the space after.
  para.mask = 0x6000;
  para.spaceBefore = 50;
  para.spaceAfter = 100;
  chars.mask = 0x20000;
  chars.size = 20;
  doSetTemplateBulletAttr(ge, rec, &para, &chars, 1);
  // The spacing is a percentage of the line height, taken as 1.2 times the size: 50 percent at 20
  // points is 50 * 200000 * 1.2 / 1e6 = 12 points, and 100 percent is 24.
  EXPECT_EQ(grGetTabAttr(ge, 1)->vSpaceFirst, grPointsToDots(ge, 50 * 200000 * 1.2 / 1e6));
  EXPECT_EQ(grGetTabAttr(ge, 1)->vSpaceLast, grPointsToDots(ge, 100 * 200000 * 1.2 / 1e6));
  GEattrs* notes = grGetTabNotesAttr(ge, 1);
  // This is a copy, because the pointer refers to the block that the next call changes.
  const GEattrs before = *notes;
  doSetTemplateNotesAttr(ge, rec, &para, &chars, 1);
  EXPECT_EQ(notes->size, 200000);
  EXPECT_EQ(notes->vSpaceFirst, before.vSpaceFirst);
  EXPECT_EQ(notes->vSpaceLast, before.vSpaceLast);
}

// A 97 headers-and-footers atom: format id, then the flags (1 date, 2 today's, 4 user's, 8 slide
// number, 0x10 header, 0x20 footer).
Bytes HF(std::uint16_t format, std::uint16_t flags) {
  return Rec97(kHeadersFootersAtom, U16s({format, flags}));
}
Bytes CString(const std::string& s) {
  Bytes b;
  // Each character is widened with a zero high byte, so the string must be ASCII.
  for (char c : s) b.insert(b.end(), {static_cast<std::uint8_t>(c), 0});
  return Rec97(kCStringType, b);
}

class HeadersFooters : public ConvertTest {
 protected:
  const GEhfpage& Base() { return ge->base_print.hdr_ftr.pages[0]; }
  static std::string Text(const GEhfline* line, int part) {
    // A null line and an unset part both read as "", so tests check the line count or the pointer
    // where the difference matters.
    return line && line->parts[part].text ? line->parts[part].text : "";
  }
};

TEST_F(HeadersFooters, AMasterWithOnlyASlideNumberGetsAFooter) {
  setMark(rec, Mark::MainMaster);
  Walk(Cont97(kHeadersFooters, {HF(0, 0x8)}, 3));
  ASSERT_EQ(Base().footer_count, 1);
  EXPECT_EQ(Base().header_count, 0);
  // Part 2 holds the slide number; parts 0 and 1 hold the date and the footer text.
  EXPECT_EQ(Text(Base().footers, 2), "#p");
  const int black = NoDupLoadCmapEntry(ge, rec, 0, 0, 0, 0, 255, 0, "Black");
  // The empty parts get the 12 points and the black as well, not just the one with the number.
  for (const GEhfpart& p : Base().footers[0].parts) {
    EXPECT_EQ(p.size, 120000);
    EXPECT_EQ(p.color, black);
  }
  // Made again, the line replaces the first (the sanitizer tree sees the first one freed).
  Walk(Cont97(kHeadersFooters, {HF(0, 0x8)}, 3));
  EXPECT_EQ(Base().footer_count, 1);
  // The document's own container (instance 0) outside a slide changes no line.
  Walk(Cont97(kHeadersFooters, {HF(0, 0x30), CString("doc")}, 0));
  EXPECT_EQ(Base().header_count, 0);
  EXPECT_EQ(Text(Base().footers, 1), "");
}

TEST_F(HeadersFooters, NotesHeadersWithTodaysDateReachTheHandout) {
  // The flags ask for today's date and a header, so no string record is needed: format 8 gives the
  // codes "#d1 #t1".
  Walk(Cont97(kHeadersFooters, {HF(8, 0x1 | 0x2 | 0x10)}, 4));
  for (GEprint* p : {ge->notes_print, ge->handout_print}) {
    ASSERT_NE(p, nullptr);
    const GEhfpage& g = p->hdr_ftr.pages[0];
    ASSERT_EQ(g.header_count, 1);
    EXPECT_EQ(Text(g.headers, 2), "#d1 #t1");
  }
  EXPECT_EQ(ge->templ->current_view, 1);
}

TEST_F(HeadersFooters, ASlidesFixedDateAndFooter) {
  fx.SetNumSlides(1);
  Walk(Cont97(kDocument, {DocumentAtom(5760, 4320)}));
  // The slide has to be started first, or the container would not be taken as this page's own.
  pptStartSlide(ge, rec);
  // The strings are matched by order: the date comes before the footer.
  Walk(Cont97(kHeadersFooters, {HF(0, 0x1 | 0x4 | 0x20), CString("1 May"), CString("Ours")}, 3));
  const auto* g = static_cast<const GEhfpage*>(page(0).hdr_ftr_group);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->footer_count, 1);
  EXPECT_EQ(Text(g->footers, 0), "1 May");
  EXPECT_EQ(Text(g->footers, 1), "Ours");
  // The container's end uses up the collected strings, so none are left for the next container.
  EXPECT_EQ(cs()->string_count, 0);
  EXPECT_EQ(ppt_get_format(2), std::string("#d4"));
  // An id outside the table falls back to the first format.
  EXPECT_EQ(ppt_get_format(99), std::string("#d1"));
}

TEST(AnimationEffects, CodesByEffectAndDirection) {
  struct Case {
    int effect, direction, code;
  };
  // Neither number decides the code alone: effect 12 gives 0 or 41 depending on the direction, and
  // 34 is reached from effects 8 and 3.
  for (const Case& c : {Case{12, 3, 0}, Case{5, 7, 1}, Case{8, 0, 34}, Case{8, 1, 36},
                        Case{3, 3, 34}, Case{12, 28, 41}, Case{1, 0, 0}})
    EXPECT_EQ(getAnimationBldEffect(c.effect, c.direction), c.code)
        << c.effect << " " << c.direction;
}

class Animation : public SlideTest {
 protected:
  void TearDown() override {
    // The things made by Slot are disposed of here, while ge still exists.
    for (Thing* t : placeholders) disposeThing(ge, t, 1);
  }
  Thing* Slot() {
    Thing* t = makeThing(ge, ThingKind::TEMPLATE, &ge->def_attrs);
    placeholders.push_back(t);
    // Each call adds a new object and makes the placeholder its content, so an atom that follows
    // attaches to the latest one.
    ppt_set_object(ge, rec, 1, 0, t, ppt_add_object(ge, rec));
    return t;
  }
  static PSR_AnimationInfoAtom Atom(std::uint16_t delay = 0) {
    PSR_AnimationInfoAtom a{};
    a.effect = 12;
    a.direction = 4;
    a.delay = delay;
    return a;
  }
  std::vector<Thing*> placeholders;
};

TEST_F(Animation, PlaceholdersTakeBuildOrdersAsTheirAtomsCome) {
  for (int i = 0; i < 3; ++i) {
    const PSR_AnimationInfoAtom a = Atom(5000);
    Thing* t = Slot();
    // With a placeholder already in its slot the atom attaches at once, and the pending animation
    // is cleared. The order counts up 0, 1, 2 over the three rounds.
    doAnimationInfoAtom(ge, rec, &a);
    const GEbuildinfo* b = placeholderData(t)->build_info;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->w[7], i);
    EXPECT_EQ(b->w[2], 13);
    // An early attachment gives 3 here although the atom's delay is 5000 ms.
    EXPECT_EQ(b->w[5], 3);  // attached early
    EXPECT_EQ(b->w[8] & 1, 1);
    EXPECT_EQ(cs()->animation, nullptr);
  }
}

TEST_F(Animation, AtTheShapesEndTheDelayIsInWholeSeconds) {
  PSR_AnimationInfoAtom a = Atom(2500);
  // The last byte, 254, marks the other three as a literal RGB value rather than a scheme index.
  a.dimColor = {128, 128, 128, 254};
  clearMark(rec, Mark::InSlide);  // nothing to attach to early
  doAnimationInfoAtom(ge, rec, &a);
  Thing* t = Slot();
  pptAttachAnimationAtShapeEnd(ge, rec, t);
  const GEbuildinfo* b = placeholderData(t)->build_info;
  ASSERT_NE(b, nullptr);
  // 2500 ms is cut to 2 seconds, not rounded up.
  EXPECT_EQ(b->w[5], 2);
  EXPECT_EQ(b->w[7], 0);
  const int dim = NoDupLoadRGBCmapEntry(ge, rec, 0, 0, 128, 128, 128, 0);
  ASSERT_GE(dim, 3);
  // Bits 1 and 2 of the word hold the low two bits of the colour's index; an index of 5 would be
  // stored as 1.
  EXPECT_EQ((b->w[1] >> 1) & 3, dim & 3);  // no after effect: the dim colour's code
}

}  // namespace
}  // namespace slideconv::testing
