// The sense scan: from a changed cell, every formula that depends on it,
// directly (the cell's dependents) or through a range or name record of the
// cell's grid block, is marked obsolete, queued, and scanned in turn.
//
// The walk is depth-first in the order of the dependent lists and block
// entries, as a recursion would go, but keeps its frames on an explicit work
// stack so that a chain of any length cannot overflow the task's stack. The
// obsolete flag is the visited set: a cell is marked before it is scanned and
// an obsolete cell is never scanned again, so every cell is scanned at most
// once per change (diamonds and cycles stay linear).
#include <vector>

#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/formula_cells.h"
#include "formula/recalc/grid_internal.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/object_heap.h"
#include "model/preferences.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

inline constexpr int kChartPlate = 256;
inline constexpr int kRealTimePlate = 257;

// One cell being scanned: where it is, and how far its dependents are done.
struct Frame {
  SSGridDepCursor at;
  bool graphOnly;  // only chart formulas (sheet 256) are followed
};

int objType(SSContext* ctx, uint32_t id) {
  return IsValidObj(ctx, id) ? ObjTypeWord(ctx, id) & kOMTypeMask : 0;
}

bool isCell(SSContext* ctx, uint32_t id) { return objType(ctx, id) == int(OMType::kCell); }

bool isTargetOfRun(SSContext* ctx, uint32_t id) {
  const SSWhatIfState& w = ctx->whatIf;
  if (w.nesting <= 0 || w.currentSlot < 0 || w.currentSlot >= kWhatIfSlots) return false;
  const SSBksSlot* slot = ctx->whatIfSlots[w.currentSlot];
  return slot && slot->target == static_cast<int32_t>(id);
}

void setTagged(SSContext* ctx, SSCell* c, bool fromRealTime) {
  if (!fromRealTime || TestFlag(ctx, ctxflag::kRtRefresh)) c->flags |= cellflag::kTagged;
}

// ssObsTagCid without the scan of the dependent's own dependents: true when
// the dependent became obsolete and its dependents are to be scanned.
bool tagOne(SSContext* ctx, uint32_t dep, uint32_t source) {
  const bool fromRealTime =
      source != 0 && isCell(ctx, source) && CellPlate(CellPtr(ctx, source)) == kRealTimePlate;
  const int type = objType(ctx, dep);
  if (type == int(OMType::kChart)) {
    if (ssGridHooks().bksGraph) ssGridHooks().bksGraph(ctx, dep);
    return false;
  }
  if (type == int(OMType::kName)) {
    if (ssGridHooks().bksName) ssGridHooks().bksName(ctx, dep);
    return false;
  }
  if (type != int(OMType::kCell)) {
    SS_FAULT(ctx);
    return false;
  }
  SSCell* c = CellPtr(ctx, dep);
  if ((c->flags & cellflag::kObsolete) || c->kind == Kind(SSCellKind::kMoveTag) ||
      c->kind == Kind(SSCellKind::kGorch)) {
    setTagged(ctx, c, fromRealTime);
    return false;
  }
  if (!CellIsFormula(ctx, c->kind)) {
    // A constant cannot depend on anything: drop the stray dependent.
    SS_FAULT(ctx);
    if (source != 0 && ssGridHooks().remBkptr) ssGridHooks().remBkptr(ctx, source, dep);
    return false;
  }
  ssMakeCellObs(ctx, dep, 1);
  if (c->arrayForm != 0 && ssGridHooks().tagOutputCells) ssGridHooks().tagOutputCells(ctx, dep);
  const SSDocGlobals* g = ctx->docGlobals;
  if (g && g->calcMode != 1 && !SSCalcShowObsVals) SetChanged(ctx, dep, -1);
  setTagged(ctx, c, fromRealTime);
  return true;
}

Frame frameFor(SSContext* ctx, uint32_t id, bool graphOnly) {
  return Frame{ssGridCursor(ctx, id), graphOnly};
}

bool onChartSheet(SSContext* ctx, uint32_t id, bool formulaOnly) {
  if (!isCell(ctx, id)) return false;
  const SSCell* c = CellPtr(ctx, id);
  return CellPlate(c) == kChartPlate && (!formulaOnly || CellIsFormula(ctx, c->kind));
}

// The next dependent of the frame's cell, 0 when the frame is done.
uint32_t nextDependent(SSContext* ctx, Frame& f) {
  bool fromBlock = false;
  while (const uint32_t id = ssGridNextDependent(ctx, f.at, &fromBlock))
    if (!f.graphOnly || onChartSheet(ctx, id, !fromBlock)) return id;
  return 0;
}

