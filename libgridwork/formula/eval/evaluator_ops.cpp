// The evaluator's operators: the two-operand arithmetic, comparison and
// logical operators, concatenation and the unary operators, with the
// sheet's text and number rules. Results are pushed with the overflow
// check; a division by zero and a failed power set the explanation code
// field to 1 directly.
#include <cstdio>
#include <cstring>
#include <string>

#include "formula/arrays/array_values.h"
#include "formula/eval/evaluator.h"
#include "formula/eval/evaluator_internal.h"
#include "formula/eval/fp_recovery.h"
#include "formula/eval/math_helpers.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/formula_tokens.h"
#include "model/shared_strings.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork::eval {

namespace {

// The limit counts the terminating zero that Concat adds to the two sizes, so the longest joined
// text is 10239 bytes: 10000 + 239 passes, one byte more does not.
constexpr size_t kMaxJoined = 10240;

// Needs the comparison tokens to stay one unbroken run, 16 (=) to 21 (<>); a new token type placed
// between them would be taken for a comparison here.
bool isComparison(int type) {
  return type >= int(SSTokenType::kEqual) && type <= int(SSTokenType::kNotEqual);
}

bool typeConversion(SSContext* ctx) {
  return (ctx->docGlobals->options & docopt::kCalcTypeConversion) != 0;
}

double truth(SSContext* ctx, bool v) { return v ? ctx->trueValue : ctx->falseValue; }

}  // namespace

// For the logical operators a number counts as true when dbl_equal finds it different from the
// context's false value, so with a false value of 0 both 5 and -1 are true and their XOR is false.
// A type not listed gives false.
double CompareOrLogic(SSContext* ctx, double a, double b, int type) {
  bool r = false;
  const bool x = !dbl_equal(a, ctx->falseValue), y = !dbl_equal(b, ctx->falseValue);
  switch (static_cast<SSTokenType>(type)) {
    case SSTokenType::kAnd:
      r = x && y;
      break;
    case SSTokenType::kOr:
      r = x || y;
      break;
    case SSTokenType::kXor:
      r = x != y;
      break;
    case SSTokenType::kEqual:
      r = dbl_equal(a, b);
      break;
    case SSTokenType::kGreater:
      r = dbl_grtr(a, b);
      break;
    case SSTokenType::kGreaterEqual:
      r = dbl_equal(a, b) || dbl_grtr(a, b);
      break;
    case SSTokenType::kLess:
      r = dbl_less(a, b);
      break;
    case SSTokenType::kLessEqual:
      r = dbl_equal(a, b) || dbl_less(a, b);
      break;
    case SSTokenType::kNotEqual:
      r = !dbl_equal(a, b);
      break;
    default:
      break;
  }
  return truth(ctx, r);
}

namespace {

// The element-wise result of an operator with an array operand, pushed as
// an array item that the evaluation releases.
Flow arrayOp(Run& run, const SSCalcItem& left, const SSCalcItem& right, int type) {
  // The stack item only refers to the array; the release list owns it. It is listed before the
  // push, so it is freed even if the push leaves by an exception, and computeCell frees it only
  // after the result has been stored.
  const MoxData result = ssPerformArrayArithmetic(run.ctx, &left, &right, type);
  run.arrays.push_back(result);
  ssCalcPushArray(run.ctx, result);
  return Flow::kNext;
}

// + - * / of two numbers; a division by zero gives sSPLDIV0 with the code
// field 1.
double arithmetic(SSContext* ctx, double a, double b, int type) {
  switch (static_cast<SSTokenType>(type)) {
    case SSTokenType::kPlus:
      return a + b;
    case SSTokenType::kMinus:
      return a - b;
    case SSTokenType::kTimes:
      return a * b;
    default:
      // Negative zero also compares equal to 0.0 and takes the division-by-zero path. The special
      // value is returned like any other result, so the formula goes on with its next token.
      if (b != 0.0) return a / b;
      ctx->calcStack.help.code = 1;
      return sSPLDIV0;
  }
}

// Reduces every range operand; 1, or the status that ends the evaluation.
int reduceBoth(Run& run, SSCalcItem* left, SSCalcItem* right) {
  // Left goes first; when its nested evaluation stops, the right operand is left unreduced and the
  // caller must pass the status up.
  for (SSCalcItem* it : {left, right}) {
    if (it->kind != kItemRange) continue;
    const int st = ReduceRange(run, it);
    if (st != kCalcDone) return st;
  }
  return kCalcDone;
}

}  // namespace

