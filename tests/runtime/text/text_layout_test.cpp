// Measuring and line fitting with the URW metrics of the build's install folder (Times 12: A and V
// 722 thousandths of an em = 120 mils, m 778 = 130, space 250 = 42, default line height 200).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "layout_fixture.h"
#include "runtime/font_families.h"
#include "runtime/text_letterforms.h"
#include "runtime/text_xform.h"

namespace texttest {
namespace {

using TextLayout = LayoutTest;

int Advances(WqText* t, int from, int to) {
  int sum = 0;
  for (int i = from; i < to; ++i) sum += t->perchars[i].tadv_x;
  return sum;
}

// Indexes of the characters that start a line.
std::vector<int> LineStarts(WqText* t) {
  std::vector<int> out;
  for (int i = 1; i < t->count; ++i)
    if (t->perchars[i].off_y != 0) out.push_back(i);
  return out;
}

TEST_F(TextLayout, MeasuringOnceAndAgainOnlyWhatChanged) {
  Text empty;
  Start(empty, "Times", 12, "");
  ASSERT_EQ(constructForPrint(empty.get()), nullptr);
  EXPECT_TRUE(empty->state & kStateMeasured);

  Text t;
  Start(t, "Times", 12, "AVAV");
  ASSERT_EQ(constructForPrint(t.get()), nullptr);
  EXPECT_EQ(Advances(t.get(), 0, 4), 480);
  EXPECT_EQ(t->perchars[0].advance, 120);
  EXPECT_STREQ(t->runs[0].font_name, "Times Roman");
  // A second call returns at once; the records keep what they got.
  t->perchars[1].tadv_x = 7;
  EXPECT_EQ(constructForPrint(t.get()), nullptr);
  EXPECT_EQ(t->perchars[1].tadv_x, 7);
  // After an insertion only the new character's record is measured again.
  t.Insert(4, "m");
  EXPECT_FALSE(t->state & kStateMeasured);
  ASSERT_EQ(constructForPrint(t.get()), nullptr);
  EXPECT_EQ(t->perchars[1].tadv_x, 7);
  EXPECT_EQ(t->perchars[4].tadv_x, 130);
  EXPECT_EQ(t->perchars[4].code, 'm');
}

TEST_F(TextLayout, MeasuringErrorsLeaveTheMeasuredBitClear) {
  Text t;
  WqTextAttr none{};  // the family selected but null
  setDefaultTextAttrs(t.get(), &none, kMaskFamily);
  t.Insert(0, "ab");
  char* error = constructForPrint(t.get());
  ASSERT_NE(error, nullptr);
  EXPECT_STREQ(error, "The font family name is null..\n");
  freeErrString(error);
  EXPECT_FALSE(t->state & kStateMeasured);
  error = wqtMeasuredText(nullptr);
  EXPECT_STREQ(error, "The text pointer is null..\n");
  freeErrString(error);

  // A line fitting error clears the measured bit again, so the next measure fits again.
  Text f;
  Start(f, "Times", 12, "abc");
  Rect r(0, 0, 2000, 1000);
  wqtSetBounder(f.get(), &r.bounder, 0, 0, 0, 0, nullptr,
                [](WqText*, int, TxIntercepts*, TxBounder*) { return 0; });
  error = constructForPrint(f.get());
  ASSERT_NE(error, nullptr);
  EXPECT_STREQ(error, "Couldn't find bounder edges..\n");
  freeErrString(error);
  EXPECT_FALSE(f->state & kStateMeasured);
}

TEST_F(TextLayout, MarginsNarrowTheSpans) {
  Text t;
  Start(t, "Times", 12, "abc");
  Rect r(0, 0, 2000, 1000);
  wqtSetBounder(t.get(), &r.bounder, 100, 100, 0, 0, nullptr, nullptr);
  TxIntercepts list{};
  ASSERT_EQ(defaultGetIntercepts(t.get(), 500, &list, &t->bounder), 1);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.spans[0].x0, 100);
  EXPECT_EQ(list.spans[0].x1 - list.spans[0].x0, 1800);
  // Above the outline there is no span; without a bounder the line runs from the anchor on.
  ASSERT_EQ(defaultGetIntercepts(t.get(), -5, &list, &t->bounder), 1);
  EXPECT_EQ(list.count, 0);
  TxBounder none{};
  ASSERT_EQ(defaultGetIntercepts(t.get(), 40, &list, &none), 1);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.spans[0].x1, 2147483647);
  free(list.spans);
}

