// Precedent and dependent lists (ref_dep_lists.h).
#include "display/ref_dep_lists.h"

#include <cstring>

#include "display/window_fit.h"
#include "formula/compiler/ref_parse.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/formula_cells.h"
#include "host/memory.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/formula_tokens.h"
#include "model/object_heap.h"
#include "model/range_overlap.h"
#include "model/shared_formulas.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

namespace {

// Keeps two lists of cells, each entry with the cells and ranges related to it, and picks the list
// by the dependents argument. Adding a cell appends an entry, collects its items from the
// formula's tokens or from the recorded dependents, and tags it for the current window. Items are
// gathered in an ItemCollector, which hands its block over to the entry. Tagging mostly raises the
// on-screen flag, so after scrolling the flags have to be reset before the list is tagged again.
SSRefDepList& ListOf(SSContext* ctx, int dependents) {
  return dependents ? ctx->refDepLists.dependents : ctx->refDepLists.precedents;
}

// SSRange takes both rows first, then column and sheet of the first corner, then of the last; a
// single cell repeats its own values.
SSRange CellPlace(const SSCoord& c) {
  return SSRange{c.row, c.row, c.column, c.sheet, c.column, c.sheet};
}
// Only the first corner survives, so a range is looked up on screen by its top left cell.
SSCoord PlaceCell(const SSRange& r) { return SSCoord{r.firstRow, r.firstColumn, r.firstSheet}; }

// Stored ids are checked for range, validity and object type before CellPtr is used on them.
bool IsCellObject(SSContext* ctx, int32_t id) {
  return id > 0 && IsValidObj(ctx, static_cast<uint32_t>(id)) &&
         (ObjTypeWord(ctx, static_cast<uint32_t>(id)) & kOMTypeMask) == uint16_t(OMType::kCell);
}

// Items gathered while collecting; they go into one task block at the end.
class ItemCollector {
 public:
  explicit ItemCollector(SSContext* ctx) : ctx_(ctx) {}
  // Frees what was gathered but not handed over; Store clears items_, so an entry's block is not
  // freed here.
  ~ItemCollector() { TaskFree(OwnerTask(ctx_), items_); }

  bool Add(const SSRange& place, uint16_t kind) {
    // Capacity goes 8, 16, 32 and so on. When growing fails, the items so far stay in place and
    // the new one is not added.
    if (count_ == capacity_) {
      const int32_t grown = capacity_ ? capacity_ * 2 : 8;
      void* block = TaskRealloc(OwnerTask(ctx_), items_, sizeof(SSRefDepItem) * grown);
      if (!block) return false;
      items_ = static_cast<SSRefDepItem*>(block);
      capacity_ = grown;
    }
    items_[count_++] = SSRefDepItem{place, kind, 0};
    return true;
  }

  // Hands the items to the entry (null and 0 when none).
  void Store(SSRefDepEntry* entry) {
    // The entry's previous pointer is overwritten, not freed, so the entry must not own items when
    // it is collected into.
    entry->itemCount = count_;
    entry->items = count_ ? items_ : nullptr;
    if (!count_) TaskFree(OwnerTask(ctx_), items_);
    items_ = nullptr;
    count_ = capacity_ = 0;
  }

