// Formula cells and their dependents: what a formula's references leave on
// the cells they name, inline and in array form, and what removing the
// formula takes back; the registry lists of volatile functions.
#include <gtest/gtest.h>

#include "eval_fixture.h"
#include "formula/recalc/formula_cells.h"
#include "model/doc_globals.h"
#include "model/zarray.h"

namespace gridwork::testing {
namespace {

class FormulaCellsTest : public EvalTest {
 protected:
  std::vector<int32_t> Dependents(int column, int row) {
    std::vector<int32_t> out;
    const SSCell* c = Cell(CellAt(column, row));
    for (int i = 0;; ++i) {
      const int32_t d = GetBkptr(ctx(), c, i);
      if (d == 0) break;
      out.push_back(d);
    }
    return out;
  }
  bool Inline(int column, int row) {
    return (Cell(CellAt(column, row))->flags & cellflag::kInlineDependent) != 0;
  }
  bool Listed(int slot, uint32_t id) {
    const uint32_t list = static_cast<uint32_t>(g()->handles[slot]);
    return list != 0 && zSrchArray(ctx(), list, static_cast<int32_t>(id)) >= 0;
  }
};

TEST_F(FormulaCellsTest, ReferenceToAnEmptyAddressMakesAnEmptyCellHoldingTheDependent) {
  const uint32_t b1 = Formula(1, 0, "=A1+1");
  ASSERT_NE(CellAt(0, 0), 0u);
  EXPECT_EQ(KindAt(0, 0), 204);
  EXPECT_TRUE(Inline(0, 0));
  EXPECT_EQ(Dependents(0, 0), std::vector<int32_t>{static_cast<int32_t>(b1)});
  EXPECT_EQ(GetBkptr(ctx(), Cell(CellAt(0, 0)), 1), 0);

  // A second dependent: the array form, old one first.
  const uint32_t c1 = Formula(2, 0, "=A1*2");
  EXPECT_FALSE(Inline(0, 0));
  EXPECT_EQ(Dependents(0, 0),
            (std::vector<int32_t>{static_cast<int32_t>(b1), static_cast<int32_t>(c1)}));
  EXPECT_EQ(check_for_bkptr(ctx(), CellAt(0, 0), c1), 1);

  // The same dependent again stays inline on a fresh cell.
  const uint32_t d1 = Formula(3, 0, "=E1+E1");
  EXPECT_TRUE(Inline(4, 0));
  EXPECT_EQ(Dependents(4, 0), std::vector<int32_t>{static_cast<int32_t>(d1)});

  // Taking the formula away leaves the empty cell without the dependent.
  PutNumber(1, 0, 0, 3.0);
  EXPECT_EQ(check_for_bkptr(ctx(), CellAt(0, 0), b1), 0);
  EXPECT_EQ(Dependents(0, 0), (std::vector<int32_t>{-1, static_cast<int32_t>(c1)}));
  PutNumber(2, 0, 0, 3.0);
  EXPECT_EQ(have_bkptrs(ctx(), Cell(CellAt(0, 0))), 0);
}

TEST_F(FormulaCellsTest, SelfReferenceAddsNothing) {
  g()->calcMode = 1;  // keep the circular cell from being computed
  const uint32_t a1 = Formula(0, 0, "=A1+1");
  EXPECT_TRUE(Inline(0, 0));
  EXPECT_EQ(GetBkptr(ctx(), Cell(a1), 0), 0);
  add_bkptr(ctx(), a1, a1);
  EXPECT_EQ(GetBkptr(ctx(), Cell(a1), 0), 0);
}

TEST_F(FormulaCellsTest, ArrayModeKeepsRepeatsAndRemovesThemAll) {
  PutNumber(0, 0, 0, 1.0);
  const uint32_t a1 = CellAt(0, 0);
  add_bkptr(ctx(), a1, 11);
  add_bkptr(ctx(), a1, 12);
  add_bkptr(ctx(), a1, 11);
  EXPECT_EQ(Dependents(0, 0), (std::vector<int32_t>{11, 12, 11}));
  rem_bkptr(ctx(), a1, 11);
  EXPECT_EQ(Dependents(0, 0), (std::vector<int32_t>{-1, 12, -1}));
  EXPECT_EQ(have_bkptrs(ctx(), Cell(a1)), 1);
  ssRemoveMyBackPtrs(ctx(), a1);
  EXPECT_TRUE(Inline(0, 0));
  EXPECT_EQ(have_bkptrs(ctx(), Cell(a1)), 0);
}

TEST_F(FormulaCellsTest, VolatileCallsAreListedOnceAndDroppedWithTheFormula) {
  const uint32_t a1 = Formula(0, 0, "=RAND()");
  EXPECT_TRUE(Listed(handle::kRandCells, a1));
  const SSCoord at = At(0, 0);
  form_mgr(ctx(), 1, a1, Cell(a1), &at);  // a second registration lists it once
  const uint32_t list = static_cast<uint32_t>(g()->handles[handle::kRandCells]);
  EXPECT_EQ(zSizeArray(ctx(), list), 1);
  PutNumber(0, 0, 0, 1.0);
  EXPECT_FALSE(Listed(handle::kRandCells, a1));
}

TEST_F(FormulaCellsTest, ReferencesResolveAgainstTheFormulaCell) {
  SSCellRefTok t{};
  t.column = -1;  // one column left, relative
  t.row = 5;
  t.rowAbs = 1;
  t.sheet = 0;
  const SSCoord origin = At(3, 40, 2);
  SSCoord out;
  CoordFromRef(ctx(), &out, &t, &origin);
  EXPECT_EQ(out.column, 2);
  EXPECT_EQ(out.row, 5);
  EXPECT_EQ(out.sheet, 2);
}

}  // namespace
}  // namespace gridwork::testing