TEST_F(TextLayout, LinesBreakAfterASpaceAndLongWordsAtTheSpanEnd) {
  struct Case {
    const char* chars;
    int width;
    std::vector<int> starts;
  } cases[] = {
      {"mmm mmm", 600, {4}},  // "mmm m" would end at 562, the sixth m at 692
      {"mmmmmm", 400, {3}},   // a word wider than the span is cut, never dropped
      {"ab\ncd", 5000, {2}},  // a line break starts the next line however short
      {"mmm mmm mmm", 600, {4, 8}},
  };
  for (const Case& c : cases) {
    Text t;
    Start(t, "Times", 12, c.chars, 1000, 2000);
    wqtSetFieldWidth(t.get(), c.width);
    ASSERT_EQ(constructForPrint(t.get()), nullptr) << c.chars;
    EXPECT_EQ(LineStarts(t.get()), c.starts) << c.chars;
    EXPECT_EQ(t->anchor.x, 1000) << c.chars;
    EXPECT_EQ(t->anchor.y, 2000) << c.chars;
  }
  Text t;
  Start(t, "Times", 12, "mmm mmm", 1000, 2000);
  wqtSetFieldWidth(t.get(), 600);
  ASSERT_EQ(constructForPrint(t.get()), nullptr);
  EXPECT_EQ(t->perchars[4].off_x, -432);
  EXPECT_EQ(t->perchars[4].off_y, 200);
  EXPECT_TRUE(t->perchars[3].flags & kCharCollapsed);  // the space that ends the line
  EXPECT_TRUE(t->perchars[4].flags & kCharLineStart);
  const std::vector<GEpoint> at = Positions(t.get());
  EXPECT_EQ(at[4].x, 1000);
  EXPECT_EQ(at[4].y, 2200);
  EXPECT_EQ(t->widest, 432);
}

TEST_F(TextLayout, JustifiedSpacesShareTheRestAndTheLastLineStaysLeft) {
  Text t;
  Start(t, "Times", 12, "a b c d");
  ASSERT_EQ(constructForPrint(t.get()), nullptr);  // no field: nothing is fitted
  GEpoint extra{10, 0}, used{};
  justifyLine(t.get(), 0, 7, &extra, &used);
  EXPECT_EQ(t->perchars[2].off_x, 3);
  EXPECT_EQ(t->perchars[4].off_x, 3);
  EXPECT_EQ(t->perchars[6].off_x, 4);
  EXPECT_EQ(used.x, Advances(t.get(), 0, 7) + 10);
  // A line without inner spaces stays as it was set.
  Text w;
  Start(w, "Times", 12, "abc");
  ASSERT_EQ(constructForPrint(w.get()), nullptr);
  extra = GEpoint{10, 0};
  justifyLine(w.get(), 0, 3, &extra, &used);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w->perchars[i].off_x, 0);
  EXPECT_EQ(used.x, Advances(w.get(), 0, 3));

  Text j;
  Start(j, "Times", 12, "mm mm mm mm", 1000, 2000);
  wqtSetFieldWidth(j.get(), 1000);
  wqtSetAlignment(j.get(), 3);
  ASSERT_EQ(constructForPrint(j.get()), nullptr);
  ASSERT_EQ(LineStarts(j.get()), (std::vector<int>{9}));
  const std::vector<GEpoint> at = Positions(j.get());
  // The first line's last letter ends at the span's end; the last line is set left.
  EXPECT_EQ(at[7].x + j->perchars[7].tadv_x, 2000);
  EXPECT_EQ(at[9].x, 1000);
  EXPECT_EQ(at[10].x, 1130);
}

