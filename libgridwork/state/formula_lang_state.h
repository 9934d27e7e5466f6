// The formula language's own state in the sheet context (formula/formula_links.h):
// the one-shot unmark flag and the math-error flag and callback.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSMathErrRec;

// The math-error callback that a macro can install (WqSSSetMathErr).
using SSMathErrCallback = int (*)(SSMathErrRec* record);

struct SSFormulaLangState {
  // One-shot: the next reference a prompt reads takes its selection mark away.
  int32_t unmarkOnce;
  // Set by a floating-point fault or an unhandled math error; cleared by the
  // evaluator before it computes a cell.
  int32_t mathError;
  SSMathErrCallback mathErrCallback;
};

}  // namespace gridwork
