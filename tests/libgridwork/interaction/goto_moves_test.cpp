// Go-to over a laid-out window: the data edge, the line end, the next
// selected range, the history with going back and repeating, moves to a
// given cell, and the text-cell walk of the spelling checker.
#include "interaction/goto_moves.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../display/layout_fixture.h"
#include "model/doc_globals.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork::testing {
namespace {

// The tests share one small sheet: a filled block in column B and a lone cell in D20 that
// stretches the used extent to row 19. GotoScan takes a direction (0 left or back, 1 right or
// forward, 2 up, 3 down) and a code for what to look for; moves made through the goto calls are
// noted in a history that GotoUndo and GotoRedo walk.
class GotoTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    ssVfyWindow(ctx(), 0);
    for (int r = 1; r <= 4; ++r) PutNumber(1, r, 0, r);  // B2..B5
    PutNumber(3, 19, 0, 1);                              // D20: the used extent
  }
  SSCoord& Cur() { return Win()->currentCell; }
  // Writes the cursor directly, so nothing is noted in the goto history; tests use it to shift the
  // starting cell between moves.
  void At(int32_t row, int column) { Cur() = SSCoord{row, static_cast<int16_t>(column), 0}; }
  int Entries() {
    return zSizeArray(ctx(), static_cast<uint32_t>(g()->handles[handle::kGotoHistory]));
  }
  // Looks through all messages kept so far for the "!" of a refusal, so a test has to clear them
  // before the call it checks.
  static bool Rang() {
    for (const auto& m : hosttest::ShownMessages())
      if (m.shown == "!") return true;
    return false;
  }
};

TEST_F(GotoTest, DataEdgeDownStopsAtTheBlockEndThenCrossesTheGap) {
  At(1, 1);
  EXPECT_EQ(GotoScan(ctx(), 3, gotocode::kDataEdge), 1);
  EXPECT_EQ(Cur().row, 4);
  // Nothing more below in column B: the used edge, with 0.
  EXPECT_EQ(GotoScan(ctx(), 3, gotocode::kDataEdge), 0);
  // Row 19 comes from D20 in another column; B20 itself is empty, hence the result 0 although the
  // cursor moved.
  EXPECT_EQ(Cur().row, 19);
  PutNumber(1, 9, 0, 1);  // B10
  At(4, 1);
  EXPECT_EQ(GotoScan(ctx(), 3, gotocode::kDataEdge), 1);
  EXPECT_EQ(Cur().row, 9);
  At(4, 1);  // and back up to the block's end
  EXPECT_EQ(GotoScan(ctx(), 2, gotocode::kDataEdge), 1);
  EXPECT_EQ(Cur().row, 1);
}

// Column B is filled only down to row 4, so a line end taken from B20 could pull the cursor back
// up to B5. A move down must never go up.
TEST_F(GotoTest, AtTheLastUsedRowDownDoesNotMove) {
  for (int code : {gotocode::kDataEdge, gotocode::kLineEnd}) {
    At(19, 1);
    EXPECT_EQ(GotoScan(ctx(), 3, code), 0) << code;
    EXPECT_EQ(Cur().row, 19) << code;
  }
}

TEST_F(GotoTest, LineEndGoesToTheOutermostFilledCellOrTheSheetsEdge) {
  At(5, 0);  // an empty row
  EXPECT_EQ(GotoScan(ctx(), 1, gotocode::kLineEnd), 0);
  // With no filled cell in the row there is no outermost one, so the move runs to the last column,
  // 701, and not to the used edge in column D.
  EXPECT_EQ(Cur().column, 701);
  At(1, 1);
  EXPECT_EQ(GotoScan(ctx(), 3, gotocode::kLineEnd), 0);
  EXPECT_EQ(Cur().row, 4);
  At(3, 1);
  EXPECT_EQ(GotoScan(ctx(), 2, gotocode::kLineEnd), 0);
  EXPECT_EQ(Cur().row, 1);
}

TEST_F(GotoTest, NextSelectedRangeForwardAndBack) {
  const SSRange first{1, 2, 1, 0, 2, 0}, last{4, 5, 4, 0, 5, 0};
  PutMark(ctx(), &first);
  PutMark(ctx(), &last);
  At(4, 4);
  // No selected range follows the last one, and the search does not wrap to the first: the result
  // is 0 and the cursor stays.
  EXPECT_EQ(GotoScan(ctx(), 1, gotocode::kSelection), 0);
  EXPECT_EQ(Cur().row, 4);
  EXPECT_EQ(GotoScan(ctx(), 0, gotocode::kSelection), 1);
  EXPECT_EQ(Cur().row, 1);
  EXPECT_EQ(Cur().column, 1);
  EXPECT_EQ(GotoScan(ctx(), 1, gotocode::kSelection), 1);
  EXPECT_EQ(Cur().row, 4);
}

TEST_F(GotoTest, TheHistoryKeepsTwentyMovesAndGoesBackThroughAll) {
  At(0, 0);
  // Move i starts on row i - 1. Twenty entries fit, so the first move, from row 0, drops out and
  // the remaining starts are rows 1 to 20, which the loop below meets in reverse.
  for (int i = 1; i <= 21; ++i) ASSERT_EQ(GotoPlace(ctx(), i, 0, 0, 1), 0);
  EXPECT_EQ(Entries(), 20);
  for (int back = 20; back >= 1; --back) {
    GotoUndo(ctx(), 0);
    EXPECT_EQ(Cur().row, back);
  }
  hosttest::ClearShownMessages();
  // One step more than the history holds: the cursor stays and the refusal rings.
  GotoUndo(ctx(), 0);
  EXPECT_EQ(Cur().row, 1);
  EXPECT_TRUE(Rang());
}

