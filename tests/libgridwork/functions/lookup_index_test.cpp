// Exact lookups over tables long enough to be indexed give the plain
// scan's answers: the first equal cell, an error cell above the match,
// empty cells as 0, texts by bytes (X forms without regard to case), and
// new answers as soon as a table cell changes.
#include "functions/lookup_index.h"

#include <string>

#include "model/ss_context.h"
#include "sheet_words.h"

namespace gridwork::testing {
namespace {

class LookupIndexTest : public SheetWordsTest {
 protected:
  void SetUp() override {
    SheetWordsTest::SetUp();
    // A1..A20: 10, 20, ..., 200 with a repeat of 50 at A12; B: the row's name.
    for (int row = 1; row <= 20; ++row) {
      const std::string r = std::to_string(row);
      Enter("A" + r, std::to_string(row == 12 ? 50 : row * 10));
      Label("B" + r, ("row" + r).c_str());
    }
  }
  std::string Gives(const std::string& formula) {
    Enter("Z1", formula);
    return Shown("Z1");
  }
};

TEST_F(LookupIndexTest, AnswersAsTheScan) {
  EXPECT_EQ(Gives("=VLOOKUP(50,A1..B20,1,0)"), "row5");  // the first of two equal cells
  EXPECT_NE(ctx()->lookupIndexes, nullptr);              // the line was indexed
  EXPECT_EQ(Gives("=VLOOKUP(200,A1..B20,1,0)"), "row20");
  EXPECT_EQ(Gives("=VLOOKUP(120,A1..B20,1,0)"), "NA");  // 120 was replaced by the repeat
  EXPECT_EQ(Gives("=VLOOKUP(30.000000000000004,A1..B20,1,0)"),
            "row3");  // equal as the host compares
  EXPECT_EQ(Gives("=VLOOKUP(\"x\",A1..B20,1,0)"), "NA");
  Label("A7", "");  // a removed cell is empty: the number 0
  EXPECT_EQ(Gives("=VLOOKUP(0,A1..B20,1,0)"), "row7");
  Label("A9", "Key"), Label("A15", "key");
  EXPECT_EQ(Gives("=VLOOKUP(\"key\",A1..B20,1,0)"), "row15");  // bytes
  EXPECT_EQ(Gives("=XVLOOKUP(\"key\",A1..B20,1,0)"), "row9");  // case set aside
  EXPECT_EQ(Gives("=HLOOKUP(\"row3\",B3..B20,0,0)"), "row3");
}

TEST_F(LookupIndexTest, ChangesAndErrorCells) {
  EXPECT_EQ(Gives("=VLOOKUP(150,A1..B20,1,0)"), "row15");
  Enter("A4", "150");  // an earlier equal cell now
  EXPECT_EQ(Gives("=VLOOKUP(150,A1..B20,1,0)"), "row4");
  const SSCoord a6 = Addr("A6");
  PutCell(ctx(), kPutCheckLimit, &a6, 206, 0.0, 0, 0, 0);    // an error constant above the match
  EXPECT_EQ(Gives("=VLOOKUP(150,A1..B20,1,0)"), "row4");     // below it: no matter
  EXPECT_EQ(Gives("=VLOOKUP(170,A1..B20,1,0)"), "PENDING");  // stops at it
  EXPECT_EQ(Gives("=XVLOOKUP(170,A1..B20,1,0)"), "row17");   // passes over it
  EXPECT_EQ(Gives("=VLOOKUP(999,A1..B20,1,0)"), "PENDING");  // no match: the error is met first
}

TEST_F(LookupIndexTest, FormulasInTheLineAreComputed) {
  EXPECT_EQ(Gives("=VLOOKUP(80,A1..B20,1,0)"), "row8");
  Enter("A3", "=A2*4");  // 80 now also at row 3, through a formula
  EXPECT_EQ(Gives("=VLOOKUP(80,A1..B20,1,0)"), "row3");
  Enter("A2", "=1/0");
  EXPECT_EQ(Gives("=VLOOKUP(80,A1..B20,1,0)"), "PENDING");
}

}  // namespace
}  // namespace gridwork::testing
