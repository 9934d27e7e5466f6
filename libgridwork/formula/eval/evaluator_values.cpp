// Values the evaluator converts: the IF condition, text comparisons, texts
// read as numbers, and the selection of IF when no IF handler is linked in.
#include <cstring>
#include <vector>

#include "formula/eval/evaluator.h"
#include "formula/eval/evaluator_internal.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/shared_formulas.h"
#include "model/shared_strings.h"
#include "model/sheet_locale.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork {

// Compares texts byte by byte, reads texts as numbers, and takes IF's operands off the calculation
// stack. Both IF routines read an item from the top down, since the slot on top tells how many
// slots belong to it. One delivers just the condition as a typed item; the other pops the
// arguments back to the flag below them and pushes one result. Relation codes 16 to 21 mean =, >,
// >=, <, <= and <>; other codes give 0.
int ss_str_logical(SSContext*, const char* a, const char* b, int type) {
  const int c = std::strcmp(a ? a : "", b ? b : "");
  switch (type) {
    case 16:
      return c == 0;
    case 17:
      return c > 0;
    case 18:
      return c >= 0;
    case 19:
      return c < 0;
    case 20:
      return c <= 0;
    case 21:
      return c != 0;
    default:
      return 0;
  }
}

// Id 0 counts as empty text, so two zero ids are equal under code 16.
int str_logical(SSContext* ctx, uint32_t a, uint32_t b, int type) {
  return ss_str_logical(ctx, a ? SharedText(ctx, a) : "", b ? SharedText(ctx, b) : "", type);
}

int ssCalcStrToNum(SSContext* ctx, const char* text, double* out) {
  int16_t style = 0, precision = 0;
  double v = 0.0;
  if (!SSParseNum(ctx, 0, text, &style, &precision, &v)) return 0;
  *out = v;
  return 1;
}

// Tries a number first and a date only if that fails; on failure, or with type conversion off,
// *out keeps its old value.
int ssGetCalcNum(SSContext* ctx, uint32_t stringId, double* out) {
  if (!(ctx->docGlobals->options & docopt::kCalcTypeConversion)) return 0;
  const char* text = SharedText(ctx, stringId);
  if (ssCalcStrToNum(ctx, text, out)) return 1;
  int16_t format = 0;
  double v = 0.0;
  if (GetValidDate(ctx, text, &v, &format)) {
    *out = v;
    return 1;
  }
  return 0;
}

void ssCalcGetIfCondition(SSContext* ctx, SSCalcItem* out) {
  *out = SSCalcItem{};
  out->kind = kItemNumber;
  double v;
  int32_t style = 0;
  doCalcPop(ctx, &v, &style);
  if (v == sSPLTEXT) {
    double id, marker;
    doCalcPop(ctx, &id, &style);
    doCalcPop(ctx, &marker, &style);
    // Unlike ssGetCalcNum, this ignores the type conversion option and has no date fallback, so
    // text that SSParseNum rejects makes the condition invalid.
    double n = 0.0;
    if (ssCalcStrToNum(ctx, SharedText(ctx, static_cast<uint32_t>(id)), &n))
      out->value = n;
    else
      out->kind = kItemInvalid;
  } else if (v == sSPLRANGE) {
    out->kind = kItemInvalid;  // the rest stays; the evaluation ends
  } else if (v == sSPLMOX) {
    double handle, marker;
    doCalcPop(ctx, &handle, &style);
    doCalcPop(ctx, &marker, &style);
    out->kind = kItemArray;
    out->array = ssUnpackHandle(handle);
  } else if (v == sSPLNOTHING) {
    out->value = 0.0;
  } else if (v == sSPLNA) {
    out->kind = kItemNa;
    out->value = sSPLNA;
  } else if (ssIsNumber(v)) {
    out->value = v;
  } else {
    out->kind = kItemInvalid;
    out->value = sSPLERROR;
  }
}

int forceCalc(SSContext* ctx, uint32_t id) {
  const SSCell* c = CellPtr(ctx, id);
  if (!CellIsFormula(ctx, c->kind) || (ctx->docGlobals->options & docopt::kMinimalRecalc)) return 0;
  // A formula cell with objId 0 has no object to carry the flag, so it is not forced.
  const SSFormulaObj* f = c->objId ? FormulaObj(ctx, static_cast<uint32_t>(c->objId)) : nullptr;
  return f && (f->flags & 1) ? 1 : 0;
}

int ssCalcIsInterruptable(SSContext*) { return 0; }

namespace eval {

namespace {

// Pops one whole item as its raw slots, bottom first.
std::vector<double> popRaw(SSContext* ctx) {
  double v;
  int32_t style = 0;
  doCalcPop(ctx, &v, &style);
  // A payload of n means n + 2 slots: with n = 1 the top marker goes to index 2, then indexes 1
  // and 0 are popped from below it.
  std::vector<double> slots(static_cast<size_t>(ssMarkerPayload(v)) + 2);
  const int payload = ssMarkerPayload(v);
  if (payload == 0) return {v};
  slots.back() = v;
  for (int i = payload; i >= 0; --i) doCalcPop(ctx, &slots[static_cast<size_t>(i)], &style);
  return slots;
}

}  // namespace

// IF's arguments are the condition, the first and the second branch (a
// placeholder stands for a skipped one); the chosen branch is pushed back
// as it was.
void SelectIf(Run& run) {
  SSContext* ctx = run.ctx;
  std::vector<std::vector<double>> args;
  while (ssCalcTop(ctx) >= 0) {
    std::vector<double> item = popRaw(ctx);
    if (item.size() == 1 && item[0] == sSPLFLAG) break;
    args.insert(args.begin(), std::move(item));
  }
  SSCalcLists& l = ctx->calcLists;
  // The decrement takes the -1 off as well: entries 5, -1, 7, 8 shrink to just 5.
  while (l.indexes && l.indexLast >= 0)
    if (l.indexes[l.indexLast--] == -1) break;
  double fail = 0.0;
  if (args.size() < 2 || args.size() > 3)
    fail = sSPLARGS;
  else if (args[0].size() != 1 || !ssIsNumber(args[0][0]))
    fail = sSPLERROR;
  if (fail != 0.0) {
    CalcDoPush(ctx, &fail, 0, 0);
    return;
  }
  const bool yes = args[0][0] != 0.0;
  if (!yes && args.size() == 2) {
    CalcDoPush(ctx, &ctx->falseValue, 0, 0);
    return;
  }
  // Slots go back bottom first, so the marker ends on top again and a later pop sees the same
  // item.
  for (double slot : args[yes ? 1 : 2]) CalcDoPush(ctx, &slot, 0, 0);
}

}  // namespace eval
}  // namespace gridwork
