// The attribute text written and read back, and the typeface table.
#include "display/formats/attr_text.h"

#include <gtest/gtest.h>

#include <string>

#include "display/formats/font_face_index.h"
#include "display_fixture.h"
#include "model/attr_pool.h"
#include "model/formats/typeface_table.h"

namespace gridwork::testing {
namespace {

// Checks the text form of a font word, colour and wrap in both directions, and the typeface table
// that its TF numbers index. Word and Write default each part to its unset value, so a test names
// only the parts it is about. MakeAttrs changes the word it is given but starts colour and wrap
// afresh, which makes the order of calls within a reading test matter. Faces added through faces()
// stay in the table for the rest of that test.
class AttrTextTest : public DisplayTest {
 protected:
  std::string Write(uint32_t word, int colour = 255, int wrap = 3) {
    char out[kAttrTextSize];
    EXPECT_EQ(make_attr_str(ctx(), out, word, colour, wrap), 1);
    return out;
  }
  SSFaceTable& faces() { return g()->faceTable; }
  // A font word with every part unset but those given.
  static uint32_t Word(uint32_t face = 255, uint32_t size = 255, uint32_t bold = 3,
                       uint32_t italic = 3, uint32_t uline = 7) {
    return MakeFontWord(face, size, bold, italic, uline);
  }
};

TEST_F(AttrTextTest, WritesTheNamedPartsInOrder) {
  // Entry 0 is already taken by Helvetica, so Times becomes 1 and Courier 2, the face asked for as
  // TF2 below.
  SSAddFontFace(ctx(), &faces(), "Times");
  SSAddFontFace(ctx(), &faces(), "Courier");
  EXPECT_EQ(Write(Word()), "");
  EXPECT_EQ(Write(Word(255, 255, 0)), "TF0");  // named, but nothing to write
  EXPECT_EQ(Write(Word(2, 12, 1, 1, 1)), "B,I,U,TF2,P12");
  // Underline 1 is written as U and 2 as UU.
  EXPECT_EQ(Write(Word(255, 255, 3, 3, 2)), "UU");
  EXPECT_EQ(Write(Word(0, 255)), "TF0");
  EXPECT_EQ(Write(Word(9, 255)), "TF0");  // beyond the typeface table
  EXPECT_EQ(Write(Word(255, 0)), "TF0");
  // Colours 253 and 254 have words of their own in lower case; other set colours are written as FG
  // and the number.
  EXPECT_EQ(Write(Word(), 253), "fg");
  EXPECT_EQ(Write(Word(), 254), "bg");
  EXPECT_EQ(Write(Word(), 5, 1), "FG5,WT");
  // Wrap 0 writes nothing, so it can't be told from unset wrap in the text.
  EXPECT_EQ(Write(Word(255, 255, 0), 253, 0), "TF0,fg");
}

TEST_F(AttrTextTest, ReadsKeywordsAndFixedItems) {
  uint32_t word = Word();
  int colour = 0, wrap = 0;
  // Empty text leaves the word alone but still sets colour and wrap, which were 0, to their unset
  // values 255 and 3.
  MakeAttrs(ctx(), "", &word, &colour, &wrap);
  EXPECT_EQ(word, Word());
  EXPECT_EQ(colour, 255);
  EXPECT_EQ(wrap, 3);

  // Commas and spaces both separate items, and empty items between them are skipped.
  MakeAttrs(ctx(), "B,I UU,,  TF3 ,P12,FG5,WT", &word, &colour, &wrap);
  EXPECT_EQ(word, Word(3, 12, 1, 1, 2));
  EXPECT_EQ(colour, 5);
  EXPECT_EQ(wrap, 1);

  // Face 3 and size 12 remain from the call before, because only the items present change the
  // word. The unknown XYZ is ignored.
  MakeAttrs(ctx(), "NB,NI,NU,WTO,fg,bg,XYZ,FG", &word, &colour, &wrap);
  EXPECT_EQ(word, Word(3, 12, 0, 0, 0));
  EXPECT_EQ(colour, 253);  // "bg" is not read back, a bare "FG" leaves it
  EXPECT_EQ(wrap, 0);

  // The size field has 8 bits, so 260 is kept as 260 - 256 = 4. Of the two TF items the later one
  // decides.
  MakeAttrs(ctx(), "TF300,P260,TF", &word, &colour, &wrap);
  EXPECT_EQ(FontFace(word), 0u);  // a bare TF gives 0
  EXPECT_EQ(FontSize(word), 260u & 0xFF);
}

TEST_F(AttrTextTest, BoldOffWritesTfZeroWhichReadsBackAsFaceZero) {
  const std::string text = Write(Word(255, 255, 0));
  // Face 7 and bold 1 are set beforehand, so the test shows both that the face is overwritten and
  // that bold is not.
  uint32_t word = Word(7, 255, 1);
  int colour, wrap;
  MakeAttrs(ctx(), text.c_str(), &word, &colour, &wrap);
  EXPECT_EQ(FontFace(word), 0u);
  EXPECT_EQ(FontBold(word), 1u);  // left as it was
}

TEST_F(AttrTextTest, RoundTripsEveryPart) {
  // Face 1 has to exist: a number beyond the table would be written as TF0 and the faces would not
  // match.
  SSAddFontFace(ctx(), &faces(), "Times");
  for (uint32_t w : {Word(1, 10, 1, 0, 0), Word(255, 24, 3, 1, 1), Word(1, 255, 0, 3, 2)}) {
    const std::string text = Write(w, 17, 1);
    // Starts with every part unset, so a part missing from the text shows as unset; bold 0, for
    // example, comes back as 3.
    uint32_t back = Word();
    int colour, wrap;
    MakeAttrs(ctx(), text.c_str(), &back, &colour, &wrap);
    // Off and none are written by omission: they read back as unset.
    auto expected = [](uint32_t v, uint32_t unset) { return v == 0 ? unset : v; };
    EXPECT_EQ(FontBold(back), expected(FontBold(w), 3)) << text;
    EXPECT_EQ(FontItalic(back), expected(FontItalic(w), 3)) << text;
    EXPECT_EQ(FontUline(back), expected(FontUline(w), 7)) << text;
    EXPECT_EQ(FontFace(back), FontFace(w)) << text;
    EXPECT_EQ(FontSize(back), FontSize(w)) << text;
    EXPECT_EQ(colour, 17);
    EXPECT_EQ(wrap, 1);
  }
}

TEST_F(AttrTextTest, FileWordsForColoursAndSizes) {
  char out[32];
  // The last argument picks the prefix, 0 for BG and 1 for FG.
  getColorStr(ctx(), 12, out, 0);
  EXPECT_STREQ(out, "BG12");
  getColorStr(ctx(), 12, out, 1);
  EXPECT_STREQ(out, "FG12");
  getPointSizeStr(ctx(), 10, out);
  EXPECT_STREQ(out, "P10");
  getPointSizeStr(ctx(), 7.5, out);
  EXPECT_STREQ(out, "P7.5");
}

TEST_F(AttrTextTest, TypefaceTableLookups) {
  ASSERT_EQ(SSGetNumFaces(ctx(), &faces()), 1);
  EXPECT_STREQ(SSGetFontNameFromIndex(ctx(), &faces(), 0), "Helvetica");
  // Entry 0 is never found by name: asking for it adds a copy.
  EXPECT_EQ(SSGetFaceIndexFromName(ctx(), &faces(), "Helvetica"), -1);
  EXPECT_EQ(SSGetAddFontFace(ctx(), &faces(), "Times"), 1);
  // The second request finds the entry made by the first and adds nothing. Names match by exact
  // case, as the next check shows.
  EXPECT_EQ(SSGetAddFontFace(ctx(), &faces(), "Times"), 1);
  EXPECT_EQ(SSGetFaceIndexFromName(ctx(), &faces(), "times"), -1);
  // This is the added copy of Helvetica: it gets index 2, after Times.
  EXPECT_EQ(ssGetAddFontFace(ctx(), "Helvetica"), 2);
  EXPECT_STREQ(SSGetFontNameFromIndex(ctx(), &faces(), 1), "Times");
  // The table has three entries, so 3 and -1 are both out of range and give the name of entry 0.
  EXPECT_STREQ(SSGetFontNameFromIndex(ctx(), &faces(), 3), "Helvetica");
  EXPECT_STREQ(SSGetFontNameFromIndex(ctx(), &faces(), -1), "Helvetica");
  // Replaces entry 0 in place, so the count stays at 3.
  EXPECT_EQ(SSAddDefaultFontFace(ctx(), &faces(), "Courier"), 0);
  EXPECT_STREQ(SSGetFontNameFromIndex(ctx(), &faces(), 0), "Courier");
  EXPECT_EQ(SSGetNumFaces(ctx(), &faces()), 3);
  EXPECT_EQ(SSGetNumColors(ctx()), 47);
}

TEST_F(AttrTextTest, FullTypefaceTableRefusesNewNames) {
  // Starts at 1 because entry 0 is in use; the loop fills the table to its last index.
  for (int i = 1; i < kMaxFontFaces; ++i)
    ASSERT_EQ(SSGetAddFontFace(ctx(), &faces(), ("Face" + std::to_string(i)).c_str()), i);
  EXPECT_EQ(SSGetAddFontFace(ctx(), &faces(), "One too many"), -1);
  // A full table still finds the names it has; only adding fails, with -1.
  EXPECT_EQ(SSGetAddFontFace(ctx(), &faces(), "Face7"), 7);
}

TEST(TypefaceTable, EmptyTableGetsItsDefaultFace) {
  const TaskId task = WqHostStart("typeface-test");
  SSContext ctx{};
  ctx.heap.ownerTask = task;
  SSFaceTable table{};
  // An empty table has no entry 0 to fall back on and gives an empty string, not null.
  EXPECT_STREQ(SSGetFontNameFromIndex(&ctx, &table, 0), "");
  ASSERT_EQ(SSAddDefaultFontFace(&ctx, &table, "Helvetica"), 0);
  EXPECT_EQ(table.count, 1);
  EXPECT_STREQ(SSGetFontNameFromIndex(&ctx, &table, 5), "Helvetica");
  // The name goes first, since its pointer is read from the array that the next call frees.
  TaskFree(task, table.names[0]);
  TaskFree(task, table.names);
}

}  // namespace
}  // namespace gridwork::testing
