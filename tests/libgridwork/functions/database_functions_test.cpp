// The database functions in typed formulas: each statistic over a
// selection, an empty selection, the X forms' field numbers, names and case,
// DGET's one record, the mended DMIN and DMAX start, and argument failures.
#include <string>

#include "model/special_values.h"
#include "sheet_words.h"

namespace gridwork::testing {
namespace {

class DatabaseFunctionsTest : public SheetWordsTest {
 protected:
  void SetUp() override {
    SheetWordsTest::SetUp();
    Label("A1", "Name"), Label("B1", "Qty"), Label("C1", "Note");
    Label("A2", "pen"), Enter("B2", "4"), Label("C2", "blue");
    Label("A3", "ink"), Enter("B3", "6"), Enter("C3", "=1/0");
    Label("A4", "pen"), Enter("B4", "8");
    Label("A5", "cap"), Label("B5", "n/a"), Label("C5", "red");
    Label("E1", "Name"), Label("E2", "pen");   // criteria: the pens
    Label("F1", "name"), Label("F2", "pen");   // the same heading in another case
    Label("G1", "Name"), Label("G2", "none");  // selects nothing
  }
  std::string Gives(const std::string& formula) {
    Enter("Z1", formula);
    return Shown("Z1");
  }
};

TEST_F(DatabaseFunctionsTest, Statistics) {
  const struct {
    const char* formula;
    const char* shown;
  } cases[] = {
      {"=DSUM(A1..C5,1,E1..E2)", "12"},
      {"=DSUM(A1..C5,1)", "18"},  // no criteria: every record
      {"=DSUM(A1..C5,\"Qty\",E1..E2)", "12"},
      {"=DCOUNT(A1..C5,2)", "3"},  // a text and an error count, the empty cell does not
      {"=DSUM(A1..C5,2)", "0"},
      {"=DAVG(A1..C5,1,E1..E2)", "6"},
      {"=DMIN(A1..C5,1)", "4"},
      {"=DMAX(A1..C5,1)", "8"},
      {"=DVAR(A1..C5,1,E1..E2)", "4"},
      {"=DVARS(A1..C5,1,E1..E2)", "8"},
      {"=DSTD(A1..C5,1,E1..E2)", "2"},
      {"=DGET(A1..C5,0,E1..E2)", "ERR#NUM"},   // two records
      {"=DGET(A1..C5,1,G1..G2)", "ERR#FAIL"},  // none
      {"=XDSUM(A1..C5,2,E1..E2)", "12"},       // the X form counts from 1
      {"=XDSUM(A1..C5,\"Qty\",E1..E2)", "12"},
  };
  for (const auto& c : cases) EXPECT_EQ(Gives(c.formula), c.shown) << c.formula;
  Label("H1", "Name"), Label("H2", "ink");
  EXPECT_EQ(Gives("=DGET(A1..C5,1,H1..H2)"), "6");
  EXPECT_EQ(Gives("=DGET(A1..C5,0,H1..H2)"), "ink");
  EXPECT_EQ(Gives("=DGET(A1..C5,2,H1..H2)"), "ERROR");  // the record's field is in error
  Label("H2", "pen"), Label("I1", "Qty"), Enter("I2", "8");
  EXPECT_EQ(Gives("=DGET(A1..C5,2,H1..I2)"), "0");  // an empty field
  EXPECT_EQ(Gives("=DVARS(A1..C5,1,H1..I2)"), "ERR#DIV/0");
  EXPECT_EQ(Gives("=DVAR(A1..C5,1,H1..I2)"), "0");
}

TEST_F(DatabaseFunctionsTest, EmptySelection) {
  const struct {
    const char* formula;
    const char* shown;
  } cases[] = {
      {"=DSUM(A1..C5,1,G1..G2)", "0"},         {"=DCOUNT(A1..C5,1,G1..G2)", "0"},
      {"=DAVG(A1..C5,1,G1..G2)", "ERR#DIV/0"}, {"=DMAX(A1..C5,1,G1..G2)", "ERR#NUM"},
      {"=XDMAX(A1..C5,2,G1..G2)", "0"},        {"=DMIN(A1..C5,1,G1..G2)", "ERROR"},
      {"=XDMIN(A1..C5,2,G1..G2)", "ERROR"},    {"=DVAR(A1..C5,1,G1..G2)", "ERR#DIV/0"},
      {"=DSTD(A1..C5,1,G1..G2)", "ERR#DIV/0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Gives(c.formula), c.shown) << c.formula;
}

TEST_F(DatabaseFunctionsTest, FormsFieldsAndCase) {
  EXPECT_EQ(Gives("=DSUM(A1..C5,0,E1..E2)"), "0");  // offset 0: the Name column, no numbers
  EXPECT_EQ(Gives("=DCOUNT(A1..C5,0,E1..E2)"), "2");
  const std::string argumentFailure = Gives("=DSUM(A1..C5,9)");  // outside the columns: status 1
  EXPECT_EQ(argumentFailure, "ERR#NUM");
  EXPECT_EQ(Gives("=XDSUM(A1..C5,0,E1..E2)"), argumentFailure);  // offset -1 after the shift
  EXPECT_EQ(Gives("=DSUM(A1..C5,\"qty\")"), argumentFailure);    // names compare with case
  EXPECT_EQ(Gives("=XDSUM(A1..C5,\"qty\")"), "ERROR");           // status 14
  // The criteria heading "name" names no field (code 27); only the X form
  // matches it to Name.
  EXPECT_EQ(Gives("=DSUM(A1..C5,1,F1..F2)"), "ERR#DB1");
  EXPECT_EQ(Gives("=XDSUM(A1..C5,2,F1..F2)"), "12");
  EXPECT_EQ(Gives("=DSUM(A1..C5,1,E1..E2,1)"), argumentFailure);
  EXPECT_EQ(Gives("=DSUM(A1..C5,\"Qty\",7)"), argumentFailure);
  mkplate(ctx(), 1);
  EXPECT_EQ(Gives("=DSUM(A:A1..B:C5,1)"), argumentFailure);
  Enter("B1", "5");  // a heading that is no text
  EXPECT_EQ(Gives("=DSUM(A1..C5,0)"), argumentFailure);
  EXPECT_EQ(Gives("=XDSUM(A1..C5,2)"), "18");
}

TEST_F(DatabaseFunctionsTest, HeadingOnlyAndHugeNumbers) {
  ctx()->calcStack.help = SSHelpRecord{};
  Enter("Z2", "=DSUM(A1..C1,1)");
  ReCalc(ctx());
  EXPECT_EQ(Cell(CellOf("Z2"))->kind, kStateDb1);
  EXPECT_EQ(ctx()->calcStack.help.code, 19);  // an input of only a heading row
  Enter("B2", "-1e300"), Enter("B3", "-2e300"), Enter("B4", "-3e300");
  EXPECT_EQ(Gives("=DMAX(A1..C4,1)"), Gives("=-1e300"));  // mended: numbers of any size count
  Enter("B2", "1e300");
  EXPECT_EQ(Gives("=DMIN(A1..C4,1)"), Gives("=-3e300"));
}

}  // namespace
}  // namespace gridwork::testing
