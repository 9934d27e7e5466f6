// Reading one cell's value, the range-value arrays built from it, and the
// explanation record.
#include "formula/eval/value_access.h"
#include "../model/sheet_fixture.h"
#include "formula/eval/calc_stack.h"
#include "host/testing/macro_testing.h"

namespace gridwork::testing {
namespace {

// Fills a few cells and reads them back through ssGetCellValue, checking both the returned code
// and the record it fills in. Cells of the rarer kinds are made by storing a number and then
// overwriting the kind, so no formula has to run. The range test compares nested arrays by their
// description in text. The last test calls HelpInfo directly and checks what the record in the
// context keeps.
class ValueAccessTest : public SheetTest {
 protected:
  int Read(int column, int row, SSCellValue* v, int sheet = 0) {
    return ssGetCellValue(ctx(), 0, static_cast<int16_t>(column), row, static_cast<int16_t>(sheet),
                          v, 0);
  }
};

TEST_F(ValueAccessTest, EachKindReadsAsItsValue) {
  SSCellValue v;
  // Empty, number and text cells all return 36; the flags tell them apart.
  EXPECT_EQ(Read(5, 5, &v), 36);
  EXPECT_EQ(v.flags, kValueEmpty);
  EXPECT_EQ(v.cell, 0);

  const uint32_t n = PutNumber(0, 0, 0, 2.5);
  EXPECT_EQ(Read(0, 0, &v), 36);
  EXPECT_EQ(v.flags, kValueNumber);
  EXPECT_EQ(v.value, 2.5);
  EXPECT_EQ(v.cell, static_cast<int32_t>(n));

  PutText(1, 0, 0, "words");
  EXPECT_EQ(Read(1, 0, &v), 36);
  EXPECT_EQ(v.flags, kValueText);
  EXPECT_STREQ(v.text, "words");

  const uint32_t sid = strcopy(ctx(), mkshared(ctx(), "result"));
  // Kind 101 keeps the id of its string in the numeric value, so the id stored as a double comes
  // back both as an id and as text.
  Cell(PutNumber(2, 0, 0, static_cast<double>(sid)))->kind = 101;
  EXPECT_EQ(Read(2, 0, &v), 36);
  EXPECT_EQ(v.string, static_cast<int32_t>(sid));
  EXPECT_STREQ(v.text, "result");

  struct Case {
    int16_t kind;
    int result;
    uint32_t flags;
  };
  for (const Case c :
       {Case{204, 36, kValueEmpty}, Case{205, 3, kValueError}, Case{105, 3, kValueError},
        Case{206, 4, kValueError}, Case{108, 4, kValueError}}) {
    Cell(PutNumber(3, 0, 0, 0.0))->kind = c.kind;
    EXPECT_EQ(Read(3, 0, &v), c.result) << c.kind;
    EXPECT_EQ(v.flags, c.flags) << c.kind;
    if (c.flags == kValueError) {
      // For an error the record repeats the returned code.
      EXPECT_EQ(v.status, c.result);
    }
  }
}

TEST_F(ValueAccessTest, RangeValuesOfOneSheetAreRowsOfColumns) {
  PutNumber(0, 0, 0, 1.0);
  PutText(1, 0, 0, "t");
  Cell(PutNumber(0, 1, 0, 0.0))->kind = 205;  // B1 left empty
  const SSRange one{0, 1, 0, 0, 1, 0};
  MoxData a = getRangeVals(ctx(), &one);
  // The outer list holds rows. The cell of kind 205 in A2 reads as null here and as #NA once
  // errors are asked for.
  EXPECT_EQ(hosttest::DescribeValue(a), "[[1.0, \"t\"], [null, null]]");
  WqFreeData(a);
  a = ssGetRangeVals(ctx(), &one, kRangeValsErrors);
  EXPECT_EQ(hosttest::DescribeValue(a), "[[1.0, \"t\"], [#NA, null]]");
  WqFreeData(a);
  const SSRange two{0, 0, 0, 0, 0, 1};
  a = getRangeVals(ctx(), &two);
  // Two sheets add one more level outside the rows.
  EXPECT_EQ(hosttest::DescribeValue(a), "[[[1.0]], [[null]]]");
  WqFreeData(a);
}

TEST_F(ValueAccessTest, ExplanationsAreKeptOncePerArmedCell) {
  SSHelpRecord& h = ctx()->calcStack.help;
  h = SSHelpRecord{};
  h.cellId = 41;
  HelpInfo(ctx(), 40, 3, 1, 2, 0);  // another cell
  EXPECT_EQ(h.recorded, 0);
  HelpInfo(ctx(), 41, 4, 1, 2, 0);
  HelpInfo(ctx(), 41, 6, 7, 8, 0);
  // The second call for cell 41 changes nothing: code 4, column 1 and row 2 stay, not 6, 7 and 8.
  EXPECT_EQ(h.recorded, 1);
  EXPECT_EQ(h.code, 4);
  EXPECT_EQ(h.column, 1);
  EXPECT_EQ(h.row, 2);
}

}  // namespace
}  // namespace gridwork::testing
