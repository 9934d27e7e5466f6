// Text conversion: outline texts of the slide list with their characters, completion and style
// runs, the font table, and the text boxes of shapes, walked from records built in memory.
#include "convert/text_conversion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "convert/object_slots.h"
#include "convert/text_formatting.h"
#include "convert_fixture.h"
#include "graphics/colours/colormap.h"
#include "graphics/disposal.h"
#include "graphics/text/text_box_layout.h"
#include "records/text_records.h"

namespace slideconv::testing {
namespace {

// Each test builds its records as byte strings and hands them to Walk, or calls the formatting
// functions directly, then reads the result from the page's outline entries, the shape's text box
// or the face table. Order carries meaning in the records: a header gives the type of the
// characters after it, and a style atom applies to the text before it. Sizes in the converted
// attributes are ten-thousandths of a point, so 24 points read as 240000.
constexpr int kTextHeader = 3999, kTextChars = 4000, kStyleText = 4001, kTextBytes = 4008,
              kFontEntity = 4023, kClientTextbox97 = 0xF00D;

Bytes Header(std::uint32_t type) { return Rec97(kTextHeader, U32s({type})); }
Bytes Chars16(const std::u16string& s) {
  Bytes b;
  // Units are stored low byte first, so 0x2014 goes in as 14 20.
  for (char16_t c : s) {
    b.push_back(static_cast<std::uint8_t>(c));
    b.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return Rec97(kTextChars, b);
}
Bytes Chars8(const std::string& s) { return Rec97(kTextBytes, Bytes(s.begin(), s.end())); }

// Everything the box's strings hold, in order.
std::u16string BoxText(const Thing* box) {
  // A thing without text box data gives an empty string, and strings without text data are
  // skipped. Nothing is put between the strings, so a line break in the result is a character of
  // the text itself. The length counts 16-bit units, not bytes.
  std::u16string out;
  const GEtextbox* tb = textboxData(box);
  for (int i = 0; tb && i < tb->string_count; ++i)
    if (const GEtext* td = textData(tb->strings[i]))
      out.append(reinterpret_cast<const char16_t*>(td->chars),
                 static_cast<std::size_t>(td->length));
  return out;
}

class OutlineText : public ConvertTest {
 protected:
  void SetUp() override {
    ConvertTest::SetUp();
    fx.SetNumSlides(1);
  }
  // A one-slide document whose slide list holds the atoms.
  void Deck(std::initializer_list<Bytes> atoms) {
    // The persist atom goes in front so that the texts after it belong to page 0. The document
    // atom is walked before the list.
    std::vector<Bytes> list{Persist(256)};
    list.insert(list.end(), atoms.begin(), atoms.end());
    Walk(Cont97(kDocument, {DocumentAtom(5760, 4320)}));
    Walk(Cont97(kSlideList, list, 0));
  }
  // The index is not checked, so tests that depend on the number of entries assert outline_count
  // first.
  const pptOutlineText& Entry(int i) { return page(0).outline_texts[i]; }
};

TEST_F(OutlineText, CharactersOfBothWidths) {
  // The two widths differ on a tab: the 16-bit text turns it into a space, the 8-bit text keeps
  // it. Both turn the carriage return into a line feed. The bytes 0x92 and 0xFF come out as 0x60
  // and a space.
  Deck({Header(1), Chars16(u"a\rb\tc"), Header(1), Chars8("a\rb\tc\x92\xFF")});
  ASSERT_EQ(page(0).outline_count, 2);
  EXPECT_EQ(Entry(0).category, 2);
  EXPECT_EQ(Entry(0).kind, 3);
  EXPECT_EQ(Entry(0).count, 5);
  EXPECT_EQ(BoxText(Entry(0).box), u"a\nb c");
  EXPECT_EQ(BoxText(Entry(1).box), u"a\nb\tc\x60 ");
}

TEST_F(OutlineText, PunctuationIsCompletedOnceTheTextEnds) {
  // The next header completes the first text, the list's end the last one.
  Deck({Header(0), Chars16(u"a\u2014b\u2026"), Header(1), Chars16(u"\u2019\u02C6\u4E2D\u2122")});
  // Completion can lengthen a text: the dash becomes two characters and the ellipsis three, so
  // four units grow to seven.
  EXPECT_EQ(BoxText(Entry(0).box), u"a--b...");
  EXPECT_EQ(BoxText(Entry(1).box), u"'\u02C6\u4E2D\u2122");
  EXPECT_EQ(cs()->flags & kConvUnicodePending, 0u);
}

TEST_F(OutlineText, TheBlockFollowsTheTextType) {
  GEtemplate* t = ge->templ;
  // The blocks are filled before the walk because a text takes its attributes when it is
  // converted; a later change shows only after the main master's end.
  t->title_attrs[0].fillFore = 11, t->title_attrs[0].size = 440000;
  t->body_attrs[0].fillFore = 22, t->body_attrs[0].size = 320000;
  Deck({Header(0), Chars8("T"), Header(5), Chars8("S"), Header(1), Chars8("B"), Header(4),
        Chars8("none")});
  ASSERT_EQ(page(0).outline_count, 3);  // type 4 opens no outline text
  EXPECT_EQ(Entry(0).box->attrs.fillFore, 11);
  EXPECT_EQ(Entry(1).category, 1);
  EXPECT_EQ(Entry(1).kind, 2);
  EXPECT_EQ(Entry(1).box->attrs.fillFore, 22);
  EXPECT_EQ(Entry(1).box->attrs.size, 320000);
  EXPECT_EQ(Entry(2).box->attrs.size, 320000);
}

TEST_F(OutlineText, TheMainMastersEndGivesTheTextsTheirBlocksAgain) {
  // Type 5 starts with the body block, as the test above shows. After pptEndMainMaster it has the
  // title block's size, and its colour comes from slot 2 of the scheme.
  Deck({Header(5), Chars8("S"), Header(1), Chars8("a\r\tb")});
  GEtemplate* t = ge->templ;
  t->title_attrs[0].size = 123 * 10000;
  t->master.scheme.slots[2] = 55;
  // Colours that round-trip through a text object: entries of the colour map.
  const int red = NoDupLoadCmapEntry(ge, rec, 0, 0, 255, 255, 0, 0, "Red");
  const int blue = NoDupLoadCmapEntry(ge, rec, 0, 255, 255, 0, 0, 0, "Blue");
  t->body_attrs[0].fillFore = red;
  t->body_attrs[2].fillFore = blue;  // indent level 1
  pptEndMainMaster(ge, rec);
  EXPECT_EQ(Entry(0).box->attrs.size, 1230000);
  EXPECT_EQ(Entry(0).box->attrs.fillFore, 55);
  EXPECT_EQ(Entry(1).box->attrs.fillFore, red);
  const GEtextbox* tb = textboxData(Entry(1).box);
  ASSERT_GE(tb->string_count, 2);  // the tabbed paragraph takes indent level 1's block
  EXPECT_EQ(tb->strings[tb->string_count - 1]->attrs.fillFore, blue);
}

// Paragraph runs: length, indent level, format; character runs: length, format.
Bytes ParaRun(std::uint32_t length, std::uint16_t level, const Bytes& format) {
  // The indent level sits between the length and the format, which character runs do not have.
  return Cat({U32s({length}), U16s({level}), format});
}

TEST_F(OutlineText, StyleRunsIndentAndFormatBodyParagraphs) {
  // A zero mask means that no field follows, so the same four bytes serve as an empty paragraph
  // format and an empty character format. In the bold format the mask selects bit 0 and the 16-bit
  // style sets it.
  const Bytes plain = U32s({0});
  const Bytes bold = Cat({U32s({0x1}), U16s({0x1})});
  // Both lists of runs add up to 4, one more than the three characters. The second paragraph's
  // level 2 puts two tabs before its "b", and the bold run of length 1 still covers just the "a".
  const Bytes style =
      Rec97(kStyleText,
            Cat({ParaRun(2, 0, plain), ParaRun(2, 2, plain), U32s({1}), bold, U32s({3}), plain}));
  Deck({Header(1), Chars16(u"a\rb"), style});
  const Thing* box = Entry(0).box;
  EXPECT_EQ(BoxText(box), u"a\n\t\tb");
  const GEtextbox* tb = textboxData(box);
  ASSERT_GE(tb->string_count, 2);
  EXPECT_EQ(tb->strings[0]->attrs.bold, 1);
  EXPECT_EQ(tb->strings[tb->string_count - 1]->attrs.bold, 0);
}

TEST_F(OutlineText, CharacterFormatFields) {
  const Thing* box = nullptr;
  Deck({Header(0), Chars8("abc")});
  box = Entry(0).box;
  WqText text{};
  tInitTextEdit(ge, const_cast<Thing*>(box), &text, 1, 0);
  PSR_CharFormatAtom f{};
  // The mask names the fields to take: 0x10 and 0x200 are style bits, 0x20000 is the size.
  f.mask = 0x0210 | 0x20000;
  f.style = 0x0210;  // shadow and emboss: emboss wins
  f.size = 24;
  // The range 1 to 99 is cut to 1 to 3, which splits "abc" into "a" and "bc"; only the second
  // string takes the 24 points.
  ppt_set_char_attrs(ge, rec, &text, &f, 1, 99);  // cut at the text's end
  // The edited text has to be written back to the box before dwqtext disposes of it, and the
  // strings are read only after that.
  snapshotTextEdit(ge, &text, const_cast<Thing*>(box));
  dwqtext(&text);
  const GEtextbox* tb = textboxData(box);
  ASSERT_EQ(tb->string_count, 2);
  EXPECT_EQ(tb->strings[1]->attrs.size, 240000);
  GEattrs a{};
  ppt_set_style_fields(&a, 0x0210);
  EXPECT_EQ(a.shadowKind, 3);
  ppt_set_style_fields(&a, 0x0105);
  EXPECT_EQ(a.shadowKind, 0);
  // 0x0105 has three bits set, one for each of these attributes, so a sum of 3 means that each is
  // 1.
  EXPECT_EQ(a.bold + a.underline + a.strikeThru, 3);
}

// The driver's answers by name: "Gone" is declined, "Odd" replaced.
void FakeUnknownFont(const char* name, int* mode, char** replacement, int) {
  *replacement = nullptr;
  *mode = std::strcmp(name, "Gone") == 0 ? 2 : std::strcmp(name, "Odd") == 0 ? 1 : 0;
  // The replacement is a heap copy made with strdup, not a pointer to the literal.
  if (*mode == 1) *replacement = strdup("Helvetica");
}

Bytes Font(const std::u16string& name) {
  // Only the low byte of each unit is stored, so names must be plain ASCII, and short enough to
  // leave a zero unit after them in the 68 bytes.
  Bytes b(68, 0);
  for (std::size_t i = 0; i < name.size(); ++i) b[2 * i] = static_cast<std::uint8_t>(name[i]);
  return Rec97(kFontEntity, b);
}

TEST_F(OutlineText, ADeclinedFontKeepsItsPlaceAsFaceZero) {
  info->OleGetUnknownFont = FakeUnknownFont;
  Walk(Cont97(kDocument, {Font(u"Arial"), Font(u"Gone"), Font(u"Odd"), Font(u"Arial")}));
  // The declined font still counts. If it were left out, "Odd" would move to index 1 and text runs
  // that refer to fonts by index would pick the wrong face.
  ASSERT_EQ(cs()->font_count, 4);
  const int arial = ppt_font_face(rec, 0);
  EXPECT_STREQ(ge->faces[arial], "Arial");
  EXPECT_EQ(ppt_font_face(rec, 1), 0);
  EXPECT_STREQ(ge->faces[ppt_font_face(rec, 2)], "Helvetica");
  EXPECT_EQ(ppt_font_face(rec, 3), arial);
  // An index equal to the count, or a negative one, gives face 0 as well.
  EXPECT_EQ(ppt_font_face(rec, 4), 0);
  EXPECT_EQ(ppt_font_face(rec, -1), 0);
  // 95 indices beyond the collection fold back: 5 with fold count 7 is font 2.
  cs()->font_count = 3;
  EXPECT_EQ(ppt_font_face95(rec, 5, 7), ppt_font_face(rec, 2));
  // Here the fold gives 4 - 5 = -1, which is no font, so the result is face 0.
  EXPECT_EQ(ppt_font_face95(rec, 5, 4), 0);
}

class ShapeText : public SlideTest {};

TEST_F(ShapeText, AClientTextboxFillsTheShapesTextBox) {
  // Type 4 opens no outline text in a slide list, but inside a shape its characters do fill a text
  // box.
  const Bytes box = Cont97(kClientTextbox97, {Header(4), Chars16(u"x\vy\u2022")});
  Walk(Cont97(kSp, {ShapeSp(1, 1025), Opt({}), ClientAnchor(576, 576, 1152, 864), box}));
  const Thing* rect = Last();
  ASSERT_NE(rectData(rect), nullptr);
  ASSERT_NE(rectData(rect)->child, nullptr);
  EXPECT_EQ(BoxText(rectData(rect)->child), u"x\ry.");
  // The finished box now belongs to the rectangle, so the record no longer points to it.
  EXPECT_EQ(rec->text_box, nullptr);
}

TEST_F(ShapeText, ATitleTextInAMasterIsDroppedAtItsEnd) {
  setMark(rec, Mark::MainMaster);
  clearMark(rec, Mark::InSlide);
  // The count is taken before the walk so that the loop at the end looks only at members this
  // shape added.
  const int before = groupData(&ge->templ->master.root)->count;
  const Bytes box = Cont97(kClientTextbox97, {Header(0), Chars8("Master title")});
  Walk(Cont97(kSp, {ShapeSp(202, 1025, kAnchored), ClientAnchor(576, 576, 1152, 864), box}));
  EXPECT_EQ(rec->text_box, nullptr);
  EXPECT_FALSE(hasMark(rec, Mark::DiscardText));
  const GEgroup* g = groupData(&ge->templ->master.root);
  for (int i = before; i < g->count; ++i) EXPECT_EQ(textboxData(g->members[i]), nullptr);
}

// A 95 text shape: its text atom's rectangle, its string element and its character and paragraph
// runs (each a length, a 16-byte header and the format).
Bytes PowerText95(const std::string& text, const Bytes& charRuns, const Bytes& paraRuns) {
  const Bytes atom =
      Rec95(4003, Cat({U32s({0}), Bytes(8), U32s({0, 0}), U32s({0, 0, 2880, 1440})}));
  // All three children are type 2030; the instance tells them apart: 53 for the text, 47 for
  // character runs, 48 for paragraph runs.
  return Cont95(4064, {atom, Cont95(4002, {Rec95(2030, Bytes(text.begin(), text.end()), 53),
                                           Rec95(2030, charRuns, 47), Rec95(2030, paraRuns, 48)})});
}
Bytes CharRun95(std::uint32_t length, std::int16_t font, std::uint16_t style) {
  return Cat({U32s({length}), Bytes(16), U16s({static_cast<std::uint16_t>(font), 0}), U32s({24}),
              U16s({style}), U32s({0, 0, 0}), U16s({0})});
}
Bytes ParaRun95(std::uint32_t length, std::int32_t alignment) {
  // The alignment is the fifth of the nine 32-bit values.
  return Cat({U32s({length}), Bytes(16), Bytes(12),
              U32s({0, 0, 0, 0, static_cast<std::uint32_t>(alignment), 0, 0, 0, 0}), Bytes(4)});
}

TEST_F(ShapeText, A95TextShapeTakesItsRunsAndFoldsFonts) {
  // The fonts are 97 records, so they are walked before the version is switched to 95.
  Walk(Cont97(kDocument, {Font(u"A"), Font(u"B"), Font(u"C")}));
  info->version = kVersion95;
  rec->font_fold = 7;
  rec->shape_anchor = {0, 0, 5000, 2500};  // as the shape's atom leaves it before its text
  const int before = Count();
  // Both run lists cover 12 characters, one more than the 11 of the text. The first run asks for
  // font 5, which is beyond the three fonts and folds to 2.
  Walk(PowerText95("Hello\rWorld", Cat({CharRun95(5, 5, 0x1), CharRun95(7, 0, 0)}),
                   ParaRun95(12, 2)));
  ASSERT_EQ(Count(), before + 1);
  const Thing* box = Last();
  EXPECT_EQ(BoxText(box), u"Hello\nWorld");
  EXPECT_EQ(box->attrs.horJust, 2);
  const GEtextbox* tb = textboxData(box);
  ASSERT_GE(tb->string_count, 2);
  EXPECT_EQ(tb->strings[0]->attrs.bold, 1);
  EXPECT_EQ(tb->strings[0]->attrs.face, ppt_font_face(rec, 2));  // 7 - 5
  EXPECT_EQ(tb->strings[0]->attrs.size, 240000);
  EXPECT_EQ(tb->strings[tb->string_count - 1]->attrs.bold, 0);
}

TEST_F(ShapeText, A95TextShapeInAPlaceholderSlotBelowElevenGetsNoTextBox) {
  info->version = kVersion95;
  // The newest object is placed in slot 3, which makes the shape that follows a placeholder's.
  ppt_set_object(ge, rec, 3, 0, nullptr, ppt_add_object(ge, rec));
  rec->shape_anchor = {0, 0, 5000, 2500};
  Walk(Cont95(4064,
              {Rec95(4003, Cat({U32s({0}), Bytes(8), U32s({0, 0}), U32s({0, 0, 2880, 1440})}))}),
       [&] { EXPECT_EQ(rec->text_box, nullptr); });
}

}  // namespace
}  // namespace slideconv::testing
