// The text functions' argument rules (see the header).
#include "functions/text_args.h"

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"

namespace gridwork {
namespace {

// An error, not-available or missing status stays; any other becomes 10.
int16_t Kept(SSContext* ctx, int16_t type) {
  return IsSplError(ctx, type) || type == kArgNone ? type : kBltWrongType;
}

}  // namespace

int getStrArg(SSContext* ctx, int16_t* status, double* value) {
  const int16_t type = getArg(ctx, value);
  if (type == kArgText) {
    *status = type;
    return 1;
  }
  *status = Kept(ctx, type);
  return 0;
}

namespace textargs {

bool Number(SSContext* ctx, int16_t* status, double* value) {
  const int16_t type = getArg(ctx, value);
  if (type == kArgNumber) return true;
  *status = Kept(ctx, type);
  return false;
}

bool NoMore(SSContext* ctx, int16_t* status) {
  double extra = 0.0;
  if (getArg(ctx, &extra) == kArgNone) return true;
  *status = kBltTooMany;
  return false;
}

}  // namespace textargs
}  // namespace gridwork
