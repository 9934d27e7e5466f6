// The real-time feed functions: RTS, MVGET and MVGETONCE subscribe the
// calculating cell to an outside feed, RTINSERT and MVPUT contribute its
// arguments to one. Every subscription and contribution is an item row of
// sheet 257 named by its key; the cell depends on the item's status cell, so
// a new feed value recalculates exactly the cells that use it.
//
// Subscriptions are never sent from inside the calculation: each new one is
// appended to the pending request list, which a timer item due at once
// hands to "ss_rt_register_all$" from the message loop. Contributions are
// sent at once. A cell recomputed without its full-evaluation flag, whose
// formula holds one real-time call and whose item is known, reads the item
// again without evaluating its arguments.
#include <strings.h>

#include <string>

#include "formula/compiler/ref_text.h"
#include "formula/eval/arg_fetch.h"
#include "formula/eval/calc_stack.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/value_access.h"
#include "formula/recalc/formula_cells.h"
#include "formula/recalc/recalc.h"
#include "formula/recalc/timer_list.h"
#include "formula/rt_items.h"
#include "formula/rt_keys.h"
#include "host/interpreter.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/shared_formulas.h"
#include "model/shared_strings.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

enum class Form { kRts, kMvGet, kMvGetOnce };

bool live(SSContext* ctx) { return TestFlag(ctx, ctxflag::kRtLive); }

bool requestsAllowed(SSContext* ctx) {
  return !(ctx->docGlobals->options & docopt::kRtNoAutoSubscribe) || live(ctx);
}

bool contributionsAllowed(SSContext* ctx) {
  return requestsAllowed(ctx) && (!(ctx->docGlobals->options & docopt::kNoAutoStartRtInsert) ||
                                  TestFlag(ctx, ctxflag::kRtRefresh));
}

uint32_t statusCell(SSContext* ctx, int32_t row) { return GetCell(ctx, 0, row, kRtPlate); }

// The item is usable without new arguments: it exists and is not to be
// requested again.
bool known(SSContext* ctx, uint32_t status) {
  return status != 0 && CellPtr(ctx, status)->value != kRtRequestAgain;
}

uint32_t putItemCell(SSContext* ctx, int32_t row, int column, int kind, double value,
                     int32_t text) {
  const SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(kRtPlate)};
  return PutCell(ctx, kPutCheckLimit, &at, kind, value, text, 0, 0);
}

// Makes the item row: the status cell (with its flag), the key cell and one
// not-available cell per field.
uint32_t makeItem(SSContext* ctx, int32_t row, double state, uint32_t flag, const char* topic,
                  const std::string& key, int32_t fields) {
  const uint32_t status = putItemCell(ctx, row, 0, Kind(SSCellKind::kConstant), state, 0);
  if (status == 0) return 0;
  CellPtr(ctx, status)->flags =
      (CellPtr(ctx, status)->flags & ~(kRtOnceOnly | kRtContribution)) | flag;
  const std::string name = std::string(topic) + "*" + key;
  putItemCell(ctx, row, 1, Kind(SSCellKind::kText), 0.0,
              static_cast<int32_t>(mkshared(ctx, name.c_str())));
  for (int32_t i = 0; i < fields; ++i)
    putItemCell(ctx, row, 2 + i, Kind(SSCellKind::kNaVal), 0.0, 0);
  return status;
}

void dependOn(SSContext* ctx, uint32_t status, uint32_t cell) {
  if (!check_for_bkptr(ctx, status, cell)) add_bkptr(ctx, status, cell);
}

// Appends the request (with its item row) to the pending list, starting the
// list and its timer when there is none.
void queueRequest(SSContext* ctx, MoxData request, int32_t row) {
  request = WqAddIntToArray(request, 2, row);
  SSCallState& s = ctx->calls;
  if (s.rtPending == 0) {
    s.rtPending = WqTaskMakeArray(OwnerTask(ctx), 0);
    SSCreateTimer(ctx, 0.0, timerkind::kRtRefresh, 0);
  }
  WqTaskWriteArray(OwnerTask(ctx), s.rtPending, WqArraySize(s.rtPending), request);
}

