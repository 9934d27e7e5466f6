// Character editing, extraction, copies, position and edit mode of the rich-text object.
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/raster_services.h"
#include "runtime/testing/text_testing.h"
#include "runtime/text_geometry.h"
#include "text_fixture.h"

namespace {

using texttest::Runs;
using texttest::SetWeight;
using texttest::Text;
using RunList = std::vector<std::pair<int, int>>;

TEST(TextEdit, InsertingTakesTheRunOfThePreviousCharacter) {
  Text t;
  ASSERT_EQ(t.Insert(0, "abc"), 1);
  ASSERT_NE(t->perchars, nullptr);
  EXPECT_EQ(Runs(t.get()), (RunList{{3, 0}}));

  ASSERT_EQ(SetWeight(t.get(), 1, 0, 1), 1);
  ASSERT_EQ(t.Insert(0, "xyz"), 1);  // at 0: the old first character's run
  EXPECT_EQ(t.Chars(), "xyzabc");
  EXPECT_EQ(Runs(t.get()), (RunList{{4, 1}, {2, 0}}));
  ASSERT_EQ(t.Insert(6, "!"), 1);  // appending extends the last run
  EXPECT_EQ(Runs(t.get()), (RunList{{4, 1}, {3, 0}}));
  ASSERT_EQ(t.Insert(4, "-"), 1);  // after the first run's last character
  EXPECT_EQ(Runs(t.get()), (RunList{{5, 1}, {3, 0}}));

  EXPECT_EQ(t.Insert(9, "q"), 0);
  EXPECT_EQ(t.Insert(-1, "q"), 0);
  EXPECT_EQ(insChars(t.get(), nullptr, 0, 1), 0);
  EXPECT_EQ(t.Chars(), "xyza-bc!");
}

TEST(TextEdit, DeletingShortensAndTidiesRuns) {
  struct Case {
    int start, count;
    RunList runs;
  } cases[] = {
      {2, 3, {{2, 0}, {5, 0}}},          // a whole run above 0 goes
      {0, 2, {{0, 0}, {3, 1}, {5, 0}}},  // at 0 the emptied run stays
      {1, 5, {{1, 0}, {4, 0}}},          // across three runs: the middle one goes
      {5, 5, {{2, 0}, {3, 1}}},          // the last run: no empty run is left behind
      {0, 10, {{0, 0}}},                 // everything: one empty run
  };
  for (const Case& c : cases) {
    Text t("abcdefghij");
    ASSERT_EQ(SetWeight(t.get(), 1, 2, 3), 1);
    ASSERT_EQ(delChars(t.get(), c.start, c.count), 1) << c.start;
    EXPECT_EQ(Runs(t.get()), c.runs) << c.start << "+" << c.count;
    EXPECT_EQ(t->count, 10 - c.count);
  }
  Text t("abc");
  EXPECT_EQ(delChars(t.get(), 2, 2), 0);
  EXPECT_EQ(delChars(t.get(), 0, 0), 0);
  EXPECT_EQ(t.Chars(), "abc");
}

TEST(TextEdit, DeletingShrinksOnlyForMoreThanFiveItems) {
  Text t("abcdefghijklmnopqrst");
  wqrt::FailTextAllocationAfter(-1);
  ASSERT_EQ(delChars(t.get(), 0, 5), 1);
  EXPECT_EQ(wqrt::TextAllocationCount(), 0);  // allocation kept
  EXPECT_EQ(t->char_cap, 15);                 // but reported at the new count
  ASSERT_EQ(delChars(t.get(), 0, 6), 1);
  EXPECT_EQ(wqrt::TextAllocationCount(), 2);  // characters and records shrunk
  EXPECT_EQ(t->char_cap, 9);
  EXPECT_EQ(t.Chars(), "lmnopqrst");
}

TEST(TextEdit, FailedInsertionLeavesTheTextAsItWas) {
  bool succeeded = false;
  for (int skip = 0; skip < 10 && !succeeded; ++skip) {
    Text t("abcde");
    ASSERT_EQ(SetWeight(t.get(), 1, 1, 2), 1);
    // Fill the arrays to their capacity so the insertion has to grow them.
    while (t->count + 1 < t->char_cap) ASSERT_EQ(t.Insert(t->count, "z"), 1);
    const std::string before = t.Chars();
    const RunList runs = Runs(t.get());
    wqrt::FailTextAllocationAfter(skip);
    const int result = t.Insert(2, "XYZ");
    wqrt::FailTextAllocationAfter(-1);
    if (result == 1) {
      succeeded = true;
      EXPECT_EQ(t->count, static_cast<int>(before.size()) + 3);
    } else {
      EXPECT_EQ(t.Chars(), before);
      EXPECT_EQ(Runs(t.get()), runs);
      // Every character still has its layout record.
      EXPECT_GE(t->perchar_cap, t->count);
    }
  }
  EXPECT_TRUE(succeeded);
}

TEST(TextEdit, Extraction) {
  Text t("abcdefghij");
  TXStr* out = nullptr;
  ASSERT_EQ(getTextFromIndex(t.get(), &out, -3, 0), 1);
  EXPECT_EQ(std::string(out, out + 10), "abcdefghij");
  freeTxString(out);
  ASSERT_EQ(getTextFromIndex(t.get(), &out, 8, 4), 1);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(out), 4), std::u16string(u"ij\0\0", 4));
  freeTxString(out);
  int n = 0;
  ASSERT_EQ(getText(t.get(), &out, &n), 1);
  EXPECT_EQ(n, 10);
  freeTxString(out);
  Text empty;
  EXPECT_EQ(getTextFromIndex(empty.get(), &out, 0, 0), 0);
  EXPECT_EQ(out, nullptr);
}

