// IF, NA, ERROR and VALUE. The evaluator computes IF's condition first and,
// for a number, only the branch it takes: the other arrives as the no-value
// marker. A text condition is a number by then; a range, an error or
// not-available ends the formula before IF runs.
#include "display/typed_values.h"
#include "formula/special_values.h"
#include "formula/value_access.h"
#include "formula/vocabulary.h"
#include "functions/arg_fetch.h"
#include "functions/call_frame.h"
#include "functions/text_results.h"
#include "host/texts.h"
#include "model/shared_strings.h"
#include "model/sheet_utils.h"
#include "model/ss_context.h"
#include "runtime/string_compare.h"

namespace gridwork {
namespace {

// One fetched branch of IF: its kind, value, style and (for a range) the
// range it named.
struct Branch {
  int16_t kind = kArgNone;
  double value = 0.0;
  int32_t style = 0;
  SSRange range{};
};

// Fetches a branch; a range is kept and its walk stopped, so the next fetch
// moves on to the next argument.
Branch FetchBranch(SSContext* ctx) {
  Branch b;
  b.kind = getArgWithStyle(ctx, &b.value, &b.style);
  if (b.kind == kArgRange) {
    SSArgDesc& d = ssArgDesc(ctx);
    b.range = d.range;
    d.rangeWalk = 0;
  }
  return b;
}

// IF over an array condition, element by element. Least body: the array
// routines it needs (expanding the condition and both branches to one shape,
// the result cube) come with array formulas, which complete it here; until
// then the call fails with 4.
double IfOverArray(SSContext*, int16_t* status, const Branch&, const Branch&, const Branch&,
                   MoxData*) {
  *status = kBltError;
  return 0.0;
}

}  // namespace

GW_BUILTIN_HANDLER(bltIF) {
  auto* style = static_cast<MoxData*>(styleOrCall);
  *textFlag = 0;
  *style = 0;
  SSArgDesc& d = ssArgDesc(ctx);
  d.expand = 0;        // ranges whole
  d.expandArrays = 0;  // arrays whole
  d.firstOfArray = 0;
  const Branch cond = FetchBranch(ctx);
  if (cond.kind == kArgNone) return ssBltFail(status, kBltMissingArg);
  const Branch yes = FetchBranch(ctx);
  if (yes.kind == kArgNone) return ssBltFail(status, kBltMissingArg);
  Branch no = FetchBranch(ctx);
  if (no.kind == kArgNone) no = Branch{kArgNumber, sSPLNOTHING, 0, {}};
  *status = kBltOk;
  if (cond.kind == kArgArray) return IfOverArray(ctx, status, cond, yes, no, arrayResult);
  if (cond.kind != kArgNumber) return ssBltFail(status, kBltError);

  const Branch& chosen = dbl_equal(cond.value, 0.0) ? no : yes;
  *style = static_cast<MoxData>(chosen.style);
  int16_t kind = chosen.kind;
  // A skipped or missing branch yields the no-value marker itself.
  if (kind != kArgArray && chosen.value == sSPLNOTHING) kind = kArgNumber;
  switch (kind) {
    case kArgNumber:
      return chosen.value;
    case kArgText:
      return ssStringResult(ctx, textFlag, ssArgStringId(chosen.value));
    case kArgArray:
      *arrayResult = WqCopyData(ssUnpackHandle(chosen.value));
      return 0.0;
    case kArgRange:
      *arrayResult = getRangeVals(ctx, &chosen.range);
      return 0.0;
    default:
      *status = kind;  // an error or not-available branch passes its code on
      return 0.0;
  }
}

GW_BUILTIN_HANDLER(bltNA) {
  *status = kBltOwnValue;
  return sSPLNA;
}

// Shown as "ERR#NUM".
GW_BUILTIN_HANDLER(bltERROR) {
  *status = kBltOwnValue;
  return sSPLNUM;
}

GW_BUILTIN_HANDLER(bltVALUE) {
  double v = 0.0;
  const int16_t kind = getArg(ctx, &v);
  if (kind == kArgNumber) {
    *status = kBltOk;
    return v;
  }
  if (kind != kArgText) return ssBltFail(status, kBltWrongType);
  *status = kBltOk;
  const char* text = SharedText(ctx, ssArgStringId(v));
  if (*text == '+') ++text;
  int16_t style = 0, precision = 0, format = 0;
  double value = 0.0;
  if (SSParseNum(ctx, 0, text, &style, &precision, &value)) return value;
  if (Astrcmp(text, TrueStr) == 0) return 1.0;
  if (Astrcmp(text, FalseStr) == 0) return 0.0;
  if (GetValidDate(ctx, text, &value, &format)) return value;
  if (GetValidTime(ctx, text, &value, &format)) return value;
  *status = kBltError;
  return 0.0;
}

}  // namespace gridwork
