// Work of recalculation outside ReCalc's own orders: the background slices
// of automatic mode, which drain the queues until the host's alarm fires,
// with their interruption by user input and the status texts they show
// (ctxflag::kBackCalcActive and kBackCalcInterrupted hold their state);
// the change notice of named ranges; and the real-time items.
#include <string>

#include "formula/eval/evaluator.h"
#include "formula/eval/fp_recovery.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/recalc.h"
#include "formula/recalc/timed_work.h"
#include "formula/rt_items.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "host/x11.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

constexpr int kSliceMs = 250;
// A cut slice shows the remaining count only after this many cells; counts
// below kCountFrom leave the status line empty.
constexpr int32_t kShowAfterCells = 500;
constexpr int32_t kCountFrom = 100;
// User input holds the next slice back this long (seconds).
constexpr double kInterruptPause = 0.5;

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

int ssDoBackCalc(SSContext* ctx, SSObsList* list, int32_t* count) {
  int32_t computedCells = 0;
  const SSFpCalcArm armed(ctx);
  while (SSObsNode* n = list->first) {
    const auto id = static_cast<uint32_t>(n->cellId);
    SSCell* c = CellPtr(ctx, id);
    bool computed = false;
    if (c->flags & cellflag::kObsolete) {
      CalcCell(ctx, id, CellColumn(c), CellRow(c), CellPlate(c));
      ++computedCells;
      computed = true;
    }
    list->first = n->next;
    if (!list->first) list->last = nullptr;
    ssUnlinkCellFromObsList(ctx, n);
    if (computed && WqAlarmHasFired()) {
      if (computedCells >= kShowAfterCells) ssDispBackCalcIntMsg(ctx, 0, ssCountObsCells(ctx));
      *count = computedCells;
      return 2;
    }
  }
  *count = computedCells;
  return 1;
}

int ssPerformBackgroundRecalc(SSContext* ctx) {
  SSRecalcQueues& q = ctx->queues;
  // Every NOW of the slice shows one instant.
  ctx->display.passTimestamp = ssGetCurDateTime(ctx);
  ssResumeBackCalc(ctx);
  SetFlag(ctx, ctxflag::kBackRecalcPending, false);
  WqSetAlarm(1, kSliceMs);
  int32_t count = 0;
  const int st = ssDoBackCalc(ctx, &q.onScreen, &count);
  const int worked = count > 0 ? 1 : 0;
  if (st == 1 && !(ctx->docGlobals->options & docopt::kCalcVisibleOnly)) {
    int32_t further = 0;
    ssDoBackCalc(ctx, &q.natural, &further);
  }
  WqSetAlarm(0, 0);
  if (!q.onScreen.first && !q.natural.first) {
    SetFlag(ctx, ctxflag::kBackCalcActive, false);
    SSStatusMessage(ctx, "");
    WqFlush();
  }
  ctx->display.passTimestamp = -1.0;
  return worked;
}

int32_t ssCountObsCells(SSContext* ctx) { return ctx->queues.obsoleteCount; }

void SSMakeCellObsTest(SSContext* ctx) {
  constexpr uint32_t kTestCell = 99;
  // Object 99 need not be a cell; only a cell can be marked.
  if (IsValidObj(ctx, kTestCell) &&
      (ObjTypeWord(ctx, kTestCell) & kOMTypeMask) == static_cast<int>(OMType::kCell))
    ssMakeCellObs(ctx, kTestCell, 1);
}

void ssIntBackCalc(SSContext* ctx) {
  if (!ssBackCalcEnabled(ctx)) return;
  ctx->timers.backgroundCalc = ssGetCurrentTime(ctx) + kInterruptPause;
  if (TestFlag(ctx, ctxflag::kBackCalcInterrupted)) return;
  ssDispBackCalcIntMsg(ctx, 1, 0);
  SetFlag(ctx, ctxflag::kBackCalcInterrupted);
  SetFlag(ctx, ctxflag::kBackCalcActive);
}

// The remaining count is the live obsolete-cell count, so resuming only
// shows it and leaves the interrupted state.
void ssResumeBackCalc(SSContext* ctx) {
  SetFlag(ctx, ctxflag::kBackCalcActive);
  ssDispBackCalcIntMsg(ctx, 0, ssCountObsCells(ctx));
  SetFlag(ctx, ctxflag::kBackCalcInterrupted, false);
}

std::string ssBackCalcStatusText(int interrupted, int32_t count) {
  if (interrupted) return XLT("Calculation Interrupted");
  if (count < kCountFrom) return {};
  return XLT("Cells to Calculate: ") + std::to_string(count);
}

void ssShowCalcStatus(SSContext* ctx, const char* text) {
  // The status line visits every window; the command's window stays current.
  const int current = ctx->curWin != nullptr ? ctx->curWinNum : -1;
  SSStatusMessage(ctx, text);
  if (current >= 0) SSSetCurWin(ctx, current);
}

void ssDispBackCalcIntMsg(SSContext* ctx, int interrupted, int32_t count) {
  if (!ssBackCalcEnabled(ctx)) return;
  SSStatusMessage(ctx, ssBackCalcStatusText(interrupted, count).c_str());
  WqFlush();
}

void BksName(SSContext* ctx, uint32_t nameId) { ssBksGridName(ctx, nameId); }

void RealTimeContribCalc(SSContext* ctx) {
  const auto list = static_cast<uint32_t>(ctx->docGlobals->rtContribList);
  if (list == 0) return;
  const SSFpCalcArm armed(ctx);
  for (int32_t i = 0; i < zSizeArray(ctx, list); ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    if (id == 0 || !IsValidObj(ctx, id)) continue;
    const SSCell* c = CellPtr(ctx, id);
    CalcCell(ctx, id, CellColumn(c), CellRow(c), CellPlate(c));
  }
}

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
  if (state != kRtData && state != kRtWaiting) return;
  const SSCoord at{row, 0, static_cast<int16_t>(kRtPlate)};
  SSRealTimeUnregisterRange(ctx, &at);
  CellPtr(ctx, id)->value = kRtStale;
}

void UpdateRtOnDemandFunctions(SSContext* ctx) {
  SetFlag(ctx, ctxflag::kRtRefresh);
  eachRtItem(ctx, [&](uint32_t id, SSCell* c) {
    if (c->value != kRtStale) return;
    ssSenseScan(ctx, id);
    CellPtr(ctx, id)->value = kRtRequestAgain;
  });
  ssNoteCellsChanged(ctx);
  SetFlag(ctx, ctxflag::kRtRefresh, false);
  ReCalc(ctx);
}

}  // namespace gridwork