TEST_F(GotoTest, RedoRepeatsTheLastMoveAndAfterGoingBackTheOneBefore) {
  At(1, 1);
  GotoScan(ctx(), 3, gotocode::kDataEdge);  // A: B2 to B5
  GotoPlace(ctx(), 10, 2, 0, 1);            // B: to C11
  At(0, 0);
  // A place is repeated as an absolute target, so it leads to C11 from A1 too. The undo after it
  // returns to row 4, where B first started, not to A1.
  GotoRedo(ctx(), 0);
  EXPECT_EQ(Cur().row, 10);
  EXPECT_EQ(Cur().column, 2);
  GotoUndo(ctx(), 0);  // back to where B started
  EXPECT_EQ(Cur().row, 4);
  // A scan is repeated from the cursor, so it needs B2 again; from B5 it would run on to the used
  // edge at row 19.
  At(1, 1);
  GotoRedo(ctx(), 0);  // A again, from here
  EXPECT_EQ(Cur().row, 4);
  EXPECT_EQ(g()->gotoPosition, 1);  // the repeated scan is noted over the entry of B
  EXPECT_EQ(Entries(), 2);
}

TEST_F(GotoTest, RedoOnAnEmptyHistoryRefuses) {
  hosttest::ClearShownMessages();
  GotoRedo(ctx(), 0);
  EXPECT_TRUE(Shown(20502));
}

TEST_F(GotoTest, AnEntryKeepsABoundedCopyOfTheSearchText) {
  // The search text is filled to its last byte, so an unbounded copy would run past the entry's
  // own field; 33 characters are kept.
  std::memset(ctx()->ui.searchText, 'x', sizeof ctx()->ui.searchText - 1);
  ctx()->ui.searchText[sizeof ctx()->ui.searchText - 1] = '\0';
  NoteGoto(ctx(), 1, gotocode::kText, 0, 0, 0);
  SSGotoEntry e{};
  zReadArray(ctx(), static_cast<uint32_t>(g()->handles[handle::kGotoHistory]), nullptr, 0, &e);
  // strnlen keeps the read inside the field even if no terminator follows the text.
  EXPECT_EQ(std::string(e.text, strnlen(e.text, sizeof e.text)), std::string(33, 'x'));
}

TEST_F(GotoTest, PlaceResolvesTheUsedEdgeAndRefusesHiddenTargets) {
  // A row of -1 stands for the last used row, 19 here. GotoPlace answers 0 when it moved and 1
  // when it refused, unlike GotoScan, where 1 means found.
  EXPECT_EQ(GotoPlace(ctx(), -1, 1, 0, 0), 0);
  EXPECT_EQ(Cur().row, 19);
  // Rows 6 to 8 fall between the spans and are hidden. Row 7 is refused with the cursor unmoved,
  // unless the last argument forces the move.
  SetSpans({{0, 5}, {9, 32766}}, {{0, 701}});
  At(0, 0);
  EXPECT_EQ(GotoPlace(ctx(), 7, 1, 0, 0), 1);
  EXPECT_EQ(Cur().row, 0);
  EXPECT_EQ(GotoPlace(ctx(), 7, 1, 0, 1), 0);  // forced
  EXPECT_EQ(Cur().row, 7);
}

TEST_F(GotoTest, APlaceOnAnotherSheetShowsThatSheet) {
  PutNumber(0, 0, 2, 1);
  EXPECT_EQ(GotoPlace(ctx(), 3, 1, 2, 1), 0);
  // The shown sheet has to change together with the cursor's sheet, or the window would show one
  // sheet while the cursor is on another.
  EXPECT_EQ(Win()->sheetShown, 2);
  EXPECT_EQ(Cur().sheet, 2);
  EXPECT_EQ(Cur().row, 3);
  EXPECT_EQ(Cur().column, 1);
}

TEST_F(GotoTest, TextSearchAndSpellWalk) {
  PutText(2, 6, 0, "Alpha beta");
  PutText(2, 8, 0, "gamma");
  // The search ignores case and accepts a part of the text: "BETA" finds "Alpha beta".
  std::strcpy(ctx()->ui.searchText, "BETA");
  At(0, 0);
  EXPECT_EQ(GotoScan(ctx(), 1, gotocode::kText), 1);
  EXPECT_EQ(Cur().row, 6);
  std::strcpy(ctx()->ui.searchText, "3");  // a number's contents text
  At(0, 0);
  EXPECT_EQ(GotoScan(ctx(), 1, gotocode::kText), 1);
  EXPECT_EQ(Cur().row, 3);
  char text[1025];
  At(6, 2);
  // The last argument picks the current cell (0), the next text cell (1) or the previous one (-1).
  EXPECT_EQ(ssSpellGotoText(ctx(), text, 0), 1);
  EXPECT_STREQ(text, "Alpha beta");
  EXPECT_EQ(ssSpellGotoText(ctx(), text, 1), 1);
  EXPECT_STREQ(text, "gamma");
  // Only the number in D20 lies further on, and the walk does not stop at numbers. The failed step
  // leaves the cursor on "gamma", so the step back gives "Alpha beta".
  EXPECT_EQ(ssSpellGotoText(ctx(), text, 1), 0);
  EXPECT_EQ(ssSpellGotoText(ctx(), text, -1), 1);
  EXPECT_STREQ(text, "Alpha beta");
}

TEST_F(GotoTest, CoordStateAndNull) {
  const SSCoord filled{1, 1, 0}, none{0, 0, 0};
  EXPECT_EQ(CoordState(ctx(), &filled), 200);
  EXPECT_EQ(CoordState(ctx(), &none), 204);
  EXPECT_EQ(CoordNull(ctx(), &none), 1);
  EXPECT_EQ(CoordNull(ctx(), &filled), 0);
}

}  // namespace
}  // namespace gridwork::testing
