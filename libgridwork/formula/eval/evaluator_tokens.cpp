// The evaluator's token loop: operands, references, call frames, the IF
// state steps and function calls. While the innermost IF skips a branch,
// only frame, separator and call tokens act, so nested frames stay matched
// and nothing of the skipped branch is computed.
#include <algorithm>
#include <cstring>

#include "formula/compiler/builtin_table.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/evaluator.h"
#include "formula/eval/evaluator_internal.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/formula_cells.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "model/fault_hook.h"
#include "model/formula_tokens.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork::eval {

namespace {

// Row of IF in Zbuiltins. The short road keeps its own constant of the same value, so the two must
// change together.
constexpr int kIfRow = 118;

// Appends a stack position to the context's list, where indexLast is the index of the last entry
// in use. A full list grows to 8 entries at least, then to twice what is needed: with indexLast 7
// and indexCount 8 the new capacity is (7 + 2) * 2 = 18. When no memory is had it throws before
// the list's fields change.
void addIfPosition(SSContext* ctx, int32_t position) {
  SSCalcLists& l = ctx->calcLists;
  if (l.indexLast + 1 >= l.indexCount) {
    const int32_t capacity = l.indexLast + 2 > 8 ? (l.indexLast + 2) * 2 : 8;
    void* grown = TaskRealloc(OwnerTask(ctx), l.indexes, sizeof(int32_t) * capacity);
    if (!grown) throw SSCalcStackFull();
    l.indexes = static_cast<int32_t*>(grown);
    l.indexCount = capacity;
  }
  l.indexes[++l.indexLast] = position;
}

void pushValue(SSContext* ctx, double v) { CalcDoPush(ctx, &v, 0, 0); }

// Asks about the innermost open frame. callFunction closes its own frame first, so there the
// answer is that of the call around it.
bool frameByRef(const Run& run) { return run.frames > 0 && run.frameByRef[run.frames - 1]; }

// Opens a frame for a call. Inside a skipped branch the frame is only counted and marked skipped,
// so its call token finds a match, but no stack frame or IF state is made for it.
Flow openFrame(Run& run, int type) {
  if (run.frames >= kFrameLevels) return EndWith(run, 7, sSPLERROR);
  const int f = run.frames++;
  run.frameByRef[f] = type == int(SSTokenType::kRefFrame);
  run.frameIsIf[f] = 0;
  run.frameSkipped[f] = 0;
  if (run.skipping()) {
    run.frameSkipped[f] = 1;
    return Flow::kNext;
  }
  ssCalcPushFrame(run.ctx);
  if (type == int(SSTokenType::kIfFrame)) {
    run.frameIsIf[f] = 1;
    run.ifState[run.ifs] = 0;
    run.ifSkip[run.ifs] = 0;
    run.ifs++;
    // The -1 goes in before any position of this IF, dividing them from those of an IF around it.
    addIfPosition(run.ctx, -1);
  }
  return Flow::kNext;
}

// Moves the innermost IF on by one argument. IF(0,A,B): the first separator pushes 0 and the
// no-value marker and skips A, the second ends the skip and B is computed. IF(5,A,B): the first
// pushes 5 and A is computed, the second pushes the marker and skips B. Either way the call finds
// three arguments in their places.
Flow separator(Run& run) {
  // Separators of other calls, and those inside a skipped frame, must not touch the state of an
  // enclosing IF.
  if (run.frames == 0 || !run.frameIsIf[run.frames - 1] || run.frameSkipped[run.frames - 1] ||
      run.ifs == 0)
    return Flow::kNext;
  SSContext* ctx = run.ctx;
  const int i = run.ifs - 1;
  if (run.ifState[i] == 0) {
    run.ifState[i] = 1;
    SSCalcItem cond{};
    ssCalcGetIfCondition(ctx, &cond);
    // A condition that is an error or NA ends the whole formula, not just this IF.
    if (cond.kind == kItemInvalid) return EndWith(run, 7, sSPLERROR);
    if (cond.kind == kItemNa) return EndWith(run, 7, sSPLNA);
    // An array condition may choose differently for each element, so no branch is skipped; state 2
    // makes the later separators do nothing.
    if (cond.kind == kItemArray) {
      ssCalcPushArray(ctx, cond.array);
      addIfPosition(ctx, ssCalcTop(ctx));
      run.ifSkip[i] = 0;
      run.ifState[i] = 2;
      return Flow::kNext;
    }
    pushValue(ctx, cond.value);
    addIfPosition(ctx, ssCalcTop(ctx));
    // The same test of 0 as IF's handler, so the branch computed is the one it takes.
    if (dbl_equal(cond.value, 0.0)) {
      run.ifSkip[i] = 1;
      pushValue(ctx, sSPLNOTHING);
      addIfPosition(ctx, ssCalcTop(ctx));
    } else {
      run.ifSkip[i] = 0;
    }
  } else if (run.ifState[i] == 1) {
    if (!run.ifSkip[i]) {
      pushValue(ctx, sSPLNOTHING);
      run.ifSkip[i] = 1;
    } else {
      run.ifSkip[i] = 0;
    }
  }
  return Flow::kNext;
}

// Closes the frame, calls the function and pushes what it gives. A skipped call pushes nothing, as
// the marker already stands for the whole branch.
Flow callFunction(Run& run, const SSFunctionTok& t) {
  SSContext* ctx = run.ctx;
  if (run.frames == 0) {
    SS_FAULT(ctx);
    return EndWith(run, 7, sSPLERROR);
  }
  const int f = --run.frames;
  if (run.frameSkipped[f]) return Flow::kNext;
  int16_t row = t.row;
  if (row == kIfRow && run.frameIsIf[f]) {
    // Dropped before anything else is evaluated: a skip of the second branch is still set here and
    // would otherwise swallow the tokens after the call.
    if (run.ifs > 0)
      run.ifs--;
    else
      SS_FAULT(ctx);
  }
  SSBuiltinHandler handler = nullptr;
  int32_t namePair[2] = {t.bucket, t.position};
  if (row >= 0 && row < kBuiltinRows) {
    const int kind = BuiltinKind(Zbuiltins[row].flags);
    // Macro and remote functions each go through one common row, whose handler is then fetched;
    // namePair still carries the token's own bucket and position.
    if (kind == kKindMacro) row = kMacroFuncRow;
    if (kind == kKindRemote) row = kRemoteCalcRow;
    handler = Zbuiltins[row].handler;
  }
  if (row == kIfRow && !handler) {
    SelectIf(run);
    return Flow::kNext;
  }
  int textFlag = 0;
  MoxData style = 0, array = 0;
  SSRange* rangeResult = nullptr;
  const double value = CallBuiltin(ctx, &textFlag, row, handler, namePair, &style, &array,
                                   &rangeResult, run.numberStyle);
  // A function may hand back the style of an argument (IF does); each handle
  // is released once.
  if (style != 0 && std::find(run.styles.begin(), run.styles.end(), style) == run.styles.end())
    run.styles.push_back(style);
  // The outcomes are tested in order: range, array, text, number. The range is copied out so that
  // its block can be freed before PushRange, which may compute other cells.
  if (rangeResult) {
    const SSRange range = *rangeResult;
    TaskFree(OwnerTask(ctx), rangeResult);
    return PushRange(run, range, frameByRef(run));
  }
  if (array != 0) {
    run.arrays.push_back(array);
    ssCalcPushArray(ctx, array);
  } else if (textFlag) {
    // A text result comes back as its shared string id, carried in the double.
    const auto sid = static_cast<uint32_t>(value);
    run.strings.push_back(sid);
    ssCalcPushText(ctx, sid, static_cast<int32_t>(style));
  } else {
    CalcDoPush(ctx, &value, 1, static_cast<int32_t>(style));
  }
  return Flow::kNext;
}

}  // namespace

