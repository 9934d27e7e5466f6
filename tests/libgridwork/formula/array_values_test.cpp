// Macro arrays as formula values: shapes and element access, broadcasting
// to a shape, pouring into an array formula's range, and the element-wise
// operators, shown as compact texts ([1, 2] lists, NA and ERR for the
// special values, quoted texts, _ for a missing element).
#include "formula/arrays/array_values.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../model/sheet_fixture.h"
#include "host/testing/macro_testing.h"
#include "model/formula_tokens.h"
#include "model/special_values.h"
#include "mox_value_text.h"

namespace gridwork::testing {
namespace {

using T = SSTokenType;

// Every test here is also a leak check. Arrays given to Keep are freed at the end, and the number
// of live macro values must then be back at its starting count. Op and Shaped free their own
// results, so only the arguments need keeping.
class ArrayValuesTest : public SheetTest {
 protected:
  void TearDown() override {
    // The kept arrays go first, since they would otherwise be counted as leaks. The count is taken
    // before the base class takes its own state down.
    for (MoxData v : made_) WqFreeData(v);
    EXPECT_EQ(hosttest::LiveTaskValues(task_), values_);
    SheetTest::TearDown();
  }
  void SetUp() override {
    SheetTest::SetUp();
    // Counted after the base setup, so values made there belong to the starting count.
    values_ = hosttest::LiveTaskValues(task_);
  }

  // Takes over v and returns it, so it can wrap an argument in place. A value must be kept once
  // only, or it would be freed twice.
  MoxData Keep(MoxData v) {
    made_.push_back(v);
    return v;
  }
  // A plain list of numbers (NaN stands for a missing element).
  MoxData List(std::initializer_list<double> values) {
    MoxData a = WqMakeArray(0);
    int32_t i = 0;
    for (double v : values) {
      // NaN is the one value unequal to itself. It becomes a null element, which still takes up
      // its index, so {NaN, 4} has length two.
      if (v == v)
        a = WqAddFloatToArray(a, i, v);
      else
        a = WqWriteArray(a, i, 0);
      ++i;
    }
    return a;
  }
  // The rows become part of the outer array and are freed with it, so they must not be passed to
  // Keep as well.
  MoxData Rows(std::initializer_list<MoxData> rows) {
    MoxData a = WqMakeArray(0);
    int32_t i = 0;
    for (MoxData r : rows) a = WqWriteArray(a, i++, r);
    return a;
  }
  MoxData Texts(std::initializer_list<const char*> texts) {
    MoxData a = WqMakeArray(0);
    int32_t i = 0;
    for (const char* t : texts) a = WqAddStrToArray(a, i++, t);
    return a;
  }

  static std::string Show(MoxData v) { return MoxValueText(v); }

  // The item only borrows the array; whoever made it still has to free it.
  SSCalcItem Array(MoxData a) {
    SSCalcItem it{};
    it.kind = kItemArray;
    it.array = a;
    return it;
  }
  SSCalcItem Number(double v) {
    SSCalcItem it{};
    it.kind = kItemNumber;
    it.value = v;
    return it;
  }
  // The result is turned into text before it is freed, so the comparison needs no live array.
  std::string Op(const SSCalcItem& a, const SSCalcItem& b, T op) {
    const MoxData r = ssPerformArrayArithmetic(ctx(), &a, &b, int(op));
    const std::string s = Show(r);
    WqFreeData(r);
    return s;
  }
  std::string Shaped(const SSRange& range, MoxData v, int byRows) {
    const MoxData r = ssShaper(ctx(), &range, v, byRows);
    const std::string s = Show(r);
    WqFreeData(r);
    return s;
  }