// The values of the item row from column 2 on: one value returned as it is,
// several as the array result.
double collect(SSContext* ctx, int32_t row, int16_t* status, int* textFlag, MoxData* arrayResult) {
  MoxData values = WqMakeArray(0);
  int32_t n = 0;
  for (int column = 2; column < kMaxColumns; ++column, ++n) {
    const uint32_t id = GetCell(ctx, column, row, kRtPlate);
    if (id == 0) break;
    const SSCell* c = CellPtr(ctx, id);
    if (c->kind == Kind(SSCellKind::kConstant))
      values = WqAddFloatToArray(values, n, c->value);
    else if (CellIsText(ctx, c->kind))
      values = WqAddStrToArray(values, n, SharedText(ctx, static_cast<uint32_t>(c->objId)));
    else if (c->kind == Kind(SSCellKind::kNaVal) || c->kind == kStateNa)
      values = WqAddFloatToArray(values, n, sSPLNA);
    else if (c->kind == Kind(SSCellKind::kErrorVal))
      values = WqAddFloatToArray(values, n, sSPLERROR);
    else
      values = WqWriteArray(values, n, 0);
  }
  if (n == 0) {
    WqFreeData(values);
    *status = kBltOwnValue;
    return sSPLNA;
  }
  if (n > 1) {
    *arrayResult = values;
    return 0.0;
  }
  const MoxData e = WqArrayElement(values, 0);
  double v = 0.0;
  if (WqIsString(e)) {
    *textFlag = 1;
    v = static_cast<double>(strcopy(ctx, mkshared(ctx, WqStrPtrFromDataPtr(e))));
  } else if (WqIsNumber(e)) {
    v = WqFloatFromDataPtr(e);
  }
  WqFreeData(values);
  return v;
}

// The calculating cell and the number of real-time calls in its formula.
SSCell* calculating(SSContext* ctx, int* rtCalls) {
  const auto id = static_cast<uint32_t>(ctx->calcStack.current.cellId);
  SSCell* c = CellPtr(ctx, id);
  const SSFormulaObj* f = c->objId ? FormulaObj(ctx, static_cast<uint32_t>(c->objId)) : nullptr;
  *rtCalls = f ? f->rtCount : 0;
  return c;
}

bool fullEvaluation(const SSCell* c) { return (c->flags & cellflag::kTagged) != 0; }

// Skips the call's arguments, so that the call frame reports none unread.
void skipArguments(SSContext* ctx) {
  ssArgDesc(ctx).nextArg = static_cast<int16_t>(ssCalcTop(ctx) + 1);
}

