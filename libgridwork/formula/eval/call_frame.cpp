// CallBuiltin and the calculation scratch memory.
//
// Everything a call changes in the context (the argument descriptor, the
// inside-a-built-in flag, the scratch list, the result-data slot, the armed
// recovery point) is saved on entry and put back on every way out, so a
// nested call, made while an argument cell is computed, leaves the outer call
// as it found it. The first-error record is the exception: it keeps the
// first error of the whole calculation.
//
// Arming a recovery point costs more than the rest of the call (saving and
// restoring the floating-point environment), so a call made inside an armed
// calculation point shares it.
#include "formula/eval/call_frame.h"

#include <cstring>
#include <optional>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/calc_stack.h"
#include "formula/eval/fp_recovery.h"
#include "host/tasks.h"
#include "model/shared_strings.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

constexpr int kIfRow = 118;

// The IF handler leaves its level of the IF position list: pop down to and
// including the nearest -1 entry.
void popIfLevel(SSContext* ctx) {
  SSCalcLists& l = ctx->calcLists;
  if (!l.indexes) return;
  while (l.indexLast >= 0) {
    const int32_t entry = l.indexes[l.indexLast--];
    if (entry == -1) break;
  }
}

void freeScratch(SSContext* ctx) {
  SSCalcLists& l = ctx->calcLists;
  for (int32_t i = 0; i < l.blockCount; ++i) TaskFree(OwnerTask(ctx), l.blocks[i]);
  TaskFree(OwnerTask(ctx), l.blocks);
  l.blocks = nullptr;
  l.blockCount = 0;
}

[[noreturn]] void trapWith(SSContext* ctx, int32_t status) {
  ctx->builtinArgs.desc.trapStatus = status;
  ssCalcTrap(ctx);
}

}  // namespace

SSStatusResult ssBuiltinStatusResult(int16_t status) {
  const uint16_t s = static_cast<uint16_t>(status);
  if (s >= kBltDbFirst && s <= kBltDbLast) return {s, sSPLDB1, false};
  switch (s) {
    case kBltOk:
      return {0, 0.0, true};
    case kBltMissingArg:
      return {9, sSPLARGS, false};
    case kBltIllegal:
      return {12, sSPLARGERR, false};
    case kBltPending:
      return {7, sSPLPEND, false};
    case kBltNa:
      return {7, sSPLNA, false};
    case kBltError:
    case kBltEmpty:
    case kBltText:
      return {7, sSPLERROR, false};
    case kBltCircular:
      return {2, sSPLCIRCREF, false};
    case kBltBadType:
    case kBltWrongType:
    case kBltAddress:
      return {0, sSPLTYPE, false};
    case kBltNum:
      return {7, sSPLNUM, false};
    case kBltDiv0:
      return {7, sSPLDIV0, false};
    case kBltRef:
      return {7, sSPLREF, false};
    case kBltNoMacro:
      return {36, sSPLNAME, false};
    case kBltObsolete:
      return {7, sSPLINTERNAL, false};
    case kBltTooMany:
      return {17, sSPLARGS, false};
    case kBltFail:
      return {7, sSPLFAIL, false};
    case kBltNeedRange:
      return {8, sSPLERROR, false};
    case kBltNeedValue:
      return {10, sSPLERROR, false};
    case kBltSmallRange:
      return {11, sSPLERROR, false};
    case kBltMathErr:
      return {1, sSPLMATHERR, false};
    case kBltOwnValue:
      return {13, 0.0, true};
    case kBltMacroFailed:
      return {36, sSPLERROR, false};
    default:  // 5, 42, 44 and above, negative codes
      return {37, 0.0, true};
  }
}

SSBuiltinHandler ssBuiltinHandler(int row) {
  return row >= 0 && row < kBuiltinRows ? Zbuiltins[row].handler : nullptr;
}

void ssCalcTrap(SSContext*) { throw SSCalcTrap(); }

namespace {

// What a call saves of the enclosing one.
struct SavedCall {
  SSArgDesc desc;
  int32_t inside;
  int32_t blockCount;
  void** blocks;
  MoxData resultData;
};

SavedCall enterCall(SSContext* ctx) {
  SSBuiltinArgState& st = ctx->builtinArgs;
  SavedCall saved{st.desc, st.insideBuiltin, ctx->calcLists.blockCount, ctx->calcLists.blocks,
                  st.resultData};
  ctx->calcLists.blockCount = 0;
  ctx->calcLists.blocks = nullptr;
  st.resultData = 0;
  return saved;
}

// Releases what the call made and puts the enclosing call back.
void leaveCall(SSContext* ctx, const SavedCall& saved) {
  SSBuiltinArgState& st = ctx->builtinArgs;
  if (st.desc.argStrings) ssFreeArgStringsArray(ctx, static_cast<uint32_t>(st.desc.argStrings));
  st.desc = saved.desc;
  st.insideBuiltin = saved.inside;
  freeScratch(ctx);
  ctx->calcLists.blockCount = saved.blockCount;
  ctx->calcLists.blocks = saved.blocks;
  if (st.resultData) WqTaskFreeData(OwnerTask(ctx), st.resultData);
  st.resultData = saved.resultData;
}

}  // namespace

