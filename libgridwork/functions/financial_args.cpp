// The shared argument rules of the financial functions (see the header).
#include "functions/financial_args.h"

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "model/special_values.h"

namespace gridwork {

int16_t FinRequired(SSContext* ctx, FinRule rule, double* out) {
  const int16_t type = getArg(ctx, out);
  if (type == kArgNumber) return kBltOk;
  // Under kPass the caller sees the raw argument type; the narrowing below applies to kPropagate
  // only.
  if (rule == FinRule::kPass) return type;
  if (type == kArgNone || IsSplError(ctx, type)) return type;
  return kBltWrongType;
}

int16_t FinRequired(SSContext* ctx, FinRule rule, double* const* outs, int count) {
  // Arguments are consumed in order, so outs must follow the function's parameter order.
  for (int i = 0; i < count; ++i) {
    const int16_t status = FinRequired(ctx, rule, outs[i]);
    if (status != kBltOk) return status;
  }
  return kBltOk;
}

int16_t FinOptional(SSContext* ctx, int16_t badStatus, double* out) {
  // Fetched into a local, so the caller's default survives unless a number arrives.
  double value = 0.0;
  const int16_t type = getArg(ctx, &value);
  if (type == kArgNone) return kBltOk;
  if (type == kArgBadType && value == sSPLNOTHING) return kBltOk;
  if (type == kArgNumber) {
    *out = value;
    return kBltOk;
  }
  return badStatus == kFinTypeItself ? type : badStatus;
}

// This check itself fetches an argument, so it belongs after all the other fetches.
int16_t FinNoMore(SSContext* ctx) {
  double value = 0.0;
  return getArg(ctx, &value) == kArgNone ? kBltOk : kBltTooMany;
}

}  // namespace gridwork
