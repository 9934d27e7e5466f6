// The short road of the token loop: a formula of numbers, cell references
// and the four arithmetic operators whose referenced cells hold numbers, are
// empty, or are formulas with an up-to-date number, computed on a stack of
// its own. It only reads: the moment a token or an operand needs anything
// else (a text, a state, an obsolete cell to compute, a function, a division
// by zero, a result beyond the special range), it gives up and the token
// loop evaluates the formula from its first token, so every answer and every
// side effect is the token loop's.
#include <cmath>

#include "formula/eval/evaluator_internal.h"
#include "formula/eval/fp_recovery.h"
#include "model/cell_kinds.h"
#include "model/cell_lookup.h"
#include "model/formula_tokens.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork::eval {

namespace {

constexpr int kDepth = 32;

// The stored size of a token of the type.
template <SSTokenType T>
constexpr int kStep = (ZtkSizes[static_cast<int>(T)] + 3) & ~3;
static_assert(kStep<SSTokenType::kMarker> == 4 && kStep<SSTokenType::kPlus> == 4 &&
              kStep<SSTokenType::kMinus> == 4 && kStep<SSTokenType::kTimes> == 4 &&
              kStep<SSTokenType::kDivide> == 4 && kStep<SSTokenType::kOpen> == 4 &&
              kStep<SSTokenType::kClose> == 4);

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

}  // namespace

bool RunSimple(Run& run, const uint8_t* base, int32_t size) {
  SSContext* ctx = run.ctx;
  if (ctx->formula.eval.arrayEval) return false;
  double stack[kDepth];
  int n = 0;
  // Each case knows its token's size (the marker, the operators and the
  // parentheses take the 4 bytes the loop's test makes sure of).
  for (int32_t at = 16; at + 4 <= size;) {
    const uint8_t* tok = base + at;
    const auto type = static_cast<SSTokenType>(TokLoad<SSToken>(tok).type);
    switch (type) {
      case SSTokenType::kMarker:
        if (n != 1) return false;
        run.result = stack[0] == sSPLEMPTY ? ctx->emptyValue : stack[0];
        run.resultStyle = 0;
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
        const SSCoord a{t.rowAbs ? t.row : static_cast<int32_t>(t.row) + run.at.row,
                        resolve16(t.column, t.columnAbs, run.at.column),
                        resolve16(t.sheet, t.sheetAbs, run.at.sheet)};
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
      case SSTokenType::kOpen:
      case SSTokenType::kClose:
        at += 4;  // the token loop passes over parentheses too
        break;
      default:
        return false;
    }
  }
  return false;  // no marker: the token loop reports the damaged formula
}

}  // namespace gridwork::eval
