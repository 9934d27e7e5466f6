// The session section and the page and print settings it carries.
#include "text_fixture.h"

namespace slideconv::testing {
namespace {

// Cuts the session section out of a whole text. The first match is the opening line, since END
// SESSION comes later; 12 is the length of "END SESSION\n", which keeps the closing line in the
// result. Both lines must be there, as substr throws if the opening one is not found.
std::string session(const std::string& text) {
  const std::size_t from = text.find("SESSION\n");
  return text.substr(from, text.find("END SESSION\n") + 12 - from);
}

// Wraps a body in a header of the given version. An empty picture follows the body, so a document
// made here has one page more than the body itself brings.
std::string doc441(const std::string& body, const char* version = "441/420") {
  return std::string("*BEGIN GRAPHICS VERSION=") + version + " ENCODING=7BIT\n" + body +
         "\nPICTURE\nEND PICTURE\n*END GRAPHICS\n";
}

TEST(GraphicsTextSession, EveryValueRoundTrips) {
  TextDoc doc;
  // Three pages are needed because current_page is set to 2, the last of them. The page counts
  // from 0 in memory and from 1 in the text, hence CURRENT_PAGE 3.
  doc.page();
  doc.page();
  doc.page();
  GEstate* ge = doc.ge;
  ge->window_size[2] = 6000, ge->window_size[3] = 4000;
  ge->view_flags = 0x8000 | 0x4000 | 0x10000 | 0x400000 | 0x2000000;
  // The two bits together are the IMAGE_FMT 3 of the text.
  ge->output_flags |= 0x80000 | 0x100000;
  ge->grid_res = 600, ge->grid_factor = 100, ge->unit_size = 394, ge->unit_decimals = 2;
  // The name belongs to the document, so the old one is freed before its pointer is overwritten.
  gfree(ge, ge->unit_name);
  ge->unit_name = model::copyText(ge, "cm \"metric\"");
  // Only the first width is changed; the 42 and 56 in the expected text are the defaults. The same
  // goes for the 5 and 1 of SLIDE_STYLE.
  ge->line_widths[0] = 10;
  ge->slide_show_flags = 0x1, ge->slide_show[0] = 1, ge->slide_show[1] = 2, ge->slide_show[2] = 7;
  ge->slide_cycle = 7;
  ge->slide_style[0] = 2;
  ge->current_page = 2;
  ge->def_attrs.bold = 1;
  ge->current_layer = 3;
  ge->run_macro = model::zeroedArray<TXStr>(ge, 3);
  ge->run_macro[0] = 'g', ge->run_macro[1] = 'o';
  ge->run_macro_length = 2;
  ge->zoom_flags |= kZoomSwitch, ge->zoom_x = 500, ge->zoom_y = 750;
  // The zoom origin is kept as an absolute position and written relative to the document's origin,
  // so REZ ends in 100 200.
  ge->zoom_origin_x = ge->origin_x + 100, ge->zoom_origin_y = ge->origin_y + 200;
  const std::string text = doc.write();
  // The whole section is compared at once, which also fixes the order of the items and their
  // spacing. SLIDE_CYCLE is the one item that starts without a space.
  EXPECT_EQ(session(text),
            "SESSION\n"
            " WIN_SIZE <6000 4000>\n"
            " STICKY ON\n"
            " AUTOGRID ON\n"
            " VIEW <1 0 0 0 1 1>\n"
            " IMAGE_FMT 3\n"
            " GRID_DPI 600 GRID_FACTOR 100 UNITS <394 2 \"cm \\\"metric\\\"\">\n"
            " L_WIDTHS <10 42 56>\n"
            " SLIDE_SHOW <1 0 1 2 7>\n"
            "SLIDE_CYCLE 7\n"
            " SLIDE_STYLE <2 5 1>\n"
            " CURRENT_PAGE 3\n"
            " BOLD ON\n"
            " LAYERS 3\n"
            " RUN_MACRO \"go\"\n"
            " REZ <1 500 750 100 200>\n"
            "END SESSION\n");
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  EXPECT_EQ(doc.errors, "");
  EXPECT_EQ(doc.ge->current_page, 2);
  EXPECT_STREQ(doc.ge->unit_name, "cm \"metric\"");
  EXPECT_EQ(doc.ge->slide_cycle, 7);
  EXPECT_EQ(doc.ge->def_attrs.bold, 1);
  EXPECT_EQ(doc.ge->current_layer, 3);
  // The pages' style differs from the document's: the reader does not give them the document's.
  EXPECT_EQ(doc.ge->pages[0].slide_style[0], 0);
  EXPECT_EQ(doc.write(), text);
}

TEST(GraphicsTextSession, SlideCycleOfOneIsTheSwitchWord) {
  TextDoc doc;
  doc.page();
  // 1 is written as the word TRUE, while another number, such as the 7 of the test before, is
  // written in digits. The reader takes both forms, and FALSE as 0.
  doc.ge->slide_cycle = 1;
  const std::string text = doc.write();
  EXPECT_NE(text.find("\nSLIDE_CYCLE TRUE\n"), std::string::npos);
  ASSERT_EQ(doc.read(text), 0);
  EXPECT_EQ(doc.ge->slide_cycle, 1);
  ASSERT_EQ(doc.read(doc441("SESSION\nSLIDE_CYCLE FALSE\nEND SESSION")), 0);
  EXPECT_EQ(doc.ge->slide_cycle, 0);
}

TEST(GraphicsTextSession, OwnKeywordsAsRead) {
  TextDoc doc;
  ASSERT_EQ(
      doc.read(doc441("SESSION\nGRIDSIZE 394\nZOOM <1 50 75>\nIMAGE_FMT 3\nGRID_DPI 0\n"
                      "CURRENT_PAGE 3\nEND SESSION\nPICTURE\nEND PICTURE\nPICTURE\nEND PICTURE")),
      0);
  GEstate* ge = doc.ge;
  EXPECT_STREQ(ge->unit_name, "cm");
  EXPECT_EQ(ge->unit_size, 394);
  EXPECT_EQ(ge->unit_decimals, 2);
  EXPECT_EQ(ge->zoom_x, 500);
  EXPECT_EQ(ge->zoom_y, 750);
  EXPECT_EQ(ge->zoom_origin_x, ge->origin_x);
  EXPECT_EQ(ge->output_flags & 0x180000, 0x180000u);
  // A resolution of 0 is not kept but replaced by 1000.
  EXPECT_EQ(ge->grid_res, 1000);
  EXPECT_EQ(ge->current_page, 2);
  // GRIDSIZE 394 chose centimetres above; 250 gives inches with a unit size of 1000. REZ, unlike
  // ZOOM, takes its scale in tenths already and brings its own zoom origin.
  ASSERT_EQ(doc.read(doc441("SESSION\nGRIDSIZE 250\nREZ <1 500 750 100 200>\nEND SESSION")), 0);
  EXPECT_STREQ(doc.ge->unit_name, "in.");
  EXPECT_EQ(doc.ge->unit_size, 1000);
  EXPECT_EQ(doc.ge->zoom_origin_x, doc.ge->origin_x + 100);
  EXPECT_EQ(doc.ge->zoom_origin_y, doc.ge->origin_y + 200);
  // Old sessions: a switch alone sets it.
  ASSERT_EQ(doc.read(doc441("SESSION\nSTICKY\nEND SESSION", "300")), 0);
  EXPECT_TRUE(doc.ge->view_flags & 0x8000);
}

TEST(GraphicsTextSession, AnotherSectionEndsTheSession) {
  TextDoc doc;
  // END SESSION is missing on purpose. The COLORMAP line closes the session without a report, and
  // the settings read so far are kept.
  ASSERT_EQ(doc.read(doc441("SESSION\nBOLD ON\nCOLORMAP\n<\"Only\" 0 0 0 0 0 0>\nEND COLORMAP")), 0)
      << doc.errors;
  EXPECT_EQ(doc.errors, "");
  EXPECT_EQ(doc.ge->def_attrs.bold, 1);
  // The session completed the palette before the section read its map.
  ASSERT_EQ(doc.ge->colormaps.count, 2);
  EXPECT_STREQ(doc.ge->colormaps.maps[1].entries[0].name, "Only");
  // A session keyword inside a session starts nothing.
  ASSERT_EQ(doc.read(doc441("SESSION\nSESSION\nSESSION\nEND SESSION")), 0);
}

TEST(GraphicsTextSession, PageAndPrintSettings) {
  TextDoc doc;
  doc.page();
  // The print settings have to be set up first, because the lines below change the outline, notes
  // and handout settings through their pointers.
  grInitBasePrint(doc.ge, &doc.ge->base_print, 1, 0);
  grInitPresentationPrint(doc.ge, 0, 0);
  doc.ge->outline_print->flags |= kPrintLandscape;
  doc.ge->notes_print->guides[1] = 20;
  // 0x5 has the lowest and the third bit set, which HPRINTMARKS writes as <1 0 1>.
  doc.ge->handout_print->flags |= 0x5;
  doc.ge->handout_print->bleed = 30;
  doc.ge->origin_x = 61000, doc.ge->origin_y = 59000;
  // The zoom origin is an absolute position, so it is moved together with the origin to stay at
  // the same place relative to it.
  doc.ge->zoom_origin_x = 61000, doc.ge->zoom_origin_y = 59000;
  const std::string text = doc.write();
  EXPECT_NE(session(text).find(" PAGEZEROS <1250 500>\n"
                               " PAGEWID 8267 PAGEHYT 11692\n"
                               " PRINTWID 8267 PRINTHYT 11692\n"
                               " PRINTMARG <394 394 394 394>\n"
                               " NPRINTGUIDES <0 20>\n"
                               " HPRINTMARKS <1 0 1>\n"
                               " HPRINTBLEED 30\n"
                               " OPRINTLAND ON\n"),
            std::string::npos)
      << text;
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  EXPECT_EQ(doc.ge->base_print.margins[2], 394);
  EXPECT_EQ(doc.ge->origin_x, 61000);
  EXPECT_EQ(doc.ge->origin_y, 59000);
  EXPECT_TRUE(doc.ge->outline_print->flags & kPrintLandscape);
  EXPECT_EQ(doc.write(), text);
  // The same PAGEZEROS values are read by version: 441 gave an origin of 59000 downwards, version
  // 400 gives 58500. The horizontal value is 61000 in both.
  ASSERT_EQ(doc.read(doc441("SESSION\nPAGEZEROS <1250 500>\nEND SESSION", "400")), 0);
  EXPECT_EQ(doc.ge->origin_x, 61000);
  EXPECT_EQ(doc.ge->origin_y, 58500);
  // Version 300 takes PRINTLAND without ON, as it does STICKY, and the switch alone sets the flag.
  // DEF_PAGE 2 selects a page size by number, here with the width 8267.
  ASSERT_EQ(doc.read(doc441("SESSION\nDEF_PAGE 2\nPAGEXY 100 200\nPRINTLAND\nEND SESSION", "300")),
            0);
  EXPECT_EQ(doc.ge->base_print.page_width, 8267);
  EXPECT_EQ(doc.ge->origin_x, 60144);
  EXPECT_EQ(doc.ge->origin_y, 58394);
  EXPECT_EQ(doc.ge->base_print.page_x, 100);
  EXPECT_TRUE(doc.ge->base_print.flags & kPrintLandscape);
}

}  // namespace
}  // namespace slideconv::testing
