// The lookup and reference functions in typed formulas: sorted and exact
// table searches, the X forms, error cells in the search line, MATCH's
// types and patterns, LOOKUP's two forms, CHOOSE, and the reference results
// of OFFSET, INDIRECT and INDEX with ROW, COLUMN, SHEET and REFERENCE.
#include <string>

#include "frame_harness.h"
#include "sheet_words.h"

namespace gridwork::testing {
namespace {

class LookupFunctionsTest : public SheetWordsTest {
 protected:
  // Shows what the formula gives, typed into Z1.
  std::string Gives(const std::string& formula) {
    Enter("Z1", formula);
    return Shown("Z1");
  }
};

TEST_F(LookupFunctionsTest, TableSearches) {
  Enter({{"A1", "1"}, {"A2", "3"}, {"A3", "7"}, {"B1", "one"}, {"B2", "three"}, {"B3", "seven"}});
  const struct {
    const char* formula;
    const char* shown;
  } cases[] = {
      {"=VLOOKUP(5,A1..B3,1)", "three"},  // sorted: the row before the first greater
      {"=VLOOKUP(0,A1..B3,1)", "NA"},
      {"=VLOOKUP(9,A1..B3,1)", "seven"},  // the last row
      {"=VLOOKUP(3,A1..B3,0,0)", "3"},    // offset 0 is the key column
      {"=VLOOKUP(3,A1..B3,2,0)", "ERR#REF"},
      {"=VLOOKUP(3,A1..B3,-1,0)", "ERR#TYPE"},
      {"=VLOOKUP(4,A1..B3,1,0)", "NA"},
      {"=VLOOKUP(3,A1..B3)", "ERR#ARGS"},
      {"=VLOOKUP(3,7,1)", "ERR#TYPE"},
      {"=HLOOKUP(3,A1..B3,1,0)", "NA"},  // along the first row: 1, one
      {"=HLOOKUP(\"one\",A1..B3,2,0)", "seven"},
      {"=HLOOKUP(\"one\",A1..B3,3,1)", "ERR#REF"},
  };
  for (const auto& c : cases) EXPECT_EQ(Gives(c.formula), c.shown) << c.formula;
}

TEST_F(LookupFunctionsTest, CaseErrorsAndEmptyCells) {
  Enter({{"A1", "=1/0"}, {"A2", "ABC"}, {"B2", "found"}, {"B3", "first empty"}, {"B4", "second"}});
  // The plain form stops at the error cell above the match with its kind (a
  // cell in an error state is fetched as pending).
  EXPECT_EQ(Gives("=VLOOKUP(\"abc\",A1..B4,1,0)"), "PENDING");
  EXPECT_EQ(Gives("=XVLOOKUP(\"abc\",A1..B4,1,0)"), "found");  // case and error passed over
  EXPECT_EQ(Gives("=VLOOKUP(\"abc\",A2..B4,1,0)"), "NA");      // case counts
  EXPECT_EQ(Gives("=VLOOKUP(0,A2..B4,1,0)"), "first empty");   // an empty cell is 0
  // A key of more than 1,023 bytes is compared whole.
  const std::string longKey(1500, 'k');
  Label("C3", (longKey + "x").c_str());
  Label("C4", longKey.c_str());
  Label("D3", "near"), Label("D4", "whole");
  Label("E1", longKey.c_str());
  EXPECT_EQ(Gives("=VLOOKUP(E1,C3..D4,1,0)"), "whole");
}

TEST_F(LookupFunctionsTest, MatchAndLookup) {
  Enter({{"A1", "9"}, {"A2", "7"}, {"A3", "4"}});
  EXPECT_EQ(Gives("=MATCH(5,A1..A3,-1)"), "2");
  EXPECT_EQ(Gives("=MATCH(10,A1..A3,-1)"), "NA");
  EXPECT_EQ(Gives("=MATCH(7,A1..A3,0)"), "2");
  EXPECT_EQ(Gives("=MATCH(5,A1..A3,2)"), "3");  // only an equal cell stops it
  Enter({{"B1", "apple"}, {"B2", "Banana"}, {"B3", "bread"}});
  EXPECT_EQ(Gives("=MATCH(\"b*\",B1..B3,0)"), "2");
  EXPECT_EQ(Gives("=MATCH(\"BREAD\",B1..B3,0)"), "3");
  EXPECT_EQ(Gives("=MATCH(\"c*\",B1..B3,0)"), "NA");
  EXPECT_EQ(Gives("=MATCH(\"b\",B1..D1,1)"), "3");  // along the row, none greater: the last
  Enter({{"C1", "1"}, {"C2", "x"}, {"C3", "3"}, {"D1", "r1"}, {"D2", "r2"}, {"D3", "r3"}});
  EXPECT_EQ(Gives("=LOOKUP(2,C1..C3,D1..D3)"), "r1");  // the text is passed over
  EXPECT_EQ(Gives("=LOOKUP(3,C1..C3,D1..D3)"), "r3");
  EXPECT_EQ(Gives("=LOOKUP(0,C1..C3,D1..D3)"), "NA");
  EXPECT_EQ(Gives("=LOOKUP(2,C1..E1,C2..F2)"), "ERR#TYPE");  // sizes 3 and 4
  // Table form, from the last column: the cell before the first greater one,
  // whatever it holds.
  EXPECT_EQ(Gives("=LOOKUP(2,C1..D3)"), "r2");
  EXPECT_EQ(Gives("=LOOKUP(2,C1..D3,D1..D3,1)"), "ERR#ARGS");
}

TEST_F(LookupFunctionsTest, Choose) {
  Enter({{"A1", "5"}, {"A2", "six"}, {"A3", "7"}});
  EXPECT_EQ(Gives("=CHOOSE(0,10,20)"), "10");
  EXPECT_EQ(Gives("=CHOOSE(1.9,10,20)"), "20");
  EXPECT_EQ(Gives("=CHOOSE(2,10,20)"), "ERR#ARGS");
  EXPECT_EQ(Gives("=CHOOSE(-1,10)"), "ERR#NUM");
  EXPECT_EQ(Gives("=CHOOSE(1,A1..A3)"), "six");
  EXPECT_EQ(Gives("=CHOOSE(\"1\",10)"), "ERR#TYPE");
  EXPECT_EQ(Gives("=CHOOSE(0,1/0,2)"), "ERROR");
}

TEST_F(LookupFunctionsTest, References) {
  Enter({{"C3", "1"}, {"D3", "2"}, {"C4", "3"}, {"D4", "4"}, {"B2", "b2"}, {"C2", "c2"}});
  const struct {
    const char* formula;
    const char* shown;
  } cases[] = {
      {"=SUM(OFFSET(B2..C3,1,1))", "10"},
      {"=REFERENCE(OFFSET(B2..C3,1,1))", "A:C3..A:D4"},
      {"=REFERENCE(OFFSET(A1,0,0,2,3))", "A:A1..A:C2"},
      {"=OFFSET(A1,-1,0)", "ERR#REF"},
      {"=OFFSET(A1,0,700,1,3)", "ERR#REF"},  // past the 702nd column
      {"=OFFSET(A1,0,0,0,1)", "ERR#REF"},    // no cell
      {"=OFFSET(A1,1,1,-1)", "ERR#NUM"},
      {"=OFFSET(A1,1,1)", "b2"},
      {"=INDEX(B2..D4,0,0)", "b2"},
      {"=INDEX(B2..D4,1,0)", "c2"},  // column first
      {"=INDEX(B2..D4,2,3)", "ERR#REF"},
      {"=INDEX(B2..D4,0,0,1)", "ERROR"},
      {"=INDEX(7,0,0)", "ERROR"},
      {"=COLUMNS(B2..D9)", "3"},
      {"=ROWS(B2..D9)", "8"},
      {"=COLUMNS(5)", "1"},
      {"=COLUMNS(A1..B2,1)", "ERR#ARGS"},
      {"=ROW(C7..D9)", "7"},
      {"=COLUMN(D1)", "4"},
      {"=SHEET(B:A1)", "2"},
      {"=REFERENCE(C3)", "A:C3"},
      {"=INDIRECT(\"B2\")", "b2"},
      {"=SUM(INDIRECT(\"C3..D4\"))", "10"},
      {"=INDIRECT(\"no ref\")", "ERROR"},
      {"=INDIRECT(7)", "ERROR"},
  };
  mkplate(ctx(), 1);
  for (const auto& c : cases) EXPECT_EQ(Gives(c.formula), c.shown) << c.formula;
  Enter("E5", "=ROW()");
  EXPECT_EQ(Shown("E5"), "5");
  Enter("F9", "=INDIRECT(\"B2\")");  // wherever the formula stands
  EXPECT_EQ(Shown("F9"), "b2");
}

class LookupFrameTest : public FrameTest {};

TEST_F(LookupFrameTest, ArgumentCounts) {
  ClearFirstError();
  const FrameResult one = Call(128, {Num(1)});
  EXPECT_EQ(one.value, sSPLINTERNAL);        // LOOKUP with one argument: status 16
  EXPECT_EQ(Words(132, {Num(1)}), "ERROR");  // OFFSET of a number
  const FrameResult missing = Call(132, {Addr(0, 0), Num(1)});
  EXPECT_EQ(missing.value, sSPLINTERNAL);  // OFFSET without its column offset: status 16
  // INDEX over a two-level array: its rows and columns, one plane.
  EXPECT_EQ(Words(138, {Array(MakeRows({{1, 2}, {3, 4}})), Num(1), Num(1)}), "4");
  EXPECT_EQ(Words(138, {Array(MakeArray({5, 6, 7})), Num(2), Num(0)}), "7");
}

}  // namespace
}  // namespace gridwork::testing