  std::vector<MoxData> made_;
  size_t values_ = 0;
};

TEST_F(ArrayValuesTest, DimensionsAndElementsFollowTheFirstSheetAndRow) {
  int32_t s = -1, r = -1, c = -1;
  // A plain value is no array: the answer is 0 and all three sizes are cleared from -1 to 0.
  EXPECT_EQ(getArrayDimensions(ctx(), Keep(WqMakeFloatData(1)), &s, &r, &c), 0);
  EXPECT_EQ((std::array{s, r, c}), (std::array{0, 0, 0}));
  const MoxData flat = Keep(List({1, 2, 3}));
  ASSERT_EQ(getArrayDimensions(ctx(), flat, &s, &r, &c), 1);
  // A size of 0 marks a level the array does not have, so a flat list has columns but neither rows
  // nor sheets.
  EXPECT_EQ((std::array{s, r, c}), (std::array{0, 0, 3}));
  const MoxData ragged = Keep(Rows({List({1, 2}), List({3})}));
  ASSERT_EQ(getArrayDimensions(ctx(), ragged, &s, &r, &c), 1);
  // The column count comes from the first row: {1, 2} and {3} report two columns.
  EXPECT_EQ((std::array{s, r, c}), (std::array{0, 2, 2}));
  const MoxData cube =
      Keep(WqAddArrayToArray(WqAddArrayToArray(WqMakeArray(0), 0, ragged), 1, ragged));
  ASSERT_EQ(getArrayDimensions(ctx(), cube, &s, &r, &c), 1);
  EXPECT_EQ((std::array{s, r, c}), (std::array{2, 2, 2}));

  EXPECT_EQ(ssArrayIsVector(ctx(), flat), 1);
  EXPECT_EQ(ssArrayIsPerfectPlane(ctx(), flat), 0);
  EXPECT_EQ(ssArrayIsPerfectPlane(ctx(), ragged), 0);
  const MoxData square = Keep(Rows({List({1, 2}), List({3, 4})}));
  EXPECT_EQ(ssArrayIsPerfectPlane(ctx(), square), 1);
  // The cube's two sheets are equal in size, but the rows within them are not.
  EXPECT_EQ(ssArrayIsPerfectCube(ctx(), cube), 0);

  // -1 stands for a level the array lacks; the indexes themselves count from 0.
  EXPECT_EQ(Show(getDataFromArray(ctx(), flat, -1, -1, 2)), "3");
  EXPECT_EQ(getDataFromArray(ctx(), flat, -1, -1, 3), 0u);
  EXPECT_EQ(getDataFromArray(ctx(), ragged, -1, 1, 1), 0u);  // a shorter row
  EXPECT_EQ(Show(getDataFromArray(ctx(), cube, 1, 0, 1)), "2");
  EXPECT_EQ(getDataFromArray(ctx(), cube, 2, 0, 0), 0u);

  int text = 0;
  double first = 0.0;
  // With text set to 1 the double holds a shared string id. Its one reference now belongs to the
  // caller, hence the strfree below.
  ASSERT_EQ(ssGetOneDatumFromArray(ctx(), Keep(Rows({Texts({"abc"})})), &text, &first), 1);
  ASSERT_EQ(text, 1);
  EXPECT_STREQ(SharedText(ctx(), static_cast<uint32_t>(first)), "abc");
  EXPECT_EQ(Refs(static_cast<uint32_t>(first)), 1);
  strfree(ctx(), static_cast<uint32_t>(first));
}

TEST_F(ArrayValuesTest, ExpansionRepeatsSingleDimensionsAndPadsTheRest) {
  // A one-column list repeats across; a longer dimension is padded, never cut.
  const MoxData scalar = Keep(WqMakeFloatData(7));
  const MoxData expanded = Keep(ssExpandArray(ctx(), scalar, 1, 2, 3));
  EXPECT_EQ(Show(expanded), "[[[7, 7, 7], [7, 7, 7]]]");
  // Only a size of one is repeated. Two columns asked to fill three are padded with NA, while the
  // single sheet is copied to the second.
  const MoxData two = Keep(ssExpandArray(ctx(), Keep(List({1, 2})), 2, 1, 3));
  EXPECT_EQ(Show(two), "[[[1, 2, NA]], [[1, 2, NA]]]");
  const MoxData table = Keep(Rows({List({1, 2, 3}), List({4, 5, 6})}));
  // Two columns are asked for, but the existing rows keep their three. Just the added third row is
  // built at the requested width.
  EXPECT_EQ(Show(Keep(ssExpandArray(ctx(), table, 1, 3, 2))), "[[[1, 2, 3], [4, 5, 6], [NA, NA]]]");
  EXPECT_EQ(ssExpandArray(ctx(), Keep(WqMakeArray(0)), 1, 1, 1), 0u);
  EXPECT_EQ(Show(table), "[[1, 2, 3], [4, 5, 6]]");  // the argument stays as it was
}

TEST_F(ArrayValuesTest, ShaperPoursListsByRowsOrDownTheColumns) {
  const SSRange twoByTwo{0, 1, 0, 0, 1, 0};
  const SSRange twoByThree{0, 1, 0, 0, 2, 0};
  EXPECT_EQ(Shaped(twoByTwo, Keep(List({1, 2, 3, 4})), 1), "[[[1, 2], [3, 4]]]");
  // Three values for four cells: the last cell gets NA, not a repeat of the first.
  EXPECT_EQ(Shaped(twoByTwo, Keep(List({1, 2, 3})), 1), "[[[1, 2], [3, NA]]]");
  // With byRows 0 the list runs down each column: 1, 2 fill the first, 3, 4 the second, and the
  // third is left NA.
  EXPECT_EQ(Shaped(twoByThree, Keep(List({1, 2, 3, 4})), 0), "[[[1, 3, NA], [2, 4, NA]]]");
  EXPECT_EQ(Shaped(twoByTwo, Keep(List({1, 2, 3, 4, 5, 6, 7})), 1), "[[[1, 2], [3, 4]]]");
  // One row of four into 2 x 2: the row repeats, the surplus stays unused.
  EXPECT_EQ(Shaped(twoByTwo, Keep(Rows({List({1, 2, 3, 4})})), 1),
            "[[[1, 2, 3, 4], [1, 2, 3, 4]]]");
  // A list shorter than one sheet fills the first and is copied to the rest.
  const SSRange twoSheets{0, 0, 0, 0, 1, 1};
  // Each sheet has two cells. The second sheet repeats the first, padding included, instead of
  // carrying on with the list.
  EXPECT_EQ(Shaped(twoSheets, Keep(List({5})), 1), "[[[5, NA]], [[5, NA]]]");
  // An empty array and a plain value have nothing to pour, so no array comes back.
  EXPECT_EQ(ssShaper(ctx(), &twoByTwo, Keep(WqMakeArray(0)), 1), 0u);
  EXPECT_EQ(ssShaper(ctx(), &twoByTwo, Keep(WqMakeFloatData(1)), 1), 0u);
}

TEST_F(ArrayValuesTest, OperatorsBroadcastListsTablesAndValues) {
  // Needed by the kConcat case, where the numbers 1 and 5 must turn into text to give "15".
  g()->options |= docopt::kCalcTypeConversion;
  const MoxData list = Keep(List({1, 2, 3}));
  const MoxData table = Keep(Rows({List({1, 2, 3}), List({4, 5, 6})}));
  struct Case {
    SSCalcItem left, right;
    T op;
    const char* expected;
  };
  // A result with one element comes back as a plain value, not a list. A list is applied to each
  // row of a table: {4, 5, 6} + {1, 2, 3} gives 5, 7, 9. Where the list is shorter, the column
  // becomes NA. sSPLNOTHING leaves the other factor unchanged in a product but divides as 0, while
  // a missing element turns into NA.
  const Case cases[] = {
      {Array(list), Number(10), T::kPlus, "[11, 12, 13]"},
      {Array(Keep(List({1}))), Number(10), T::kPlus, "11"},
      {Array(table), Array(list), T::kPlus, "[[[2, 4, 6], [5, 7, 9]]]"},
      {Array(table), Array(Keep(List({1, 2}))), T::kPlus, "[[[2, 4, NA], [5, 7, NA]]]"},
      {Array(Keep(List({6, 3}))), Array(Keep(List({0, 3}))), T::kDivide, "[ERR, 1]"},
      {Array(Keep(List({NAN, 4}))), Number(2), T::kPlus, "[NA, 6]"},  // a missing element
      {Array(Keep(List({sSPLNOTHING, sSPLNOTHING}))), Array(Keep(List({5, 5}))), T::kTimes,
       "[5, 5]"},
      {Array(Keep(List({sSPLNOTHING}))), Number(5), T::kDivide, "0"},
      {Array(Keep(List({sSPLNA}))), Number(2), T::kTimes, "NA"},
      {Array(Keep(List({2}))), Number(10), T::kPower, "1024"},
      {Array(list), Number(2), T::kGreater, "[0, 0, 1]"},
      {Array(Keep(List({1, 0}))), Number(0), T::kXor, "[1, 0]"},
      {Array(Keep(List({1, 2}))), Number(5), T::kConcat, "[\"15\", \"25\"]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Op(c.left, c.right, c.op), c.expected) << c.expected;
}

TEST_F(ArrayValuesTest, TextElementsCompareAsTextsOrAboveNumbers) {
  const MoxData numbersAsText = Keep(Texts({"10"}));
  const MoxData nine = Keep(Texts({"9"}));
  const MoxData word = Keep(Texts({"abc"}));
  // Two texts compare by their characters: "1" comes before "9", so "10" is less, though 10 as a
  // number is not.
  EXPECT_EQ(Op(Array(numbersAsText), Array(nine), T::kLess), "1");
  // A text ranks above any number here, whichever side it stands on.
  EXPECT_EQ(Op(Array(word), Number(5), T::kGreater), "1");
  EXPECT_EQ(Op(Number(5), Array(word), T::kLess), "1");
  // Without type conversion a text in arithmetic is an error, and a number
  // does not turn into text.
  EXPECT_EQ(Op(Array(numbersAsText), Number(1), T::kPlus), "ERR");
  EXPECT_EQ(Op(Array(word), Number(1), T::kConcat), "ERR");
  // The option is read at each operation, so the same kept arrays now give "10" + 1 = 11.
  g()->options |= docopt::kCalcTypeConversion;
  EXPECT_EQ(Op(Array(numbersAsText), Number(1), T::kPlus), "11");
  EXPECT_EQ(Op(Array(word), Number(1), T::kConcat), "\"abc1\"");
}

}  // namespace
}  // namespace gridwork::testing