double subscribe(SSContext* ctx, Form form, int16_t* status, int* textFlag, MoxData* arrayResult) {
  const auto cellId = static_cast<uint32_t>(ctx->calcStack.current.cellId);
  int rtCalls = 0;
  SSCell* cell = calculating(ctx, &rtCalls);
  std::string topic = "rt";
  int32_t item = cell->rtRow;
  bool keyBuilt = false;
  MoxData request = 0;
  int32_t fields = 0;
  if (!fullEvaluation(cell) && rtCalls == 1 && item > 0 && known(ctx, statusCell(ctx, item))) {
    skipArguments(ctx);
  } else {
    const int32_t oldItem = fullEvaluation(cell) && rtCalls == 1 ? cell->rtRow : 0;
    SSArgDesc& d = ssArgDesc(ctx);
    d.fetchMode = kFetchEmptyAsZero;
    d.expand = 1;
    if (d.nextArg > ssCalcTop(ctx)) return *status = kBltMissingArg, 0.0;
    char service[3] = {};
    std::string key;
    request = form == Form::kRts ? bltRtsHashStr(ctx, status, service, &key, &fields)
                                 : bltMVGetHashStr(ctx, status, service, &key, &fields);
    if (*status != kBltOk) return 0.0;
    topic = form == Form::kRts ? service : form == Form::kMvGet ? "rt" : "od";
    item = mksharedRtName(ctx, topic.c_str(), key.c_str());
    CellPtr(ctx, cellId)->rtRow = static_cast<int16_t>(item);
    if (oldItem > 0 && oldItem != item) UnRegisterThisRealTimeItem(ctx, cellId, oldItem);
    keyBuilt = true;
    if (item <= 0 || item >= kMaxRows) {
      WqFreeData(request);
      return *status = kBltError, 0.0;
    }
    const uint32_t status0 = statusCell(ctx, item);
    if (!known(ctx, status0)) {
      const bool once =
          strcasecmp(topic.c_str(), "od") == 0 || strcasecmp(topic.c_str(), "os") == 0;
      const uint32_t st =
          makeItem(ctx, item, kRtWaiting, once ? kRtOnceOnly : 0, topic.c_str(), key, fields);
      if (st != 0 && requestsAllowed(ctx))
        queueRequest(ctx, request, item);
      else
        WqFreeData(request);
      if (st != 0) dependOn(ctx, st, cellId);
      *status = kBltOwnValue;
      return sSPLNA;
    }
    WqFreeData(request);
  }
  *status = kBltOk;
  const uint32_t st = statusCell(ctx, item);
  dependOn(ctx, st, cellId);
  bool once = (CellPtr(ctx, st)->flags & kRtOnceOnly) != 0;
  if (keyBuilt) {
    once = strcasecmp(topic.c_str(), "od") == 0 || strcasecmp(topic.c_str(), "os") == 0;
    SSCell* s = CellPtr(ctx, st);
    s->flags = once ? (s->flags | kRtOnceOnly) : (s->flags & ~kRtOnceOnly);
  }
  const double state = CellPtr(ctx, st)->value;
  if (state == kRtWaiting) return *status = kBltOwnValue, sSPLNA;
  if (state != kRtData && state != kRtStale) return *status = kBltError, 0.0;
  const double v = collect(ctx, item, status, textFlag, arrayResult);
  if (live(ctx) && once) UnregisterAndStale(ctx, item);
  if (live(ctx) && strcasecmp(topic.c_str(), "os") == 0) RemoveMyRealTimeBackptrs(ctx, cellId);
  return v;
}

}  // namespace

GW_BUILTIN_HANDLER(bltRealTime) {
  return subscribe(ctx, Form::kRts, status, textFlag, arrayResult);
}
GW_BUILTIN_HANDLER(bltMVGet) { return subscribe(ctx, Form::kMvGet, status, textFlag, arrayResult); }
GW_BUILTIN_HANDLER(bltMVGetOnce) {
  return subscribe(ctx, Form::kMvGetOnce, status, textFlag, arrayResult);
}