TEST_F(TextLayout, TextPastTheFieldIsHiddenAndCanBeDeleted) {
  Text t;
  Start(t, "Times", 12, "mmm mmm mmm mmm");
  Rect r(0, 0, 600, 450);  // two lines of 200
  wqtSetBounder(t.get(), &r.bounder, 0, 0, 0, 0, nullptr, nullptr);
  ASSERT_EQ(constructForPrint(t.get()), nullptr);
  EXPECT_EQ(t->anchor.y, 200);
  for (int i = 0; i < t->count; ++i)
    EXPECT_EQ((t->perchars[i].flags & kCharHidden) != 0, i >= 8) << i;
  wqtDeleteHiddenChars(t.get());
  EXPECT_EQ(t.Chars(), "mmm mmm ");
}

TEST_F(TextLayout, CentredAndRightAlignedLines) {
  for (int code : {1, 2}) {
    Text t;
    Start(t, "Times", 12, "mm", 1000, 2000);
    Rect r(1000, 1000, 1000, 2000);
    wqtSetBounder(t.get(), &r.bounder, 0, 0, 0, 0, nullptr, nullptr);
    wqtSetAlignment(t.get(), code);
    ASSERT_EQ(constructForPrint(t.get()), nullptr);
    const std::vector<GEpoint> at = Positions(t.get());
    EXPECT_EQ(at[0].x, code == 1 ? 1000 + (1000 - 260) / 2 : 1000 + 1000 - 260) << code;
  }
}

TEST_F(TextLayout, GeometryThatMeasures) {
  Text t;
  Start(t, "Times", 12, "mmm mmm mmm", 5000, 3000);
  wqtSetFieldWidth(t.get(), 600);
  ASSERT_EQ(constructForPrint(t.get()), nullptr);
  wqtLineBreaksToNewlines(t.get());
  EXPECT_EQ(t.Chars(), "mmm \nmmm \nmmm");
  wqtLineBreaksToNewlines(t.get());
  EXPECT_EQ(t.Chars(), "mmm \nmmm \nmmm");

  Text c;
  Start(c, "Times", 12, "mmmmmmm", 5000, 3000);
  wqtSetFieldWidth(c.get(), 4000);
  wqtSetAlignment(c.get(), 1);
  ASSERT_EQ(constructForPrint(c.get()), nullptr);
  EXPECT_EQ(c->widest, 910);
  GEpoint pos{};
  wqtGetPos(c.get(), &pos);
  EXPECT_EQ(pos.x, 5000);  // the field stays where it was put
  EXPECT_EQ(c->origin.x - pos.x, 455);
  c->widest = 1001;
  wqtGetPos(c.get(), &pos);
  EXPECT_EQ(c->origin.x - pos.x, 500);
}

TEST_F(TextLayout, ZoomScalesTheLaidOutText) {
  Text t;
  Start(t, "Times", 12, "mmm mmm", 1000, 2000);
  wqtSetFieldWidth(t.get(), 600);
  wqtSetZoom(t.get(), 2000, 2000);
  ASSERT_EQ(constructForPrint(t.get()), nullptr);
  EXPECT_EQ(t->perchars[0].tadv_x, 259);  // 1556 thousandths of an em
  EXPECT_EQ(t->perchars[0].uadv_x, 130);
  const std::vector<GEpoint> at = Positions(t.get());
  EXPECT_EQ(at[4].x, t->anchor.x);
  EXPECT_EQ(at[4].y - at[0].y, 400);
}

TEST_F(TextLayout, RotatedFieldsFitAlongTheirDirection) {
  Text t;
  Start(t, "Times", 12, "mmm mmm", 0, 0);
  Rect r(0, 0, 5000, 600);  // in text space the lines are 600 long
  wqtSetBounder(t.get(), &r.bounder, 0, 0, 0, 0, nullptr, nullptr);
  WqTextAttr turn{};
  turn.angle = 900000;  // 90 degrees: lines advance along +x on the page
  wqtSetFieldTransform(t.get(), &turn, kMaskAngle);
  ASSERT_EQ(constructForPrint(t.get()), nullptr);
  EXPECT_TRUE(t->edit.layout_flags & kLayoutRotated);
  const std::vector<GEpoint> at = Positions(t.get());
  EXPECT_EQ(at[1].x - at[0].x, 0);
  EXPECT_EQ(at[1].y - at[0].y, -130);  // characters run up the page
  EXPECT_EQ(at[4].x - at[0].x, 200);   // the next line lies a line height along +x
}

