// Deleting database records (runs of them, every one, references to the
// kept records following them) and the database view: the heading row and
// the selected records shown in the database's columns or in the columns
// asked for, however many records are selected, and the kept view.
#include "restructure/db_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "functions/db_criteria.h"
#include "model/doc_globals.h"
#include "model/view_record.h"
#include "model/zarray.h"
#include "restructure_fixture.h"
#include "views/named_views.h"
#include "views/view_spans.h"

namespace gridwork::testing {
namespace {

class DbRecordsTest : public RestructureTest {
 protected:
  // A database at A5..D20 of records numbered 1..15 in column A, with a
  // criteria range at F1..F2 under the heading "N".
  void SetUp() override {
    RestructureTest::SetUp();
    Label("A5", "N"), Label("B5", "Kind"), Label("C5", "X"), Label("D5", "Y");
    for (int i = 1; i <= 15; ++i) {
      Enter("A" + std::to_string(5 + i), std::to_string(i));
      Label("B" + std::to_string(5 + i), i % 2 ? "odd" : "even");
    }
    Label("F1", "N");
  }
  // The visible rows (from 1) of the current view, and the visible columns' letters.
  std::vector<int> VisibleRows(int32_t upTo) {
    std::vector<int> rows;
    for (int32_t r = 0; r < upTo; ++r)
      if (RowVisible(ctx(), r, ssCurViewPtr(ctx()))) rows.push_back(r + 1);
    return rows;
  }
  std::string VisibleColumns() {
    std::string out;
    for (int16_t c = 0; c < 26; ++c)
      if (ColVisible(ctx(), c, ssCurViewPtr(ctx()))) out += static_cast<char>('A' + c);
    return out;
  }
  int32_t TempViews() {
    return zSizeArray(ctx(), static_cast<uint32_t>(g()->handles[handle::kTempViews]));
  }
};

TEST_F(DbRecordsTest, DeletedRunsCloseRanksAndReferencesFollowTheKeptRecords) {
  Enter("H1", "=A11");  // record 6
  Label("F2", "<5");    // records 1..4: a run at the top
  Label("F3", ">11");   // records 12..15: a run at the end
  Enter("F4", "7");     // a single record between
  SSRange db = Rng("A5..D20"), criteria = Rng("F1..F4");
  ASSERT_EQ(DbDelete(ctx(), &db, &criteria), 1);
  EXPECT_EQ(db.lastRow, 20 - 1 - 9);  // nine records went
  std::vector<std::string> left;
  for (int r = 6; r <= 12; ++r) left.push_back(Shown("A" + std::to_string(r)));
  EXPECT_EQ(left, (std::vector<std::string>{"5", "6", "8", "9", "10", "11", ""}));
  EXPECT_EQ(Shown("B7"), "even");
  EXPECT_EQ(Formula("H1"), "=A7");
}

TEST_F(DbRecordsTest, DeletingEveryRecordLeavesTheHeadingRowAndAFailedSelectionNothing) {
  Label("F2", ">0");
  SSRange db = Rng("A5..D20"), criteria = Rng("F1..F2");
  ASSERT_EQ(DbDelete(ctx(), &db, &criteria), 1);
  EXPECT_EQ(db.lastRow, db.firstRow);
  EXPECT_EQ(Shown("A6"), "");
  EXPECT_EQ(Shown("A5"), "N");

  Label("A6", "x");
  Label("F2", ">");  // error 28
  db = Rng("A5..D20");
  EXPECT_EQ(DbDelete(ctx(), &db, &criteria), 0);
  EXPECT_EQ(ctx()->db.errorCode, 28);
  EXPECT_EQ(db.lastRow, 19);
  EXPECT_EQ(Shown("A6"), "x");
}

TEST_F(DbRecordsTest, AViewShowsTheHeadingRowAndTheSelectedRecordsInTheirColumns) {
  Enter("F2", "2");  // records 2 and 4: rows 7 and 9
  Enter("F3", "4");
  const SSRange db = Rng("A5..D20"), criteria = Rng("F1..F3");
  ASSERT_EQ(DbCreateView(ctx(), &db, &criteria, ""), 1);
  EXPECT_EQ(VisibleRows(30), (std::vector<int>{5, 7, 9}));  // "5,7,9,A-D"
  EXPECT_EQ(VisibleColumns(), "ABCD");
  ASSERT_EQ(DbCreateView(ctx(), &db, &criteria, "B..C"), 1);
  EXPECT_EQ(VisibleColumns(), "BC");
}

TEST_F(DbRecordsTest, AViewOfManyRecordsShowsEveryOne) {
  // 400 records, 2,000 bytes of row numbers: none is left out.
  for (int i = 1; i <= 400; ++i) Enter("K" + std::to_string(1000 + i), std::to_string(i));
  Label("K1000", "N");
  Label("F2", ">0");
  const SSRange db = Rng("K1000..K1400"), criteria = Rng("F1..F2");
  ASSERT_EQ(DbCreateView(ctx(), &db, &criteria, ""), 1);
  const std::vector<int> rows = VisibleRows(1500);
  ASSERT_EQ(rows.size(), 401u);
  EXPECT_EQ(rows.back(), 1400);
}

TEST_F(DbRecordsTest, TheKeptViewIsATemporaryViewAndASecondOneReplacesIt) {
  const int16_t sheet = 0;
  const int32_t before = TempViews();
  SaveCurViewForDb(ctx());
  EXPECT_STREQ(ctx()->db.savedView, "A:zzz1");
  ASSERT_GE(GetTempView(ctx(), "zzz1", sheet), 0);
  SaveCurViewForDb(ctx());
  EXPECT_EQ(TempViews(), before + 1);
  EXPECT_STREQ(ctx()->db.savedView, "A:zzz1");
  const SSView* kept = ssViewOf(ctx(), ssViewIdAt(ctx(), GetTempView(ctx(), "zzz1", sheet), true));
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->viewFlags & kViewNotWritten);
}

}  // namespace
}  // namespace gridwork::testing
