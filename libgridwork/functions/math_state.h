// The context's record of the mathematical, matrix and regression functions
// (state/math_state.h): its accessor, its clearing, and the scope that gives
// a fit fresh fields and puts the outer fit's back after it.
#pragma once

#include "state/math_state.h"

namespace gridwork {

struct SSContext;

SSMathState& ssMathState(SSContext* ctx);
void ssForgetMathState(SSContext* ctx);

class SSFitScope {
 public:
  explicit SSFitScope(SSContext* ctx) : ctx_(ctx), saved_(ssMathState(ctx).fit) {
    ssMathState(ctx).fit = SSFitFields{};
  }
  ~SSFitScope() { ssMathState(ctx_).fit = saved_; }
  SSFitScope(const SSFitScope&) = delete;
  SSFitScope& operator=(const SSFitScope&) = delete;

 private:
  SSContext* ctx_;
  SSFitFields saved_;
};

}  // namespace gridwork