TEST_F(TextLayout, ScreenNameNearestASize) {
  char n100[] = "-adobe-times-medium-r-normal--10-100-75-75-p-54-iso8859-1";
  char n120[] = "-adobe-times-medium-r-normal--12-120-75-75-p-64-iso8859-1";
  char n140[] = "-adobe-times-medium-r-normal--14-140-75-75-p-74-iso8859-1";
  char* names[] = {n100, n120, n140};
  FontRecord record{};
  record.screenNames = names;
  record.screenNameCount = 3;
  record.rasterTolerance = 10;
  record.toleranceLowCutoff = 6;
  record.toleranceHighCutoff = 36;
  struct Case {
    double points;
    const char* name;
    int distance;
  } cases[] = {{12, n120, 0}, {13, n120, 10}, {13.5, n140, 5}, {8, n100, 20}, {20, n140, 60}};
  for (const Case& c : cases) {
    int distance = -1;
    EXPECT_EQ(wqtGetClosestRasterName(&record, c.points, 1.0, &distance), c.name) << c.points;
    EXPECT_EQ(distance, c.distance) << c.points;
  }
  EXPECT_EQ(foundMatchingScreenfont(&record, 13, 10), 1);
  EXPECT_EQ(foundMatchingScreenfont(&record, 13, 11), 0);
  EXPECT_EQ(foundMatchingScreenfont(&record, 40, 0), 0);
  record.screenNameCount = 0;
  EXPECT_EQ(wqtGetClosestRasterName(&record, 12, 1.0, nullptr), nullptr);
}

TEST_F(TextLayout, DrawMethodAndCharacterBoxes) {
  Text t;
  Start(t, "Times", 12, "a ");
  ASSERT_EQ(constructForPrint(t.get()), nullptr);
  TxAttr* run = &t->runs[0];
  EXPECT_EQ(setDrawMethod(t.get(), run, 1, 0, 1.0f), 1);
  EXPECT_EQ(setDrawMethod(t.get(), run, 0, 0, 1.0f), 1);
  EXPECT_EQ(setDrawMethod(t.get(), run, 0, 30, 1.0f), 0);  // beyond the raster tolerance
  t->zoom_x = 2000;
  EXPECT_EQ(setDrawMethod(t.get(), run, 1, 0, 1.0f), 0);
  t->zoom_x = 1000;
  run->xform.angle = 300000;
  EXPECT_EQ(setDrawMethod(t.get(), run, 1, 0, 1.0f), 0);
  run->xform.angle = 0;

  // A space has no ink: its box is as wide as its advance and 5 units high, 5 above the baseline.
  std::int32_t box[4];
  EXPECT_EQ(WCharWid(' ', t->runs[0].target_metrics->font, box), 250);
  EXPECT_EQ((std::vector<int>(box, box + 4)), (std::vector<int>{125, -5, 250, 5}));
}

// The largest ascent and descent over the character lines of an AFM file whose names the
// encoding file lists (the characters the reader takes under a record's encoding).
std::pair<int, int> AfmExtremes(const std::string& afm, const std::string& encoding) {
  std::set<std::string> names;
  std::ifstream enc(encoding);
  for (std::string line; std::getline(enc, line);) {
    char name[128];
    if (std::sscanf(line.c_str(), "C %*d ; N %127s", name) == 1) names.insert(name);
  }
  int up = 0, down = 0;
  std::ifstream in(afm);
  for (std::string line; std::getline(in, line);) {
    char name[128];
    int llx = 0, lly = 0, urx = 0, ury = 0;
    if (line.rfind("C ", 0) != 0) continue;
    const std::size_t n = line.find(" N "), b = line.find(" B ");
    if (n == std::string::npos || b == std::string::npos ||
        std::sscanf(line.c_str() + n, " N %127s", name) != 1 ||
        std::sscanf(line.c_str() + b, " B %d %d %d %d", &llx, &lly, &urx, &ury) != 4 ||
        names.count(name) == 0)
      continue;
    up = std::max(up, ury), down = std::max(down, -lly);
  }
  return {up, down};
}