void run(SSContext* ctx, std::vector<Frame>& stack) {
  while (!stack.empty()) {
    const uint32_t from = stack.back().at.cell;
    const uint32_t dep = nextDependent(ctx, stack.back());
    if (dep == 0) {
      stack.pop_back();
      continue;
    }
    if (tagOne(ctx, dep, from) && !isTargetOfRun(ctx, dep))
      stack.push_back(frameFor(ctx, dep, false));
  }
}

// Scans from one frame. Most changed cells have no dependent at all, and
// that is found before any work stack is made.
void scanFrom(SSContext* ctx, Frame first) {
  const uint32_t from = first.at.cell;
  const uint32_t dep = nextDependent(ctx, first);
  if (dep == 0) return;
  std::vector<Frame> stack{first};
  if (tagOne(ctx, dep, from) && !isTargetOfRun(ctx, dep))
    stack.push_back(frameFor(ctx, dep, false));
  run(ctx, stack);
}

}  // namespace

// A cell without a dependent of its own on a sheet without range records:
// nothing to scan, found without a cursor.
bool alone(SSContext* ctx, const SSCell* c) {
  if (!(c->flags & cellflag::kInlineDependent) || c->bkptr != 0) return false;
  const int sheet = CellPlate(c);
  const SSDocGlobals* g = ctx->docGlobals;
  return g != nullptr && g->sheets != nullptr && sheet >= 0 && sheet < kMaxSheets &&
         sheet < g->sheetCount && g->sheets[sheet].gridMap == nullptr;
}

void ssSenseScan(SSContext* ctx, uint32_t id) {
  if (isTargetOfRun(ctx, id) || !isCell(ctx, id) || alone(ctx, CellPtr(ctx, id))) return;
  scanFrom(ctx, frameFor(ctx, id, false));
}

void ssSenseScanCell(SSContext* ctx, uint32_t id, int column, int row, int sheet) {
  SSGridDepCursor at =
      ssGridCursorAt(id, SSCoord{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)});
  at.direct = false;
  scanFrom(ctx, Frame{at, false});
}

void ssObsTagCid(SSContext* ctx, uint32_t dep, uint32_t source) {
  if (tagOne(ctx, dep, source)) ssSenseScan(ctx, dep);
}

void ssScanGraphFormulas(SSContext* ctx, uint32_t id) {
  if (isTargetOfRun(ctx, id) || !isCell(ctx, id)) return;
  Frame f = frameFor(ctx, id, true);
  // Each chart formula found is marked and then scanned in full.
  while (const uint32_t dep = nextDependent(ctx, f)) ssObsTagCid(ctx, dep, id);
}

void ssMvScanCell(SSContext* ctx, const SSCoord* addr) {
  const SSGridBlock* b = ssGetGridCellList(ctx, addr->sheet, addr->row, addr->column);
  for (int i = 0; i < GridBlockCount(b); ++i) {
    const SSGridRangeRec* rec = GridBlockEntry(b, i);
    if (!ssGridCoordInRng(&rec->range, addr->row, addr->column, addr->sheet)) continue;
    for (int k = 0; k < rec->dependentCount; ++k) {
      const auto id = static_cast<uint32_t>(rec->dependents[k]);
      if (isCell(ctx, id)) SetType(ctx, id, Kind(SSCellKind::kMoveTag), 1);
    }
  }
}

}  // namespace gridwork

namespace gridwork {

SSGridDepCursor ssGridCursorAt(uint32_t cell, SSCoord a) {
  return SSGridDepCursor{cell, a.row, a.column, a.sheet, cell != 0, 0, 0};
}

SSGridDepCursor ssGridCursor(SSContext* ctx, uint32_t cell) {
  return ssGridCursorAt(cell, CellAddr(CellPtr(ctx, cell)));
}

uint32_t ssGridNextDependent(SSContext* ctx, SSGridDepCursor& f, bool* fromBlock) {
  if (f.direct) {
    const SSCell* c = CellPtr(ctx, f.cell);
    for (;;) {
      const int32_t d = GetBkptr(ctx, c, f.next);
      if (d == 0) break;
      ++f.next;
      if (d == -1) continue;
      if (fromBlock) *fromBlock = false;
      return static_cast<uint32_t>(d);
    }
    f.direct = false;
    f.next = 0;
    f.dep = 0;
    if (f.sheet >= kMaxSheets) f.next = INT32_MAX;
  }
  const SSGridBlock* b = ssGetGridCellList(ctx, f.sheet, f.row, f.column);
  for (; f.next < GridBlockCount(b); ++f.next, f.dep = 0) {
    const SSGridRangeRec* rec = GridBlockEntry(b, f.next);
    if (!ssGridCoordInRng(&rec->range, f.row, f.column, f.sheet)) continue;
    if (f.dep < rec->dependentCount) {
      if (fromBlock) *fromBlock = true;
      return static_cast<uint32_t>(rec->dependents[f.dep++]);
    }
  }
  return 0;
}

}  // namespace gridwork