Flow BinaryOp(Run& run, int type) {
  SSContext* ctx = run.ctx;
  // Two numbers and one of the four arithmetic operators: the common case,
  // without operand records.
  double a, b;
  // ssCalcPopNumbers must leave the stack as it was when it answers false, because PopPair below
  // then pops the same two operands. The range test needs the four arithmetic tokens to be
  // adjacent.
  if (type >= int(SSTokenType::kPlus) && type <= int(SSTokenType::kDivide) &&
      ssCalcPopNumbers(ctx, &a, &b)) {
    const double r = arithmetic(ctx, a, b, type);
    // Checked before the push, so a fault thrown here never leaves a result on the stack;
    // computeCell catches SSCalcFpFault and stores sSPLMATHERR.
    ssFpCheckArith();
    CalcDoPush(ctx, &r, 1, 0);
    return Flow::kNext;
  }
  SSCalcItem left{}, right{};
  int16_t state = 0;
  int32_t ls = 0, rs = 0;
  if (!PopPair(ctx, &left, &right, &state, &ls, &rs)) {
    if (right.kind == kItemRange) return EndWith(run, 6, sSPLERROR);
    PushStatus(ctx, left.value);
    return Flow::kNext;
  }
  // Reduction comes before the tests of kind because it can turn a range into an invalid item, an
  // array, a text or a number.
  const int st = reduceBoth(run, &left, &right);
  if (st != kCalcDone) return EndStatus(run, st);
  // The order of these tests sets which operand wins: invalid, then circular, then array. The
  // first two end the whole formula. Not available is tested later, so combined with an array it
  // is left to the element-wise work.
  if (left.kind == kItemInvalid || right.kind == kItemInvalid) return EndWith(run, 7, sSPLERROR);
  if (left.kind == kItemCircular || right.kind == kItemCircular) return EndWith(run, 2, sSPLCIRC);
  if (left.kind == kItemArray || right.kind == kItemArray) return arrayOp(run, left, right, type);
  const bool plus = type == int(SSTokenType::kPlus);
  const bool leftEmpty = left.kind == kItemEmpty, rightEmpty = right.kind == kItemEmpty;
  // Only the value becomes 0; the kind stays empty, and the two flags still tell an empty cell
  // from a real 0 in the text rules below.
  if (leftEmpty) left.value = 0.0;
  if (rightEmpty) right.value = 0.0;
  // Empty + "abc" gives "abc", with the existing string id pushed again and no new string made.
  // Other operators do not take this road: empty * "abc" goes on to the number rules.
  if (plus && ((leftEmpty && right.kind == kItemText) || (rightEmpty && left.kind == kItemText))) {
    const SSCalcItem& text = leftEmpty ? right : left;
    ssCalcPushText(ctx, static_cast<uint32_t>(text.string), 0);
    return Flow::kNext;
  }
  if (left.kind == kItemNa || right.kind == kItemNa) {
    const double na = sSPLNA;
    CalcDoPush(ctx, &na, 0, 0);
    return Flow::kNext;
  }
  a = left.value;
  b = right.value;
  const bool lt = left.kind == kItemText, rt = right.kind == kItemText;
  if (lt || rt) {
    if (isComparison(type)) {
      if (lt && rt) {
        const double r = truth(ctx, str_logical(ctx, static_cast<uint32_t>(left.string),
                                                static_cast<uint32_t>(right.string), type));
        CalcDoPush(ctx, &r, 1, 0);
        return Flow::kNext;
      }
      if ((lt && rightEmpty) || (rt && leftEmpty)) {
        // The id needs no test for 0, since str_logical reads string id 0 as the empty text.
        const uint32_t empty = HoldText(run, "");
        const uint32_t sa = lt ? static_cast<uint32_t>(left.string) : empty;
        const uint32_t sb = rt ? static_cast<uint32_t>(right.string) : empty;
        const double r = truth(ctx, str_logical(ctx, sa, sb, type));
        CalcDoPush(ctx, &r, 1, 0);
        return Flow::kNext;
      }
      if (lt) a = sSPLTEXTORDER;
      if (rt) b = sSPLTEXTORDER;
    } else {
      const bool divOrPow = type == int(SSTokenType::kDivide) || type == int(SSTokenType::kPower);
      const bool bothTexty = (lt || leftEmpty) && (rt || rightEmpty);
      // With type conversion off, two texts, or a text and an empty cell, count as zeros: "abc" *
      // "def" gives 0. Division and power are kept out and must convert their texts, as must a
      // text paired with a number.
      if (!divOrPow && !typeConversion(ctx) && bothTexty) {
        a = b = 0.0;
      } else {
        // Only the text sides are converted; a number or empty side keeps the value set above. A
        // failure pushes the error as this operator's result instead of ending the formula.
        if ((lt && !ssGetCalcNum(ctx, static_cast<uint32_t>(left.string), &a)) ||
            (rt && !ssGetCalcNum(ctx, static_cast<uint32_t>(right.string), &b))) {
          Explain(run, 37);
          const double e = sSPLERROR;
          CalcDoPush(ctx, &e, 0, 0);
          return Flow::kNext;
        }
      }
    }
  }
  double r = 0.0;
  switch (static_cast<SSTokenType>(type)) {
    case SSTokenType::kPlus:
    case SSTokenType::kMinus:
    case SSTokenType::kTimes:
    case SSTokenType::kDivide:
      r = arithmetic(ctx, a, b, type);
      break;
    case SSTokenType::kPower:
      if (do_ss_pow(ctx, a, b, &r) != 0) {
        r = sSPLMATHERR;
        ctx->calcStack.help.code = 1;
      }
      break;
    default:
      r = CompareOrLogic(ctx, a, b, type);
      break;
  }
  ssFpCheckArith();
  CalcDoPush(ctx, &r, 1, 0);
  return Flow::kNext;
}

