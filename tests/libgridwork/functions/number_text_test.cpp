// STRING, SHAPER and TRANSPOSE through CallBuiltin: the display formats of
// STRING with its bounds, SHAPER pouring a list over the array formula's
// range (and leaving everything else as it was), TRANSPOSE of ranges and
// arrays by type.
#include <cstdio>
#include <string>

#include "../formula/mox_value_text.h"
#include "formula/arrays/array_values.h"
#include "frame_harness.h"
#include "model/cell_store.h"

namespace gridwork::testing {
namespace {

// Calls three builtins by their row numbers and compares each outcome as text or as a special
// value. The tests build arguments with the fixture's helpers; Str and Result then render what
// came back and release it, so a result goes to one of them once and is not used afterwards. What
// the reshaping function does also depends on arrayEval and arrayRange in the context, which its
// test sets before calling.
constexpr int kString = 93, kTranspose = 151, kShaper = 152;

class NumberTextTest : public FrameTest {
 protected:
  // Both separators are set here so that expected texts such as 1,234.50 do not hang on the
  // context's own settings.
  void SetUp() override {
    FrameTest::SetUp();
    ctx()->numFormat.decimal = '.';
    ctx()->numFormat.thousands = ',';
  }
  // The text STRING gives, or its special value's name.
  std::string Str(std::initializer_list<FrameArg> args) {
    FrameResult r = Call(kString, args);
    if (!r.textFlag)
      return r.value == sSPLERROR  ? "ERROR"
             : r.value == sSPLTYPE ? "ERR#TYPE"
             : r.value == sSPLARGS ? "ERR#ARGS"
                                   : "?";
    // With textFlag set, value carries a string id as a double. The characters are copied before
    // strfree gives the string up.
    const std::string text = SharedText(ctx(), static_cast<uint32_t>(r.value));
    strfree(ctx(), static_cast<uint32_t>(r.value));
    return text;
  }
  std::string Result(FrameResult r) {
    const std::string s = r.array ? MoxValueText(r.array) : r.value == sSPLERROR ? "ERROR" : "?";
    WqFreeData(r.array);
    return s;
  }
};

TEST_F(NumberTextTest, StringGivesTheTextOfEachFormat) {
  EXPECT_EQ(Str({Num(1234.5)}), "1234.5");
  EXPECT_EQ(Str({Num(1234.5), Num(3)}), "1234.500000000");
  EXPECT_EQ(Str({Num(1234.5), Num(5), Num(2)}), "$1,234.50");
  // 1234.5 is an exact tie: 1,235 shows it going up, where rounding to even would give 1,234.
  EXPECT_EQ(Str({Num(1234.5), Num(6), Num(0)}), "1,235");
  EXPECT_EQ(Str({Num(0.25), Num(7), Num(0)}), "25%");
  EXPECT_EQ(Str({Num(0), Num(1)}), "FALSE");
  EXPECT_EQ(Str({Num(0.5), Num(1)}), "TRUE");
  EXPECT_EQ(Str({Num(3.7), Num(9)}), "***");
  EXPECT_EQ(Str({Num(250), Num(9)}), std::string(200, '*'));
  EXPECT_EQ(Str({Num(-1), Num(9)}), "");
  // A fractional format acts as the whole number below it, so 9.99 still means 9; further down,
  // 10.5 is refused like 11.
  EXPECT_EQ(Str({Num(1), Num(9.99)}), "*");
  for (const auto& bad : {std::initializer_list<FrameArg>{Num(1), Num(0)},
                          {Num(1), Num(11)},
                          {Num(1), Num(10.5)},
                          {Num(1), Num(2), Num(-1)},
                          {Num(1), Num(2), Num(10)}})
    EXPECT_EQ(Str(bad), "ERROR");
  EXPECT_EQ(Str({Num(sSPLNA)}), "ERR#TYPE");
  EXPECT_EQ(Str({Text("abc")}), "abc");
  EXPECT_EQ(Str({Text("abc"), Num(2)}), "ERR#ARGS");  // the format is left unread
}

TEST_F(NumberTextTest, ShaperPoursAListOverTheArrayFormula) {
  const MoxData v = MakeArray({1, 2, 3, 4});
  ctx()->formula.eval.arrayEval = 1;
  ctx()->formula.eval.arrayRange = SSRange{0, 1, 0, 0, 2, 0};  // two rows of three
  // Mode 1 fills down each column: 1, 2, then 3, 4, and the third column gets NA because the list
  // has run out. Mode 2 fills along the rows.
  EXPECT_EQ(Result(Call(kShaper, {Array(v), Num(1)})), "[[[1, 3, NA], [2, 4, NA]]]");
  EXPECT_EQ(Result(Call(kShaper, {Array(v), Num(2)})), "[[[1, 2, 3], [4, NA, NA]]]");
  EXPECT_EQ(Result(Call(kShaper, {Array(v), Num(1.5)})), "[[[1, 3, NA], [2, 4, NA]]]");
  for (double unchanged : {0.0, 0.9}) {
    FrameResult r = Call(kShaper, {Array(v), Num(unchanged)});
    // Result frees the array it is given, so a shared handle would leave v dangling for the next
    // call.
    EXPECT_NE(r.array, v);  // a copy: the stack item keeps its own
    EXPECT_EQ(Result(r), "[1, 2, 3, 4]");
  }
  ctx()->formula.eval.arrayEval = 0;
  EXPECT_EQ(Result(Call(kShaper, {Array(v), Num(1)})), "[1, 2, 3, 4]");
  EXPECT_EQ(Call(kShaper, {}).value, sSPLARGS);
  EXPECT_EQ(Call(kShaper, {Range(0, 0, 1, 1)}).value, sSPLERROR);
  EXPECT_EQ(Call(kShaper, {Array(v), Text("x")}).value, sSPLERROR);
}

TEST_F(NumberTextTest, TransposeSwapsTwoDimensionsByType) {
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) PutNumber(c, r, 0, 10 * r + c);
  const SSCoord na{0, 3, 0};
  PutCell(ctx(), kPutCheckLimit, &na, 205, 0.0, 0, 0, 0);
  EXPECT_EQ(Result(Call(kTranspose, {Range(0, 0, 2, 1)})), "[[[0, 10], [1, 11], [2, 12]]]");
  EXPECT_EQ(Result(Call(kTranspose, {Range(2, 0, 4, 0)})), "[[[2], [NA], [0]]]");  // empty is 0
  EXPECT_EQ(Result(Call(kTranspose, {Array(MakeArray({1, 2, 3, 4}))})), "[[[1], [2], [3], [4]]]");
  // Type 2 trades planes for rows: one plane of two rows becomes two planes of one row, with the
  // columns untouched.
  EXPECT_EQ(Result(Call(kTranspose, {Array(MakeRows({{1, 2}, {3, 4}})), Num(2)})),
            "[[[1, 2]], [[3, 4]]]");
  EXPECT_EQ(Call(kTranspose, {Range(0, 0, 2, 1), Num(4)}).value, sSPLERROR);
  EXPECT_EQ(Call(kTranspose, {Range(0, 0, 2, 1), Text("1")}).value, sSPLERROR);
  EXPECT_EQ(Call(kTranspose, {Num(5)}).value, sSPLERROR);
}

}  // namespace
}  // namespace gridwork::testing
