// Attribute runs: ranges split where they cut runs, tidying, defaults, reading attributes out, and
// a failing allocation that leaves the runs as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "runtime/testing/text_testing.h"
#include "text_fixture.h"

namespace {

using texttest::Runs;
using texttest::SetWeight;
using texttest::Text;
using RunList = std::vector<std::pair<int, int>>;

TEST(TextRuns, RangeSplitsOnlyWhereItChangesSomething) {
  Text t("abcdefghij");
  // The arguments after the text are weight, first character and count, and each pair from Runs is
  // a length with its weight. Characters 2 to 4 of ten take weight 1, so the single run becomes 2
  // + 3 + 5.
  ASSERT_EQ(SetWeight(t.get(), 1, 2, 3), 1);
  EXPECT_EQ(Runs(t.get()), (RunList{{2, 0}, {3, 1}, {5, 0}}));

  // Equal values without fills: no split.
  Text same("abcdefghij");
  // The result 1 means the arguments were accepted, not that a run changed: weight 0 is what these
  // characters already have.
  ASSERT_EQ(SetWeight(same.get(), 0, 2, 3), 1);
  EXPECT_EQ(Runs(same.get()), (RunList{{10, 0}}));

  // A fill in the mask always counts as a change, so it splits at both ends.
  Text filled("abcdefghij");
  TxFill fill{};
  WqTextAttr a{};
  a.text_fill = &fill;
  ASSERT_EQ(setTextAttrs(filled.get(), &a, kMaskTextFill, 2, 3), 1);
  EXPECT_EQ(Runs(filled.get()), (RunList{{2, 0}, {3, 0}, {5, 0}}));
  // Only the covered run gets a fill, and it is a copy: the run must not point at the caller's
  // local record.
  EXPECT_NE(filled->runs[1].text_fill, nullptr);
  EXPECT_NE(filled->runs[1].text_fill, &fill);
  EXPECT_EQ(filled->runs[0].text_fill, nullptr);

  // Neighbours that become equal stay separate runs.
  ASSERT_EQ(SetWeight(t.get(), 0, 2, 3), 1);
  EXPECT_EQ(Runs(t.get()), (RunList{{2, 0}, {3, 0}, {5, 0}}));

  // A range over a whole run and into the next; count -1 reaches the end.
  ASSERT_EQ(SetWeight(t.get(), 2, 2, -1), 1);
  EXPECT_EQ(Runs(t.get()), (RunList{{2, 0}, {3, 2}, {5, 2}}));

  // Arguments out of range change nothing.
  EXPECT_EQ(SetWeight(t.get(), 3, 8, 3), 0);
  EXPECT_EQ(SetWeight(t.get(), 3, -1, 1), 0);
  EXPECT_EQ(SetWeight(nullptr, 3, 0, 1), 0);
  EXPECT_EQ(Runs(t.get()), (RunList{{2, 0}, {3, 2}, {5, 2}}));
}

TEST(TextRuns, ZeroFirstCodeMatchingSecondIsNoChange) {
  Text t("abcdef");
  WqTextAttr a{};
  a.codes[0] = 5;
  a.codes[1] = 7;
  ASSERT_EQ(setTextAttrs(t.get(), &a, kMaskCodes, 0, -1), 1);
  a.codes[0] = 0;
  a.codes[1] = 7;
  // The run holds {5, 7} and the request is {0, 7}. The zero is not compared with the 5, and the
  // second codes agree, so the text stays one run.
  ASSERT_EQ(setTextAttrs(t.get(), &a, kMaskCodes, 2, 2), 1);
  EXPECT_EQ(Runs(t.get()).size(), 1u);
  a.codes[1] = 9;
  // Now 9 differs from the stored 7, so characters 2 and 3 are cut out and the six characters
  // become runs of 2, 2 and 2.
  ASSERT_EQ(setTextAttrs(t.get(), &a, kMaskCodes, 2, 2), 1);
  EXPECT_EQ(Runs(t.get()).size(), 3u);
}

TEST(TextRuns, TransformValuesClearTheRunsIdentity) {
  Text t("abc");
  WqTextAttr a{};
  a.angle = 900000;
  ASSERT_EQ(setTextAttrs(t.get(), &a, kMaskAngle, 0, -1), 1);
  EXPECT_EQ(t->runs[0].xform.angle, 900000);
  EXPECT_EQ(t->runs[0].xform.identity & 1, 0u);
  // A target matrix still marked as computed would go on showing the old angle.
  EXPECT_EQ(t->runs[0].target.flags & kXformComputed, 0u);
  // Going back to angle 0 must set the identity bit again; it follows the current values and does
  // not stay cleared after the first change.
  a.angle = 0;
  ASSERT_EQ(setTextAttrs(t.get(), &a, kMaskAngle, 0, -1), 1);
  EXPECT_EQ(t->runs[0].xform.identity & 1, 1u);
}

TEST(TextRuns, ReadingAttributes) {
  // Without runs: the built-in defaults.
  WqText bare{};
  WqTextAttr* out = nullptr;
  int n = 0;
  ASSERT_EQ(getTextAttrs(&bare, 0, -1, &out, &n), 1);
  ASSERT_EQ(n, 1);
  EXPECT_STREQ(out[0].family, "Times");
  EXPECT_EQ(out[0].size, 120000);
  EXPECT_EQ(out[0].fg, 255u);
  EXPECT_EQ(out[0].bg, 0u);
  freeTextAttrs(out, n);

  Text t("abcdefghij");
  ASSERT_EQ(SetWeight(t.get(), 1, 2, 3), 1);
  // Count 0 counts as 1: the run of character 3 with its whole length.
  ASSERT_EQ(getTextAttrs(t.get(), 3, 0, &out, &n), 1);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(out[0].length, 3);
  EXPECT_EQ(out[0].weight, 1);
  freeTextAttrs(out, n);
  // Character 1 lies inside the first run, yet that run is reported with its full length 2, not
  // with the one character left from there on.
  ASSERT_EQ(getTextAttrs(t.get(), 1, -1, &out, &n), 1);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(out[0].length, 2);
  EXPECT_EQ(out[2].length, 5);
  freeTextAttrs(out, n);
  // Without a place for the records the call fails, and it also resets n, which still held 3 from
  // the read before.
  EXPECT_EQ(getTextAttrs(t.get(), 0, 1, nullptr, &n), 0);
  EXPECT_EQ(n, 0);

  // Strike-through and the override mirror the run.
  WqTextAttr a{};
  a.flags = kAttrStruck;
  ASSERT_EQ(setTextAttrs(t.get(), &a, kMaskStruck, 0, 2), 1);
  // The record is zeroed and on the heap because freeTextAttrs takes it afterwards, as it does the
  // arrays from getTextAttrs.
  auto* read = static_cast<WqTextAttr*>(calloc(1, sizeof(WqTextAttr)));
  ASSERT_EQ(wqtAttAtPos(t.get(), read, 0), 1);
  EXPECT_EQ(read->flags & kAttrStruck, kAttrStruck);
  EXPECT_EQ(read->flags & kAttrOverrideGiven, 0u);
  freeTextAttrs(read, 1);
}

TEST(TextRuns, Defaults) {
  Text t;
  WqTextAttr none{};
  // With mask 0 no field of the record counts as given, so its null family and zero size do not
  // replace the built-in values.
  ASSERT_EQ(setDefaultTextAttrs(t.get(), &none, 0), 1);
  ASSERT_NE(t->defaults, nullptr);
  EXPECT_STREQ(t->defaults->family, "Times");
  EXPECT_EQ(t->defaults->size, 120000);
  EXPECT_EQ(t->defaults->fg, 255u);
  EXPECT_EQ(t->default_mask, 0u);

  // Given values over the built-in ones; the next edit starts from them.
  WqTextAttr a{};
  char family[] = "Helvetica";
  a.family = family;
  a.size = 100000;
  ASSERT_EQ(setDefaultTextAttrs(t.get(), &a, kMaskFamily | kMaskSize), 1);
  EXPECT_EQ(t->state & kStateDefaults, 0u);
  ASSERT_EQ(t.Insert(0, "xy"), 1);
  EXPECT_STREQ(t->runs[0].family, "Helvetica");
  // Sizes are in 1/10000 point: 100000 becomes 10 points, and the built-in 120000 is 12.
  EXPECT_FLOAT_EQ(t->runs[0].points, 10.0f);
  WqTextAttr* def = nullptr;
  ASSERT_EQ(wqtGetDefTextAttr(t.get(), &def), 1);
  EXPECT_STREQ(def->family, "Helvetica");
  freeTextAttrs(def, 1);

  WqTextAttr hard{};
  ASSERT_EQ(getHardcodedDefaults(&hard, 0), 1);
  EXPECT_STREQ(hard.family, "Times");
  EXPECT_EQ(hard.line_fg, 255u);
  // The record itself is on the stack, so only its family string is freed here; freeTextAttrs is
  // for heap records.
  free(hard.family);
}

TEST(TextRuns, OwnedRecordsAreDeepCopies) {
  // A one-bit pattern 9 wide: rows of 2 bytes (rounded up to even), 3 rows.
  static std::uint8_t pixels[6] = {1, 2, 3, 4, 5, 6};
  char fore[] = "red";
  TxFill fill{};
  fill.fill.pat_pixels = pixels;
  fill.fill.pat_rows = 3;
  fill.fill.pat_width = 9;
  fill.fill.pat_depth = 1;
  fill.fill.fore.name = fore;
  TxFill* copy = nullptr;
  ASSERT_EQ(wqtDuplicateFillPattern(&fill, &copy, 0), 1);
  EXPECT_NE(copy->fill.pat_pixels, pixels);
  EXPECT_EQ(std::memcmp(copy->fill.pat_pixels, pixels, 6), 0);
  EXPECT_NE(copy->fill.fore.name, fore);
  EXPECT_STREQ(copy->fill.fore.name, "red");
  EXPECT_EQ(copy->fill.pat_name, nullptr);
  // Only the copy may go to the free function: the source points at static and stack storage.
  wqtFreeFillPattern(copy);

  TxBullet bullet{};
  bullet.shown = 1;
  std::uint32_t block[kGEattrsWords] = {7};
  bullet.attrs = block;
  TxIndent indent{};
  indent.values[0] = 40;
  indent.bullet = &bullet;
  // The target exists before the copy, which fills it in. Each level below it, the bullet and then
  // its attribute block, must get storage of its own.
  TxIndent* to = wqtNewDefaultIndent(0);
  ASSERT_EQ(wqtCopyIndent(&indent, to, 0), 1);
  ASSERT_NE(to->bullet, nullptr);
  EXPECT_NE(to->bullet, &bullet);
  EXPECT_NE(to->bullet->attrs, block);
  EXPECT_EQ(to->bullet->attrs[0], 7u);
  EXPECT_EQ(to->values[0], 40);
  wqtFreeIndent(to);
}

TEST(TextRuns, FailedAllocationLeavesRunsAsTheyWere) {
  char family[] = "Courier";
  WqTextAttr a{};
  a.family = family;
  a.weight = 1;
  bool succeeded = false;
  // Every round takes a new text and lets one more allocation through before the failure, so each
  // allocation of the call fails once until a round completes.
  for (int skip = 0; skip < 40 && !succeeded; ++skip) {
    Text t("abcdefghij");
    ASSERT_EQ(SetWeight(t.get(), 2, 4, 2), 1);
    const RunList before = Runs(t.get());
    // Armed only after the setup, so that the allocations of SetWeight are not counted, and
    // disarmed straight after the call under test.
    wqrt::FailTextAllocationAfter(skip);
    const int result = setTextAttrs(t.get(), &a, kMaskFamily | kMaskWeight, 1, 7);
    wqrt::FailTextAllocationAfter(-1);
    if (result == 1) {
      succeeded = true;
      // The runs were 4, 2 and 4 long. The range covers characters 1 to 7, which cuts the first
      // into 1 + 3 and the last into 2 + 2; the middle run is only rewritten.
      EXPECT_EQ(Runs(t.get()), (RunList{{1, 0}, {3, 1}, {2, 1}, {2, 1}, {2, 0}})) << skip;
      EXPECT_STREQ(t->runs[2].family, "Courier");
    } else {
      EXPECT_EQ(Runs(t.get()), before) << skip;
      for (int i = 0; i < t->count; ++i) ASSERT_EQ(t->chars[i], "abcdefghij"[i]);
      EXPECT_STREQ(t->runs[0].family, "Times") << skip;
    }
  }
  // Without this check the test could pass with all 40 rounds failing and the finished result
  // never compared.
  EXPECT_TRUE(succeeded);
}

}  // namespace
