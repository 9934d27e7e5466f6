// Page sections: slide information, layers, audio values, notes, the layer line of objects and
// the palette of named parts.
#include "text_fixture.h"

namespace slideconv::testing {
namespace {

TEST(GraphicsTextPages, ColourSchemeLayout) {
  TextDoc doc;
  const int p = doc.page();
  GEpage& page = doc.ge->pages[p];
  // The page flag 0x8 is set along with the scheme, and the last check of the test wants it back
  // after the read.
  page.flags |= 0x8;
  for (int i = 0; i < 24; ++i) page.scheme.slots[i] = i;
  page.scheme.custom = model::zeroedArray<std::int32_t>(doc.ge, 10);
  page.scheme.custom_count = 10;
  for (int i = 0; i < 10; ++i) page.scheme.custom[i] = 30 + i;
  // 70 is written as it stands, but the reader turns it into 0. The entry itself stays, so the
  // count is still ten and the nine values before it keep their places.
  page.scheme.custom[9] = 70;  // beyond the palette
  const std::string text = doc.write();
  // The 24 slots fill three rows of eight. The custom values start a row of their own, which takes
  // nine values, 30 to 38, before the tenth wraps to the next one. Continued rows are indented to
  // stand under the first value after the bracket.
  EXPECT_NE(text.find("SLIDE_INFO\n"
                      " C_SCHEME <0 1 2 3 4 5 6 7\n"
                      "           8 9 10 11 12 13 14 15\n"
                      "           16 17 18 19 20 21 22 23\n"
                      "           30 31 32 33 34 35 36 37 38\n"
                      "           70>\n"
                      "END SLIDE_INFO\n"),
            std::string::npos)
      << text;
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  const GEcolorscheme& cs = doc.ge->pages[0].scheme;
  EXPECT_EQ(cs.slots[23], 23);
  ASSERT_EQ(cs.custom_count, 10);
  EXPECT_EQ(cs.custom[8], 38);
  EXPECT_EQ(cs.custom[9], 0);
  EXPECT_TRUE(doc.ge->pages[0].flags & 0x8);
}

TEST(GraphicsTextPages, OutlineTextOnly) {
  TextDoc doc;
  const int p = doc.page();
  GEpage& page = doc.ge->pages[p];
  // Three units for two characters leave a zero after the text; text_length counts only the two
  // characters.
  page.text = model::zeroedArray<TXStr>(doc.ge, 3);
  page.text[0] = 'H', page.text[1] = 'i';
  page.text_length = 2;
  const std::string text = doc.write();
  // The closing quote is followed directly by END SLIDE_INFO, with no line break. The read below
  // has to take the section in just that form, so a change to the writer's spacing here must be
  // matched by the reader.
  EXPECT_NE(text.find("\n\nSLIDE_INFO\n SLIDE_OUTLINE \"Hi\"END SLIDE_INFO\nPICTURE\n"),
            std::string::npos)
      << text;
  ASSERT_EQ(doc.read(text), 0);
  ASSERT_EQ(doc.ge->pages[0].text_length, 2);
  EXPECT_EQ(doc.ge->pages[0].text[1], 'i');
}

TEST(GraphicsTextPages, SlideValuesRoundTrip) {
  TextDoc doc;
  const int p = doc.page();
  GEpage& page = doc.ge->pages[p];
  page.slide_style[0] = 3, page.slide_style[1] = 9, page.slide_style[2] = 2;
  page.layout = 4, page.body_types[3] = 7;
  page.flags |= kPageHideObjects | kPageHideSlide | 0x4;
  page.scheme.background[0] = 1, page.scheme.background[3] = 2;
  // The first word is written as two values: its lowest bit and the bits above it. 0x5 gives 1 and
  // 5 >> 1 = 2, then 9 and the page setting 40 follow, hence AUDIO1 <1 2 9 40>.
  page.words[0] = 0x5, page.words[1] = 9, page.page_setting = 40;  // audio
  const std::string text = doc.write();
  // Lists are written at full length, zeros included: the layout 4 comes with four body types, of
  // which only the last was set, and the background has four values with two zeros in the middle.
  for (const char* item :
       {"SLIDE_STYLE <3 9 2>", "LAYOUT_ID <4 0 0 0 7>", "HIDE_OBJECTS 1", "HIDE_SLIDE 1",
        "PAGE_BACKGD <1 0 0 2>", "AUDIO1\n<1 2 9 40>\nEND AUDIO1"})
    EXPECT_NE(text.find(item), std::string::npos) << item << "\n" << text;
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  // Comparing the second text with the first also covers the values that are not searched for by
  // name above.
  EXPECT_EQ(doc.write(), text);
}

TEST(GraphicsTextPages, LayerLists) {
  TextDoc doc;
  // LAYERS has two uses here. Before the picture it opens the list of layers, closed by END
  // LAYERS; inside the picture LAYERS 1 gives the layer of the line that follows.
  ASSERT_EQ(doc.read(TextDoc::document("LAYERS\n<\"Background\" 0 0 1>\n<\"Top\" 1 0 1 1>\nEND "
                                       "LAYERS\nPICTURE\nLAYERS 1\n.LINE AT (0,0)\nEND PICTURE")),
            0);
  const GEpage& page = doc.ge->pages[0];
  ASSERT_EQ(page.layer_count, 2);
  // Of the values after the name, the first sets 0x2, the third 0x4 and the fourth 0x8.
  // "Background" leaves out the fourth, which counts as 0 and is written back as an explicit 0.
  EXPECT_EQ(page.layers[0].flags, 0x4u);
  EXPECT_EQ(page.layers[1].flags, 0x2u | 0x4u | 0x8u);
  EXPECT_EQ(doc.members(0)->members[0]->layer, 1);
  const std::string text = doc.write();
  EXPECT_NE(text.find("LAYERS\n<\"Background\" 0 0 1 0>\n<\"Top\" 1 0 1 1>\nEND LAYERS\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" LAYERS 1\n"), std::string::npos);
}

TEST(GraphicsTextPages, AudioDefaultsByVersion) {
  TextDoc doc;
  const std::string body = "AUDIO1\n<1 0 5 60>\nEND AUDIO1\nPICTURE\nEND PICTURE\n*END GRAPHICS\n";
  ASSERT_EQ(doc.read("*BEGIN GRAPHICS VERSION=420 ENCODING=7BIT\n" + body), 0);
  // The second audio value is 0 in the text, yet a version 420 document still gets 0x2. In version
  // 441 the same line leaves that bit off, so the value is honoured only in the newer of the two.
  EXPECT_EQ(doc.ge->pages[0].words[0], 0x1 | 0x2);
  ASSERT_EQ(doc.read("*BEGIN GRAPHICS VERSION=441 ENCODING=7BIT\n" + body), 0);
  EXPECT_EQ(doc.ge->pages[0].words[0], 0x1);
  EXPECT_EQ(doc.ge->pages[0].page_setting, 60);
}

TEST(GraphicsTextPages, NotesRoundTrip) {
  TextDoc doc;
  const int p = doc.page();
  // The notes hang on the page as a group of their own beside its root group, so the rectangle in
  // them does not become a member of the picture.
  doc.ge->pages[p].notes = doc.make(ThingKind::GROUP);
  tAddToGroup(doc.ge, doc.ge->pages[p].notes, doc.boxed(ThingKind::RECTANGLE, 0, 0, 10, 10), -1);
  // The extents are computed after the member is in, since a group's bounds depend on what it
  // holds.
  calcExtents(doc.ge, doc.ge->pages[p].notes);
  const std::string text = doc.write();
  EXPECT_NE(text.find("NOTES\n .GRP\n  .RECT AT (0,0)\n"), std::string::npos) << text;
  ASSERT_EQ(doc.read(text), 0);
  ASSERT_NE(doc.ge->pages[0].notes, nullptr);
  EXPECT_EQ(groupData(doc.ge->pages[0].notes)->count, 1);
  EXPECT_EQ(doc.write(), text);
}

TEST(GraphicsTextPages, PaletteNamesAreUnique) {
  TextDoc doc;
  // All three parts get an entry, even the .VOID one, whose thing stays null, so code that walks
  // the palette must expect a null thing. A name made only of digits is given the prefix "part",
  // and a name already in use gets a "+" behind it: "12" twice becomes part12 and part12+.
  ASSERT_EQ(doc.read(TextDoc::document("PART \"12\" .RECT AT (0,0)\nPART \"12\" .VOID\n"
                                       "PART .LINE AT (0,0)\nPICTURE\nEND PICTURE")),
            0);
  ASSERT_EQ(doc.ge->udo_count, 3);
  auto name = [&](int i) {
    const GEuserobject& u = doc.ge->udos[i];
    return std::u16string(reinterpret_cast<const char16_t*>(u.name), std::size_t(u.name_length));
  };
  EXPECT_EQ(name(0), u"part12");
  EXPECT_EQ(name(1), u"part12+");
  EXPECT_EQ(doc.ge->udos[1].thing, nullptr);
  EXPECT_EQ(doc.ge->udos[2].thing->kind, ThingKind::LINE);
  // Errors of this kind are reported without ending the read, which still returned 0 above.
  EXPECT_EQ(count(doc.errors, "Err #9;"), 1);
}

// A palette part is followed by the page sections of the first page.
TEST(GraphicsTextPages, PaletteBeforePageSections) {
  TextDoc doc;
  GEuserobject* udo = model::zeroedArray<GEuserobject>(doc.ge, 1);
  udo->thing = doc.boxed(ThingKind::RECTANGLE, 0, 0, 5, 5);
  udo->name = model::zeroedArray<TXStr>(doc.ge, 2);
  udo->name[0] = 'p';
  udo->name_length = 1;
  doc.ge->udos = udo;
  doc.ge->udo_count = 1;
  const int p = doc.page();
  doc.ge->pages[p].slide_style[0] = 4;
  GElayer* layers = model::zeroedArray<GElayer>(doc.ge, 1);
  layers[0].name = model::zeroedArray<TXStr>(doc.ge, 2);
  layers[0].name[0] = 'L';
  layers[0].name_length = 1;
  // 0x4 alone is written as the values 0 0 1 0.
  layers[0].flags = 0x4;
  doc.ge->pages[p].layers = layers;
  doc.ge->pages[p].layer_count = 1;
  const std::string text = doc.write();
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  // A return of 0 is not enough here, because reports that do not end the read also leave it at 0.
  // A section taken for part of the palette entry would show up in the error text.
  EXPECT_EQ(doc.errors, "");
  EXPECT_EQ(doc.ge->pages[0].slide_style[0], 4);
  EXPECT_EQ(doc.ge->pages[0].layers[0].name[0], 'L');
  EXPECT_EQ(doc.write(), text);
}

}  // namespace
}  // namespace slideconv::testing