TEST(TextEdit, NewDefaultsReplaceTheCharactersAtTheNextEdit) {
  Text t("abcdef");
  WqTextAttr a{};
  a.weight = 1;
  ASSERT_EQ(setDefaultTextAttrs(t.get(), &a, kMaskWeight), 1);
  ASSERT_EQ(t.Insert(3, "xy"), 1);
  EXPECT_EQ(t.Chars(), "xy");
  EXPECT_EQ(Runs(t.get()), (RunList{{2, 1}}));
}

TEST(TextEdit, LiftModeKeepsASnapshot) {
  Text t("abcdef");
  t->edit.lift = 1;
  const TXStr tab = 9;
  ASSERT_EQ(insChars(t.get(), &tab, 3, 1), 1);
  ASSERT_NE(t->snapshot, nullptr);
  EXPECT_EQ(t->edit.first_editable, 0);  // a tab takes the snapshot from the start
  EXPECT_EQ(t->snapshot->count, 6);
  EXPECT_TRUE(t->perchars[3].flags & kCharInserted);
  wqtClearOldText(t.get());
  EXPECT_EQ(t->snapshot, nullptr);
  EXPECT_EQ(t->edit.lift, 0);

  Text u("abcdef");
  u->edit.lift = 1;
  ASSERT_EQ(delChars(u.get(), 2, 2), 1);
  ASSERT_NE(u->snapshot, nullptr);
  // An edit of a left-aligned text without field begins one character earlier.
  EXPECT_EQ(u->edit.first_editable, 1);
  ASSERT_EQ(u->snapshot->count, 5);
  EXPECT_FALSE(u->snapshot->perchars[0].flags & kCharDeleted);
  EXPECT_TRUE(u->snapshot->perchars[1].flags & kCharDeleted);
  EXPECT_TRUE(u->snapshot->perchars[2].flags & kCharDeleted);
  EXPECT_FALSE(u->snapshot->perchars[3].flags & kCharDeleted);
  // While the snapshot lives, nothing before the first editable index changes.
  EXPECT_EQ(u.Insert(0, "q"), 0);
  EXPECT_EQ(delChars(u.get(), 0, 1), 0);
}

