// Database criteria: which records a criteria range selects (AND within a
// row, OR between rows), text, value, blank and computed conditions, glob
// patterns with and without case, and every error code.
#include "functions/db_criteria.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../functions/sheet_words.h"

namespace gridwork::testing {
namespace {

class DbCriteriaTest : public SheetWordsTest {
 protected:
  void SetUp() override {
    SheetWordsTest::SetUp();
    Label("A1", "Name"), Label("B1", "Age"), Label("C1", "City");
    Label("A2", "Smith"), Enter("B2", "30"), Label("C2", "Oslo");
    Label("A3", "smith"), Enter("B3", "45"), Label("C3", "Rome");
    Label("A4", "Jones"), Enter("B4", "22"), Label("C4", "Oslo");
    /* A5 empty */ Enter("B5", "50"), Label("C5", "Bern");
    Label("A6", "Dodd"), Enter("B6", "61"), Label("C6", "rome");
  }

  // The selected sheet rows counted from 1, or {-code} on failure.
  std::vector<int> Select(const char* criteria, int ignoreCase = 0, const char* db = "A1..C6") {
    std::vector<int32_t> list(kDbRowListSize, -1);
    const SSRange d = Rng(db);
    SSRange c{};
    if (criteria) c = Rng(criteria);
    if (!GetRowList(ctx(), &d, criteria ? &c : nullptr, list.data(), ignoreCase))
      return {-ctx()->db.errorCode};
    std::vector<int> rows;
    for (int32_t e : list)
      if (e >= 0) rows.push_back(e + 1);
    return rows;
  }
  using Rows = std::vector<int>;
};

TEST_F(DbCriteriaTest, RowsAndAlternatives) {
  EXPECT_EQ(Select(nullptr), (Rows{2, 3, 4, 5, 6}));
  EXPECT_EQ(ctx()->db.dataRows, 5);
  Label("E1", "Name"), Label("F1", "Age");
  Label("E2", "Sm*"), Label("F2", ">25");
  EXPECT_EQ(Select("E1..F2"), (Rows{2}));  // both in one row
  EXPECT_EQ(Select("E1..F2", 1), (Rows{2, 3}));
  Label("F2", ""), Enter("F2", "45");  // a number is an equality
  EXPECT_EQ(Select("E1..F2"), (Rows{}));
  EXPECT_EQ(Select("E1..F2", 1), (Rows{3}));
  Label("F2", ">40");
  Label("E3", "Jones");
  EXPECT_EQ(Select("E1..F3"), (Rows{4}));  // row 2 of the criteria holds Sm* and >40: none
  Label("F2", "");
  Label("F3", ">40");
  EXPECT_EQ(Select("E1..F3"), (Rows{2}));  // Sm* or (Jones and >40)
}

TEST_F(DbCriteriaTest, BlankCriteriaRows) {
  Label("E1", "Name");
  Label("E3", "Jones");
  EXPECT_EQ(Select("E1..E3"), (Rows{2, 3, 4, 5, 6}));  // a blank first row takes every record
  Label("E2", "Dodd");
  Label("E3", "");
  Label("E4", "Jones");
  EXPECT_EQ(Select("E1..E4"), (Rows{4, 6}));  // a blank later row is passed over
}

TEST_F(DbCriteriaTest, TextConditions) {
  Label("E1", "Name"), Label("F1", "City"), Label("G1", "Age");
  const struct {
    const char* cell;
    const char* text;
    int ignoreCase;
    Rows rows;
  } cases[] = {
      {"E2", "<>\"Sm*\"", 0, {3, 4, 5, 6}},  // keeps smith and the empty name
      {"E2", "<>Sm*", 0, {-30}},  // an operand of no kind: texts after an operator are quoted
      {"E2", "=", 0, {5}},        // empty field
      {"E2", "<>", 0, {2, 3, 4, 6}},
      {"E2", ">", 0, {-28}},
      {"E2", "=\"Jones", 0, {-29}},
      {"E2", "=\"Jones\"", 0, {4}},
      {"E2", "  jones  ", 1, {4}},  // trimmed, no operator: equality
      {"F2", ">\"b\"", 0, {6}},     // rome only: Oslo and Bern order before b by bytes
      {"E2", ">\"b\"", 0, {3}},     // smith: Dodd and Smith order before b by bytes
      {"F2", ">\"b\"", 1, {2, 3, 4, 5, 6}},
      {"F2", "<=\"Oslo\"", 0, {2, 4, 5}},
      {"F2", "<=I1", 0, {2, 4, 5}},  // I1 holds the text Oslo
      {"G2", "'45", 0, {}},          // a number typed as a label is a text condition
      {"G2", ">=45", 0, {3, 5, 6}},
      {"G2", "<>45", 0, {2, 4, 5, 6}},
      {"G2", ">abc", 0, {-30}},
      {"G2", ">H1", 0, {3, 5, 6}},  // H1 holds 40
      {"G2", ">1e", 0, {-9}},       // a malformed number
  };
  Enter("H1", "40");
  Label("I1", "Oslo");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cell) + " " + c.text);
    Label("E2", ""), Label("F2", ""), Label("G2", "");
    if (c.text[0] == '\'')
      Label(c.cell, c.text + 1);
    else
      Label(c.cell, c.text);
    EXPECT_EQ(Select("E1..G2", c.ignoreCase), c.rows);
  }
}