// Joins the operands as text: 12 and "ab" give "12ab", and an empty operand adds nothing. Unlike
// BinaryOp it ends the formula whenever PopPair fails, and a circular or invalid operand ends it
// with code 37.
Flow Concat(Run& run) {
  SSContext* ctx = run.ctx;
  SSCalcItem left{}, right{};
  int16_t state = 0;
  int32_t ls = 0, rs = 0;
  if (!PopPair(ctx, &left, &right, &state, &ls, &rs)) {
    if (left.kind == kItemRange) return EndWith(run, 6, sSPLERROR);
    return EndWith(run, 37, sSPLERROR);
  }
  // Tested before the arrays, the reverse of BinaryOp: not available joined with an array gives a
  // single not-available value.
  if (left.kind == kItemNa || right.kind == kItemNa) {
    const double na = sSPLNA;
    CalcDoPush(ctx, &na, 0, 0);
    return Flow::kNext;
  }
  if (left.kind == kItemArray || right.kind == kItemArray)
    return arrayOp(run, left, right, int(SSTokenType::kConcat));
  std::string parts[2];
  const SSCalcItem* items[2] = {&left, &right};
  for (int i = 0; i < 2; ++i) {
    const SSCalcItem* it = items[i];
    if (it->kind == kItemNumber) {
      char text[kCalcStrSize];
      if (!ssCalcGetStr(ctx, it->value, text)) return EndWith(run, 37, sSPLERROR);
      parts[i] = text;
    } else if (it->kind == kItemText)
      parts[i] = SharedText(ctx, static_cast<uint32_t>(it->string));
    else if (it->kind != kItemEmpty)
      return EndWith(run, 37, sSPLERROR);
  }
  if (parts[0].size() + parts[1].size() + 1 > kMaxJoined) return EndWith(run, 7, sSPLFAIL);
  // The release list holds this reference until the evaluation ends; storeResult takes one of its
  // own with strcopy when the text is the final value.
  const uint32_t sid = HoldText(run, (parts[0] + parts[1]).c_str());
  if (sid == 0) return EndWith(run, 7, sSPLFAIL);
  ssCalcPushText(ctx, sid, 0);
  return Flow::kNext;
}

// Works on the raw stack value, without an operand record. An empty operand counts as 0, and a
// type other than kNegate is treated as NOT, true when the number equals the context's false
// value.
Flow UnaryOp(Run& run, int type) {
  SSContext* ctx = run.ctx;
  double v;
  int32_t style = 0;
  doCalcPop(ctx, &v, &style);
  if (v == sSPLNOTHING) v = 0.0;
  if (ssIsNumber(v)) {
    const double r =
        type == int(SSTokenType::kNegate) ? -v : truth(ctx, dbl_equal(v, ctx->falseValue));
    CalcDoPush(ctx, &r, 1, 0);
    return Flow::kNext;
  }
  // Only the top marker has been popped; the packed columns and rows must stay on the stack,
  // because storeResult pops them and reduces the range.
  if (v == sSPLRANGE) {
    // The range itself becomes the formula's result: its closing marker
    // is popped as a final result's would be.
    return EndWith(run, 6, sSPLRANGE);
  }
  PushStatus(ctx, v);
  return Flow::kNext;
}

}  // namespace gridwork::eval
