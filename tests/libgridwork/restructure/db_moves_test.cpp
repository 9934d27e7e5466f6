// The database registry and its ranges following the sheet: entries found,
// made, removed and given back their image; every range text of an entry
// moved by inserted, deleted and cut-moved rows and columns, wholly deleted
// ranges written "deleted ??", ranges that would leave the grid left alone,
// and undo giving the texts back.
#include "restructure/db_moves.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "functions/db_registry.h"
#include "model/undo/undo_journal.h"
#include "restructure/cell_moves.h"
#include "restructure/insert_delete.h"
#include "restructure_fixture.h"

namespace gridwork::testing {
namespace {

// Checks the registry of databases and the range texts its entries hold. Db makes an entry and
// fills its four text fields, and Texts joins them into one line for comparison. Between the two,
// the tests insert, delete or cut-move cells and expect the texts to be rewritten to follow. The
// registry test works on names and ids instead, and the last test wraps a deletion in a journal to
// take it back.
class DbMovesTest : public RestructureTest {
 protected:
  uint32_t Db(const char* name, const char* range, const char* criteria, const char* extract,
              const char* last = "") {
    const uint32_t id = makeDbEntry(ctx(), name);
    SSDbEntry* e = DbEntry(ctx(), id);
    SetDbField(e->range, range);
    SetDbField(e->criteria, criteria);
    SetDbField(e->extract, extract);
    SetDbField(e->lastExtract, last);
    return id;
  }
  std::string Texts(uint32_t id) {
    const SSDbEntry* e = DbEntry(ctx(), id);
    // Empty fields keep their separating blanks, so an entry without extract and last extract ends
    // in two blanks.
    return std::string(e->range) + " " + e->criteria + " " + e->extract + " " + e->lastExtract;
  }
};

TEST_F(DbMovesTest, TheRegistryFindsMakesRemovesAndRedefinesByExactName) {
  Db("Stock", "A:A1..A:B5", "A:D1..A:D2", "");
  const uint32_t b = Db("Sales", "A:A10..A:B15", "A:D1..A:D2", "");
  EXPECT_EQ(GetDbId(ctx(), "Sales"), b);
  EXPECT_EQ(GetDbId(ctx(), "sales"), 0u);
  EXPECT_EQ(rmvDbEntry(ctx(), "Stock"), 1);
  EXPECT_EQ(rmvDbEntry(ctx(), "Stock"), 0);
  EXPECT_EQ(GetDbId(ctx(), "Stock"), 0u);
  ASSERT_EQ(ssDbCount(ctx()), 1);
  // Sales moves to index 0 when Stock is removed and keeps its id.
  EXPECT_EQ(ssDbIdAt(ctx(), 0), b);

  SSDbEntry image{};
  SetDbField(image.name, "Stock");
  SetDbField(image.range, "A:C1..A:C9");
  // A field filled to its last byte must be cut at kDbFieldMax characters when it is taken over,
  // not read on into the next field.
  std::memset(image.criteria, 'x', sizeof image.criteria);  // no terminator
  // Stock was removed above, so this call has to make the entry again, and the count returns to 2.
  const uint32_t back = RedefDb(ctx(), "Stock", &image);
  ASSERT_NE(back, 0u);
  EXPECT_STREQ(DbEntry(ctx(), back)->range, "A:C1..A:C9");
  EXPECT_EQ(std::string(DbEntry(ctx(), back)->criteria), std::string(kDbFieldMax, 'x'));
  EXPECT_EQ(ssDbCount(ctx()), 2);
}

TEST_F(DbMovesTest, RangeTextsFollowInsertedAndDeletedRowsAndColumns) {
  // Rows and columns count from 0. Deleting 3 to 5 removes rows 4 to 6: A5 is among them, so the
  // range now starts at row 4, and its end goes from 20 to 17. Deleting 17 to 25 cuts the end back
  // to row 17 and moves M30 up by 9 to M21. Deleting columns J and K leaves I1 of I1..K1, written
  // as a single cell.
  struct Case {
    const char* what;
    bool rows, insert;
    int32_t first, last;  // rows or columns, from 0
    const char* texts;
  };
  const Case cases[] = {
      {"insert rows above", true, true, 2, 3, "A:A7..A:D22 A:F1..A:G2 A:I1..A:K1 A:M32"},
      {"insert rows inside", true, true, 9, 9, "A:A5..A:D21 A:F1..A:G2 A:I1..A:K1 A:M31"},
      {"delete the criteria rows", true, false, 0, 1, "A:A3..A:D18 deleted ?? deleted ?? A:M28"},
      {"delete rows inside", true, false, 9, 11, "A:A5..A:D17 A:F1..A:G2 A:I1..A:K1 A:M27"},
      {"delete the top of the range", true, false, 3, 5, "A:A4..A:D17 A:F1..A:G2 A:I1..A:K1 A:M27"},
      {"delete its end", true, false, 17, 25, "A:A5..A:D17 A:F1..A:G2 A:I1..A:K1 A:M21"},
      {"insert a column", false, true, 1, 1, "A:A5..A:E20 A:G1..A:H2 A:J1..A:L1 A:N30"},
      {"delete columns", false, false, 9, 10, "A:A5..A:D20 A:F1..A:G2 A:I1 A:K30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The entry is made afresh for each case and removed at the end of the round, so the shifts do
    // not add up from case to case.
    const uint32_t id = Db("Stock", "A:A5..A:D20", "A:F1..A:G2", "A:I1..A:K1", "A:M30");
    SSRange r =
        c.rows ? SSRange{c.first, c.last, 0, 0, 0, 0}
               : SSRange{0, 0, static_cast<int16_t>(c.first), 0, static_cast<int16_t>(c.last), 0};
    const int32_t n = (c.rows ? c.last - c.first : r.lastColumn - r.firstColumn) + 1;
    int done = 0;
    if (c.insert)
      done = c.rows ? InsertRows(ctx(), &r, n) : InsertCols(ctx(), &r, n);
    else
      done = c.rows ? DeleteRows(ctx(), &r) : DeleteCols(ctx(), &r);
    ASSERT_EQ(done, 1);
    EXPECT_EQ(Texts(id), c.texts);
    rmvDbEntry(ctx(), "Stock");
  }
}

TEST_F(DbMovesTest, AnInsertionThatWouldPushARangeOffTheGridMovesNoneOfTheEntry) {
  const uint32_t id = Db("Low", "A:A5..A:B32767", "A:F1..A:F2", "");
  // A new row 3 would push the end from 32767 to 32768. The insertion still succeeds, but the
  // start stays at row 5 too, rather than the range being moved in part.
  const SSRange at{2, 2, 0, 0, 0, 0};
  ASSERT_EQ(InsertRows(ctx(), &at, 1), 1);
  EXPECT_EQ(Texts(id), "A:A5..A:B32767 A:F1..A:F2  ");
}

TEST_F(DbMovesTest, CutMovedRangesFollowAndNamesStayAsTheyAre) {
  Enter("A5", "1");
  SSRelRange rel{};
  RngToRRng(ctx(), Rng("A5..D20"), &rel);
  // The name Stocks covers the same cells that are cut below, so its text in the criteria field
  // could be mistaken for a range to rewrite.
  RedefName(ctx(), NameLookup(ctx(), "Stocks"), &rel);
  const uint32_t id = Db("Stock", "A:A5..A:D20", "Stocks", "A:C5");
  const SSRange from = Rng("A5..D20");
  SSRange to = Rng("F105");
  ASSERT_EQ(DoPasteCut(ctx(), &from, &to, 0), 1);
  // The block moves 5 columns right and 100 rows down: A5 becomes F105, D20 becomes I120 and C5
  // inside it becomes H105.
  EXPECT_EQ(Texts(id), "A:F105..A:I120 Stocks A:H105 ");
}

TEST_F(DbMovesTest, UndoOfADeletionGivesTheTextsBack) {
  const uint32_t id = Db("Stock", "A:A5..A:D20", "A:F1..A:G2", "A:I1..A:K1");
  // The range and count of the six deleted rows are set before the journal is opened.
  ctx()->undo.undoStructRange = SSRange{0, 5, 0, 0, 0, 0};
  ctx()->undo.undoStructCount = 6;
  UndoStart(ctx(), 13);
  SSRange rows{0, 5, 0, 0, 0, 0};
  ASSERT_EQ(DeleteRows(ctx(), &rows), 1);
  UndoEnd(ctx());
  // The start, row 5, is deleted, so the range begins at row 1, and its end is 20 - 6 = 14. The
  // other two ranges lie wholly in rows 1 to 6.
  EXPECT_EQ(Texts(id), "A:A1..A:D14 deleted ?? deleted ?? ");
  ASSERT_EQ(Undo(ctx()), 1);
  // The entry is looked up by name again, so the check does not rely on its id surviving the undo.
  EXPECT_EQ(Texts(GetDbId(ctx(), "Stock")), "A:A5..A:D20 A:F1..A:G2 A:I1..A:K1 ");
}

}  // namespace
}  // namespace gridwork::testing
