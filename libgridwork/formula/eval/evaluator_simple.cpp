// The short road of the token loop: a formula of numbers, cell references,
// the four arithmetic operators, the comparisons, and calls of IF, ROUND and
// MOD, whose referenced cells hold numbers, are empty, or are formulas with
// an up-to-date number, computed on a stack of its own without the call
// frame of the general road. It only reads: the moment a token or an
// operand needs anything else (a text, a state, an obsolete cell to
// compute, another function, a division by zero, a result beyond the
// special range, a call whose handler would fail), it gives up and the token
// loop evaluates the formula from its first token, so every answer and every
// side effect is the token loop's.
#include <cmath>

#include "formula/compiler/builtin_table.h"
#include "formula/eval/evaluator_internal.h"
#include "formula/eval/fp_recovery.h"
#include "formula/eval/guarded_math.h"
#include "formula/eval/math_helpers.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/cell_lookup.h"
#include "model/formula_tokens.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork::eval {

namespace {

constexpr int kDepth = 32;
constexpr int kFrames = 16;
constexpr int kModRow = 36;
constexpr int kRoundRow = 39;
constexpr int kIfRow = 118;

// The stored size of a token of the type.
template <SSTokenType T>
constexpr int kStep = (ZtkSizes[static_cast<int>(T)] + 3) & ~3;
static_assert(kStep<SSTokenType::kMarker> == 4 && kStep<SSTokenType::kPlus> == 4 &&
              kStep<SSTokenType::kEqual> == 4 && kStep<SSTokenType::kFrame> == 4 &&
              kStep<SSTokenType::kSeparator> == 4 && kStep<SSTokenType::kMinus> == 4 &&
              kStep<SSTokenType::kTimes> == 4 && kStep<SSTokenType::kDivide> == 4 &&
              kStep<SSTokenType::kOpen> == 4 && kStep<SSTokenType::kClose> == 4);

// An operand of the four operators: an ordinary number, or an empty operand
// as 0, as the token loop takes it; false for anything else.
inline bool arithOperand(double v, double* out) {
  if (v >= sSPLFLOOR) {  // false for a NaN too
    *out = v;
    return true;
  }
  *out = 0.0;
  return v == sSPLEMPTY;
}

// Not ssBeyondSpecialRange, in one comparison (false for a NaN).
inline bool withinSpecialRange(double v) { return std::fabs(v) <= -sSPLDB3; }

inline int16_t resolve16(int16_t stored, int16_t absolute, int origin) {
  return absolute ? stored : static_cast<int16_t>(stored + origin);
}

// The operand value of the cell at the address, as the token loop pushes it
// (an empty place or empty cell as sSPLEMPTY); false to give up.
inline bool operand(const SSContext* ctx, const SSCoord& a, double* out) {
  if (a.column < 0 || a.column >= kMaxColumns || a.row < 0 || a.row >= kMaxRows || a.sheet < 0 ||
      a.sheet >= kMaxSheets)
    return false;
  const uint32_t id = ssCellAt(ctx, a.column, a.row, a.sheet);
  if (id == 0) {
    *out = sSPLEMPTY;
    return true;
  }
  const auto* c = static_cast<const SSCell*>(ObjPtr(ctx, id));
  switch (c->kind) {
    case kStateNumber:
      if (c->flags & cellflag::kObsolete) return false;
      [[fallthrough]];
    case Kind(SSCellKind::kConstant):
      *out = c->value;
      return ssIsNumber(c->value);
    case Kind(SSCellKind::kEmpty):
      *out = sSPLEMPTY;
      return true;
    default:
      return false;
  }
}

// An open call: where its arguments start on the stack; for IF, how far its
// arguments have come (0 the condition, 1 the first branch, 2 the second).
struct Frame {
  int base;
  bool isIf;
  int8_t part;
};

// Passes over the tokens of a branch that IF does not take, as the token
// loop does while it skips: from at to the separator or call that ends the
// branch at its own level (left unread), with the frames opened inside
// matched by their calls. -1 for a damaged formula.
int32_t skipBranch(const uint8_t* base, int32_t at, int32_t size) {
  int depth = 0;
  while (at + 4 <= size) {
    const int type = TokLoad<SSToken>(base + at).type;
    const int step = TokenStep(type);
    if (step == 0 || at + step > size) return -1;
    switch (static_cast<SSTokenType>(type)) {
      case SSTokenType::kMarker:
      case SSTokenType::kEnd:
        return -1;
      case SSTokenType::kFrame:
      case SSTokenType::kRefFrame:
      case SSTokenType::kIfFrame:
        ++depth;
        break;
      case SSTokenType::kFunction:
        if (depth == 0) return at;
        --depth;
        break;
      case SSTokenType::kSeparator:
        if (depth == 0) return at;
        break;
      default:
        break;
    }
    at += step;
  }
  return -1;
}

// The value of a call of IF, ROUND or MOD whose arguments (count of them
// from args) are on the short road's stack, as the row's handler and the
// call frame would make it; false where they would make anything but an
// ordinary number.
bool callValue(const Frame& f, int row, const double* args, int count, double* out) {
  if (row < 0 || row >= kBuiltinRows || !Zbuiltins[row].handler ||
      BuiltinKind(Zbuiltins[row].flags) != kKindGeneral)
    return false;
  if (row == kIfRow) {
    // The separators tested the condition as the handler does, so the branch
    // computed is the one chosen; the other holds the no-value marker.
    if (!f.isIf || f.part != 2 || count != 3) return false;
    *out = dbl_equal(args[0], 0.0) ? args[2] : args[1];
    return *out >= sSPLFLOOR;
  }
  if (f.isIf || count != 2 || !(args[0] >= sSPLFLOOR) || !(args[1] >= sSPLFLOOR)) return false;
  if (row == kModRow) {
    if (args[1] == 0.0) return false;
    *out = ssfmod(args[0], args[1]);
  } else if (row == kRoundRow) {
    int error = 0;
    *out = ssRound(args[0], args[1], &error);
    if (error) return false;
  } else {
    return false;
  }
  ssFpCheckArith();
  return withinSpecialRange(*out);
}

}  // namespace

