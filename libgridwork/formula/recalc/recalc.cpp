// The recalculation driver and the natural-order drain. ReCalc marks the
// volatile formulas obsolete, then computes in the document's order; the
// natural order visits only cells that turned obsolete, cells in view first.
#include "formula/recalc/recalc.h"

#include <initializer_list>

#include "formula/eval/evaluator.h"
#include "formula/eval/fp_recovery.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/volatile_lists.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

void tagList(SSContext* ctx, int slot) {
  const auto list = static_cast<uint32_t>(ctx->docGlobals->handles[slot]);
  if (list != 0 && zSizeArray(ctx, list) > 0) TagArrayObs(ctx, list);
}

}  // namespace

int ssComputeCalcList(SSContext* ctx, SSObsList* list) {
  const SSFpCalcArm armed(ctx);
  while (SSObsNode* n = list->first) {
    const auto id = static_cast<uint32_t>(n->cellId);
    int st = kCalcDone;
    const auto* c = static_cast<const SSCell*>(ObjPtr(ctx, id));
    if (c->flags & cellflag::kObsolete)
      st = CalcCell(ctx, id, CellColumn(c), CellRow(c), CellPlate(c));
    // The successor is read after the computation: it may have appended.
    list->first = n->next;
    if (!list->first) list->last = nullptr;
    ssUnlinkCellFromObsList(ctx, n);
    if (st == kCalcInterrupted) return st;
  }
  return kCalcDone;
}

void NormCalc(SSContext* ctx) {
  if (ctx->docGlobals->calcOrder != 0) {
    ss_norm_calc(ctx);
    return;
  }
  if (ssComputeCalcList(ctx, &ctx->queues.onScreen) == kCalcInterrupted) return;
  ssComputeCalcList(ctx, &ctx->queues.natural);
}

void ReCalc(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  if (!g) return;
  for (int slot : {handle::kTodayCells, handle::kNowCells, handle::kRandCells,
                   handle::kIndirectCells, handle::kOffsetCells})
    tagList(ctx, slot);
  // The formulas that call macro functions: all of them, or in a minimal
  // recalculation those left in error, which a name unknown when they were
  // typed (its add-in installed since) or a server that now answers may serve.
  if (!(g->options & docopt::kMinimalRecalc)) {
    tagList(ctx, handle::kFurtherFormulaCells);
  } else if (const auto list = static_cast<uint32_t>(g->handles[handle::kFurtherFormulaCells]);
             list != 0 && zSizeArray(ctx, list) > 0) {
    TagArrayErrorsObs(ctx, list);
  }
  ctx->queues.startTime = ssGetCurTimeOfDay(ctx);
  ssShowCalcStatus(ctx, XLT("Calculating..."));
  const SSFpCalcArm armed(ctx);  // one recovery point for every order's drain
  switch (g->calcOrder) {
    case 0:
      NormCalc(ctx);
      break;
    case 1:
      RowCalc(ctx);
      break;
    case 2:
      ColCalc(ctx);
      break;
    default:
      break;
  }
  ssShowCalcStatus(ctx, "");
  if (g->calcMode != 1) g->options |= docopt::kRedrawAllCharts;
  SetFlag(ctx, ctxflag::kCellsChanged);
}

int ssBackCalcEnabled(SSContext* ctx) {
  const SSDocGlobals* g = ctx->docGlobals;
  if (!g || g->calcMode != 1 || g->calcOrder != 0) return 0;
  const SSRecalcQueues& q = ctx->queues;
  if (g->options & docopt::kCalcVisibleOnly) return q.onScreen.first ? 1 : 0;
  return q.onScreen.first || q.natural.first ? 1 : 0;
}

}  // namespace gridwork
