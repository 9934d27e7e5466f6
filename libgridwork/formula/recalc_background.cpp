// Work of recalculation outside ReCalc's own orders: the background slices
// of automatic mode, which drain the queues until the host's alarm fires;
// the change notices of charts and named ranges; and the real-time items.
#include "formula/dependency_grid.h"
#include "formula/evaluator.h"
#include "formula/fp_recovery.h"
#include "formula/named_ranges.h"
#include "formula/recalc.h"
#include "formula/rt_items.h"
#include "host/tasks.h"
#include "interaction/timed_work.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/zarray.h"
#include "objects/chart_record.h"

namespace gridwork {

namespace {

constexpr int kSliceMs = 250;

// Calls fn for each row whose column 0 holds a status cell; without a row table for the sheet
// nothing is called. The size is read again for each row, so rows added by fn are visited too.
template <typename Fn>
void eachRtItem(SSContext* ctx, Fn fn) {
  const uint32_t rows = RowTableOf(ctx->docGlobals, kRtPlate);
  if (rows == 0) return;
  for (int32_t row = 0; row < zSizeArray(ctx, rows); ++row) {
    const uint32_t id = GetCell(ctx, 0, row, kRtPlate);
    if (id != 0) fn(id, CellPtr(ctx, id));
  }
}

}  // namespace

// Takes nodes from the head of the list until it is empty or the alarm has fired. Returns 2 when
// the alarm left nodes behind and 1 when the list is empty, even if the alarm fired on its last
// cell. count gets the number of cells computed.
int ssDoBackCalc(SSContext* ctx, SSObsList* list, int32_t* count) {
  *count = 0;
  const SSFpCalcArm armed(ctx);
  while (SSObsNode* n = list->first) {
    const auto id = static_cast<uint32_t>(n->cellId);
    SSCell* c = CellPtr(ctx, id);
    bool computed = false;
    // A queued cell that is no longer obsolete is only taken off the list; it is not counted and
    // does not lead to a look at the alarm.
    if (c->flags & cellflag::kObsolete) {
      CalcCell(ctx, id, CellColumn(c), CellRow(c), CellPlate(c));
      ++*count;
      computed = true;
    }
    // The head moves on before the node is given up, because n->next is needed here; last is
    // cleared with the final node so that the two ends agree.
    list->first = n->next;
    if (!list->first) list->last = nullptr;
    ssUnlinkCellFromObsList(ctx, n);
    // The alarm is looked at only after a computation, so each call that finds an obsolete cell
    // makes progress even if the time is already up.
    if (computed && WqAlarmHasFired()) return list->first ? 2 : 1;
  }
  return 1;
}

void ssPerformBackgroundRecalc(SSContext* ctx) {
  SSRecalcQueues& q = ctx->queues;
  int32_t count = 0;
  // Every NOW of the slice shows one instant.
  ctx->display.passTimestamp = ssGetCurDateTime(ctx);
  WqSetAlarm(1, kSliceMs);
  int st = ssDoBackCalc(ctx, &q.onScreen, &count);
  // The second queue gets a turn only when the on-screen one was drained (status 1) and the
  // document does not limit calculation to visible cells. Both share the one alarm.
  if (st == 1 && !(ctx->docGlobals->options & docopt::kCalcVisibleOnly))
    ssDoBackCalc(ctx, &q.natural, &count);
  WqSetAlarm(0, 0);
  ctx->display.passTimestamp = -1.0;
}

void BksGraph(SSContext* ctx, uint32_t chartId) {
  SSChart* chart = ChartRec(ctx, chartId);
  if (chart == nullptr) return;
  // The notice to the Java client waits for the chart objects.
  if (chart->obsolete == 0) chart->obsolete = 1;
}

void BksName(SSContext* ctx, uint32_t nameId) { ssBksGridName(ctx, nameId); }

void RealTimeContribCalc(SSContext* ctx) {
  const auto list = static_cast<uint32_t>(ctx->docGlobals->rtContribList);
  if (list == 0) return;
  const SSFpCalcArm armed(ctx);
  // Every valid listed cell is computed, whether or not it is marked obsolete. The size is read
  // again each turn, so entries appended by a computation are reached as well.
  for (int32_t i = 0; i < zSizeArray(ctx, list); ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    if (id == 0 || !IsValidObj(ctx, id)) continue;
    const SSCell* c = CellPtr(ctx, id);
    CalcCell(ctx, id, CellColumn(c), CellRow(c), CellPlate(c));
  }
}

// Sets items to be requested again and recalculates. The refresh flag covers only the scans and
// the change note; it is cleared, and the live flag set, before ReCalc runs.
void ResetRtStatus(SSContext* ctx) {
  SetFlag(ctx, ctxflag::kRtRefresh);
  const bool keepOnDemand = (ctx->docGlobals->options & docopt::kNoRtOnDemandOnOpen) != 0;
  eachRtItem(ctx, [&](uint32_t id, SSCell* c) {
    if (keepOnDemand && (c->flags & kRtOnceOnly)) return;
    ssSenseScan(ctx, id);
    CellPtr(ctx, id)->value = kRtRequestAgain;
  });
  ssNoteCellsChanged(ctx);
  SetFlag(ctx, ctxflag::kRtRefresh, false);
  SetFlag(ctx, ctxflag::kRtLive);
  ReCalc(ctx);
}

void UnregisterAndStale(SSContext* ctx, int32_t row) {
  const uint32_t id = GetCell(ctx, 0, row, kRtPlate);
  if (id == 0) return;
  const double state = CellPtr(ctx, id)->value;
  // Only items with data or waiting for it are unsubscribed; contributions, failures and items
  // already stale keep their state.
  if (state != kRtData && state != kRtWaiting) return;
  const SSCoord at{row, 0, static_cast<int16_t>(kRtPlate)};
  SSRealTimeUnregisterRange(ctx, &at);
  // This must follow the unregistering, which itself sets the state to -1; the stale mark is what
  // UpdateRtOnDemandFunctions later looks for.
  CellPtr(ctx, id)->value = kRtStale;
}

void UpdateRtOnDemandFunctions(SSContext* ctx) {
  SetFlag(ctx, ctxflag::kRtRefresh);
  eachRtItem(ctx, [&](uint32_t id, SSCell* c) {
    // Only items marked stale, as UnregisterAndStale leaves them, are requested again.
    if (c->value != kRtStale) return;
    ssSenseScan(ctx, id);
    CellPtr(ctx, id)->value = kRtRequestAgain;
  });
  ssNoteCellsChanged(ctx);
  SetFlag(ctx, ctxflag::kRtRefresh, false);
  ReCalc(ctx);
}

}  // namespace gridwork