TEST(TextEdit, CopiesStartAtTheFirstEditableIndex) {
  Text empty;
  EXPECT_EQ(wqtCopy(empty.get()), nullptr);

  Text t("abcdefghij");
  ASSERT_EQ(SetWeight(t.get(), 1, 3, 4), 1);
  t->edit.first_editable = 5;
  WqText* copy = wqtCopy(t.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::string(copy->chars, copy->chars + copy->count), "fghij");
  EXPECT_EQ(Runs(copy), (RunList{{2, 1}, {3, 0}}));
  EXPECT_NE(copy->runs[0].family, t->runs[1].family);
  EXPECT_EQ(copy->edit.first_editable, 0);
  EXPECT_EQ(copy->snapshot, nullptr);
  dwqtext(copy);
  free(copy);
}

TEST(TextEdit, Position) {
  Text t("abc");
  const GEpoint to{100, 200};
  t->origin = GEpoint{10, 20};
  EXPECT_EQ(setPos(t.get(), &to), 0);
  EXPECT_EQ(t->anchor.x, 100);
  EXPECT_EQ(t->origin.x, 110);
  EXPECT_EQ(t->origin.y, 220);
  GEpoint at{};
  wqtGetPos(t.get(), &at);
  EXPECT_EQ(at.x, 100);
  wqtGetPos(nullptr, &at);
  EXPECT_EQ(at.x, 0);

  GEpoint square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 0}};
  GEpath poly{4, 0, square, nullptr};
  TxBounder bounder{0, 1, &poly};
  wqtSetBounder(t.get(), &bounder, 0, 0, 0, 0, nullptr, nullptr);
  const GEpoint elsewhere{5, 5};
  EXPECT_EQ(setPos(t.get(), &elsewhere), 1);
  EXPECT_EQ(t->anchor.x, 100);
  EXPECT_EQ(t->origin.x, 110);
}

std::vector<int> gPixelCall;
void RecordingPixel(int model, int c, int m, int y, int k, int highest, int* index) {
  gPixelCall = {model, c, m, y, k, highest};
  *index = 42;
}

TEST(TextEdit, StartEditKeepsTheFirstColours) {
  WqRasterServices table{};
  table.getRealPixel = RecordingPixel;
  wqtSetRasterServices(&table);
  Text t("abc");
  // Cyan 200, black 100: red would be -45; it stays at 0.
  const std::int32_t colour[2] = {
      0, static_cast<std::int32_t>(200u | 30u << 8 | 0u << 16 | 100u << 24)};
  const std::int32_t rect[4] = {1, 2, 3, 4};
  wqtStartEdit(t.get(), 7, rect, colour);
  EXPECT_EQ(gPixelCall, (std::vector<int>{2, 200, 30, 0, 100, 255}));
  EXPECT_EQ(t->edit.lift_pixel, 42u);
  EXPECT_EQ(t->edit.lift_color, 0xFF000000u | 0u << 16 | 125u << 8 | 155u);
  EXPECT_EQ(t->edit.pixmap, 7u);
  EXPECT_TRUE(t->edit.cursor_flags & kCursorEditMode);
  const std::int32_t none[2] = {-1, 0};
  wqtStartEdit(t.get(), 9, nullptr, none);
  EXPECT_EQ(t->edit.pixmap, 7u);
  EXPECT_EQ(t->edit.lift_pixel, 42u);
  EXPECT_EQ(t->edit.edit_rect[3], 4);
  wqtSetRasterServices(nullptr);

  // Without a colour: the display's foreground pixel (none here) and no lift colour.
  Text u("abc");
  wqtStartEdit(u.get(), 1, nullptr, nullptr);
  EXPECT_EQ(u->edit.lift_color, 0xFFFFFFFFu);
  EXPECT_EQ(u->edit.lift_pixel, 0u);
}

}  // namespace
