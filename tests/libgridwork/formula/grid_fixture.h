// A sheet context for the dependency-grid tests: formula cells made from a
// literal formula, dependents set directly on cells, ranges registered
// through the grid's own calls, and the natural-order queue read back.
// Tear-down frees the grid maps (the sheets' teardown does not yet) and puts
// the grid's hooks back.
#pragma once

#include <vector>

#include "../model/sheet_fixture.h"
#include "formula/recalc/dependency_grid.h"
#include "model/doc_globals.h"
#include "model/plate_record.h"

namespace gridwork::testing {

class GridTest : public SheetTest {
 protected:
  // Tests replace the hooks; the installed ones come back for later tests.
  void SetUp() override {
    SheetTest::SetUp();
    savedHooks_ = ssGridHooks();
  }
  void TearDown() override {
    SSFreePlateGridMap(ctx());
    ssGridHooks() = savedHooks_;
    SheetTest::TearDown();
  }
  SSGridHooks savedHooks_{};

  static SSRange Rng(int c1, int r1, int c2, int r2, int s1 = 0, int s2 = 0) {
    return SSRange{r1,
                   r2,
                   static_cast<int16_t>(c1),
                   static_cast<int16_t>(s1),
                   static_cast<int16_t>(c2),
                   static_cast<int16_t>(s2)};
  }

  uint32_t PutFormula(int column, int row, int sheet = 0) {
    SSCoord a{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
    const uint32_t f = LiteralFormula(mkshared(ctx(), "x"));
    return PutCell(ctx(), kPutCheckLimit, &a, 100, 0.0, static_cast<int32_t>(f), 0, 0);
  }

  // The formula cell uses the range, as the formula-cell manager registers it.
  void Uses(uint32_t cell, const SSRange& r) {
    ssAddRngToGrid(ctx(), &r);
    ssAddRngBackPtr(ctx(), cell, &r);
  }

  // The cell's one dependent, kept inline.
  void SetDependent(uint32_t cell, uint32_t dep) {
    Cell(cell)->bkptr = static_cast<int32_t>(dep);
    Cell(cell)->flags |= cellflag::kInlineDependent;
  }

  std::vector<int32_t> Queue(const SSObsList& list) {
    std::vector<int32_t> ids;
    for (const SSObsNode* n = list.first; n; n = n->next) ids.push_back(n->cellId);
    return ids;
  }
  std::vector<int32_t> Natural() { return Queue(ctx()->queues.natural); }

  bool Obsolete(uint32_t id) { return (Cell(id)->flags & cellflag::kObsolete) != 0; }
  int ListCount(uint32_t id) {
    return static_cast<int>((Cell(id)->flags & cellflag::kListCountMask) >>
                            cellflag::kListCountShift);
  }
  SSPlateRec& Sheet(int s = 0) { return g()->sheets[s]; }
  SSRngHash& Hash() { return ctx()->rngHash; }

  // The natural-order queue drained as recalculation would, flags cleared.
  void Drain() {
    SSObsList& q = ctx()->queues.natural;
    while (SSObsNode* n = q.first) {
      q.first = n->next;
      if (!q.first) q.last = nullptr;
      ssMakeCellObs(ctx(), static_cast<uint32_t>(n->cellId), 0);
      ssUnlinkCellFromObsList(ctx(), n);
    }
  }
};

}  // namespace gridwork::testing
