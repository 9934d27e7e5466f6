// Argument prompts: items cut at commas and blanks, kinds, limits, the
// one-shot unmark flag, and default sheet names.
#include "formula/command_prompt.h"

#include <string>

#include "formula_fixture.h"

namespace gridwork::testing {
namespace {

// Checks how a prompt's argument text is split into items, limited by kind and count, and tied to
// marks. ReadPrompt takes one item at a time and moves pos forward until it reports the end, while
// VfyPrompt goes through a whole list and returns 0 or a message id. The two statics let the hook
// lambdas, which capture nothing, report back to the test.
class PromptTest : public FormulaTest {
 protected:
  static inline int killed_ = -1;
  static inline bool noted_ = false;
};

TEST_F(PromptTest, ItemsEndAtCommasAndBlanks) {
  const char* text = "A1, B2";
  int pos = 0;
  SSRange r{};
  ASSERT_EQ(ReadPrompt(ctx(), 1, text, &r, &pos), kPromptItem);
  EXPECT_EQ(r.firstColumn, 0);
  // The comma at index 2 is consumed, and the next read skips the blank by itself.
  EXPECT_EQ(pos, 3);  // the blank before B2
  ASSERT_EQ(ReadPrompt(ctx(), 1, text, &r, &pos), kPromptItem);
  EXPECT_EQ(r.firstColumn, 1);
  EXPECT_EQ(ReadPrompt(ctx(), 1, text, &r, &pos), kPromptEnd);
}

TEST_F(PromptTest, ItemErrors) {
  SSRange r{};
  int pos = 0;
  EXPECT_EQ(ReadPrompt(ctx(), 1, ",A1", &r, &pos), kPromptEmpty);
  pos = 0;
  EXPECT_EQ(ReadPrompt(ctx(), 3, "A1", &r, &pos), kPromptBadItem);
  // 512 characters still count as an item and fail only as a bad address, while 513 are refused
  // for their length.
  const std::string longest(512, 'A');
  pos = 0;
  EXPECT_EQ(ReadPrompt(ctx(), 1, longest.c_str(), &r, &pos), kPromptBadItem);
  const std::string tooLong(513, 'A');
  pos = 0;
  EXPECT_EQ(ReadPrompt(ctx(), 1, tooLong.c_str(), &r, &pos), kPromptTooLong);
}

TEST_F(PromptTest, ListsByKindAndCount) {
  EXPECT_EQ(VfyPrompt(ctx(), 1, "A1 B2", 2), 0);
  EXPECT_EQ(VfyPrompt(ctx(), 1, "A1 B2", 1), 20576);
  // A count of 0 means no upper limit, but a blank list is still refused, as the next check shows.
  EXPECT_EQ(VfyPrompt(ctx(), 1, "A1 B2", 0), 0);
  EXPECT_EQ(VfyPrompt(ctx(), 1, "   ", 0), 20576);
  // Kind 0 mixes forms: a cell range, a pair of columns and a pair of rows make three items.
  EXPECT_EQ(VfyPrompt(ctx(), 0, "A1..B2,C-D 4..6", 3), 0);
  EXPECT_EQ(VfyPrompt(ctx(), 5, "A1..B2", 0), 20580);
  EXPECT_EQ(VfyPrompt(ctx(), 2, "A1", 0), 20577);
  EXPECT_EQ(VfyPrompt(ctx(), 6, "A1", 0), 27703);
  EXPECT_EQ(VfyPrompt(ctx(), 4, "C 3..9", 2), 0);
}

TEST_F(PromptTest, UnmarkFlagTakesAwayTheMatchingMark) {
  killed_ = -1;
  noted_ = false;
  ssFormulaHooks().noteMarks = [](SSContext*) { noted_ = true; };
  // Only column B carries a mark, number 7. Reading A1 therefore finds none and must leave the
  // one-shot flag set for the read of B1.
  ssFormulaHooks().isMarked = [](SSContext*, const SSRange* r) {
    return r->firstColumn == 1 ? 7 : -1;
  };
  ssFormulaHooks().killMark = [](SSContext*, int mark) { killed_ = mark; };
  ssFormulaLang(ctx()).unmarkOnce = 1;
  SSRange r{};
  EXPECT_EQ(Read1(ctx(), 1, "A1", &r), kPromptItem);
  EXPECT_TRUE(noted_);
  EXPECT_EQ(killed_, -1);
  EXPECT_EQ(ssFormulaLang(ctx()).unmarkOnce, 1);
  EXPECT_EQ(Read1(ctx(), 1, "B1", &r), kPromptItem);
  EXPECT_EQ(killed_, 7);
  EXPECT_EQ(ssFormulaLang(ctx()).unmarkOnce, 0);
}

TEST_F(PromptTest, DefaultSheetNames) {
  EXPECT_EQ(IsDefPlateStr(ctx(), "C"), 2);
  // IV is 9 * 26 + 22 = 256 counted from one, so its index is 255, the last one. IW would be 256
  // and is refused.
  EXPECT_EQ(IsDefPlateStr(ctx(), "iv"), 255);
  EXPECT_EQ(IsDefPlateStr(ctx(), "IW"), -1);
  EXPECT_EQ(IsDefPlateStr(ctx(), "A-C"), -1);
  EXPECT_EQ(IsDefPlateStr(ctx(), "A1"), -1);
}

}  // namespace
}  // namespace gridwork::testing
