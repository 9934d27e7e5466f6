// Print settings: page-setup defaults, the presentation blocks, the block in force, resetting
// header/footer blocks and mils/points conversion.
#include "graphics/print_settings.h"

#include <gtest/gtest.h>

#include "model_fixture.h"

namespace slideconv {
namespace {

using testing::ModelDoc;

// Checks how print blocks are filled, chosen and reset. grInitBasePrint fills a block supplied by
// the caller, grInitPresentationPrint creates the notes, outline and handout blocks of a document,
// and grGetPrint picks the one in force from the document's mode and current view. Lengths are in
// mils, 1000 to the inch.
TEST(PrintSettings, LetterAndA4Defaults) {
  // A4 is 210 by 297 mm, or 8267.7 by 11692.9 mils, cut to whole mils. The large setting doubles
  // only margins 1 and 3, for example 394 to 788.
  struct Case {
    int a4, large, w, h, m1, m2;
  } cases[] = {{0, 0, 8500, 11000, 500, 500},
               {0, 1, 8500, 11000, 500, 1000},
               {1, 0, 8267, 11692, 394, 394},
               {1, 1, 8267, 11692, 394, 788}};
  for (const Case& c : cases) {
    GEprint p{};
    // These values are planted to show that initialising is partial: word5, the guides and the two
    // low flag bits must survive it.
    p.flags = kPrintLandscape | 0x3;
    p.word5 = 77;
    p.guides[1] = 5;
    grInitBasePrint(nullptr, &p, c.a4, c.large);
    EXPECT_EQ(p.page_x, 59750);
    EXPECT_EQ(p.page_y, 58000);
    EXPECT_EQ(p.page_width, c.w);
    EXPECT_EQ(p.page_height, c.h);
    EXPECT_EQ(p.print_width, c.w);
    EXPECT_EQ(p.print_height, c.h);
    EXPECT_EQ(p.margins[0], c.m1);
    EXPECT_EQ(p.margins[1], c.m2);
    EXPECT_EQ(p.margins[2], c.m1);
    EXPECT_EQ(p.margins[3], c.m2);
    EXPECT_EQ(p.scale_x, 100);
    EXPECT_EQ(p.flags, 0x3u);  // landscape cleared, marks kept, no swap
    EXPECT_EQ(p.word5, 77);
    EXPECT_EQ(p.guides[1], 5);
  }
}

TEST(PrintSettings, PresentationBlocksAndTheBlockInForce) {
  ModelDoc doc;
  // The answer points at the document's own block, not at a copy, so writing through it changes
  // the document.
  EXPECT_EQ(grGetPrint(doc.ge), &doc.ge->base_print);
  grInitPresentationPrint(doc.ge, 1, 0);
  ASSERT_NE(doc.ge->notes_print, nullptr);
  ASSERT_NE(doc.ge->outline_print, nullptr);
  ASSERT_NE(doc.ge->handout_print, nullptr);
  EXPECT_EQ(doc.ge->notes_print->page_width, 8267);
  EXPECT_EQ(doc.ge->notes_print->hdr_ftr.pages[2].header_offset, 250);
  GEprint* notes = doc.ge->notes_print;
  grInitPresentationPrint(doc.ge, 0, 0);  // existing blocks stay
  EXPECT_EQ(doc.ge->notes_print, notes);
  // Letter size was asked for the second time, so 8500 here would mean that the existing block had
  // been filled again.
  EXPECT_EQ(notes->page_width, 8267);

  doc.ge->templ = model::zeroedArray<GEtemplate>(doc.ge, 1);
  doc.ge->mode = kModePresentation;
  // Views 5 and 6 share the outline block and 7 and 8 the notes block, while view 3 falls back to
  // the base block.
  const struct {
    int view;
    GEprint* block;
  } cases[] = {{4, doc.ge->handout_print},
               {5, doc.ge->outline_print},
               {6, doc.ge->outline_print},
               {7, notes},
               {8, notes},
               {3, &doc.ge->base_print}};
  for (const auto& c : cases) {
    doc.ge->templ->current_view = c.view;
    EXPECT_EQ(grGetPrint(doc.ge), c.block) << c.view;
  }
  // View 4 chose the handout block above. Outside presentation mode the view is ignored.
  doc.ge->mode = 0;
  doc.ge->templ->current_view = 4;
  EXPECT_EQ(grGetPrint(doc.ge), &doc.ge->base_print);
}

TEST(PrintSettings, ResettingHeadersAndFootersFreesTheirTexts) {
  ModelDoc doc;
  GEhdrftr& hf = doc.ge->base_print.hdr_ftr;
  hf.flags = 0xF;
  GEhfpage& part = hf.pages[3];
  part.header_count = 2;
  // Lines and texts come from the document's allocator because geFreeHdrFtr releases them. Parts
  // without a text stay null and must be tolerated.
  part.headers = model::zeroedArray<GEhfline>(doc.ge, 2);
  part.headers[1].parts[2].text = model::copyText(doc.ge, "Page 1");
  part.footer_count = 1;
  part.footers = model::zeroedArray<GEhfline>(doc.ge, 1);
  part.footers[0].parts[0].text = model::copyText(doc.ge, "Footer");
  part.header_offset = 10;
  geFreeHdrFtr(doc.ge, &hf);
  // Only the three low bits are cleared; bit 3 survives the reset.
  EXPECT_EQ(hf.flags, 0x8u);
  EXPECT_EQ(part.headers, nullptr);
  EXPECT_EQ(part.footers, nullptr);
  EXPECT_EQ(part.header_count, 0);
  // The planted 10 gives way to the default of 250 mils, a quarter inch, and not to zero.
  EXPECT_EQ(part.header_offset, 250);
  EXPECT_EQ(part.footer_offset, 250);
}

TEST(PrintSettings, MilsAndPoints) {
  EXPECT_DOUBLE_EQ(grDotsToPoints(nullptr, 1000), 72.0);
  // 7 mils are 0.504 points, so the result is rounded, and the negative value mirrors it.
  EXPECT_DOUBLE_EQ(grDotsToPoints(nullptr, 7), 0.5);
  EXPECT_DOUBLE_EQ(grDotsToPoints(nullptr, -7), -0.5);
  EXPECT_DOUBLE_EQ(grDotsToPoints(nullptr, 0), 0.0);
  EXPECT_EQ(grPointsToDots(nullptr, 72.0), 1000);
  EXPECT_EQ(grPointsToDots(nullptr, 0.36), 4);
  EXPECT_EQ(grPointsToDots(nullptr, -0.36), -4);
  EXPECT_EQ(grPointsToDots(nullptr, 18.0), 250);
  EXPECT_EQ(rez_line(nullptr, 13), 13);
}

}  // namespace
}  // namespace slideconv
