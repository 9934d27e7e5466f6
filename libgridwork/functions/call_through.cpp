// The functions that call out of the sheet: remote calculation (not carried
// out) and a macro-language function named in a formula, called through the
// host's interpreter with the sheet made the current task and its result
// turned into a cell value. The host lets a formula reach only the modules'
// functions, the add-ins' and the builtins that act on values alone; a
// refusal is a failed call like any other (ERROR, with the cell's record).
#include <string>

#include "formula/compiler/function_table.h"
#include "formula/compiler/ref_text.h"
#include "formula/eval/arg_fetch.h"
#include "formula/eval/calc_stack.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/value_access.h"
#include "formula/formula_links.h"
#include "host/interpreter.h"
#include "host/texts.h"
#include "model/current_window.h"
#include "model/doc_names.h"
#include "model/shared_strings.h"
#include "model/sheet_locale.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

constexpr int32_t kNoSuchFunction = MOX_ERR_UNDEFINED_FUNCTION;

// The arguments as macro values, one element per argument.
MoxData argumentArray(SSContext* ctx, int rangeOptions) {
  SSArgDesc& d = ssArgDesc(ctx);
  d.expand = 0;
  d.fetchMode = kFetchEmptyAsType7;
  d.expandArrays = 0;
  d.firstOfArray = 0;
  MoxData args = WqMakeArray(0);
  double v = 0.0;
  for (int32_t i = 0;; ++i) {
    const int16_t t = getArg(ctx, &v);
    if (t == kArgNone) break;
    switch (t) {
      case kArgNumber:
        args = WqAddFloatToArray(args, i, v);
        break;
      case kArgText:
        args = WqAddStrToArray(args, i, SharedText(ctx, static_cast<uint32_t>(v)));
        break;
      case kArgNa:
        args = WqWriteArray(args, i, WqSSMakeNaData());
        break;
      case kArgAddress: {
        MoxData cell = WqMakeArray(0);
        cell = WqAddIntToArray(cell, 0, d.argCell.column);
        cell = WqAddIntToArray(cell, 1, d.argCell.row);
        cell = WqAddIntToArray(cell, 2, d.argCell.sheet);
        args = WqWriteArray(args, i, cell);
        break;
      }
      case kArgRange: {
        d.rangeWalk = 0;
        const SSRange r = d.range;
        args = WqWriteArray(args, i, ssGetRangeVals(ctx, &r, rangeOptions));
        break;
      }
      case kArgEmpty:
        args = WqWriteArray(args, i, 0);
        break;
      case kArgArray:
        args = WqAddArrayToArray(args, i, ssUnpackHandle(v));
        break;
      default:
        args = WqWriteArray(args, i, WqSSMakeErrorData());
        break;
    }
  }
  return args;
}

// Keeps the calling cell, the name and the interpreter's error elements.
void noteCallError(SSContext* ctx, const char* name, const std::string& cell, MoxData error) {
  SSCallState& s = ctx->calls;
  if (s.callError == 0) s.callError = WqTaskMakeArray(OwnerTask(ctx), 4);
  WqAddStrToArray(s.callError, 0, cell.c_str());
  WqAddStrToArray(s.callError, 1, name);
  WqTaskAddArrayToArray(OwnerTask(ctx), s.callError, 2, WqArrayElement(error, 1));
  WqTaskAddArrayToArray(OwnerTask(ctx), s.callError, 3, WqArrayElement(error, 0));
}

}  // namespace

GW_BUILTIN_HANDLER(bltRCalc) {
  *status = kBltOk;
  return 0.0;
}

double bltDoMoxMacro(SSContext* ctx, int16_t* status, int* textFlag, const char* name,
                     MoxData* arrayResult, int rangeOptions) {
  if (name == nullptr || *name == '\0') return *status = kBltNoMacro, 0.0;
  MoxData args = argumentArray(ctx, rangeOptions);
  char cell[64] = {};
  getfullstrcord(ctx, cell, sizeof cell, ctx->calcStack.current.addr);
  if (WQTrace)
    WQTracer("Spreadsheet <%s> calling function '%s' from cell %s \n",
             ssDocText(ctx, textbuf::kDocName), name, cell);
  *status = kBltOk;
  SetCurSSTask(ctx);
  ++ctx->calls.macroDepth;
  MoxData result = 0;
  // The formula is outside input: the host refuses what it may not reach.
  const int32_t code = MoxCallFromFormula(name, &result, args);
  --ctx->calls.macroDepth;
  WqFreeData(args);
  ssFormulaLang(ctx).mathErrCallback = nullptr;
  if (WQTrace)
    WQTracer("Spreadsheet <%s> returned from function '%s' in cell %s \n",
             ssDocText(ctx, textbuf::kDocName), name, cell);
  if (code != 0) {
    *status = code == kNoSuchFunction ? kBltNoMacro : kBltMacroFailed;
    noteCallError(ctx, name, cell, result);
    WqFreeData(result);
    return 0.0;
  }
  if (WqIsNumber(result)) {
    const double v = WqFloatFromDataPtr(result);
    WqFreeData(result);
    if (WqIsNan(v)) return *status = kBltNum, 0.0;
    if (v == sSPLNA) return *status = kBltOwnValue, sSPLNA;
    if (v == sSPLERROR) return *status = kBltError, 0.0;
    return v;
  }
  if (WqIsString(result)) {
    const uint32_t sid = mkshared(ctx, WqStrPtrFromDataPtr(result));
    WqFreeData(result);
    if (sid == 0) return *status = kBltError, 0.0;
    *textFlag = 1;
    return static_cast<double>(strcopy(ctx, sid));
  }
  if (WqIsBinary(result)) {
    const bool na = WqSSIsNa(result) != 0;
    WqFreeData(result);
    if (na) return *status = kBltOwnValue, sSPLNA;
    return *status = kBltError, 0.0;
  }
  *arrayResult = result;
  return 0.0;
}

GW_BUILTIN_HANDLER(bltMoxMacro) {
  const auto* pair = static_cast<const int32_t*>(styleOrCall);
  const SSFuncEntry* e = pair ? getFuncInfoFromIndex(ctx, pair[0], pair[1]) : nullptr;
  const char* name = e ? (e->englishName ? e->englishName : e->localName) : nullptr;
  return bltDoMoxMacro(ctx, status, textFlag, name, arrayResult, e ? e->flags : 0);
}

}  // namespace gridwork

extern "C" {

// The remote-calculation interface: exported, with nothing behind it.
__attribute__((visibility("default"))) double blt_RCalc(gridwork::SSContext*, int16_t* status, int*,
                                                        void*, MoxData*, gridwork::SSRange**,
                                                        int*) {
  *status = gridwork::kBltOk;
  return 0.0;
}
__attribute__((visibility("default"))) int TotalNumRemoteFuncs(void) { return 0; }
__attribute__((visibility("default"))) int GetRemoteFuncStrs(void) { return 0; }

}  // extern "C"
