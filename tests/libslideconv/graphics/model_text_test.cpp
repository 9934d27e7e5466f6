// Model text: text boxes from importers, boxes through text objects and back, attribute words,
// newlines, paragraphs and bullets, and the orientation of a transformed box.
#include <gtest/gtest.h>

#include <array>

#include "graphics/text/text_attrs.h"
#include "graphics/text/text_box_layout.h"
#include "graphics/text/text_box_strings.h"
#include "graphics/text/text_bullets.h"
#include "graphics/text/tx_strings.h"
#include "model_fixture.h"

namespace slideconv {
namespace {

using testing::ModelDoc;

struct TextDoc : ModelDoc {
  TextDoc() { page(); }
  // Copies exactly length code units, so the comparisons never see a terminator. i is not checked
  // and must be below string_count.
  std::u16string stringOf(Thing* box, int i) {
    const GEtext* td = textData(textboxData(box)->strings[i]);
    return {td->chars, td->chars + td->length};
  }
};

TEST(ModelText, ImportersMakeTextBoxesOfNonEmptyTexts) {
  TextDoc doc;
  // Three forms of having no text: an empty string, an explicit length of 0 before a real
  // character, and a null pointer, here with null attributes too. The result is nullptr and not an
  // empty box.
  EXPECT_EQ(CvtCreateTextObject(doc.ge, doc.rec, 0, 0, &doc.ge->def_attrs, -1, "", 0, 0), nullptr);
  EXPECT_EQ(CvtCreateTextObject(doc.ge, doc.rec, 0, 0, &doc.ge->def_attrs, 0, "x", 0, 0), nullptr);
  EXPECT_EQ(CvtCreateTextObject(doc.ge, doc.rec, 0, 0, nullptr, -1, nullptr, 0, 0), nullptr);
  // Length -1 takes the whole terminated string. With 0 as the next-to-last argument the box goes
  // to the end of the paint list and becomes current_thing.
  Thing* box =
      CvtCreateTextObject(doc.ge, doc.rec, 100, 200, &doc.ge->def_attrs, -1, "Hello", 0, 0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->kind, ThingKind::TEXTBOX);
  ASSERT_EQ(textboxData(box)->string_count, 1);
  EXPECT_EQ(doc.stringOf(box, 0), u"Hello");
  EXPECT_EQ(doc.paintList()->members[doc.paintList()->count - 1], box);
  EXPECT_EQ(doc.rec->current_thing, box);
  // Length 3 cuts the text before the exclamation mark. The 1 keeps the box off the paint list, so
  // the test has to dispose of it itself.
  Thing* kept =
      CvtCreateTextObject(doc.ge, doc.rec, 0, 0, &doc.ge->def_attrs, 3, "\xE9t\xE9!", 1, 500);
  EXPECT_EQ(doc.stringOf(kept, 0), u"\u00E9t\u00E9");  // Latin-1 widens unsigned
  EXPECT_EQ(textboxData(kept)->h_space, 500);
  EXPECT_NE(doc.paintList()->members[doc.paintList()->count - 1], kept);
  disposeThing(doc.ge, kept, 1);
  EXPECT_EQ(CvtText(doc.ge, doc.rec, 0, 0, "Helvetica", 12, 1, 0, 0, 1, -1, "Bold"), 0);
  EXPECT_EQ(CvtText(doc.ge, doc.rec, 0, 0, "Helvetica", 12, 1, 0, 0, 1, -1, ""), 1);
  // The refused empty text left current_thing alone, so this is still the box with "Bold". A size
  // of 12 is stored as 120000.
  Thing* bold = doc.rec->current_thing;
  EXPECT_EQ(bold->attrs.size, 12 * 10000);
  EXPECT_EQ(textData(textboxData(bold)->strings[0])->chars[0], u'B');
}

TEST(ModelText, ABoxThroughATextObjectKeepsStringsAndAttributeWords) {
  TextDoc doc;
  GEattrs a = doc.ge->def_attrs;
  a.bold = 1;
  a.italics = 1;
  a.underline = 2;
  a.size = 240000;
  a.face = GetFontIndex(doc.ge, "Helvetica");
  Thing* box = CvtCreateTextObject(doc.ge, doc.rec, 0, 0, &a, -1, "Keep me", 1, 0);
  ASSERT_NE(box, nullptr);
  WqText text{};
  tInitTextAttrs(doc.ge, box, &text, 0);
  EXPECT_EQ(text.count, 7);
  box->attrs.bold = 0;  // the object's defaults bring it back
  snapshotTextEdit(doc.ge, &text, box);
  // The text object goes before the checks, so the strings they read must belong to the box.
  dwqtext(&text);
  ASSERT_EQ(textboxData(box)->string_count, 1);
  EXPECT_EQ(doc.stringOf(box, 0), u"Keep me");
  const GEattrs& s = textboxData(box)->strings[0]->attrs;
  EXPECT_EQ(s.bold, 1);
  EXPECT_EQ(s.italics, 1);
  EXPECT_EQ(s.underline, 2);
  EXPECT_EQ(s.size, 240000);
  EXPECT_EQ(doc.ge->faces[s.face], std::string("Helvetica"));
  EXPECT_EQ(box->attrs.bold, 1);
  EXPECT_EQ(box->attrs.para[7], 111);  // bullet character from the box's bullet
  disposeThing(doc.ge, box, 1);
}

TEST(ModelText, NewlinesGoInFront) {
  TextDoc doc;
  Thing* box = CvtCreateTextObject(doc.ge, doc.rec, 0, 0, &doc.ge->def_attrs, -1, "ab", 1, 0);
  Thing* s = textboxData(box)->strings[0];
  // The last argument decides about repeats: 1 adds a newline only if the text does not start with
  // one, 0 adds it regardless. "ab" becomes one newline and "ab", stays so, then gets the second.
  EXPECT_EQ(geInsertNewline(doc.ge, s, 1), 1);
  EXPECT_EQ(geInsertNewline(doc.ge, s, 1), 0);  // starts with one already
  EXPECT_EQ(geInsertNewline(doc.ge, s, 0), 1);
  EXPECT_EQ(doc.stringOf(box, 0), u"\n\nab");
  EXPECT_EQ(textData(s)->chars[4], 0);
  // A box that cannot be split into lines comes back itself.
  EXPECT_EQ(cvtInsertNewLines(doc.ge, box), box);
  disposeThing(doc.ge, box, 1);
}

TEST(ModelText, ParagraphsAndTheNeedOfABullet) {
  TextDoc doc;
  WqText text{};
  geApplyTextDefAttrs(doc.ge, &doc.ge->def_attrs, &text, 1);
  const TXStr chars[] = {u'\n', u'\t', u'\n', u'a', u'b'};
  ASSERT_EQ(insChars(&text, chars, 0, 5), 1);
  int s = 0, e = 0;
  // A paragraph starts at its own newline and the end index is exclusive. With newlines at 0 and
  // 2, position 4 falls in 2 to 5 and position 1 in 0 to 2, so the ranges meet without a gap.
  grGetParagraphIndices(doc.ge, &text, 4, &s, &e);
  EXPECT_EQ(s, 2);
  EXPECT_EQ(e, 5);
  grGetParagraphIndices(doc.ge, &text, 1, &s, &e);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(e, 2);
  EXPECT_EQ(grGetNumberofBullets(doc.ge, &text, 0, 2), 2);  // the tab after the newline
  TxIndent indent{};
  TxBullet bullet{};
  indent.bullet = &bullet;
  WqText blank{};
  geApplyTextDefAttrs(doc.ge, &doc.ge->def_attrs, &blank, 0);
  const TXStr newlineTab[] = {u'\n', u'\t'};
  insChars(&blank, newlineTab, 0, 2);
  // A paragraph of just a newline and a tab has nothing to mark, so the answer is 0 although the
  // indent has a bullet.
  EXPECT_EQ(wqtNeedBullet(&blank, &indent, 0), 0);
  EXPECT_EQ(wqtNeedBullet(&text, &indent, 4), 1);
  EXPECT_EQ(wqtNeedBullet(&text, nullptr, 4), 0);
  indent.bullet = nullptr;
  EXPECT_EQ(wqtNeedBullet(&text, &indent, 4), 0);
  dwqtext(&text);
  dwqtext(&blank);
}

TEST(ModelText, BulletSizesByKind) {
  TextDoc doc;
  GEattrs a = doc.ge->def_attrs;
  WqTextAttr r{};
  std::uint32_t mask = 0;
  auto size = [&](int kind) {
    a.para[3] = kind;
    geSetBulletAttr(doc.ge, &a, &r, &mask, 0);
    // wqtBulletSize gets only the indent, so the bullet must hang from it while measuring. The
    // link is undone before the copies are freed, which leaves the bullet reachable from r alone.
    r.indent->bullet = r.bullet;
    // Starting at -1 shows that the zeros expected for kind 0 were written and not left over.
    std::int32_t v[4] = {-1, -1, -1, -1};
    wqtBulletSize(r.indent, &v[0], &v[1], &v[2], &v[3]);
    r.indent->bullet = nullptr;
    geFreeTextAttrCopies(&r);
    return std::array<std::int32_t, 4>{v[0], v[1], v[2], v[3]};
  };
  EXPECT_EQ(size(0), (std::array<std::int32_t, 4>{0, 0, 0, 0}));
  const auto drawn = size(2), wide = size(3);
  EXPECT_EQ(wide[2] - drawn[2], 400);
  EXPECT_EQ(wide[3], drawn[3]);
  EXPECT_EQ(mask & (kMaskBullet | kMaskIndent), kMaskBullet | kMaskIndent);
}

TEST(ModelText, BulletAndIndentRecordsFromTheParagraphWords) {
  TextDoc doc;
  GEattrs a = doc.ge->def_attrs;
  a.para[0] = 100;  // first-line indent
  a.para[1] = 300;  // left indent
  a.vSpaceFirst = 40;
  a.vSpaceLine = 260;
  a.para[3] = 2;
  a.para[5] = 7;
  WqTextAttr r{};
  std::uint32_t mask = 0;
  geSetBulletAttr(doc.ge, &a, &r, &mask, 0);
  ASSERT_NE(r.indent, nullptr);
  ASSERT_NE(r.bullet, nullptr);
  // The first-line word is relative to the left indent and the record is absolute: 100 + 300 =
  // 400. Converting back below subtracts it again, 400 - 300 = 100.
  EXPECT_EQ(r.indent->values[0], 400);
  EXPECT_EQ(r.indent->values[1], 300);
  EXPECT_EQ(r.indent->values[3], 300);
  EXPECT_EQ(r.indent->values[4], 260);
  EXPECT_EQ(r.bullet->shown, 2);
  EXPECT_EQ(r.bullet->values[0], 7);
  EXPECT_EQ(r.bullet->values[3], 111);
  EXPECT_EQ(r.bullet->owner, doc.ge);
  EXPECT_EQ(r.bullet->size_func, &wqtBulletSize);
  // And back: a run with this indent and bullet gives the same words.
  Thing* s = makeThing(doc.ge, ThingKind::TEXT, nullptr);
  r.family = doc.ge->faces ? doc.ge->faces[0] : nullptr;
  geUpdateAttrFromTextAtts(doc.ge, s, &r);
  EXPECT_EQ(s->attrs.para[0], 100);
  EXPECT_EQ(s->attrs.para[1], 300);
  EXPECT_EQ(s->attrs.vSpaceFirst, 40);
  EXPECT_EQ(s->attrs.para[5], 7);
  disposeThing(doc.ge, s, 1);
  geFreeTextAttrCopies(&r);
}

TEST(ModelText, NoFlagsChangeNoCharacters) {
  TextDoc doc;
  Thing* box = CvtCreateTextObject(doc.ge, doc.rec, 0, 0, &doc.ge->def_attrs, -1, "abc", 1, 0);
  WqText text{};
  tInitTextAttrs(doc.ge, box, &text, 0);
  GEattrs none = doc.ge->def_attrs;
  // tagWord and attrFlags select which words apply. With both 0 the bold value is ignored, and the
  // text stays a single run of weight 0.
  none.tagWord = 0;
  none.attrFlags = 0;
  none.bold = 1;
  geSetCharAttr(doc.ge, &text, 0, 3, &none);
  geSetIndentAttr(doc.ge, &text, 0, 3, &none);
  WqTextAttr* runs = nullptr;
  int n = 0;
  ASSERT_EQ(getTextAttrs(&text, 0, 3, &runs, &n), 1);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(runs[0].weight, 0);
  freeTextAttrs(runs, n);
  GEattrs boldOnly = none;
  boldOnly.tagWord = 0x400000;
  // The range is half open: 1 to 2 covers "b" alone and splits the run into three, "a", "b" and
  // "c".
  geSetCharAttr(doc.ge, &text, 1, 2, &boldOnly);
  ASSERT_EQ(getTextAttrs(&text, 0, 3, &runs, &n), 1);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(runs[1].weight, 1);
  freeTextAttrs(runs, n);
  dwqtext(&text);
  disposeThing(doc.ge, box, 1);
}

TEST(ModelText, SizeAndAngleOfATransformedBox) {
  ModelDoc doc;
  // c0 is the common corner, c1 ends the width edge and c3 the height edge. In the second case the
  // width edge points to negative y, a quarter turn with sine 1. In the third, c3 is 20 sideways
  // over a height of 50, so the shear is 20 / 50 = 0.4. In the last, c0 and c1 coincide, which
  // gives size 0 by 0 and no turn.
  struct Case {
    GEpoint c0, c1, c3;
    int width, height;
    double sine, cosine, shear;
  } cases[] = {{{0, 0}, {100, 0}, {0, 50}, 100, 50, 0.0, 1.0, 0.0},
               {{0, 0}, {0, -100}, {50, 0}, 100, 50, 1.0, 0.0, 0.0},
               {{0, 0}, {100, 0}, {20, 50}, 100, 50, 0.0, 1.0, 0.4},
               {{5, 5}, {5, 5}, {0, 50}, 0, 0, 0.0, 1.0, 0.0}};
  for (const Case& c : cases) {
    int w = -1, h = -1;
    double s = 9, co = 9, sh = 9;
    extractSizeAndAngle(doc.ge, &c.c0, &c.c1, nullptr, &c.c3, &w, &h, &s, &co, &sh);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    EXPECT_DOUBLE_EQ(s, c.sine);
    // The cosine of a quarter turn may come out as a tiny value other than 0, so it needs an
    // absolute tolerance.
    EXPECT_NEAR(co, c.cosine, 1e-12);
    EXPECT_DOUBLE_EQ(sh, c.shear);
  }
}

}  // namespace
}  // namespace slideconv
