// The calculation settings of the document as the settings dialog reads and
// writes them (1262, 1261), the obsolete mark a macro puts on a cell (1287),
// and the cell being calculated, for a macro function called from a formula
// (1270, 1271), and the dependency grid's consistency check (1275). The mode
// command 1151 is kept for old callers and does
// nothing: the mode is set through 1261.
//
// The options array: [0] mode, [1] order, [2] iterations, [3] interval in
// seconds, then one switch per option bit in kOptionBits' order (-1 on, 0
// off when read; any non-zero is on when set).
#include <cstdio>

#include "commands/command_table.h"
#include "commands/support_services.h"
#include "display/pointer_shapes.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/recalc.h"
#include "host/macro_values.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"

namespace gridwork {
namespace {

constexpr uint32_t kOptionBits[12] = {
    docopt::kAutoChartUpdate,   docopt::kBackCalc,           docopt::kCalcOnDisplay,
    docopt::kRtInsertOnDisplay, docopt::kMinimalRecalc,      docopt::kCalcTypeConversion,
    docopt::kRtNoAutoSubscribe, docopt::kCalcVisibleOnly,    docopt::kOptimalRecalc,
    docopt::kCalcBeforeSave,    docopt::kNoRtOnDemandOnOpen, docopt::kNoAutoStartRtInsert,
};
constexpr int kFirstSwitch = 4;
constexpr int kOptionCount = kFirstSwitch + 12;

constexpr int kMaxIterations = 10;
constexpr int kMaxIntervalSeconds = 3600;

bool Present(MoxData array, int32_t index) { return WqArrayElement(array, index) != 0; }

[[noreturn]] void RaiseWithValue(SSContext* ctx, int32_t number, int32_t value, const char* text) {
  char argument[16];
  std::snprintf(argument, sizeof argument, "%d", value);
  SSMoxAbort(ctx, number, argument, text);
}

}  // namespace

// 1262.
MoxData SSMoxGetCalcOptions(SSContext* ctx) {
  const SSDocGlobals* g = ctx->docGlobals;
  const int mode = g->calcMode >= 0 && g->calcMode <= 2 ? g->calcMode : 1;
  const int order = g->calcOrder == 1 || g->calcOrder == 2 ? g->calcOrder : 0;
  MoxData out = WqMakeArray(kOptionCount);
  out = WqAddIntToArray(out, 0, mode);
  out = WqAddIntToArray(out, 1, order);
  out = WqAddIntToArray(out, 2, g->iterationCount);
  out = WqAddIntToArray(out, 3, g->interval / 1000);
  for (int i = 0; i < 12; ++i)
    out = WqAddIntToArray(out, kFirstSwitch + i, (g->options & kOptionBits[i]) != 0 ? -1 : 0);
  return out;
}

// 1261: each present element in turn; a refused count or interval ends the
// command with what came before it kept.
void SSMoxSetCalcOptions(SSContext* ctx, MoxData options) {
  SSDocGlobals* g = ctx->docGlobals;
  if (Present(options, 0)) {
    const int mode = WqIntFromArray(options, 0);
    if (mode >= 0 && mode <= 2) g->calcMode = static_cast<int16_t>(mode);
  }
  if (Present(options, 1)) {
    const int order = WqIntFromArray(options, 1);
    if (order >= 0 && order <= 2) g->calcOrder = static_cast<int16_t>(order);
  }
  if (Present(options, 2) && g->calcOrder != 0) {
    const int32_t count = WqIntFromArray(options, 2);
    if (count < 1 || count > kMaxIterations) RaiseWithValue(ctx, kMsgBadIterations, count, nullptr);
    g->iterationCount = static_cast<int16_t>(count);
  }
  if (Present(options, 3) && g->calcMode == 2) {
    const int32_t seconds = WqIntFromArray(options, 3);
    if (seconds < 1 || seconds > kMaxIntervalSeconds)
      RaiseWithValue(ctx, kMsgMacroFailed, seconds, XLT("Invalid Calculation interval"));
    g->interval = seconds * 1000;
  }
  const bool conversionWas = (g->options & docopt::kCalcTypeConversion) != 0;
  for (int i = 0; i < 12; ++i) {
    if (!Present(options, kFirstSwitch + i)) continue;
    if (WqIntFromArray(options, kFirstSwitch + i) != 0)
      g->options |= kOptionBits[i];
    else
      g->options &= ~kOptionBits[i];
  }
  const bool conversionChanged = conversionWas != ((g->options & docopt::kCalcTypeConversion) != 0);
  SSRecalcQueues& q = ctx->queues;
  if (q.onScreen.first != nullptr) ssComputeCalcList(ctx, &q.onScreen);
  if (q.natural.first != nullptr &&
      (g->calcOrder != 0 || (g->calcMode == 1 && (g->options & docopt::kCalcVisibleOnly) != 0)))
    ssComputeCalcList(ctx, &q.natural);
  if (conversionChanged) {
    // Every formula may read differently now.
    ObsTagAll(ctx);
    ReCalc(ctx);
    SetDocFlag(ctx, docflag::kRedisplayPending);
    ssSetIntervalReCalc(ctx, nullptr);
  }
  SSStatusMessage(ctx, "");
  UndoStart(ctx, 0);
  UndoEnd(ctx);
}

// 1287: [column, row, sheet].
void SSMoxMakeCellObs(SSContext* ctx, MoxData cell) {
  const int32_t column = WqIntFromArray(cell, 0);
  const int32_t row = WqIntFromArray(cell, 1);
  const int32_t sheet = WqIntFromArray(cell, 2);
  if (sheet < 0 || sheet >= ctx->docGlobals->sheetCount || column < 0 || column > 701 || row < 0 ||
      row > 32766)
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Invalid cell specification"));
  const uint32_t id = GetCell(ctx, column, row, sheet);
  if (id == 0) return;
  ssSenseScan(ctx, id);
  if (CellIsFormula(ctx, CellPtr(ctx, id)->kind)) ssMakeCellObs(ctx, id, 1);
}

// 1270: [column, row, sheet] of the cell being calculated; null outside a
// calculation.
MoxData SSMoxGetCalcCell(SSContext* ctx) {
  const SSCalcCurrent& current = ctx->calcStack.current;
  if (current.cellId == 0) return 0;
  MoxData out = WqMakeArray(3);
  out = WqAddIntToArray(out, 0, current.addr.column);
  out = WqAddIntToArray(out, 1, current.addr.row);
  return WqAddIntToArray(out, 2, current.addr.sheet);
}

// 1271: [start column, start row, end column, end row, start sheet, end
// sheet]; null outside a calculation.
MoxData SSMoxGetCalcCellRange(SSContext* ctx) {
  if (ctx->calcStack.current.cellId == 0) return 0;
  int32_t c0 = 0, r0 = 0, s0 = 0, c1 = 0, r1 = 0, s1 = 0;
  ssCalcGetCellRange(ctx, &c0, &r0, &s0, &c1, &r1, &s1);
  MoxData out = WqMakeArray(6);
  int32_t at = 0;
  for (int32_t v : {c0, r0, c1, r1, s0, s1}) out = WqAddIntToArray(out, at++, v);
  return out;
}

namespace cmdentry {
MoxData SSMoxGetCalcOptions(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetCalcOptions(ctx);
}
MoxData SSMoxSetCalcOptions(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxSetCalcOptions(ctx, args[1]);
  return 0;
}
MoxData SSMoxSetCalcMode(SSContext*, int32_t, const SSMoxArgs&) { return 0; }
MoxData SSMoxMakeCellObs(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxMakeCellObs(ctx, args[1]);
  return 0;
}
MoxData SSMoxGetCalcCell(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetCalcCell(ctx);
}
MoxData SSMoxGetCalcCellRange(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetCalcCellRange(ctx);
}
MoxData UpdateRtOnDemandFunctions(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::UpdateRtOnDemandFunctions(ctx);
  return 0;
}
MoxData ssVfyRangeHash(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::ssVfyRangeHash(ctx);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
