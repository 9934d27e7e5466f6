// GOAL and PREDICT: a goal seek and a what-if evaluation run from a formula.
// The compiler passes their cell references as addresses; both refuse to
// start while nine what-if or goal-seek runs are in progress, and neither
// changes a cell: the runs put every touched cell back.
#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "formula/whatif/goal_seek.h"
#include "formula/whatif/restore_slots.h"
#include "formula/whatif/what_if.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

constexpr double kDefaultPrecision = 0.01;

// The formula cell an address argument names: 39, or the status to fail with.
int16_t formulaCellAt(SSContext* ctx, const SSCoord& a, uint32_t* id) {
  *id = GetCell(ctx, a.column, a.row, a.sheet);
  if (*id == 0) return kBltRef;
  const SSCell* c = CellPtr(ctx, *id);
  if (c->flags & cellflag::kBeingComputed) return kBltCircular;
  if (c->kind == Kind(SSCellKind::kConstant) || c->kind == Kind(SSCellKind::kText) ||
      c->kind == Kind(SSCellKind::kEmpty))
    return kBltRef;
  return kBltOk;
}

// The common start of both: a run may begin and the first argument is the
// address of a formula cell (its address and cell into at and id); else the
// status to fail with.
int16_t firstFormulaArg(SSContext* ctx, SSCoord* at, uint32_t* id) {
  if (!ssWhatIfRunAllowed(ctx)) return kBltError;
  double v = 0.0;
  if (getArg(ctx, &v) != kArgAddress) return kBltWrongType;
  *at = ssArgDesc(ctx).argCell;
  return formulaCellAt(ctx, *at, id);
}

}  // namespace

GW_BUILTIN_HANDLER(bltGoal) {
  SSCoord target{};
  uint32_t fid = 0;
  if ((*status = firstFormulaArg(ctx, &target, &fid)) != kBltOk) return 0.0;
  double v = 0.0;
  double value = 0.0;
  if (const int16_t t = getArg(ctx, &value); t != kArgNumber) return *status = t, 0.0;
  const int16_t t = getArg(ctx, &v);
  if (t != kArgAddress) {
    *status = t == kArgNone || IsSplError(ctx, t) || t == kArgError ? t : kBltWrongType;
    return 0.0;
  }
  const SSCoord input = ssArgDesc(ctx).argCell;
  double precision = kDefaultPrecision;
  if (const int16_t p = getArg(ctx, &v); p == kArgNumber)
    precision = v;
  else if (p != kArgNone)
    return *status = kBltWrongType, 0.0;
  if (GetCell(ctx, input.column, input.row, input.sheet) == 0) return *status = kBltRef, 0.0;
  *status = kBltOk;
  const double found = GoalSeek(ctx, &target, value, &input, precision, 0, status);
  if (found == sSPLFLAG) {
    if (*status == kBltMissingArg) *status = kBltNum;
    return 0.0;
  }
  *status = kBltOk;
  return found;
}

GW_BUILTIN_HANDLER(bltPredict) {
  SSCoord at{};
  uint32_t fid = 0;
  if ((*status = firstFormulaArg(ctx, &at, &fid)) != kBltOk) return 0.0;
  double v = 0.0;
  const int32_t counted = ctx->formula.eval.computedCells;
  SSWhatIfPair pairs[kMaxWhatIfPairs] = {};
  int count = 0;
  for (;;) {
    const int16_t t = getArg(ctx, &v);
    if (t == kArgNone) break;
    if (t != kArgAddress) return *status = kBltWrongType, 0.0;
    if (count == kMaxWhatIfPairs) return *status = kBltAddress, 0.0;
    const SSCoord input = ssArgDesc(ctx).argCell;
    SSWhatIfPair& p = pairs[count];
    p.column = input.column;
    p.row = static_cast<int16_t>(input.row);
    p.sheet = input.sheet;
    p.kind = -1;
    if (GetCell(ctx, input.column, input.row, input.sheet) == 0) {
      ACerrlog("bltPredict - detected a null input cell");
      return *status = kBltRef, 0.0;
    }
    double value = 0.0;
    if (const int16_t vt = getArg(ctx, &value); vt != kArgNumber) return *status = vt, 0.0;
    p.value = value;
    ++count;
  }
  if (count == 0) return *status = kBltMissingArg, 0.0;
  double result = 0.0;
  const int kind = WhatIf(ctx, &result, fid, &at, count, pairs);
  *status = kind == kStateNumber || kind == Kind(SSCellKind::kConstant) ||
                    kind == Kind(SSCellKind::kEmpty)
                ? kBltOk
                : kBltNum;
  ctx->formula.eval.computedCells = counted;
  return result;
}

}  // namespace gridwork