TEST_F(DbCriteriaTest, ComputedConditions) {
  Label("E1", "Old");  // names no field
  Enter("E2", "=B2>40");
  Enter("H1", "40");
  EXPECT_EQ(Select("E1..E2"), (Rows{3, 5, 6}));
  EXPECT_EQ(Kind("E2"), 100);  // its own value again
  EXPECT_EQ(Cell(CellOf("E2"))->value, 0.0);
  Enter("E2", "=B2>$H$1");
  EXPECT_EQ(Select("E1..E2"), (Rows{3, 5, 6}));
  Enter("E2", "=B2>H1");
  EXPECT_EQ(Select("E1..E2"), (Rows{-32}));
  Enter("E2", "=$H$1>0");
  EXPECT_EQ(Select("E1..E2"), (Rows{-33}));
  Enter("E2", "=A2");  // a text result
  EXPECT_EQ(Select("E1..E2"), (Rows{-34}));
}

TEST_F(DbCriteriaTest, Errors) {
  EXPECT_EQ(Select(nullptr, 0, "A1..C1"), (Rows{-19}));
  Label("E1", "Name");
  EXPECT_EQ(Select("E1..E1"), (Rows{-20}));
  EXPECT_EQ(Select("E1..JA2"), (Rows{-22}));
  Label("F1", "Nope"), Label("F2", "x");
  EXPECT_EQ(Select("E1..F2"), (Rows{-27}));  // a condition under no field
  Label("F1", "");
  EXPECT_EQ(Select("E1..F2"), (Rows{-24}));
  Enter("F1", "7");
  EXPECT_EQ(Select("E1..F2"), (Rows{-26}));
  Label("F1", "City"), Label("F2", "Oslo");
  Enter("B1", "3");  // a database heading that is no text
  EXPECT_EQ(Select("E1..F2"), (Rows{-25}));
  EXPECT_EQ(Select("E1..F2", 1), (Rows{2, 4}));
}

TEST_F(DbCriteriaTest, FieldNamesAndRangeChecks) {
  const SSRange db = Rng("A1..C6");
  int32_t index = -1;
  EXPECT_EQ(IsFieldName(ctx(), &db, "City", &index, 0), 1);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(IsFieldName(ctx(), &db, "city", &index, 0), 0);  // case counts
  Label("B1", "");
  EXPECT_EQ(IsFieldName(ctx(), &db, "City", &index, 0), 0);  // stops at the empty heading
  EXPECT_EQ(IsFieldName(ctx(), &db, "City", &index, 1), 1);
  EXPECT_EQ(VerifyDbRng(ctx(), &db, &db, kDbRangeDatabase, 1, 0), 0);
  Label("B1", "Age");
  EXPECT_EQ(VerifyDbRng(ctx(), &db, &db, kDbRangeDatabase, 1, 0), 1);
  Label("E1", "City"), Label("F1", "Town");
  const SSRange out = Rng("E1..F1");
  EXPECT_EQ(VerifyDbRng(ctx(), &db, &out, kDbRangeCriteria, 1, 0), 1);
  EXPECT_EQ(VerifyDbRng(ctx(), &db, &out, kDbRangeOutput, 1, 0), 0);  // Town is no field
  SSRange twoSheets = db;
  twoSheets.lastSheet = 1;
  EXPECT_EQ(VerifyDbRng(ctx(), &db, &twoSheets, kDbRangeDatabase, 1, 0), 0);
}

}  // namespace
}  // namespace gridwork::testing
