// Pages: the document atom's page size and count, slide ids of the slide list, slides, title
// masters, notes and the handout, walked from records built in memory.
#include "convert/pages.h"

#include <gtest/gtest.h>

#include <utility>

#include "convert_fixture.h"

namespace slideconv::testing {
namespace {

class SlidePages : public ConvertTest {};

TEST_F(SlidePages, PageSizeOrientationAndCount) {
  fx.SetNumSlides(3);
  GEprint& p = ge->base_print;
  // Copied before the walk because p refers to the live print settings, and the page size is
  // checked as the slide plus the margins on both sides.
  const int m[4] = {p.margins[0], p.margins[1], p.margins[2], p.margins[3]};
  Walk(Cont97(kDocument, {DocumentAtom(5760, 4320)}));  // 10 x 7.5 in
  EXPECT_EQ(ge->page_count, 3);
  EXPECT_EQ(ge->current_page, 0);
  // Page units are thousandths of an inch: 5760 master units at 576 to the inch give 10000.
  EXPECT_EQ(p.page_width, 10000 + m[0] + m[2]);
  EXPECT_EQ(p.page_height, 7500 + m[1] + m[3]);
  EXPECT_NE(p.flags & kPrintLandscape, 0u);

  // 8500 x 11000 with the margins: portrait, the paper swapped.
  p.margins[0] = p.margins[2] = 250;
  p.margins[1] = p.margins[3] = 500;
  // Read after the landscape walk, so these are the sides that the portrait walk has to exchange.
  const int paper[2] = {p.print_width, p.print_height};
  fx.SetNumSlides(1);
  // 4608 x 5760 master units, which is 8000 x 10000 page units; margins of 250 and 500 on both
  // sides make 8500 x 11000.
  Walk(Cont97(kDocument, {DocumentAtom(8000 * 576 / 1000, 10000 * 576 / 1000)}));
  EXPECT_EQ(p.page_width, 8500);
  EXPECT_EQ(p.page_height, 11000);
  EXPECT_EQ(p.flags & kPrintLandscape, 0u);
  EXPECT_EQ(p.print_width, paper[1]);
  EXPECT_EQ(p.print_height, paper[0]);
}

TEST_F(SlidePages, WithoutADriverCountEachSlidePersistAtomMakesAPage) {
  fx.SetNumSlides(0);
  Walk(Cont97(kDocument, {DocumentAtom(5760, 4320)}));
  // With a count of zero the document atom makes no page, so the three pages below come from the
  // slide list.
  EXPECT_EQ(ge->page_count, 0);
  Walk(SlideList({256, 257, 258}));
  ASSERT_EQ(ge->page_count, 3);
  EXPECT_EQ(ge->current_page, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(page(i).slide_id, 256 + i);
}

TEST_F(SlidePages, SlidesFillPagesAndATitleMasterDoesNotAdvance) {
  fx.SetNumSlides(2);
  Walk(Cont97(kDocument, {DocumentAtom(5760, 4320)}));
  // The lambda runs while the container is still open, the only time the title master's mark and
  // paint group can be seen.
  Walk(Cont97(kSlide, {SlideAtom(2)}), [&] {
    EXPECT_TRUE(hasMark(rec, Mark::TitleMaster));
    EXPECT_FALSE(hasMark(rec, Mark::InSlide));
    ASSERT_NE(ge->templ->extra_page, nullptr);
    EXPECT_EQ(ge->paint_group, &ge->templ->extra_page->root);
  });
  EXPECT_EQ(ge->current_page, 0);
  EXPECT_FALSE(hasMark(rec, Mark::TitleMaster));
  Walk(Cont97(kSlide, {SlideAtom(16)}));
  EXPECT_EQ(ge->current_page, 1);
  Walk(Cont97(kSlide, {SlideAtom(16)}));
  Walk(Cont97(kSlide, {SlideAtom(16)}));  // beyond the last page: drawn onto it
  EXPECT_EQ(ge->current_page, 1);
  // The counter is not held to the page count: it reads 3 with two pages.
  EXPECT_EQ(cs()->slide_counter, 3);
}

TEST_F(SlidePages, NotesGoToThePageOfTheirSlideId) {
  fx.SetNumSlides(3);
  Walk(Cont97(kDocument, {DocumentAtom(5760, 4320)}));
  // The ids descend so that a match by id differs from one by order: id 100 is at index 2, slide
  // number 3.
  Walk(SlideList({300, 200, 100}));
  int number = -1;
  Walk(Cont97(kNotes, {Rec97(kNotesAtom, U32s({100}))}), [&] {
    EXPECT_EQ(ge->current_page, 2);
    EXPECT_EQ(ge->paint_group, page(2).notes);
    EXPECT_EQ(ppt_get_notes_index(ge, rec, &number), 1);
  });
  EXPECT_EQ(number, 3);
  EXPECT_EQ(ge->current_page, 0);
  EXPECT_FALSE(hasMark(rec, Mark::InNotes));
  // No match: the state stays where it was.
  Walk(Cont97(kNotes, {Rec97(kNotesAtom, U32s({999}))}), [&] { EXPECT_EQ(ge->current_page, 0); });
  // Outside notes the call also overwrites the number, so the 3 found earlier does not linger.
  EXPECT_EQ(ppt_get_notes_index(ge, rec, &number), 0);
  EXPECT_EQ(number, 0);
}

TEST_F(SlidePages, TheHandoutEndGivesBackTheSlideMarkItsStartFound) {
  Walk(Cont97(kHandout, {}), [&] { EXPECT_TRUE(hasMark(rec, Mark::InHandout)); });
  EXPECT_FALSE(hasMark(rec, Mark::InSlide));  // no slide was open
  EXPECT_FALSE(hasMark(rec, Mark::InHandout));
  // Set by hand to stand for an open slide: the handout's start must clear the mark and its end
  // bring it back.
  setMark(rec, Mark::InSlide);
  Walk(Cont97(kHandout, {}), [&] { EXPECT_FALSE(hasMark(rec, Mark::InSlide)); });
  EXPECT_TRUE(hasMark(rec, Mark::InSlide));
}

}  // namespace
}  // namespace slideconv::testing