// Runs the tokens from offset 16 to the marker, each working on the context's calculation stack,
// then pops the result into the run.
void RunTokens(Run& run, const uint8_t* base, int32_t size) {
  SSContext* ctx = run.ctx;
  for (int32_t at = 16; at + 4 <= size;) {
    const auto head = TokLoad<SSToken>(base + at);
    const int type = head.type;
    const int step = TokenStep(type);
    if (type == int(SSTokenType::kMarker)) break;
    // A step of 0 would keep the loop in place, and a token reaching past size would be read
    // beyond the formula's end.
    if (type == int(SSTokenType::kEnd) || step == 0 || at + step > size) {
      SS_FAULT(ctx);  // no marker: a damaged formula
      EndWith(run, 0, sSPLERROR);
      return;
    }
    const uint8_t* tok = base + at;
    // Advanced before the skip test, so that passing over a token still moves the loop on.
    at += step;
    const auto tt = static_cast<SSTokenType>(type);
    if (run.skipping() && tt != SSTokenType::kFunction && tt != SSTokenType::kFrame &&
        tt != SSTokenType::kSeparator && tt != SSTokenType::kIfFrame &&
        tt != SSTokenType::kRefFrame)
      continue;
    Flow flow = Flow::kNext;
    switch (tt) {
      case SSTokenType::kPlus:
      case SSTokenType::kMinus:
      case SSTokenType::kTimes:
      case SSTokenType::kDivide:
      case SSTokenType::kEqual:
      case SSTokenType::kGreater:
      case SSTokenType::kGreaterEqual:
      case SSTokenType::kLess:
      case SSTokenType::kLessEqual:
      case SSTokenType::kNotEqual:
      case SSTokenType::kAnd:
      case SSTokenType::kOr:
      case SSTokenType::kXor:
      case SSTokenType::kPower:
        flow = BinaryOp(run, type);
        break;
      case SSTokenType::kConcat:
        flow = Concat(run);
        break;
      case SSTokenType::kNegate:
      case SSTokenType::kNot:
        flow = UnaryOp(run, type);
        break;
      case SSTokenType::kNumber:
        pushValue(ctx, TokLoad<SSNumberTok>(tok).value);
        break;
      case SSTokenType::kStringLiteral:
        // The literal's id is not added to run.strings, unlike a text made by a function.
        ssCalcPushText(ctx, static_cast<uint32_t>(TokLoad<SSStringTok>(tok).stringId), 0);
        break;
      case SSTokenType::kOmitted:
        // The marker keeps the place of an argument left out, so those after it do not shift.
        pushValue(ctx, sSPLNOTHING);
        break;
      case SSTokenType::kBadCell:
      case SSTokenType::kBadRange:
        // A broken reference is pushed as an error operand and the evaluation goes on, whereas an
        // invalid name ends it.
        Explain(run, 16);
        pushValue(ctx, sSPLERROR);
        break;
      case SSTokenType::kRef:
        Explain(run, 16);
        pushValue(ctx, sSPLREF);
        break;
      case SSTokenType::kCellRef: {
        const auto t = TokLoad<SSCellRefTok>(tok);
        SSCoord a;
        CoordFromRef(ctx, &a, &t, &run.at);
        flow = PushCell(run, a, t.byRef != 0 || frameByRef(run));
        break;
      }
      case SSTokenType::kRange: {
        const auto t = TokLoad<SSRangeRefTok>(tok);
        SSRange r;
        RngFromRef(ctx, &r, &t, &run.at);
        flow = PushRange(run, r, frameByRef(run));
        break;
      }
      case SSTokenType::kRangeName: {
        // A name is resolved at the cell being computed (a relative name
        // moves with it) and then read as the range it names; an undefined
        // or deleted name ends the evaluation with ERR#NAME.
        const auto t = TokLoad<SSNameTok>(tok);
        const auto name = static_cast<uint32_t>(t.nameId);
        if (!nameIsValid(ctx, name)) {
          flow = EndWith(run, 14, sSPLNAME);
          break;
        }
        SSRange r{};
        getRngFromNameId(ctx, name, &r, run.at);
        flow = PushRange(run, r, t.byRef != 0 || frameByRef(run));
        break;
      }
      case SSTokenType::kFrame:
      case SSTokenType::kRefFrame:
      case SSTokenType::kIfFrame:
        flow = openFrame(run, type);
        break;
      case SSTokenType::kSeparator:
        flow = separator(run);
        break;
      case SSTokenType::kFunction:
        flow = callFunction(run, TokLoad<SSFunctionTok>(tok));
        break;
      default:
        break;  // parentheses; blanks and comments live after the marker
    }
    // The result or status is already set in the run; the pop below would overwrite the result.
    if (flow == Flow::kEnd) return;
  }
  int32_t style = 0;
  CalcPop(ctx, &run.result, &style);
  run.resultStyle = style;
}

}  // namespace gridwork::eval