double CallBuiltin(SSContext* ctx, int* textFlag, int16_t row, SSBuiltinHandler handler,
                   int32_t* namePair, MoxData* resultStyle, MoxData* arrayResult,
                   SSRange** rangeResult, int* numberStyle) {
  *textFlag = 0;
  *resultStyle = 0;
  *arrayResult = 0;
  *rangeResult = nullptr;

  const SavedCall saved = enterCall(ctx);
  SSArgDesc& d = ctx->builtinArgs.desc;
  d.expand = 1;
  d.textAsNumber = 0;
  d.expandArrays = 0;
  d.firstOfArray = 1;
  d.calcFlags &= ~1;
  d.argStrings = 0;                 // the enclosing call's list is in saved
  d.argCell = SSCoord{-1, -1, -1};  // no argument cell until a fetch names one
  InitArgDesc(ctx, 0);
  d.fetchMode = kFetchEmptyAsZero;
  const int32_t restoreTop = d.frameIndex - 1;
  ctx->builtinArgs.insideBuiltin = 1;
  d.trapStatus = 0;

  // The calling task's count of function calls in progress, raised and
  // lowered in its task entry: the one host call is the task's identity.
  const TaskId task = DezoMyPid();
  TaskInfoRec* const caller =
      task > 0 && task < WQ_MAX_TASKS && TaskInfo[task].in_use != 0 ? &TaskInfo[task] : nullptr;
  if (caller) {
    ++caller->func_calls;
    caller->calling_builtin = 1;
  }
  const auto lowerCount = [caller] {
    if (caller && --caller->func_calls <= 0) caller->calling_builtin = 0;
  };

  int16_t status = kBltOk;
  double value = 0.0;
  bool trapped = false;
  try {
    // Inside an evaluation the calculation point is armed already and its
    // faults are checked right after the handler; a point of the call's own
    // is armed only outside one, or when a fault of the caller is still
    // pending (so that it is not taken for the handler's).
    std::optional<SSFpRecovery> point;
    if (FPExceptionType != kFpCalculation || ssFpFaultPending()) point.emplace(ctx, kFpCalculation);
    void* fourth = (row == kRemoteCalcRow || row == kMacroFuncRow)
                       ? static_cast<void*>(namePair)
                       : static_cast<void*>(resultStyle);
    if (handler)
      value = handler(ctx, &status, textFlag, fourth, arrayResult, rangeResult, numberStyle);
    else
      status = kBltError;  // a row whose body is not built
    ssFpCheck();
  } catch (const SSCalcTrap&) {
    trapped = true;
  } catch (const SSCalcFpFault&) {
    trapped = true;
  } catch (...) {
    // Not this call's trap (a full calculation stack): leave the context as
    // the enclosing evaluation had it, and let its trap take it.
    lowerCount();
    ssCalcSetTop(ctx, restoreTop);
    leaveCall(ctx, saved);
    throw;
  }
  if (trapped) {
    status = d.trapStatus ? static_cast<int16_t>(d.trapStatus) : kBltMathErr;
    value = 0.0;
    *textFlag = 0;
  }

  lowerCount();
  if (status == kBltOk && d.nextArg <= ssCalcTop(ctx)) status = kBltTooMany;
  ssCalcSetTop(ctx, restoreTop);
  if (status != kBltOk && *textFlag) {
    // The text the handler made is not the result: give its reference back.
    strfree(ctx, static_cast<uint32_t>(static_cast<int64_t>(value)));
    *textFlag = 0;
  }

  const SSStatusResult r = ssBuiltinStatusResult(status);
  if (!r.useValue) value = r.value;
  SSHelpRecord& h = ctx->calcStack.help;
  if (r.kind != kKindNone && !h.recorded) {
    h.column = d.argCell.column;
    h.row = d.argCell.row;
    h.sheet = d.argCell.sheet;
    h.builtinRow = row;
    h.recorded = 1;
    h.code = r.kind;
  }

  leaveCall(ctx, saved);
  if (handler && row == kIfRow && handler == Zbuiltins[kIfRow].handler) popIfLevel(ctx);
  return value;
}

// ---- Scratch memory ----

void ssAddPtrToCalcMem(SSContext* ctx, void* block) {
  SSCalcLists& l = ctx->calcLists;
  void* grown = TaskRealloc(OwnerTask(ctx), l.blocks, sizeof(void*) * (l.blockCount + 1));
  if (!grown) {
    TaskFree(OwnerTask(ctx), block);
    trapWith(ctx, kBltError);
  }
  l.blocks = static_cast<void**>(grown);
  l.blocks[l.blockCount++] = block;
}

void* ssCalcAlloc(SSContext* ctx, size_t size) {
  void* b = TaskAlloc(OwnerTask(ctx), size ? size : 1);
  if (!b) trapWith(ctx, kBltError);
  ssAddPtrToCalcMem(ctx, b);
  return b;
}

void* ssCalcCalloc(SSContext* ctx, size_t count, size_t size) {
  void* b = TaskCalloc(OwnerTask(ctx), count ? count : 1, size ? size : 1);
  if (!b) trapWith(ctx, kBltError);
  ssAddPtrToCalcMem(ctx, b);
  return b;
}

void* ssCalcRealloc(SSContext* ctx, void* block, size_t size) {
  void* b = TaskRealloc(OwnerTask(ctx), block, size ? size : 1);
  if (!b) trapWith(ctx, kBltError);
  SSCalcLists& l = ctx->calcLists;
  for (int32_t i = 0; block && i < l.blockCount; ++i) {
    if (l.blocks[i] == block) {
      l.blocks[i] = b;
      return b;
    }
  }
  ssAddPtrToCalcMem(ctx, b);
  return b;
}

}  // namespace gridwork
