// Find and replace over a laid-out window: the order of the visit and its
// wrap, hidden rows, the texts searched, whole-cell and substring matching
// with patterns, replacing, the length limit and the undo steps.
#include "interaction/find_replace.h"

#include <gtest/gtest.h>

#include <string>

#include "../display/layout_fixture.h"
#include "formula/typed_input.h"
#include "model/cell_store.h"
#include "model/messages/messages.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"

namespace gridwork::testing {
namespace {

// Cells are put into a laid-out sheet, the cursor is set straight in the window record, and the
// searches then run from that cursor. Most tests read the result back from two places: the cursor,
// which a find moves, and the cell's contents text, which a replace rewrites.
class FindReplaceTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    ssVfyWindow(ctx(), 0);
  }
  void TearDown() override {
    // The length-limit test leaves a pending error with an argument text behind; it is released
    // while the context still exists, so before the base teardown.
    ssFreePendingMacroError(ctx());
    LayoutTest::TearDown();
  }
  SSCoord& Cur() { return Win()->currentCell; }
  // Takes the row first, while PutText and TextAt take the column first: At(3, 2) and PutText(2,
  // 3, 0, ...) mean the same cell, C4.
  void At(int32_t row, int column, int sheet = 0) {
    Cur() = SSCoord{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
  }
  std::string TextAt(int column, int32_t row, int sheet = 0) {
    const uint32_t id = GetCell(ctx(), column, row, sheet);
    if (id == 0) return "<none>";
    char text[kFindTextSize];
    getCellStr(ctx(), text, id, Cell(id)->kind, 0);
    return text;
  }
  // Mode 0 only searches, so the replacement stays empty. With shown at 0 the contents are
  // searched instead of the displayed texts, which is how a formula can be found by its source.
  int Find(const char* text, int whole = 0, int caseFlag = 0, int shown = 1) {
    return FindReplace(ctx(), 0, nullptr, text, "", caseFlag, whole, 1, shown);
  }
};

TEST_F(FindReplaceTest, FindSkipsTheCurrentMatchAndWrapsBackToIt) {
  PutText(0, 0, 0, "apple");
  PutText(2, 3, 0, "pineapple");
  PutText(1, 5, 0, "pear");
  At(0, 0);
  // The cursor stands on a match already, yet C4 is found first: the visit starts after the
  // current cell and reaches that cell last.
  EXPECT_EQ(Find("apple"), 1);
  EXPECT_EQ(Cur().row, 3);
  EXPECT_EQ(Find("apple"), 1);  // wraps to the first
  EXPECT_EQ(Cur().row, 0);
  At(5, 1);  // a single match, starting on it: found last
  EXPECT_EQ(Find("pear"), 1);
  EXPECT_EQ(Cur().row, 5);
  At(2, 2);
  EXPECT_EQ(Find("plum"), 0);
  EXPECT_EQ(Find(""), 0);
  EXPECT_EQ(Cur().row, 2);  // put back
}

TEST_F(FindReplaceTest, HiddenRowsAreSkippedTitleRowsAreSearched) {
  PutText(0, 1, 0, "key");
  PutText(0, 4, 0, "key");
  // Rows 1 to 4 are left out of the visible spans, which hides both matches; only row 1 comes back
  // into the search, as a title row.
  SetSpans({{0, 0}, {5, 32766}}, {{0, 701}});
  TitleRows({1});
  At(0, 0);
  EXPECT_EQ(Find("key"), 1);
  EXPECT_EQ(Cur().row, 1);  // the title row, not the hidden row 4
  EXPECT_EQ(Find("key"), 1);
  EXPECT_EQ(Cur().row, 1);
}

TEST_F(FindReplaceTest, ContentsTextsOfFormulasAndNumbers) {
  PutNumber(0, 0, 0, 1.0 / 3.0);
  At(2, 0);
  // LoadCell enters the formula at the cursor, so the At before it decides that it lands in A3.
  ASSERT_NE(LoadCell(ctx(), "=A1*2"), 0u);
  EXPECT_EQ(TextAt(0, 0), "0.333333333333333");
  EXPECT_EQ(TextAt(0, 2), "=A1*2");
  At(5, 5);
  EXPECT_EQ(Find("A1*2", 0, 0, 0), 1);  // a pattern: "*" is a glob character
  EXPECT_EQ(Cur().row, 2);
  // Fourteen digits match inside the fifteen of the contents text; from A3 the search has to wrap
  // to reach A1.
  EXPECT_EQ(Find("33333333333333", 0, 0, 0), 1);
  EXPECT_EQ(Cur().row, 0);
}

// ssFullSearch answers 0 for a match, like strcmp, and must cover the whole text: "a*b" takes
// "a12b" but not "a12bc". A first flag of 1 makes case count.
TEST_F(FindReplaceTest, WholeCellAndSubstringPatterns) {
  EXPECT_EQ(ssFullSearch(ctx(), 1, "a12b", "a*b", 1), 0);
  EXPECT_NE(ssFullSearch(ctx(), 1, "a12bc", "a*b", 1), 0);
  EXPECT_EQ(ssFullSearch(ctx(), 0, "ABC", "abc", 0), 0);
  EXPECT_NE(ssFullSearch(ctx(), 1, "ABC", "abc", 0), 0);
  int end = 0;
  // ssStrStr returns the start of the match, or -1, and sets end to the last matched character,
  // not one past it: "a12b" in "a12bc" gives 0 and 3.
  EXPECT_EQ(ssStrStr(ctx(), 1, "a12bc", "a*b", 1, &end), 0);
  EXPECT_EQ(end, 3);
  EXPECT_EQ(ssStrStr(ctx(), 0, "xxAbC", "abc", 0, &end), 2);
  EXPECT_EQ(end, 4);
  EXPECT_EQ(ssStrStr(ctx(), 1, "xxAbC", "abc", 0, &end), -1);
}

// The replacement contains the searched text, so scanning the inserted part again would never
// finish or would grow the cell further. Two matches in "ab ab" must give exactly "abab abab".
TEST_F(FindReplaceTest, ReplaceAllReplacesEachMatchOnceUnderOneUndoStep) {
  PutText(0, 0, 0, "ab ab");
  PutText(1, 2, 0, "cab");
  PutText(1, 3, 0, "none");
  At(0, 0);
  EXPECT_EQ(FindReplace(ctx(), 2, nullptr, "ab", "abab", 1, 0, 1, 1), 1);
  EXPECT_EQ(TextAt(0, 0), "abab abab");
  EXPECT_EQ(TextAt(1, 2), "cabab");
  EXPECT_EQ(TextAt(1, 3), "none");
}

// Mode 1 replaces the match under the cursor and then moves to the next one. The result tells
// whether the replacement was made, not whether another match follows: the second call still gives
// 1.
TEST_F(FindReplaceTest, ReplaceCurrentThenFindTheNext) {
  PutText(0, 0, 0, "red");
  PutText(0, 4, 0, "red");
  At(0, 0);
  EXPECT_EQ(FindReplace(ctx(), 1, nullptr, "red", "blue", 0, 1, 1, 1), 1);
  EXPECT_EQ(TextAt(0, 0), "blue");
  EXPECT_EQ(Cur().row, 4);
  EXPECT_EQ(FindReplace(ctx(), 1, nullptr, "red", "blue", 0, 1, 1, 1), 1);
  EXPECT_EQ(Cur().row, 4);  // no more: back on the replaced cell
  At(7, 7);                 // no current cell
  EXPECT_EQ(FindReplace(ctx(), 1, nullptr, "red", "blue", 0, 1, 1, 1), 0);
}

// One Undo has to bring back both cells of a replace-all, including the one with two matches; a
// single replacement is one step as well.
TEST_F(FindReplaceTest, ReplacementsAreUndoneInOneStep) {
  PutText(0, 0, 0, "ab ab");
  PutText(1, 2, 0, "cab");
  At(0, 0);
  ASSERT_EQ(FindReplace(ctx(), 2, nullptr, "ab", "x", 1, 0, 1, 1), 1);
  EXPECT_EQ(TextAt(0, 0), "x x");
  EXPECT_EQ(TextAt(1, 2), "cx");
  EXPECT_EQ(Undo(ctx()), 1);
  EXPECT_EQ(TextAt(0, 0), "ab ab");
  EXPECT_EQ(TextAt(1, 2), "cab");
  At(0, 0);
  ASSERT_EQ(FindReplace(ctx(), 1, nullptr, "ab ab", "y", 0, 1, 1, 1), 1);
  EXPECT_EQ(TextAt(0, 0), "y");
  EXPECT_EQ(Undo(ctx()), 1);
  EXPECT_EQ(TextAt(0, 0), "ab ab");
}

TEST_F(FindReplaceTest, ReplaceAllWithoutAMatchChangesNothingAndClosesTheJournal) {
  PutText(0, 0, 0, "abc");
  At(0, 0);
  EXPECT_EQ(FindReplace(ctx(), 2, nullptr, "zzz", "y", 0, 0, 1, 1), 0);
  EXPECT_EQ(TextAt(0, 0), "abc");
  // An undo step left open here would take in the changes of whatever command comes next.
  EXPECT_EQ(ctx()->undo.undoActive, 0);
}

TEST_F(FindReplaceTest, AReplacementPastTheLimitLeavesTheCellAndNamesIt) {
  // Doubling each "a" would make 2000 characters. The cell must keep all 1000 old ones, not a cut
  // or partly replaced text.
  PutText(1, 1, 0, std::string(1000, 'a').c_str());
  At(0, 0);
  // The flag is set only around the call, so that the error is left in the pending record, where
  // its number and the cell's address can be checked.
  ctx()->display.pendingError.commandRunning = 1;
  FindReplace(ctx(), 2, nullptr, "a", "aa", 0, 0, 1, 1);
  ctx()->display.pendingError.commandRunning = 0;
  EXPECT_EQ(ctx()->display.pendingError.number, 20510);
  ASSERT_NE(ctx()->display.pendingError.argument, nullptr);
  EXPECT_STREQ(ctx()->display.pendingError.argument, "A:B2");
  EXPECT_EQ(TextAt(1, 1), std::string(1000, 'a'));
}

TEST_F(FindReplaceTest, ARangeOverThreeSheetsWithAnEmptyMiddleOne) {
  PutText(0, 0, 0, "x");
  PutText(0, 0, 2, "x");
  // The fields run first row, last row, first column, first sheet, last column, last sheet: this
  // is A1..D4 on sheets 0 to 2. Sheet 1 has no cells, and the visit must pass over it instead of
  // ending there.
  const SSRange range{0, 3, 0, 0, 3, 2};
  At(0, 0);
  EXPECT_EQ(FindReplace(ctx(), 0, &range, "x", "", 0, 1, 0, 1), 1);
  EXPECT_EQ(Cur().sheet, 2);
  EXPECT_EQ(FindReplace(ctx(), 2, &range, "x", "y", 0, 1, 0, 1), 1);
  EXPECT_EQ(TextAt(0, 0, 0), "y");
  EXPECT_EQ(TextAt(0, 0, 2), "y");
}

// The range is B2..C3 on two sheets. A step from the last corner of sheet 0 goes to B2 of sheet 1,
// and one from the last corner of sheet 1 returns to sheet 0.
TEST_F(FindReplaceTest, StepsWrapThroughTheRange) {
  const SSRange r{1, 2, 1, 0, 2, 1};
  SSCoord p{2, 2, 0};
  ssMoveGetNextCell(ctx(), &r, &p, 1);
  EXPECT_EQ(p.row, 1);
  EXPECT_EQ(p.column, 1);
  EXPECT_EQ(p.sheet, 1);
  p = SSCoord{2, 2, 1};
  ssMoveGetNextCell(ctx(), &r, &p, 0);
  EXPECT_EQ(p.sheet, 0);
  const SSCoord a{1, 1, 0}, b{2, 2, 0};
  // Each sheet of the range has four cells, and the two corners are the first and the last of
  // them, so three steps lie between.
  EXPECT_EQ(ssMoveGetCellDiff(ctx(), &r, &a, &b), 3);
}

}  // namespace
}  // namespace gridwork::testing
