// The dependency grid's operations by name entry. The grid keeps one name
// record per name text; an absolute name's record sits in the blocks of its
// range, while a relative name is represented in the blocks only by the
// range records of its dependents (each resolved at the dependent's cell)
// and its own record just lists the cells that use it.
#include "formula/compiler/ref_parse.h"
#include "formula/formula_links.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/fault_hook.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

bool relative(const SSNameEntry* e) { return (e->flags & nameflag::kRelative) != 0; }

SSRange resolvedAt(SSContext* ctx, const SSNameEntry* e, SSCoord origin) {
  SSRange r{};
  getRngFromNameP(ctx, e, &r, origin);
  return r;
}

SSCoord addrOf(SSContext* ctx, uint32_t cell) { return CellAddr(CellPtr(ctx, cell)); }

}  // namespace

void ssAddNameToGrid(SSContext* ctx, uint32_t id) {
  const SSNameEntry* e = NameEntry(ctx, id);
  if (!e) return;
  const SSRange r = resolvedAt(ctx, e, ssCurrentCell(ctx));
  const bool inBlocks = !relative(e) && !(e->flags & nameflag::kUndefined);
  ssGridAddName(ctx, e->name, &r, inBlocks ? 1 : 0);
}

int ssAddNameBackPtr(SSContext* ctx, uint32_t id, uint32_t cell) {
  const SSNameEntry* e = NameEntry(ctx, id);
  return e ? ssGridAddNameBackPtr(ctx, e->name, cell) : 0;
}

int ssRmvNameBackPtr(SSContext* ctx, uint32_t id, uint32_t cell) {
  const SSNameEntry* e = NameEntry(ctx, id);
  return e ? ssGridRmvNameBackPtr(ctx, e->name, cell) : 0;
}

int ssNameHasBackPtr(SSContext* ctx, uint32_t id, uint32_t cell) {
  const SSNameEntry* e = NameEntry(ctx, id);
  return e ? ssGridNameHasBackPtr(ctx, e->name, cell) : 0;
}

void ssRedefName(SSContext* ctx, uint32_t id) {
  const SSNameEntry* e = NameEntry(ctx, id);
  if (!e) return;
  const SSRange r = resolvedAt(ctx, e, ssCurrentCell(ctx));
  ssGridRedefName(ctx, e->name, &r, relative(e) ? 0 : 1);
}

void ssFixNames(SSContext* ctx, const SSNameEntry* oldEntry, uint32_t id) {
  const SSNameEntry* e = NameEntry(ctx, id);
  if (!e) return;
  SSGridNameRec* rec = ssGetNameHashBlock(ctx, e->name);
  if (!rec) return;
  const bool wasRelative = relative(oldEntry) && !(oldEntry->flags & nameflag::kUndefined);
  if (!relative(e)) {
    const SSRange r = resolvedAt(ctx, e, ssCurrentCell(ctx));
    ssGridRedefName(ctx, e->name, &r, 1);
    if (!wasRelative) return;
  }
  // A copy of the dependents: the range operations below may grow lists.
  const int n = rec->entry.dependentCount;
  if (n == 0) return;
  auto* cells = static_cast<int32_t*>(TaskAlloc(OwnerTask(ctx), static_cast<size_t>(n) * 4));
  for (int i = 0; i < n; ++i) cells[i] = rec->entry.dependents[i];
  for (int i = 0; i < n; ++i) {
    const auto cell = static_cast<uint32_t>(cells[i]);
    if (!IsValidObj(ctx, cell)) continue;
    const SSCoord at = addrOf(ctx, cell);
    if (wasRelative) {
      const SSRange r = resolvedAt(ctx, oldEntry, at);
      ssRmvRngBackPtr(ctx, cell, &r);
    }
    if (relative(e)) {
      const SSRange r = resolvedAt(ctx, e, at);
      ssAddRngToGrid(ctx, &r);
      ssAddRngBackPtr(ctx, cell, &r);
    }
  }
  TaskFree(OwnerTask(ctx), cells);
}

void ssBksGridName(SSContext* ctx, uint32_t id) {
  if (const SSNameEntry* e = NameEntry(ctx, id)) ssGridBksName(ctx, e->name);
}

}  // namespace gridwork
