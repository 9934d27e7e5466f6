// Restore slots: saving a cell's state before a trial run changes it and
// putting it back. A saved text keeps a reference of its own, handed back to
// the cell on restore; whatever text the cell holds by then is released, so
// a restore neither leaks nor frees a string twice.
#include "formula/whatif/restore_slots.h"

#include <cstring>

#include "formula/recalc/dependency_grid.h"
#include "host/memory.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/fault_hook.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

constexpr int16_t kTextResult = 101;
constexpr int16_t kText = 201;

bool validSlot(SSContext* ctx, int slot) {
  if (slot >= 0 && slot < kWhatIfSlots) return true;
  SS_FAULT(ctx);
  return false;
}

// Drops the string the cell holds now when the restore overwrites it: a
// text result (the value is replaced), or a text when the saved state is a
// text or a value without one.
void releaseCurrentText(SSContext* ctx, SSCell* c, int16_t savedKind) {
  if (c->kind == kTextResult && c->value > 0.0) {
    strfree(ctx, static_cast<uint32_t>(c->value));
    c->value = 0.0;
  } else if (CellIsText(ctx, c->kind) && c->objId != 0 &&
             (savedKind == 200 || savedKind == kText || savedKind >= 204)) {
    strfree(ctx, static_cast<uint32_t>(c->objId));
    c->objId = 0;
  }
}

// The slot, made on first use.
SSBksSlot* slotOf(SSContext* ctx, int slot) {
  SSBksSlot*& s = ctx->whatIfSlots[slot];
  if (!s) {
    s = static_cast<SSBksSlot*>(TaskCalloc(OwnerTask(ctx), 1, sizeof(SSBksSlot)));
    s->pool = WqPoolCreate(OwnerTask(ctx), 512, sizeof(SSBksRecord));
  }
  return s;
}

}  // namespace

void AddBksRecord(SSContext* ctx, uint32_t cellId, int slot) {
  if (!validSlot(ctx, slot)) return;
  SSBksSlot* s = slotOf(ctx, slot);
  auto* r = static_cast<SSBksRecord*>(WqPoolAllocate(s->pool));
  if (!r) return;
  std::memset(r, 0, sizeof(*r));
  const SSCell* c = CellPtr(ctx, cellId);
  r->cellId = static_cast<int32_t>(cellId);
  r->flags = (c->flags & cellflag::kObsolete) ? 1 : 0;
  r->kind = c->kind;
  r->attr = c->attr;
  if (c->kind == kTextResult && c->value > 0.0)
    r->value = static_cast<double>(strcopy(ctx, static_cast<uint32_t>(c->value)));
  else if (c->kind == kText)
    r->value = c->objId ? static_cast<double>(strcopy(ctx, static_cast<uint32_t>(c->objId))) : 0.0;
  else
    r->value = c->value;
  r->next = static_cast<SSBksRecord*>(s->first);
  s->first = r;
}

void ClearBksRecord(SSContext* ctx, int slot) {
  if (!validSlot(ctx, slot)) return;
  SSBksSlot* s = ctx->whatIfSlots[slot];
  if (!s) return;
  auto* r = static_cast<SSBksRecord*>(s->first);
  s->first = nullptr;
  ssNoteCellsChanged(ctx);
  while (r) {
    SSBksRecord* next = r->next;
    const auto id = static_cast<uint32_t>(r->cellId);
    if (IsValidObj(ctx, id)) {
      SSCell* c = CellPtr(ctx, id);
      releaseCurrentText(ctx, c, r->kind);
      c->kind = r->kind;
      c->attr = r->attr;
      if (r->kind == kText)
        c->objId = static_cast<int32_t>(r->value);
      else
        c->value = r->value;
      ssMakeCellObs(ctx, id, r->flags & 1);
      SetChanged(ctx, id, -1);
    } else if (r->kind == kText || r->kind == kTextResult) {
      if (r->value > 0.0) strfree(ctx, static_cast<uint32_t>(r->value));
    }
    WqPoolFree(s->pool, r);
    r = next;
  }
}

bool ssWhatIfRunAllowed(SSContext* ctx) { return ctx->whatIf.nesting < kMaxWhatIfRuns; }

int ssBeginWhatIfRun(SSContext* ctx) {
  ++ctx->whatIf.nesting;
  return ++ctx->whatIf.currentSlot;
}

void ssSetWhatIfTarget(SSContext* ctx, int slot, uint32_t cellId) {
  if (validSlot(ctx, slot)) slotOf(ctx, slot)->target = static_cast<int32_t>(cellId);
}

void ssEndWhatIfRun(SSContext* ctx, int slot) {
  --ctx->whatIf.nesting;
  ClearBksRecord(ctx, slot);
  if (validSlot(ctx, slot) && ctx->whatIfSlots[slot]) ctx->whatIfSlots[slot]->target = 0;
  --ctx->whatIf.currentSlot;
}

void whatif_abort(SSContext*) { throw SSWhatIfAbort{1}; }

}  // namespace gridwork
