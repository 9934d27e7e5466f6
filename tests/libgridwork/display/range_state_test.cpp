// The attributes a selection has in common: cells, their column formats and
// the default attributes of rows beyond every format; protection with its
// message.
#include "display/formats/range_state.h"

#include <gtest/gtest.h>

#include "../restructure/restructure_fixture.h"
#include "display/formats/format_ranges.h"
#include "formula/range_lists.h"
#include "model/attr_pool.h"
#include "model/sheet_cells.h"

namespace gridwork::testing {
namespace {

class RangeStateTest : public RestructureTest {
 protected:
  // Flags only the font in bits. The column and its cells are given this same set, so that they
  // agree.
  static SSAttrSet BoldSet() {
    SSAttrSet set{};
    set.font = MakeFontWord(255, 255, 1, 3, 7);
    set.style = 0xFFFF;
    set.bits = setbit::kFont;
    return set;
  }
  void Bold(const char* cell) {
    const SSAttrSet set = BoldSet();
    ssSetCellAllAttrs(ctx(), CellPtr(ctx(), CellOf(cell)), &set);
  }
  // The list borrows the vector's storage, which has to outlive the call; the state comes back by
  // value.
  SSRangeState State(std::initializer_list<SSRange> ranges) {
    std::vector<SSRange> list(ranges);
    SSRangeList l{static_cast<int32_t>(list.size()), list.data()};
    SSRangeState out{};
    ssGetRangeState(ctx(), &l, &out);
    return out;
  }
  // Without a last column the range is one column wide: Column(0) is column A and Column(0, 1) is
  // A and B, both over rows 0 to 32766.
  static SSRange Column(int16_t c, int16_t last = -1) {
    return SSRange{0, 32766, c, 0, last < 0 ? c : last, 0};
  }
};

TEST_F(RangeStateTest, ABoldColumnIsBoldUntilUnformattedCellsJoin) {
  const SSRange a = Column(0);
  const SSAttrSet bold = BoldSet();
  ssSetRowColAttr(ctx(), &a, &bold);
  Enter({{"A1", "1"}, {"A2", "2"}, {"A3", "3"}});
  for (const char* c : {"A1", "A2", "A3"}) Bold(c);
  EXPECT_EQ(State({a}).bold, 1);
  // Column B has neither cells nor a format, so its plain positions meet the bold ones of A and
  // the field gives 3, mixed.
  EXPECT_EQ(State({Column(0, 1)}).bold, 3);
  EXPECT_EQ(State({Rng("C5..D9")}).bold, 0);  // outside every format: the default, not mixed
}

TEST_F(RangeStateTest, MixedProtectionIsThreeAndShowsTheMessage) {
  Enter({{"A1", "1"}, {"A2", "2"}});
  const SSCoord a1 = Addr("A1");
  CellProtect(ctx(), &a1);
  SSRange both = Rng("A1..A2");
  SSRangeList list{1, &both};
  int32_t protection = -1;
  // A1 is protected and A2 is not. The 3 comes back both as the result and through the pointer,
  // and the last argument is the number of the message shown.
  EXPECT_EQ(GetRangeProtection(ctx(), &list, &protection, nullptr, 0, 27680), 3);
  EXPECT_EQ(protection, 3);
  EXPECT_EQ(Message(), 27680);
  SSRange one = Rng("A1");
  EXPECT_EQ(RngContainsProtectedCells(ctx(), &one), 1);
  SSRange other = Rng("A2");
  EXPECT_EQ(RngContainsProtectedCells(ctx(), &other), 0);
  // Neither check leaves a message, not even the one that found A1 protected.
  EXPECT_EQ(Message(), 0);
}

}  // namespace
}  // namespace gridwork::testing
