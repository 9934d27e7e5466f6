// Walks over a cell's dependents that change nothing but what they report:
// saving the dependents of a what-if run's start cell in the current restore
// slot, and listing a cell's dependents as address texts for the macro
// language. Both keep their frames on an explicit work stack and use the
// cell's walk mark as the visited set, so a long chain cannot overflow the
// task's stack and a cell reached along many paths is handled once. Every
// mark set by a walk is cleared before the walk returns.
#include <vector>

#include "formula/compiler/ref_text.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/grid_internal.h"
#include "host/macro_values.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/object_heap.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

bool isCell(SSContext* ctx, uint32_t id) {
  return id != 0 && IsValidObj(ctx, id) &&
         (ObjTypeWord(ctx, id) & kOMTypeMask) == uint16_t(OMType::kCell);
}

bool marked(SSContext* ctx, uint32_t id) {
  return (CellPtr(ctx, id)->flags & cellflag::kWalkMark) != 0;
}

void clearMarks(SSContext* ctx, const std::vector<uint32_t>& cells) {
  for (uint32_t id : cells) CellPtr(ctx, id)->flags &= ~cellflag::kWalkMark;
}

}  // namespace

void ssStoreBksVals(SSContext* ctx, uint32_t target, uint32_t start, const SSCoord* addr) {
  const int slot = ctx->whatIf.currentSlot;
  auto save = [&](uint32_t id) {
    if (ssGridHooks().addBksRecord) ssGridHooks().addBksRecord(ctx, id, slot);
  };
  std::vector<uint32_t> markedCells;
  std::vector<SSGridDepCursor> stack;
  // Entering a cell: the target and special sheets end the walk there.
  auto enter = [&](uint32_t id, SSCoord at) {
    if (id == target) return;
    if (id == 0) {
      SS_FAULT(ctx);
      return;
    }
    if (!isCell(ctx, id) || marked(ctx, id) || at.sheet >= kMaxSheets) return;
    CellPtr(ctx, id)->flags |= cellflag::kWalkMark;
    markedCells.push_back(id);
    stack.push_back(ssGridCursorAt(id, at));
  };
  enter(start, *addr);
  while (!stack.empty()) {
    const uint32_t dep = ssGridNextDependent(ctx, stack.back());
    if (dep == 0) {
      stack.pop_back();
      continue;
    }
    if (!isCell(ctx, dep) || marked(ctx, dep)) continue;
    save(dep);
    enter(dep, CellAddr(CellPtr(ctx, dep)));
  }
  clearMarks(ctx, markedCells);
}

MoxData ssGetCellBackPtrs(SSContext* ctx, MoxData list, uint32_t cell, const SSCoord* addr,
                          int recursive) {
  if (cell != 0 && (!isCell(ctx, cell) || marked(ctx, cell))) return list;
  std::vector<uint32_t> markedCells;
  std::vector<SSGridDepCursor> stack;
  if (cell != 0) {
    CellPtr(ctx, cell)->flags |= cellflag::kWalkMark;
    markedCells.push_back(cell);
  }
  stack.push_back(ssGridCursorAt(cell, *addr));
  char text[64];
  while (!stack.empty()) {
    bool fromBlock = false;
    const uint32_t dep = ssGridNextDependent(ctx, stack.back(), &fromBlock);
    if (dep == 0) {
      stack.pop_back();
      continue;
    }
    if (!isCell(ctx, dep) || marked(ctx, dep)) continue;
    const SSCoord at = CellAddr(CellPtr(ctx, dep));
    if (!fromBlock && at.sheet >= kMaxSheets) continue;
    getfullstrcord(ctx, text, sizeof text, at);
    list = WqAddStrToArray(list, WqArraySize(list), text);
    CellPtr(ctx, dep)->flags |= cellflag::kWalkMark;
    markedCells.push_back(dep);
    if (recursive) stack.push_back(ssGridCursorAt(dep, at));
  }
  clearMarks(ctx, markedCells);
  return list;
}

}  // namespace gridwork