 private:
  SSContext* ctx_;
  SSRefDepItem* items_ = nullptr;
  int32_t count_ = 0, capacity_ = 0;
};

int AddEntry(SSContext* ctx, SSCoord cell, int dependents) {
  SSRefDepList& list = ListOf(ctx, dependents);
  const TaskId task = OwnerTask(ctx);
  void* block = list.entries
                    ? TaskRealloc(task, list.entries, sizeof(SSRefDepEntry) * (list.count + 1))
                    : TaskCalloc(task, 1, sizeof(SSRefDepEntry));
  // The list still holds its old pointer and count here, so a failed allocation leaves it as it
  // was and the unchanged count is returned.
  if (!block) return list.count;
  list.entries = static_cast<SSRefDepEntry*>(block);
  // The new slot lies past count and is written as a whole before use; count goes up only once the
  // entry is collected and tagged. A cell added twice gets two entries.
  SSRefDepEntry* entry = &list.entries[list.count];
  *entry = SSRefDepEntry{cell, nullptr, 0, dependents ? refdep::kDependent : refdep::kPrecedent};
  if (dependents)
    ssSetCellsDependentList(ctx, entry);
  else
    ssSetCellsReferenceList(ctx, entry);
  ssTagCellForRefDepList(ctx, entry);
  return ++list.count;
}

void DelEntry(SSContext* ctx, SSCoord cell, int dependents) {
  SSRefDepList& list = ListOf(ctx, dependents);
  const TaskId task = OwnerTask(ctx);
  int32_t at = 0;
  while (at < list.count && !CoordInCoord(ctx, &list.entries[at].cell, &cell)) ++at;
  if (at == list.count) return;
  // The item block goes first, since the move below overwrites the only pointer to it.
  TaskFree(task, list.entries[at].items);
  if (list.count == 1) {
    TaskFree(task, list.entries);
    list.entries = nullptr;
    list.count = 0;
    return;
  }
  // Closes the gap and keeps the order: removing index 1 of 4 entries moves 2 down.
  std::memmove(&list.entries[at], &list.entries[at + 1],
               sizeof(SSRefDepEntry) * (list.count - at - 1));
  --list.count;
  // If shrinking gives null, the old block stays in use with the lowered count.
  if (void* block = TaskRealloc(task, list.entries, sizeof(SSRefDepEntry) * list.count))
    list.entries = static_cast<SSRefDepEntry*>(block);
}

}  // namespace

int ssAddCellToRefCellList(SSContext* ctx, SSCoord cell) { return AddEntry(ctx, cell, 0); }
int ssAddCellToDepCellList(SSContext* ctx, SSCoord cell) { return AddEntry(ctx, cell, 1); }
void ssDelCellFromRefCellList(SSContext* ctx, SSCoord cell) { DelEntry(ctx, cell, 0); }
void ssDelCellFromDepCellList(SSContext* ctx, SSCoord cell) { DelEntry(ctx, cell, 1); }

// Only direct cell references, ranges and range names become items; other tokens are stepped over.
// A cell that is empty or holds no formula ends with no items.
void ssSetCellsReferenceList(SSContext* ctx, SSRefDepEntry* entry) {
  const SSCoord origin = entry->cell;
  ItemCollector items(ctx);
  const uint32_t id = GetCell(ctx, origin.column, origin.row, origin.sheet);
  const SSCell* cell = id ? CellPtr(ctx, id) : nullptr;
  SSFormulaObj* f = cell && CellIsFormula(ctx, cell->kind) && cell->objId
                        ? FormulaObj(ctx, static_cast<uint32_t>(cell->objId))
                        : nullptr;
  const SSCoord current = ctx->curWin ? ctx->curWin->currentCell : origin;
  const uint8_t* tokens = f ? FormulaTokens(f) : nullptr;
  // The tokens follow the formula header, so their length is the object's size less that header.
  const int32_t length = f ? f->size - static_cast<int32_t>(sizeof(SSFormulaObj)) : 0;
  for (int32_t at = 0; at + 4 <= length;) {
    const auto type = TokLoad<int16_t>(tokens + at);
    // The walk stops at a step of 0, which would loop forever, and at a token reaching past the
    // end: at 4 with a step of 8 in a length of 10.
    const int step = TokenStep(type);
    if (type == int16_t(SSTokenType::kEnd) || type == int16_t(SSTokenType::kMarker) || step == 0 ||
        at + step > length)
      break;
    switch (static_cast<SSTokenType>(type)) {
      case SSTokenType::kCellRef: {
        const auto t = TokLoad<SSCellRefTok>(tokens + at);
        SSCoord c{};
        CoordFromRef(ctx, &c, &t, &origin);
        items.Add(CellPlace(c), refdep::kCellItem);
        break;
      }
      case SSTokenType::kRange: {
        const auto t = TokLoad<SSRangeRefTok>(tokens + at);
        SSRange r{};
        RngFromRef(ctx, &r, &t, &origin);
        items.Add(r, refdep::kRangeItem);
        break;
      }
      case SSTokenType::kRangeName: {
        const auto t = TokLoad<SSNameTok>(tokens + at);
        // A name id that finds no entry adds nothing, and the walk goes on.
        if (const SSNameEntry* name = NameEntry(ctx, static_cast<uint32_t>(t.nameId))) {
          SSRange r{};
          getRngFromNameP(ctx, name, &r, current);
          items.Add(r, refdep::kRangeItem);
        }
        break;
      }
      default:
        break;
    }
    at += step;
  }
  items.Store(entry);
}

