// Sorting in the user's words: a key column with empty cells, errors,
// numbers and texts sorts ascending and descending with equal keys kept in
// their order, a second key decides ties, repeated keys are dropped,
// numeric texts follow every number, and cells keep their formats and
// formulas through the rewrite.
#include "restructure/sort_range.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../formula/recalc_fixture.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/shared_formulas.h"
#include "model/shared_strings.h"
#include "model/special_values.h"

namespace gridwork::testing {
namespace {

class SortTest : public RecalcTest {
 protected:
  void SetUp() override {
    RecalcTest::SetUp();
    Mode(0);
  }
  // Column B holds each row's label; the labels in row order after a sort.
  std::string Labels(int rows) {
    std::string out;
    for (int r = 0; r < rows; ++r) {
      const uint32_t id = GetCell(ctx(), 1, r, 0);
      out += id ? SharedText(ctx(), static_cast<uint32_t>(Cell(id)->objId)) : "-";
    }
    return out;
  }
  void Rows(const std::vector<std::pair<std::string, std::string>>& rows) {
    for (size_t r = 0; r < rows.size(); ++r) {
      const SSCoord a{static_cast<int32_t>(r), 0, 0};
      if (!rows[r].first.empty()) Set(a, rows[r].first);
      Set(SSCoord{static_cast<int32_t>(r), 1, 0}, rows[r].second);
    }
  }
  void Sort(int rows, int k1, int d1, int k2 = -1, int d2 = 1) {
    const SSRange r{0, rows - 1, 0, 0, 2, 0};
    SortRange(ctx(), &r, 1, k1, k2, -1, d1, d2, 1, 0);
  }
};

TEST_F(SortTest, AscendingPutsEmptyAndErrorsFirstThenNumbersThenTexts) {
  Rows({{"b", "p"},
        {"3", "q"},
        {"", "r"},
        {"1", "s"},
        {"=1/0", "t"},
        {"a", "u"},
        {"3", "v"},
        {"10x", "w"}});
  Sort(8, 0, 1);
  EXPECT_EQ(Labels(8), "rtsqvwup");
  ReCalc(ctx());
  EXPECT_EQ(KindOf("A2"), kStateDiv0);  // the formula moved with its row
}

TEST_F(SortTest, DescendingReversesAllButEqualKeys) {
  Rows({{"b", "p"}, {"3", "q"}, {"", "r"}, {"1", "s"}, {"=1/0", "t"}, {"a", "u"}, {"3", "v"}});
  Sort(7, 0, 0);
  EXPECT_EQ(Labels(7), "puqvsrt");
}

TEST_F(SortTest, NumericTextsFollowEveryNumberAndSecondKeysDecideTies) {
  Rows({{"", "p"}, {"100", "q"}, {"2", "r"}});
  ASSERT_NE(PutText(0, 0, 0, "9"), 0u);  // a text that reads as a number
  Sort(3, 0, 1);
  EXPECT_EQ(Labels(3), "rqp");

  for (const char* a : {"A1", "A2", "A3", "C1", "C2", "C3"}) Set(a, "0");
  Set("C1", "1");
  Set("C2", "3");
  Set("C3", "2");
  // Key 1 ties everywhere: key 2 decides with its own direction.
  Sort(3, 0, 1, 2, 0);
  EXPECT_EQ(Labels(3), "qpr");
  // Key 2 equal to key 1 with the same direction is dropped.
  int k1 = 0, k2 = 0, k3 = -1;
  setNumKeysSort(ctx(), &k1, &k2, &k3, 1, 1, 1);
  EXPECT_EQ(ctx()->sort.keyCount, 1);
  k2 = 0;
  setNumKeysSort(ctx(), &k1, &k2, &k3, 1, 0, 1);
  EXPECT_EQ(ctx()->sort.keyCount, 2);
}

TEST_F(SortTest, MissingRowsSortAsEmptyAndFormatsMoveWithTheirCells) {
  Set("A1", "5");
  Set("B1", "five");
  Set("A3", "1");
  Set("B3", "one");
  ssSetCellStyle(ctx(), Cell(Id("A1")), 3 | (2 << 8));
  const SSRange r{0, 2, 0, 0, 1, 0};
  SortRange(ctx(), &r, 1, 0, -1, -1, 1, 1, 1, 0);
  EXPECT_EQ(Id("A1"), 0u);  // the missing row 2 sorts first, empty
  EXPECT_EQ(Value("A2"), 1.0);
  EXPECT_EQ(Value("A3"), 5.0);
  EXPECT_EQ(SS_GET_CELL_STYLE_CP(ctx(), Cell(Id("A3"))), 3);
  EXPECT_EQ(SharedText(ctx(), static_cast<uint32_t>(Cell(Id("B3"))->objId)), std::string("five"));
  EXPECT_EQ(GetCell(ctx(), 0, 0, kSortPlate), 0u);  // the scratch copies are gone
}

// Reversing overwrites each row before its contents are written elsewhere:
// the texts and formulas, each held by one cell, must survive that and end
// with one reference each (no copy left holding one).
TEST_F(SortTest, ContentsHeldOnlyByAnOverwrittenRowSurviveWithOneReference) {
  Rows({{"1", "p"}, {"2", "q"}, {"3", "r"}});
  Set("C1", "=\"f\"&A1");
  Set("C2", "=\"g\"&A2");
  Set("C3", "=\"h\"&A3");
  ReCalc(ctx());
  int32_t texts[3], formulas[3];
  for (int r = 0; r < 3; ++r) {
    texts[r] = Cell(GetCell(ctx(), 1, r, 0))->objId;
    formulas[r] = Cell(GetCell(ctx(), 2, r, 0))->objId;
  }
  Sort(3, 0, 0);
  EXPECT_EQ(Labels(3), "rqp");
  for (int r = 0; r < 3; ++r) {
    const SSCell* label = Cell(GetCell(ctx(), 1, r, 0));
    const SSCell* formula = Cell(GetCell(ctx(), 2, r, 0));
    EXPECT_EQ(label->objId, texts[2 - r]) << r;
    EXPECT_EQ(formula->objId, formulas[2 - r]) << r;
    EXPECT_EQ(
        static_cast<SSSharedStr*>(ObjPtr(ctx(), static_cast<uint32_t>(label->objId)))->refCount, 1)
        << r;
    EXPECT_EQ(FormulaObj(ctx(), static_cast<uint32_t>(formula->objId))->refCount, 1) << r;
  }
  for (int c = 0; c < 3; ++c) EXPECT_EQ(GetCell(ctx(), c, 2, kSortPlate), 0u) << c;
}

TEST_F(SortTest, ColumnsSortByAKeyRow) {
  Set("A1", "3");
  Set("B1", "1");
  Set("C1", "2");
  Set("A2", "c");
  Set("B2", "a");
  Set("C2", "b");
  const SSRange r{0, 1, 0, 0, 2, 0};
  SortRange(ctx(), &r, 0, 0, -1, -1, 1, 1, 1, 0);
  EXPECT_EQ(Value("A1"), 1.0);
  EXPECT_EQ(Value("C1"), 3.0);
  EXPECT_EQ(SharedText(ctx(), static_cast<uint32_t>(Cell(Id("A2"))->objId)), std::string("a"));
}

}  // namespace
}  // namespace gridwork::testing
