// Freeing a document whose formulas registered ranges in the dependency grid
// leaves no block behind: the grid maps hang off the sheet records and go
// before them.
#include "../model/sheet_fixture.h"
#include "formula/compiler/ref_types.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"

namespace gridwork::testing {
namespace {

class DocTeardownTest : public SheetTest {};

TEST_F(DocTeardownTest, RegisteredRangesAreFreedWithTheDocument) {
  const uint32_t cell = PutNumber(3, 0, 0, 1.0);
  ASSERT_NE(cell, 0u);
  SSRange column{0, 99, 0, 0, 0, 0};
  ASSERT_NE(ssAddRngToGrid(ctx(), &column), nullptr);
  EXPECT_EQ(ssAddRngBackPtr(ctx(), cell, &column) >= 0, true);
  ASSERT_NE(g()->sheets[0].gridMap, nullptr);
  // TearDown frees the context and checks every task block is gone.
}

TEST_F(DocTeardownTest, NamedRangesAreFreedWithTheDocument) {
  const uint32_t id = NameLookup(ctx(), "Totals");
  ASSERT_NE(id, 0u);
  SSRelRange r{};
  r.firstColumn = 0, r.firstRow = 0, r.secondColumn = 0, r.secondRow = 9;
  r.firstColumnAbs = r.firstRowAbs = r.firstSheetAbs = 1;
  r.secondColumnAbs = r.secondRowAbs = r.secondSheetAbs = 1;
  RedefName(ctx(), id, &r);
  AddNmBackpointer(ctx(), id, PutNumber(1, 0, 0, 2.0));
  // TearDown frees the context and checks every task block is gone.
}

}  // namespace
}  // namespace gridwork::testing