namespace {

// Sends the contribution; 0, or the status of a failed call.
int16_t sendContribution(SSContext* ctx, const char* macro, MoxData args) {
  SetCurSSTask(ctx);
  MoxData result = 0;
  const int32_t code = MoxCallByNameMoxArgArray(macro, &result, args);
  WqFreeData(result);
  if (code == 0) return kBltOk;
  return code == MOX_ERR_UNDEFINED_FUNCTION ? kBltNoMacro : kBltError;
}

// The contribution's arguments, each as a macro value, after the place of
// the item row; 0 with the status when an argument is not usable.
MoxData contributionArgs(SSContext* ctx, int16_t* status) {
  SSArgDesc& d = ssArgDesc(ctx);
  d.expand = 0;
  const bool holdBack = (ctx->docGlobals->options & docopt::kNoAutoStartRtInsert) &&
                        !TestFlag(ctx, ctxflag::kRtRefresh);
  MoxData args = WqMakeArray(1);
  double v = 0.0;
  for (int32_t i = 1;; ++i) {
    const int16_t t = getArg(ctx, &v);
    if (t == kArgNone) break;
    if (t == kArgNumber) {
      args = WqAddFloatToArray(args, i, v);
    } else if (t == kArgText) {
      args = WqAddStrToArray(args, i, SharedText(ctx, static_cast<uint32_t>(v)));
    } else if (t == kArgAddress) {
      MoxData a = WqMakeArray(0);
      a = WqAddIntToArray(a, 0, d.argCell.column);
      a = WqAddIntToArray(a, 1, d.argCell.row);
      a = WqAddIntToArray(a, 2, d.argCell.sheet);
      args = WqWriteArray(args, i, a);
    } else if (t == kArgRange) {
      d.rangeWalk = 0;
      const SSRange r = d.range;
      args = WqWriteArray(args, i, getRangeVals(ctx, &r));
    } else if (t == kArgEmpty || holdBack) {
      args = WqWriteArray(args, i, 0);
    } else {
      WqFreeData(args);
      *status = t;
      return 0;
    }
  }
  return args;
}

double contribute(SSContext* ctx, int form, int16_t* status, int* textFlag, MoxData* arrayResult) {
  const auto cellId = static_cast<uint32_t>(ctx->calcStack.current.cellId);
  const char* macro = form == 0 ? "ss_rt_contrib$" : "ss_mv_contrib$";
  ssArgDesc(ctx).fetchMode = kFetchEmptyAsType7;
  int rtCalls = 0;
  SSCell* cell = calculating(ctx, &rtCalls);
  int32_t item = cell->rtRow;
  bool sends = fullEvaluation(cell);
  MoxData args = 0;
  if (!fullEvaluation(cell) && rtCalls == 1 && item > 0 && known(ctx, statusCell(ctx, item))) {
    skipArguments(ctx);
    sends = false;
  } else {
    if (!fullEvaluation(cell) && rtCalls == 1) sends = true;
    args = contributionArgs(ctx, status);
    if (args == 0) return 0.0;
    const std::string place = getstrcord(ctx, ctx->calcStack.current.addr);
    const std::string key = form == 0 ? ssGetHashStrForRtContrib(ctx, args, place.c_str())
                                      : ssGetHashStrForMvContrib(ctx, args, place.c_str());
    item = key.empty() ? 0 : mksharedRtName(ctx, "rti", key.c_str());
    if (item <= 0 || item >= kMaxRows) {
      WqFreeData(args);
      return *status = kBltError, 0.0;
    }
    CellPtr(ctx, cellId)->rtRow = static_cast<int16_t>(item);
    args = WqAddIntToArray(args, 0, item);
    if (!known(ctx, statusCell(ctx, item))) {
      const uint32_t st = makeItem(ctx, item, kRtContributed, kRtContribution, "rti", key, 0);
      if (st != 0) dependOn(ctx, st, cellId);
      double v = sSPLNA;
      *status = kBltOk;
      if (contributionsAllowed(ctx) && (*status = sendContribution(ctx, macro, args)) != kBltOk)
        v = 0.0;
      WqFreeData(args);
      return v;
    }
  }
  *status = kBltOk;
  const uint32_t st = statusCell(ctx, item);
  dependOn(ctx, st, cellId);
  CellPtr(ctx, st)->flags |= kRtContribution;
  if (sends && args != 0 && contributionsAllowed(ctx)) {
    *status = sendContribution(ctx, macro, args);
    WqFreeData(args);
    if (*status != kBltOk) return 0.0;
    return *status = kBltOwnValue, sSPLNA;
  }
  WqFreeData(args);
  const double state = CellPtr(ctx, st)->value;
  if (state != kRtContributed && state != kRtStale) return *status = kBltError, 0.0;
  return collect(ctx, item, status, textFlag, arrayResult);
}

double batchOrContribute(SSContext* ctx, int form, int16_t* status, int* textFlag,
                         MoxData* arrayResult) {
  if (ctx->startup.relink) return *status = kBltOwnValue, sSPLNA;
  return contribute(ctx, form, status, textFlag, arrayResult);
}

}  // namespace

GW_BUILTIN_HANDLER(bltRealTimeContrib) {
  return batchOrContribute(ctx, 0, status, textFlag, arrayResult);
}
GW_BUILTIN_HANDLER(bltMVPut) { return batchOrContribute(ctx, 1, status, textFlag, arrayResult); }

// The row-less real-time handler: nothing to do.
GW_BUILTIN_HANDLER(bltHotlink) { return 0.0; }

}  // namespace gridwork
