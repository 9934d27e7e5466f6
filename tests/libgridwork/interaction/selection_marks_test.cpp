// Selection marks of the current window: additions and removals, the kinds,
// the selection texts, picks and the used-area mark.
#include "model/selection_marks.h"
#include "interaction/selection_special.h"
#include "interaction/selection_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/sheet_fixture.h"
#include "host/testing/texts_testing.h"
#include "host/texts.h"
#include "interaction/cell_picks.h"
#include "model/window_flags.h"
#include "model/window_record.h"

namespace gridwork::testing {
namespace {

// Takes row, column and sheet of each corner in turn and reorders them to the layout of SSRange,
// which puts both rows first. All indexes are zero-based; a first row or column of -1 is used for
// marks of whole columns or rows.
SSRange Rng(int r1, int c1, int s1, int r2, int c2, int s2) {
  return SSRange{r1,
                 r2,
                 static_cast<int16_t>(c1),
                 static_cast<int16_t>(s1),
                 static_cast<int16_t>(c2),
                 static_cast<int16_t>(s2)};
}

class SelectionMarksTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    hosttest::ClearShownMessages();
  }
  void TearDown() override {
    hosttest::ClearShownMessages();
    SheetTest::TearDown();
  }

  // GetMark returns 0 for as long as mark n exists, so the walk ends at the first missing index.
  // The result is a copy in list order, which the tests index directly.
  std::vector<SSRange> Marks() {
    std::vector<SSRange> out;
    SSRange m{};
    for (int n = 0; GetMark(ctx(), 0, n, &m) == 0; ++n) out.push_back(m);
    return out;
  }
  bool RepaintFlagged() { return WinFlag(ctx()->curWin, SSWinFlag::kMarksRedisplay); }
  void ClearRepaintFlag() { SetWinFlag(ctx()->curWin, SSWinFlag::kMarksRedisplay, false); }
  std::string Text(int kind, int room = 200) {
    // The extra byte holds the terminator beyond the room passed on. The buffer starts zeroed, so
    // a call that writes nothing reads as an empty text.
    std::vector<char> buf(static_cast<size_t>(room) + 1);
    DspRstMarked(ctx(), kind, 0, buf.data(), room);
    return buf.data();
  }
  // The catalogue texts of the messages shown since the last look.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& m : hosttest::ShownMessages()) texts.push_back(m.shown);
    // Clearing after the read makes each call return just the messages since the one before.
    hosttest::ClearShownMessages();
    return texts;
  }
  static std::string Catalogue(int32_t number) { return WqGetStr(number); }
  void SetCurrent(int row, int column, int sheet = 0) {
    ctx()->curWin->currentCell =
        SSCoord{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
  }
};

TEST_F(SelectionMarksTest, AdditionsKeepOneOfEachAndSkipCoveredCells) {
  const SSRange block = Rng(0, 0, 0, 9, 9, 0);
  PutMark(ctx(), &block);
  PutMark(ctx(), &block);
  const SSRange cell = Rng(3, 3, 0, 3, 3, 0);
  PutMark(ctx(), &cell);  // inside the block of the same start sheet
  const SSRange inner = Rng(2, 2, 0, 4, 4, 0);
  PutMark(ctx(), &inner);  // a block inside a block is its own mark
  // The same cell as above but on sheet 1, where the block on sheet 0 does not cover it.
  const SSRange otherSheet = Rng(3, 3, 1, 3, 3, 1);
  PutMark(ctx(), &otherSheet);
  ASSERT_EQ(Marks().size(), 3u);
  EXPECT_EQ(Marks()[1].lastRow, 4);
  EXPECT_EQ(Marks()[2].firstSheet, 1);

  ClearRepaintFlag();
  const SSRange never = Rng(20, 0, 0, 21, 1, 0);
  // Removing a range that was never marked leaves the list as it was, yet still asks for the marks
  // to be redrawn.
  KillMark(ctx(), &never);
  EXPECT_EQ(Marks().size(), 3u);
  EXPECT_TRUE(RepaintFlagged());
  // Removal goes by the exact range: the inner block leaves, while the larger block around it
  // stays.
  KillMark(ctx(), &inner);
  EXPECT_EQ(Marks().size(), 2u);

  MarksKill(ctx());
  EXPECT_TRUE(Marks().empty());
  RestMarks(ctx());  // the cleared list is the saved one
  EXPECT_EQ(Marks().size(), 2u);
}

