// IF, NA, ERROR, VALUE and the information functions, in typed formulas and
// (for IF's branches and statuses) through CallBuiltin.
#include <string>
#include <vector>

#include "../formula/mox_value_text.h"
#include "formula/arrays/array_values.h"
#include "formula/eval/host_values.h"
#include "frame_harness.h"
#include "sheet_words.h"

namespace gridwork::testing {
namespace {

enum Row { kIf = 118, kNa = 135, kError = 136, kIsNumber = 116, kIsError = 121 };

class IfFrameTest : public FrameTest {};

TEST_F(IfFrameTest, ChosenBranch) {
  EXPECT_EQ(Words(kIf, {Num(0), Omitted()}), "NOTHING");  // IF(0, 1): the true branch was skipped
  EXPECT_EQ(Words(kIf, {Num(1), Num(7), Omitted()}), "7");
  EXPECT_EQ(Words(kIf, {Num(1e-20), Num(7), Num(8)}), "8");  // equal to 0 as the host compares
  EXPECT_EQ(Words(kIf, {Num(1), Text("yes"), Num(2)}), "\"yes\"");
  EXPECT_EQ(Words(kIf, {Num(0), Num(1), Num(sSPLNA)}), "NA");  // the branch's state passes on
  EXPECT_EQ(Words(kIf, {Num(1)}), "ERR#ARGS");
  EXPECT_EQ(Words(kIf, {}), "ERR#ARGS");
  EXPECT_EQ(Words(kIf, {Text("1"), Num(1), Num(2)}), "ERROR");
  PutNumber(0, 0, 0, 1), PutNumber(1, 0, 0, 2), PutText(0, 1, 0, "x");
  const FrameResult r = Call(kIf, {Num(1), Range(0, 0, 1, 1), Num(0)});
  ASSERT_NE(r.array, 0);  // IF(1, A1..B2, 0): the range's values
  int32_t planes = 0, rows = 0, columns = 0;
  ASSERT_TRUE(getArrayDimensions(ctx(), r.array, &planes, &rows, &columns));
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(columns, 2);
  EXPECT_EQ(WqFloatFromDataPtr(getDataFromArray(ctx(), r.array, -1, 0, 1)), 2.0);
  EXPECT_STREQ(WqStrPtrFromDataPtr(getDataFromArray(ctx(), r.array, -1, 1, 0)), "x");
  WqFreeData(r.array);
  const FrameResult copy = Call(kIf, {Num(0), Num(1), Array(MakeArray({4, 5}))});
  ASSERT_NE(copy.array, 0);
  EXPECT_EQ(WqFloatFromDataPtr(getDataFromArray(ctx(), copy.array, -1, -1, 1)), 5.0);
  WqFreeData(copy.array);
}

TEST_F(IfFrameTest, ArrayConditionChoosesElementByElement) {
  const auto run = [&](MoxData cond, FrameArg yes, FrameArg no) {
    const FrameResult r = Call(kIf, {Array(cond), yes, no});
    const std::string text = r.array ? MoxValueText(r.array) : "no array";
    WqFreeData(r.array);
    return text;
  };
  EXPECT_EQ(run(MakeRows({{1}, {0}, {sSPLNA}}), Num(5), Num(6)), "[[[5], [6], [NA]]]");
  EXPECT_EQ(run(MakeRows({{sSPLERROR, 2}}), Array(MakeRows({{1, 2}})), Num(0)), "[[[ERR, 2]]]");
  // A shorter branch is padded with NA; a plain list condition still gives three levels.
  EXPECT_EQ(run(MakeRows({{1}, {1}, {1}}), Array(MakeRows({{7}, {8}})), Num(0)),
            "[[[7], [8], [NA]]]");
  const FrameResult marker = Call(kIf, {Array(MakeArray({0, 3})), Text("t"), Omitted()});
  ASSERT_NE(marker.array, 0);  // a missing false branch stays the no-value marker
  EXPECT_EQ(WqFloatFromDataPtr(getDataFromArray(ctx(), marker.array, 0, 0, 0)), sSPLNOTHING);
  EXPECT_STREQ(WqStrPtrFromDataPtr(getDataFromArray(ctx(), marker.array, 0, 0, 1)), "t");
  WqFreeData(marker.array);
  MoxData texts = MakeArray({1});
  texts = WqAddStrToArray(texts, 1, "x");  // a text element takes the false branch
  EXPECT_EQ(run(texts, Num(1), Num(sSPLNA)), "[[[1, NA]]]");
}

TEST_F(IfFrameTest, OwnValuesAndArgumentChecks) {
  ClearFirstError();
  EXPECT_EQ(Words(kNa, {}), "NA");
  EXPECT_EQ(FirstError().code, 13);  // the function made its own value
  EXPECT_EQ(Words(kError, {}), "ERR#NUM");
  EXPECT_EQ(Words(kIsNumber, {}), "ERR#ARGS");
  EXPECT_EQ(Words(kIsNumber, {Num(sSPLERROR)}), "0");
  EXPECT_EQ(Words(kIsError, {}), "ERROR");
  EXPECT_EQ(Words(kIsError, {Num(sSPLNA)}), "0");
  EXPECT_EQ(Words(kIsError, {Num(sSPLDIV0)}), "1");
}

class InfoFunctionsTest : public SheetWordsTest {};

TEST_F(InfoFunctionsTest, BlankNumberString) {
  const SSCoord formatted = Addr("A2");
  PutCell(ctx(), kPutCheckLimit, &formatted, 204, 0.0, 0, 0, 0);
  PutText(0, 2, 0, "");  // A3: the empty text
  Enter("A4", "0");
  Enter("A5", "=\"\"");  // a formula with the empty text
  Enter("A6", "abc");
  Enter({{"B1", "=ISBLANK(A1)"},
         {"B2", "=ISBLANK(A2)"},
         {"B3", "=ISBLANK(A3)"},
         {"B4", "=ISBLANK(A4)"},
         {"B5", "=ISBLANK(A5)"},
         {"B6", "=ISBLANK(A6)"}});
  EXPECT_EQ(Shown("B1"), "1");
  EXPECT_EQ(Shown("B2"), "1");
  EXPECT_EQ(Shown("B3"), "1");
  EXPECT_EQ(Shown("B4"), "0");
  EXPECT_EQ(Shown("B5"), "1");
  EXPECT_EQ(Shown("B6"), "0");
  Enter({{"C1", "=ISNUMBER(A1)"},
         {"C4", "=ISNUMBER(A4)"},
         {"C6", "=ISNUMBER(A6)"},
         {"D6", "=ISSTRING(A6)"},
         {"D4", "=ISSTRING(A4)"}});
  EXPECT_EQ(Shown("C1"), "1");  // an empty cell is the number 0
  EXPECT_EQ(Shown("C4"), "1");
  EXPECT_EQ(Shown("C6"), "0");
  EXPECT_EQ(Shown("D6"), "1");
  EXPECT_EQ(Shown("D4"), "0");
}

TEST_F(InfoFunctionsTest, ErrorsAndNotAvailable) {
  const SSCoord constantNa = Addr("A1");
  PutCell(ctx(), kPutCheckLimit, &constantNa, 205, 0.0, 0, 0, 0);
  Enter({{"A2", "=NA()"}, {"A3", "=A3+1"}, {"A4", "=1/0"}, {"A5", "7"}});
  Enter({{"B1", "=ISNA(A1)"}, {"B2", "=ISNA(A2)"}, {"B5", "=ISNA(A5)"}});
  EXPECT_EQ(Shown("B1"), "0");  // a constant of the not-available kind
  EXPECT_EQ(Shown("B2"), "1");
  EXPECT_EQ(Shown("B5"), "0");
  Enter({{"C2", "=ISERROR(A2)"},
         {"C3", "=ISERROR(A3)"},
         {"C4", "=ISERROR(A4)"},
         {"C5", "=ISERROR(A5)"}});
  EXPECT_EQ(Shown("A3"), "CIRCULAR");
  EXPECT_EQ(Shown("C2"), "0");
  EXPECT_EQ(Shown("C3"), "1");
  EXPECT_EQ(Shown("C4"), "1");
  EXPECT_EQ(Shown("C5"), "0");
}

TEST_F(InfoFunctionsTest, Value) {
  const struct {
    const char* formula;
    const char* shown;
  } cases[] = {
      {"=VALUE(\"+12\")", "12"},    {"=VALUE(\"true\")", "1"},    {"=VALUE(\"False\")", "0"},
      {"=VALUE(\"1.5e2\")", "150"}, {"=VALUE(\"12:00\")", "0.5"}, {"=VALUE(\"nothing\")", "ERROR"},
      {"=VALUE(7)", "7"},           {"=VALUE(1/0)", "ERR#TYPE"},  {"=VALUE()", "ERR#TYPE"},
  };
  for (const auto& c : cases) {
    Enter("A1", c.formula);
    EXPECT_EQ(Shown("A1"), c.shown) << c.formula;
  }
  Enter("A1", "=VALUE(\"1/2/99\")");
  ReCalc(ctx());
  EXPECT_EQ(Cell(CellOf("A1"))->value, 36162.0);  // a date text
}

TEST_F(InfoFunctionsTest, IfInFormulas) {
  Enter({{"A1", "=IF(1,\"yes\",\"no\")"},
         {"A2", "=IF(0,1/0,5)"},
         {"A3", "=IF(2>1,A1,0)"},
         {"A4", "=IF(\"0\",1,2)"},
         {"A5", "=IF(A6..A7,1,2)"},
         {"A6", "1"},
         {"A8", "=IF(TRANSPOSE(A6..A7),10,20)"}});
  EXPECT_EQ(Shown("A1"), "yes");
  EXPECT_EQ(Shown("A2"), "5");  // the branch not taken is not computed
  EXPECT_EQ(Shown("A3"), "yes");
  EXPECT_EQ(Shown("A4"), "2");
  EXPECT_EQ(Shown("A5"), "ERROR");
  EXPECT_EQ(Shown("A8"),
            "10");  // an array condition: both branches computed, the first element shown
}

}  // namespace
}  // namespace gridwork::testing
