// Headers and footers of the print blocks and of pages.
#include "text_fixture.h"
#include "textformat/hdrftr_parts.h"

namespace slideconv::testing {
namespace {

// Packs a flat list of parts three to a line and rounds up, so four parts make (4 + 2) / 3 = 2
// lines. Slots the list does not fill keep their zero bytes. The three parts of a line are the
// inner, center and outer one, in that order.
GEhfline* lines(TextDoc& doc, std::initializer_list<GEhfpart> parts) {
  const int n = int(parts.size() + 2) / 3;
  GEhfline* l = model::zeroedArray<GEhfline>(doc.ge, n);
  int i = 0;
  for (const GEhfpart& p : parts) {
    GEhfpart& dst = l[i / 3].parts[i % 3];
    dst = p;
    // part() only borrows its literal, so the model gets a copy of its own here. A null text stays
    // null, which lets a test tell a part without text from one with an empty string.
    dst.text = p.text ? model::copyText(doc.ge, p.text) : nullptr;
    ++i;
  }
  return l;
}

// The const_cast only satisfies the field's type; the pointer must go through lines(), which
// replaces it with a copy. The size is the one a part starts with when read, so none of the
// expected sections has a SIZE line.
GEhfpart part(const char* text, int face = 0, int style = 0) {
  return GEhfpart{const_cast<char*>(text), face, 120000, 1, style};
}

// The section that starts a line with the name.
std::string section(const std::string& text, const char* name) {
  // The newline in the search keeps "END HDRFTR" and the longer names NHDRFTR and PHDRFTR from
  // matching HDRFTR. The result npos is passed on unchanged, because npos + 1 would wrap to 0 and
  // look like a match at the start.
  const std::size_t line = text.find("\n" + std::string(name));
  const std::size_t from = line == std::string::npos ? line : line + 1;
  if (from == std::string::npos) return "";
  const std::size_t to = text.find("END " + std::string(name) + "\n", from);
  // The end includes the ender's own line: four characters for "END ", the name and one newline,
  // so HDRFTR adds 5 + 6 = 11 to the ender's position.
  return text.substr(from, to + 5 + std::strlen(name) - from);
}

TEST(GraphicsTextHeaders, BlocksWithoutLinesWriteNothing) {
  TextDoc doc;
  doc.page();
  GEhdrftr& b = doc.ge->base_print.hdr_ftr;
  // Offsets and flags are set while every line count stays zero. The section depends on the counts
  // alone, so none is written.
  b.pages[0].header_offset = 300;
  b.pages[3].footer_offset = 100;
  b.flags = 0x7;
  EXPECT_EQ(doc.write().find("HDRFTR"), std::string::npos);
}

TEST(GraphicsTextHeaders, FlagsGroupsAndParts) {
  TextDoc doc;
  doc.page();
  // The parts refer to faces by index, so the fonts are registered before a part uses index 2.
  for (const char* face : {"Times", "Helvetica", "Courier"}) GetFontIndex(doc.ge, face);
  GEhdrftr& b = doc.ge->base_print.hdr_ftr;
  // Both low bits are set, and each gives one USE word on the section's first line.
  b.flags = 0x3;
  b.pages[0].header_offset = 250;
  b.pages[0].header_count = 1;
  b.pages[0].headers =
      lines(doc, {part("Title", 2, kHfBold), part("", 2), part(nullptr, 2, kHfItalics)});
  b.pages[1].footer_offset = 200;
  b.pages[1].footer_count = 1;
  b.pages[1].footers = lines(doc, {part("p. 1"), part(""), part("")});
  const std::string text = doc.write();
  // Attributes are written as changes from the part before. FONT 2 appears once for three parts,
  // BOLD OFF follows when the center part lacks the bold of the inner one, and the even footer
  // starts with FONT 0 and ITALICS OFF against the outer header part. The null text is written as
  // an empty string, and the two pages without lines are left out.
  EXPECT_EQ(section(text, "HDRFTR"),
            "HDRFTR  USE FIRST  USE EVENODD\n"
            " BASE\n"
            "  HEADER OFFSET 250 NLINES 1\n"
            "  INNER 0\n"
            "   .STR \"Title\"\n"
            "   FONT 2\n"
            "   BOLD ON\n"
            "  END INNER\n"
            "  CENTER 0\n"
            "   .STR \"\"\n"
            "   BOLD OFF\n"
            "  END CENTER\n"
            "  OUTER 0\n"
            "   .STR \"\"\n"
            "   ITALICS ON\n"
            "  END OUTER\n"
            "  END HEADER\n"
            " END BASE\n"
            " EVEN\n"
            "  FOOTER OFFSET 200 NLINES 1\n"
            "  INNER 0\n"
            "   .STR \"p. 1\"\n"
            "   FONT 0\n"
            "   ITALICS OFF\n"
            "  END INNER\n"
            "  CENTER 0\n"
            "   .STR \"\"\n"
            "  END CENTER\n"
            "  OUTER 0\n"
            "   .STR \"\"\n"
            "  END OUTER\n"
            "  END FOOTER\n"
            " END EVEN\n"
            "END HDRFTR\n");
  // The objects after the section are written against the last part's values.
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  const GEhdrftr& r = doc.ge->base_print.hdr_ftr;
  EXPECT_EQ(r.flags, 0x3u);
  ASSERT_EQ(r.pages[0].header_count, 1);
  EXPECT_STREQ(r.pages[0].headers[0].parts[0].text, "Title");
  EXPECT_EQ(r.pages[0].headers[0].parts[0].face, 2);
  EXPECT_EQ(r.pages[0].headers[0].parts[0].style, kHfBold);
  // Bold was switched off in the center part and is not repeated here, so the reader has to carry
  // its state from part to part to end with italics alone.
  EXPECT_EQ(r.pages[0].headers[0].parts[2].style, kHfItalics);
  EXPECT_EQ(r.pages[3].header_offset, 0);  // left out: empty
  // The null text came back from an empty string, which does not show here, since both are written
  // alike.
  EXPECT_EQ(doc.write(), text);
}

TEST(GraphicsTextHeaders, ViewBlocksAndThePageGroup) {
  TextDoc doc;
  const int p = doc.page();
  grInitPresentationPrint(doc.ge, 0, 0);
  GEhfpage& n = doc.ge->notes_print->hdr_ftr.pages[0];
  n.header_count = 1;
  // The underline value sits above the low three style bits: 2 << 3 is 16 and comes out as
  // UNDERLINE 2, next to the separate words-only flag.
  n.headers = lines(doc, {part("notes", 0, kHfWordsOnly | 2 << 3), part(""), part("")});
  // A page's own group is a single GEhfpage instead of the four of a print block, so its section
  // has just a BASE group.
  GEhfpage* g = model::zeroedArray<GEhfpage>(doc.ge, 1);
  g->footer_offset = 10;
  g->footer_count = 1;
  g->footers = lines(doc, {part("slide"), part(""), part("")});
  doc.ge->pages[p].hdr_ftr_group = g;
  const std::string text = doc.write();
  EXPECT_NE(section(text, "NHDRFTR").find("   UNDERLINE 2\n   WORDSONLY ON\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\nPHDRFTR\n BASE\n  FOOTER OFFSET 10 NLINES 1\n"), std::string::npos)
      << text;
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  EXPECT_EQ(doc.ge->notes_print->hdr_ftr.pages[0].headers[0].parts[0].style, kHfWordsOnly | 2 << 3);
  const auto* pg = static_cast<const GEhfpage*>(doc.ge->pages[0].hdr_ftr_group);
  ASSERT_NE(pg, nullptr);
  EXPECT_STREQ(pg->footers[0].parts[0].text, "slide");
  EXPECT_EQ(doc.write(), text);
}

TEST(GraphicsTextHeaders, DamagedBodiesAsRead) {
  TextDoc doc;
  // The reader starts from the part state whatever its attributes were: FONT 3 before the
  // section does not reach the parts. A part without .STR has no text; line 5 of one is dropped.
  ASSERT_EQ(doc.read(TextDoc::document(
                "PICTURE\nFONT 3\nEND PICTURE\nHDRFTR\n BASE\n  HEADER OFFSET 1 NLINES 1\n"
                "  INNER 0\n   .STR \"a\"\n  END INNER\n  CENTER 0\n  END CENTER\n"
                "  OUTER 5\n   .STR \"x\"\n  END OUTER\n  END HEADER\n END BASE\nEND HDRFTR")),
            0);
  EXPECT_EQ(count(doc.errors, "Err #0;"), 1) << doc.errors;
  const GEhfpage& b = doc.ge->base_print.hdr_ftr.pages[0];
  ASSERT_EQ(b.header_count, 1);
  EXPECT_STREQ(b.headers[0].parts[0].text, "a");
  EXPECT_EQ(b.headers[0].parts[0].face, 0);
  EXPECT_EQ(b.headers[0].parts[0].size, 120000);
  // The center part was opened but had no .STR, and the outer one's text was dropped with its line
  // number. Both stay null, not empty.
  EXPECT_EQ(b.headers[0].parts[1].text, nullptr);
  EXPECT_EQ(b.headers[0].parts[2].text, nullptr);
}

}  // namespace
}  // namespace slideconv::testing