TEST_F(TextLayout, LineHeightOfAFamily) {
  const auto [up, down] =
      AfmExtremes(install_ + "/fontmetrics/tmr.afm", install_ + "/fontmetrics/latin1.enc");
  ASSERT_GT(up, 600);
  int ascent = 0;
  const int height = ImgTextHeight("Times", 12, 0, 0, &ascent);
  EXPECT_EQ(ascent, emToMils(up, 120000));
  EXPECT_EQ(height, emToMils(up, 120000) + emToMils(down, 120000));
  EXPECT_EQ(ImgTextHeight(nullptr, 12, 0, 0, &ascent), 0);
  EXPECT_EQ(ascent, 0);
}

TEST_F(TextLayout, HitTestingUprightAndTurnedText) {
  Text t;
  Start(t, "Times", 12, "mmm\nmmm", 1000, 2000);
  wqtSetFieldWidth(t.get(), 5000);
  ASSERT_EQ(constructForPrint(t.get()), nullptr);
  ASSERT_EQ(LineStarts(t.get()), (std::vector<int>{3}));
  struct Case {
    GEpoint at;
    int index;
  } cases[] = {
      {{1010, 1950}, 0}, {{1080, 1950}, 1}, {{1380, 1950}, 3},
      {{900, 2150}, 4},  // left of the second line's start: the index after the break
      {{1140, 2150}, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wqtNRindexAtPoint(t.get(), &c.at), c.index) << c.at.x << "," << c.at.y;
  GEpoint p{};
  pointAtIndex(t.get(), 4, &p);
  EXPECT_EQ(p.x, 1000);
  EXPECT_EQ(p.y, 2200);

  // Turned text: the nearest character centre, the earlier one on a tie, one more past the centre.
  Text r;
  Start(r, "Times", 12, "mm", 1000, 2000);
  WqTextAttr turn{};
  turn.angle = 900000;
  setTextAttrs(r.get(), &turn, kMaskAngle, 0, -1);
  ASSERT_EQ(constructForPrint(r.get()), nullptr);
  const std::vector<GEpoint> at = Positions(r.get());
  ASSERT_EQ(at[1].y - at[0].y, -130);
  auto centre = [&](int i) {
    const PerChar& c = r->perchars[i];
    return GEpoint{at[i].x + (c.corners[0] + c.corners[2] + c.corners[4] + c.corners[6]) / 4,
                   at[i].y + (c.corners[1] + c.corners[3] + c.corners[5] + c.corners[7]) / 4};
  };
  const GEpoint c0 = centre(0), c1 = centre(1);
  const GEpoint before{c0.x, c0.y + 10}, past{c1.x, c1.y - 10}, tie{c0.x, (c0.y + c1.y) / 2};
  EXPECT_EQ(indexAtPoint(r.get(), &before), 0);
  EXPECT_EQ(indexAtPoint(r.get(), &past), 2);
  EXPECT_EQ(indexAtPoint(r.get(), &tie), 1);  // character 0, and the point lies past its centre
}

TEST_F(TextLayout, CursorShapes) {
  Text t;
  Start(t, "Times", 12, "a");
  ASSERT_EQ(constructForPrint(t.get()), nullptr);
  std::int16_t p[8];
  std::int32_t rect[4] = {1, 1, 1, 1};
  ASSERT_EQ(getCursorPoints(t.get(), 1, 1, &t->runs[0], p, rect), 3);
  EXPECT_EQ((std::vector<int>(p, p + 6)), (std::vector<int>{-3, 5, 0, -2, 3, 5}));
  EXPECT_EQ((std::vector<int>(rect, rect + 4)), (std::vector<int>{0, 0, 0, 0}));
  ASSERT_EQ(getCursorPoints(t.get(), 1, 0, &t->runs[0], p, rect), 4);
  EXPECT_EQ((std::vector<int>(p, p + 8)), (std::vector<int>{-3, 2, 0, -2, 3, 2, 0, 5}));
  switchCursor(p, 0);
  EXPECT_EQ((std::vector<int>(p, p + 6)), (std::vector<int>{-3, 5, 0, -2, 3, 5}));
  ASSERT_EQ(getTriPoints(p, 18), 3);
  EXPECT_EQ((std::vector<int>(p, p + 6)), (std::vector<int>{-4, 5, 0, -4, 4, 5}));
  ASSERT_EQ(getTriPoints(p, 48), 3);
  EXPECT_EQ((std::vector<int>(p, p + 6)), (std::vector<int>{-6, 7, 0, -6, 6, 7}));
  // The bar: 80 percent of an em above the baseline (12 points: 13 pixels), 20 below.
  ASSERT_EQ(getCursorPoints(t.get(), 0, 1, &t->runs[0], p, rect), 2);
  EXPECT_EQ((std::vector<int>(p, p + 4)), (std::vector<int>{0, -10, 0, 3}));
}

TEST_F(TextLayout, OldAndNewIndexesOfAnEdit) {
  Text t;
  Start(t, "Times", 12, "abcdef");
  ASSERT_EQ(constructForPrint(t.get()), nullptr);
  t->edit.lift = 1;
  ASSERT_EQ(t.Insert(3, "X"), 1);         // the snapshot starts one before the edit
  ASSERT_EQ(delChars(t.get(), 5, 1), 1);  // "abcXdf": e goes
  WqText* snap = t->snapshot;
  ASSERT_NE(snap, nullptr);
  ASSERT_EQ(t->edit.first_editable, 2);
  EXPECT_EQ(getOldIndex(t.get(), snap, 3), -1);  // the inserted X
  EXPECT_EQ(getOldIndex(t.get(), snap, 4), 1);   // d
  EXPECT_EQ(getOldIndex(t.get(), snap, 5), 3);   // f
  EXPECT_EQ(getNewIndex(t.get(), snap, 2), -1);  // the deleted e
  EXPECT_EQ(getNewIndex(t.get(), snap, 1), 4);
  EXPECT_EQ(getNewIndex(t.get(), snap, 0), 2);
}

TEST_F(TextLayout, EditPositionsOfBoundedText) {
  Text t;
  Start(t, "Times", 12, "mmm mmm mmm mmm");
  Rect r(0, 0, 600, 5000);
  wqtSetBounder(t.get(), &r.bounder, 0, 0, 0, 0, nullptr, nullptr);
  ASSERT_EQ(constructForPrint(t.get()), nullptr);
  ASSERT_EQ(LineStarts(t.get()), (std::vector<int>{4, 8, 12}));
  EXPECT_EQ(wqtEditPos(t.get(), 10), 4);  // the previous line's start
  EXPECT_EQ(wqtEditPos(t.get(), 5), 0);
  wqtSetAlignment(t.get(), 1);
  ASSERT_EQ(constructForPrint(t.get()), nullptr);
  EXPECT_EQ(wqtEditPos(t.get(), 13), 4);  // two lines back when lines are centred
  Text plain;
  Start(plain, "Times", 12, "abc");
  ASSERT_EQ(constructForPrint(plain.get()), nullptr);
  EXPECT_EQ(wqtEditPos(plain.get(), 2), 1);
}

TEST_F(TextLayout, WordsAndParagraphBullets) {
  Text t;
  Start(t, "Times", 12, "ab-c d");
  int ws = 0, we = 0, ls = 0, le = 0;
  ASSERT_EQ(getWordIndices(t.get(), 1, &ws, &we, &ls, &le), 1);
  EXPECT_EQ(ws, 0);
  EXPECT_EQ(we, 3);
  Text blank;
  Start(blank, "Times", 12, " ab \n");
  int s = 0, e = 5;
  EXPECT_EQ(wqtTrimWordIndices(blank.get(), &s, &e), 1);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 3);

  TxBullet bullet{};
  TxIndent indent{};
  indent.bullet = &bullet;
  Text bare, words;
  Start(bare, "Times", 12, "\n\t");
  Start(words, "Times", 12, "\nab");
  EXPECT_EQ(wqtNeedBullet(bare.get(), &indent, 0), 0);  // a newline followed by a tab
  EXPECT_EQ(wqtNeedBullet(words.get(), &indent, 0), 1);
  EXPECT_EQ(wqtNeedBullet(words.get(), nullptr, 0), 0);
}

}  // namespace
}  // namespace texttest