bool RunSimple(SSContext* ctx, const SSCoord& origin, const uint8_t* base, int32_t size,
               double* result) {
  if (ctx->formula.eval.arrayEval) return false;
  double stack[kDepth];
  int n = 0;
  Frame frames[kFrames];
  int open = 0;
  // Each case knows its token's size (the marker, the operators and the
  // parentheses take the 4 bytes the loop's test makes sure of).
  for (int32_t at = 16; at + 4 <= size;) {
    const uint8_t* tok = base + at;
    const auto type = static_cast<SSTokenType>(TokLoad<SSToken>(tok).type);
    switch (type) {
      case SSTokenType::kMarker:
        if (n != 1 || open != 0) return false;
        *result = stack[0] == sSPLEMPTY ? ctx->emptyValue : stack[0];
        return true;
      case SSTokenType::kNumber:
        if (at + kStep < SSTokenType::kNumber >> size || n == kDepth) return false;
        stack[n++] = TokLoad<SSNumberTok>(tok).value;
        at += kStep<SSTokenType::kNumber>;
        break;
      case SSTokenType::kCellRef: {
        if (at + kStep < SSTokenType::kCellRef >> size) return false;
        const auto t = TokLoad<SSCellRefTok>(tok);
        if (t.byRef != 0 || n == kDepth) return false;
        const SSCoord a{t.rowAbs ? t.row : static_cast<int32_t>(t.row) + origin.row,
                        resolve16(t.column, t.columnAbs, origin.column),
                        resolve16(t.sheet, t.sheetAbs, origin.sheet)};
        if (!operand(ctx, a, &stack[n])) return false;
        ++n;
        at += kStep<SSTokenType::kCellRef>;
        break;
      }
      case SSTokenType::kPlus:
      case SSTokenType::kMinus:
      case SSTokenType::kTimes:
      case SSTokenType::kDivide: {
        if (n < 2) return false;
        double a, b;
        if (!arithOperand(stack[n - 2], &a) || !arithOperand(stack[n - 1], &b)) return false;
        double r;
        if (type == SSTokenType::kPlus) {
          r = a + b;
        } else if (type == SSTokenType::kMinus) {
          r = a - b;
        } else if (type == SSTokenType::kTimes) {
          r = a * b;
        } else {
          if (b == 0.0) return false;
          r = a / b;
        }
        ssFpCheckArith();
        if (!withinSpecialRange(r)) return false;
        stack[--n - 1] = r;
        at += 4;
        break;
      }
      case SSTokenType::kEqual:
      case SSTokenType::kGreater:
      case SSTokenType::kGreaterEqual:
      case SSTokenType::kLess:
      case SSTokenType::kLessEqual:
      case SSTokenType::kNotEqual: {
        if (n < 2) return false;
        double a, b;
        if (!arithOperand(stack[n - 2], &a) || !arithOperand(stack[n - 1], &b)) return false;
        const double r = CompareOrLogic(ctx, a, b, static_cast<int>(type));
        ssFpCheckArith();
        if (!withinSpecialRange(r)) return false;
        stack[--n - 1] = r;
        at += kStep<SSTokenType::kEqual>;
        break;
      }
      case SSTokenType::kOpen:
      case SSTokenType::kClose:
        at += 4;  // the token loop passes over parentheses too
        break;
      case SSTokenType::kFrame:
      case SSTokenType::kIfFrame:
        if (open == kFrames) return false;
        frames[open++] = Frame{n, type == SSTokenType::kIfFrame, 0};
        at += kStep<SSTokenType::kFrame>;
        break;
      case SSTokenType::kSeparator: {
        at += kStep<SSTokenType::kSeparator>;
        if (open == 0 || !frames[open - 1].isIf) break;  // only IF's separators act
        Frame& f = frames[open - 1];
        if (f.part == 0) {
          // The condition: a number; 0 skips the first branch, which gives
          // the no-value marker.
          if (n != f.base + 1 || !(stack[n - 1] >= sSPLFLOOR)) return false;
          f.part = 1;
          if (dbl_equal(stack[n - 1], 0.0)) {
            if (n == kDepth) return false;
            stack[n++] = sSPLNOTHING;
            at = skipBranch(base, at, size);
            if (at < 0) return false;
          }
        } else if (f.part == 1) {
          // After the first branch: a skipped first branch is over, a
          // computed one makes the second skipped.
          f.part = 2;
          if (n != f.base + 2) return false;
          if (!dbl_equal(stack[f.base], 0.0)) {
            if (n == kDepth) return false;
            stack[n++] = sSPLNOTHING;
            at = skipBranch(base, at, size);
            if (at < 0) return false;
          }
        } else {
          return false;  // IF of more than three arguments
        }
        break;
      }
      case SSTokenType::kFunction: {
        if (at + kStep < SSTokenType::kFunction >> size || open == 0) return false;
        const Frame f = frames[--open];
        double r;
        if (!callValue(f, TokLoad<SSFunctionTok>(tok).row, stack + f.base, n - f.base, &r))
          return false;
        n = f.base;
        stack[n++] = r;
        at += kStep<SSTokenType::kFunction>;
        break;
      }
      default:
        return false;
    }
  }
  return false;  // no marker: the token loop reports the damaged formula
}

}  // namespace gridwork::eval