TEST_F(SelectionMarksTest, KindsOfRangesAndMarks) {
  struct Case {
    SSRange r;
    int type;
  };
  // A range over all columns is of kind 3 and one over all rows of kind 2. For the whole sheet the
  // start decides: from -1 it is 3, from 0 it is 2. One cell running through sheets 0 to 3 is
  // still a cell, kind 5.
  const Case cases[] = {
      {Rng(-1, -1, 0, 32766, 701, 0), 3}, {Rng(5, -1, 0, 8, 701, 0), 3},
      {Rng(-1, 2, 0, 32766, 4, 0), 2},    {Rng(0, 0, 0, 32766, 701, 0), 2},
      {Rng(4, 0, 0, 9, 701, 0), 3},       {Rng(4, 4, 0, 4, 4, 3), 5},
      {Rng(4, 4, 0, 5, 4, 0), 1},
  };
  for (const Case& k : cases) EXPECT_EQ(TypeRange(ctx(), &k.r), k.type) << k.r.firstRow;

  const SSRange rows = Rng(5, -1, 0, 8, 701, 0), columns = Rng(-1, 2, 0, 32766, 4, 0),
                block = Rng(1, 1, 0, 2, 2, 0);
  PutMark(ctx(), &block);
  PutMark(ctx(), &columns);
  PutMark(ctx(), &rows);
  EXPECT_EQ(InfoMarks(ctx(), 1), 3);
  EXPECT_EQ(InfoMarks(ctx(), 2), 1);
  EXPECT_EQ(InfoMarks(ctx(), 3), 1);
  EXPECT_EQ(InfoMarks(ctx(), 4), 2);
  // The index in the whole list of the first mark of kind 3: the rows were added last, so it is 2.
  EXPECT_EQ(NthMark(ctx(), 3, 0), 2);
  SSRange found{};
  // The row comes first here: row 2, column 3 lies outside the block but inside the marked columns
  // 2 to 4. Row 3, column 9 below lies in no mark.
  EXPECT_EQ(GetBlockEnclosingDescr(ctx(), 2, 3, &found), 1);
  EXPECT_EQ(found.firstColumn, 2);
  EXPECT_EQ(GetBlockEnclosingDescr(ctx(), 3, 9, &found), 0);
}

TEST_F(SelectionMarksTest, SelectionTextTakesTheCurrentCellOutsideTheMarks) {
  const SSRange a = Rng(0, 0, 0, 1, 1, 0), b = Rng(4, 2, 0, 6, 3, 0);
  PutMark(ctx(), &a);
  PutMark(ctx(), &b);
  const std::string ranges = Text(1);
  SetCurrent(10, 5);
  const std::string outside = Text(1);
  // The current cell F11 is in neither mark, so it goes in front, followed by a comma and the
  // unchanged text of the marks.
  ASSERT_GT(outside.size(), ranges.size());
  EXPECT_EQ(outside.substr(outside.size() - ranges.size()), ranges);
  EXPECT_EQ(outside[outside.size() - ranges.size() - 1], ',');
  EXPECT_NE(outside.find("F11"), std::string::npos) << outside;
  // C6 lies inside the second mark, so nothing is added for it.
  SetCurrent(5, 2);
  EXPECT_EQ(Text(1), ranges);
  EXPECT_EQ(ranges.find(','), ranges.rfind(','));

  // Drops any earlier messages, so that the next look holds only the one for the lack of room.
  Shown();
  // Four characters cannot hold the ranges; the text comes back empty instead of cut short.
  EXPECT_EQ(Text(1, 4), "");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"!" + Catalogue(27671)}));  // with the bell
}

TEST_F(SelectionMarksTest, PicksToggleCellsAndWholeLines) {
  const SSRange block = Rng(2, 2, 0, 5, 5, 0);
  PutMark(ctx(), &block);
  PickCell(ctx(), 3, 3, 0);  // inside the block: the block goes
  EXPECT_TRUE(Marks().empty());
  PickCell(ctx(), 3, 3, 0);
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(TypeRange(ctx(), &Marks()[0]), 5);
  // PickCell takes the column before the row: column 7 with row -1 picks the whole column, marked
  // from row -1 to 32766.
  PickCell(ctx(), 7, -1, 0);
  ASSERT_EQ(Marks().size(), 2u);
  EXPECT_EQ(Marks()[1].firstRow, -1);
  EXPECT_EQ(Marks()[1].lastRow, 32766);
  EXPECT_EQ(Marks()[1].firstColumn, 7);
  EXPECT_EQ(Marks()[1].lastColumn, 7);
  RestMarks(ctx());  // a pick notes the marks before it
  EXPECT_EQ(Marks().size(), 1u);

  MarksKill(ctx());
  SetCurrent(1, 1);
  // The call with 0 starts a mark at the current cell and the call with 1 stretches it to the new
  // current cell, giving one block over rows 1 to 4 that ends in column 3.
  MarkMgr(ctx(), 0);
  SetCurrent(4, 3);
  MarkMgr(ctx(), 1);
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(Marks()[0].firstRow, 1);
  EXPECT_EQ(Marks()[0].lastRow, 4);
  EXPECT_EQ(Marks()[0].lastColumn, 3);
}

TEST_F(SelectionMarksTest, MarkAllTakesTheUsedAreaOrSaysTheSheetIsEmpty) {
  MarkAll(ctx(), 0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{Catalogue(20622)}));
  EXPECT_TRUE(Marks().empty());
  // PutNumber takes the column first: this is column 4, row 9, the far corner of the used area.
  PutNumber(4, 9, 0, 1);
  MarkAll(ctx(), 0);
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(Marks()[0].lastRow, 9);
  EXPECT_EQ(Marks()[0].lastColumn, 4);
}

}  // namespace
}  // namespace gridwork::testing