void ssSetCellsDependentList(SSContext* ctx, SSRefDepEntry* entry) {
  const SSCoord c = entry->cell;
  ItemCollector items(ctx);
  const uint32_t id = GetCell(ctx, c.column, c.row, c.sheet);
  // A cell already marked by a walk gets an empty list. The mark set below has to be cleared on
  // every way out of the back pointer loop, or the cell would keep coming out empty.
  if (id && (CellPtr(ctx, id)->flags & cellflag::kWalkMark)) {
    items.Store(entry);
    return;
  }
  if (id) {
    CellPtr(ctx, id)->flags |= cellflag::kWalkMark;
    for (int i = 0;; ++i) {
      const int32_t dep = GetBkptr(ctx, CellPtr(ctx, id), i);
      // 0 ends the back pointers, while -1 and ids that are not cells are skipped: 12, -1, 30, 0
      // looks at 12 and 30.
      if (dep == 0) break;
      if (dep == -1 || !IsCellObject(ctx, dep)) continue;
      const SSCoord at = CellAddr(CellPtr(ctx, static_cast<uint32_t>(dep)));
      if (at.sheet < 256) items.Add(CellPlace(at), refdep::kCellItem);
    }
    CellPtr(ctx, id)->flags &= ~cellflag::kWalkMark;
  }
  // This second source is found by position, so it also serves a cell that does not exist (id 0)
  // but lies in a range some formula uses. A dependent found by both sources is listed twice.
  const SSGridBlock* block = ssGetGridCellList(ctx, c.sheet, c.row, c.column);
  for (int i = 0; i < GridBlockCount(block); ++i) {
    const SSGridRangeRec* rec = GridBlockEntry(block, i);
    // The block may hold ranges that do not reach this cell, so each one is tested.
    if (!rec || !CoordInRng(ctx, &c, &rec->range)) continue;
    for (int32_t k = 0; k < rec->dependentCount; ++k)
      if (IsCellObject(ctx, rec->dependents[k]))
        items.Add(CellPlace(CellAddr(CellPtr(ctx, static_cast<uint32_t>(rec->dependents[k])))),
                  refdep::kCellItem);
  }
  items.Store(entry);
}

void ssTagCellForRefDepList(SSContext* ctx, SSRefDepEntry* entry) {
  const SSWindowRec* w = ctx->curWin;
  // Only this branch clears the flag. On the window's own sheet it is just raised, so an entry
  // scrolled out of view keeps it until ssResetOnScreenRefDepCellList runs.
  if (!w || entry->cell.sheet != w->currentCell.sheet) {
    entry->flags &= ~refdep::kOnScreen;
    return;
  }
  if (CellOnScreen(ctx, &entry->cell)) entry->flags |= refdep::kOnScreen;
  for (int32_t i = 0; i < entry->itemCount; ++i) {
    SSRefDepItem& item = entry->items[i];
    item.shown = 1;
    const SSCoord at = PlaceCell(item.place);
    if (CellOnScreen(ctx, &at)) entry->flags |= refdep::kOnScreen;
  }
}

void ssResetOnScreenRefDepCellList(SSContext* ctx, int dependents) {
  SSRefDepList& list = ListOf(ctx, dependents);
  for (int32_t i = 0; i < list.count; ++i) list.entries[i].flags &= ~refdep::kOnScreen;
}

void ssUpdtOnScreenRefDepCellList(SSContext* ctx, int dependents) {
  SSRefDepList& list = ListOf(ctx, dependents);
  for (int32_t i = 0; i < list.count; ++i) ssTagCellForRefDepList(ctx, &list.entries[i]);
}

void ssFreeRefDepCellLists(SSContext* ctx) {
  for (SSRefDepList* list : {&ctx->refDepLists.precedents, &ctx->refDepLists.dependents}) {
    // The item blocks are reachable only through the entries, so they are freed before the entry
    // array.
    for (int32_t i = 0; i < list->count; ++i) TaskFree(OwnerTask(ctx), list->entries[i].items);
    TaskFree(OwnerTask(ctx), list->entries);
    *list = SSRefDepList{};
  }
}

}  // namespace gridwork
