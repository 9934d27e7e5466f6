// The timer list: creating entries with their deadlines, finding them and
// removing them. Removal walks from the head to the first match, handles and
// unlinks it, and starts again from the head until a walk finds no match,
// so that restoring a cell can never leave the walk on a freed entry.
#include "formula/recalc/timer_list.h"

#include "formula/recalc/timed_work.h"
#include "host/memory.h"
#include "model/cell_store.h"
#include "model/object_heap.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

// Owns data from the call on, even on failure, so callers must not free it after a null result.
// The new entry is on no list yet; the caller links it.
SSTimerItem* NewItem(SSContext* ctx, double seconds, int32_t kind, MoxData data) {
  auto* item = static_cast<SSTimerItem*>(TaskAlloc(OwnerTask(ctx), sizeof(SSTimerItem)));
  if (item == nullptr) {
    WqTaskFreeData(OwnerTask(ctx), data);
    return nullptr;
  }
  item->next = nullptr;
  item->deadline = ssGetCurrentTime(ctx) + seconds;
  item->kind = kind;
  item->data = data;
  ctx->display.updateRequest = 1;
  return item;
}

void FreeItem(SSContext* ctx, SSTimerItem* item) {
  WqTaskFreeData(OwnerTask(ctx), item->data);
  TaskFree(OwnerTask(ctx), item);
}

uint32_t DataCell(const SSTimerItem* item) {
  return static_cast<uint32_t>(WqIntFromArray(item->data, 0));
}

// Does nothing when the cell no longer exists, so an entry may outlive its cell.
void RestoreAttrs(SSContext* ctx, const SSTimerItem* item) {
  const uint32_t id = DataCell(item);
  SSCell* cell = ssTimerCell(ctx, item);
  if (cell == nullptr) return;
  cell->attr = static_cast<uint16_t>(WqIntFromArray(item->data, 1));
  SetChanged(ctx, id, -1);
}

// Removes, one walk at a time, every entry that matches.
template <typename Match>
void RemoveAll(SSContext* ctx, Match match) {
  // Pending entries are merged first, otherwise a matching one would survive the removal and join
  // the list later.
  SSAddNowTodoList(ctx);
  for (;;) {
    // Holding the address of the link lets the head and an inner entry be unlinked by the same
    // assignment.
    SSTimerItem** link = &ctx->display.timers;
    while (*link != nullptr && !match(*link)) link = &(*link)->next;
    SSTimerItem* found = *link;
    if (found == nullptr) return;
    // Timed attributes are added at the head, so the newest is undone first. If a cell with index
    // 5 was given 8 and then 9, the entries hold 8 and 5, and the cell ends with 5 again.
    if (found->kind == timerkind::kTimedAttr) RestoreAttrs(ctx, found);
    *link = found->next;
    FreeItem(ctx, found);
    ctx->display.updateRequest = 1;
  }
}

}  // namespace

SSCell* ssTimerCell(SSContext* ctx, const SSTimerItem* item) {
  const uint32_t id = DataCell(item);
  // The validity test must precede the reading of the type word, which needs an existing object.
  if (id == 0 || IsValidObj(ctx, id) == 0) return nullptr;
  if ((ObjTypeWord(ctx, id) & kOMTypeMask) != static_cast<uint16_t>(OMType::kCell)) return nullptr;
  return CellPtr(ctx, id);
}

SSTimerItem* SSCreateTimer(SSContext* ctx, double seconds, int32_t kind, MoxData data) {
  SSTimerItem* item = NewItem(ctx, seconds, kind, data);
  if (item == nullptr) return nullptr;
  item->next = ctx->display.timers;
  ctx->display.timers = item;
  return item;
}

SSTimerItem* SSCreateNowFuncTimer(SSContext* ctx, uint32_t cellId, double value, double seconds,
                                  double extra, int32_t kind) {
  const TaskId task = OwnerTask(ctx);
  MoxData data = WqTaskMakeArray(task, 0);
  data = WqTaskAddIntToArray(task, data, 0, static_cast<int32_t>(cellId));
  data = WqTaskAddFloatToArray(task, data, 1, value);
  // Element 2 exists only for a repeating entry; SSUpdateNowFunc reads it as the interval. Cell 42
  // with value 1.5 and extra 10 gives [42, 1.5, 10].
  if (extra > 0) data = WqTaskAddFloatToArray(task, data, 2, extra);
  SSTimerItem* item = NewItem(ctx, seconds, kind, data);
  if (item == nullptr) return nullptr;
  item->next = ctx->display.pending;
  ctx->display.pending = item;
  return item;
}

// Joins the whole pending chain to the tail in its own order: timers A, B and pending C, D become
// A, B, C, D.
void SSAddNowTodoList(SSContext* ctx) {
  SSTimerItem* pending = ctx->display.pending;
  if (pending == nullptr) return;
  SSTimerItem** link = &ctx->display.timers;
  while (*link != nullptr) link = &(*link)->next;
  *link = pending;
  // Without this the next call would link the chain to its own end and make the list circular.
  ctx->display.pending = nullptr;
}

SSTimerItem* ssGetTodoTimerItemP(SSContext* ctx, uint32_t cellId) {
  SSAddNowTodoList(ctx);
  for (SSTimerItem* item = ctx->display.timers; item != nullptr; item = item->next) {
    if (item->kind == timerkind::kNowFunc && DataCell(item) == cellId) return item;
  }
  return nullptr;
}

void SSClearCellTimer(SSContext* ctx, uint32_t cellId) {
  RemoveAll(ctx, [&](const SSTimerItem* item) {
    // The kind is tested before DataCell because a real-time refresh entry carries no data.
    return (item->kind == timerkind::kTimedAttr || item->kind == timerkind::kNowFunc) &&
           DataCell(item) == cellId;
  });
}

void SSClearTimedAttrs(SSContext* ctx) {
  RemoveAll(ctx, [](const SSTimerItem* item) { return item->kind == timerkind::kTimedAttr; });
}

// The entry must be a timed attribute: element 1 is taken as an attribute index without a look at
// the kind, and in a time-function entry it holds a value.
void SSClearTimedAttr(SSContext* ctx, SSTimerItem* entry) {
  if (entry == nullptr) return;
  RestoreAttrs(ctx, entry);
  ctx->display.updateRequest = 1;
}

void SSTossTodoList(SSContext* ctx) {
  SSAddNowTodoList(ctx);
  SSTimerItem* item = ctx->display.timers;
  // The list is detached before anything is freed, and no attributes are restored, so cells keep
  // the ones they show now.
  ctx->display.timers = nullptr;
  while (item != nullptr) {
    SSTimerItem* next = item->next;
    FreeItem(ctx, item);
    item = next;
  }
}

}  // namespace gridwork
