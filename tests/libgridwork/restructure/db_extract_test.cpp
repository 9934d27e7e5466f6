// Database extract: the capacity of the output range, the mapping of its
// field names, unique records (grouped and ordered by one comparison), the
// emptied last extract and the refusals.
#include "restructure/db_extract.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../functions/sheet_words.h"
#include "functions/db_criteria.h"

namespace gridwork::testing {
namespace {

class DbExtractTest : public SheetWordsTest {
 protected:
  void SetUp() override {
    SheetWordsTest::SetUp();
    Label("A1", "Name"), Label("B1", "Age"), Label("C1", "City");
    Label("A2", "b"), Enter("B2", "30"), Label("C2", "Oslo");
    Label("A3", "B"), Enter("B3", "45"), Label("C3", "Rome");
    Label("A4", "b"), Enter("B4", "30"), Label("C4", "Bern");
    Label("A5", "B"), Enter("B5", "45"), Label("C5", "Rome");
    /* A6 empty */ Enter("B6", "30"), Label("C6", "Oslo");
  }

  int Extract(const char* output, int unique = 0, const char* criteria = nullptr,
              const char* last = nullptr) {
    const SSRange db = Rng("A1..C6"), out = Rng(output);
    SSRange c{}, l{};
    if (criteria) c = Rng(criteria);
    if (last) l = Rng(last);
    return DbExtract(ctx(), &db, criteria ? &c : nullptr, &out, 0, unique, last != nullptr,
                     last ? &l : nullptr);
  }
  // The column's shown texts from the row down, "" for no cell.
  std::vector<std::string> Column(char column, int from, int to) {
    std::vector<std::string> out;
    for (int r = from; r <= to; ++r)
      out.push_back(Shown(std::string(1, column) + std::to_string(r)));
    return out;
  }
  using Texts = std::vector<std::string>;
};

TEST_F(DbExtractTest, TheOutputRowsLimitTheRecordsAndOneRowTakesThemAll) {
  Label("E1", "City"), Label("F1", "Name");
  EXPECT_EQ(Extract("E1..F4"), 1);  // 3 rows below the names for 5 records
  EXPECT_EQ(Column('E', 2, 5), (Texts{"Oslo", "Rome", "Bern", ""}));
  EXPECT_EQ(Column('F', 2, 4), (Texts{"b", "B", "b"}));

  Label("H1", "Age");
  EXPECT_EQ(Extract("H1..H1"), 0);
  EXPECT_EQ(Column('H', 2, 7), (Texts{"30", "45", "30", "45", "30", ""}));
  EXPECT_EQ(Extract("H1..H6"), 0);  // room for exactly all
}

TEST_F(DbExtractTest, UniqueWritesEqualRecordsOnceAndKeepsTextsThatDifferInCase) {
  Label("E1", "Name"), Label("F1", "Age");
  EXPECT_EQ(Extract("E1..F1", 1), 0);
  // b/30 twice, B/45 twice, the empty name once: first rows kept, in order.
  EXPECT_EQ(Column('E', 2, 5), (Texts{"b", "B", "", ""}));
  EXPECT_EQ(Column('F', 2, 5), (Texts{"30", "45", "30", ""}));

  Label("H1", "City");
  EXPECT_EQ(Extract("H1..H4", 1), 0);  // Oslo, Rome, Bern fit three rows
  EXPECT_EQ(Column('H', 2, 4), (Texts{"Oslo", "Rome", "Bern"}));
}

TEST_F(DbExtractTest, TheLastExtractIsEmptiedFirst) {
  Label("E1", "City");
  Label("E5", "old"), Label("E9", "old");
  Label("J1", "Age"), Enter("J2", "45");
  EXPECT_EQ(Extract("E1..E1", 0, "J1..J2", "E2..E9"), 0);
  EXPECT_EQ(Column('E', 2, 9), (Texts{"Rome", "Rome", "", "", "", "", "", ""}));
}

TEST_F(DbExtractTest, RefusedOutputsAndCriteriaWriteNothing) {
  Label("E1", "Town");  // names no field
  EXPECT_EQ(Extract("E1..E1"), 0);
  EXPECT_EQ(Shown("E2"), "");
  Label("E1", "Name"), Label("F1", "Age"), Label("G1", "City"), Label("H1", "Name");
  EXPECT_EQ(Extract("E1..H1"), 0);  // wider than the database
  EXPECT_EQ(Shown("E2"), "");
  Label("J1", "Age"), Label("J2", ">");
  EXPECT_EQ(Extract("E1..E1", 0, "J1..J2"), 0);
  EXPECT_EQ(ctx()->db.errorCode, dberr::kEmptyOperand);
  EXPECT_EQ(Shown("E2"), "");
}

TEST_F(DbExtractTest, CompressedRowListsPutTheSelectedRowsFirst) {
  std::vector<int32_t> rows = {7, -1, 3, -1, 5};
  EXPECT_EQ(CompressRowList(ctx(), rows.data(), 5), 3);
  EXPECT_EQ(rows, (std::vector<int32_t>{3, 5, 7, -1, -1}));
}

}  // namespace
}  // namespace gridwork::testing
