// The mathematical functions' per-context state, kept in the context record.
#include "functions/math_state.h"

#include "functions/linear_algebra.h"
#include "model/ss_context.h"

namespace gridwork {

SSMathState& ssMathState(SSContext* ctx) {
  // Callers without a context (pure routines) share one record.
  static SSMathState contextless{};
  return ctx ? ctx->math : contextless;
}

void ssForgetMathState(SSContext* ctx) { ssMathState(ctx) = SSMathState{}; }

int32_t& FitStatusOf(SSContext* ctx) { return ssMathState(ctx).fit.fitStatus; }

}  // namespace gridwork
