// IF, NA, ERROR and VALUE. The evaluator computes IF's condition first and,
// for a number, only the branch it takes: the other arrives as the no-value
// marker. A text condition is a number by then; a range, an error or
// not-available ends the formula before IF runs.
#include <algorithm>

#include "formula/arrays/array_values.h"
#include "formula/compiler/vocabulary.h"
#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/value_access.h"
#include "formula/typed_values.h"
#include "functions/text_results.h"
#include "host/texts.h"
#include "model/shared_strings.h"
#include "model/sheet_locale.h"
#include "model/special_values.h"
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

// A branch as a macro value of its own shape: an array copied, a range's
// values, a number or text as one value, not-available as NA, a skipped or
// missing branch as the no-value marker, anything else as ERR.
MoxData BranchValue(SSContext* ctx, const Branch& b) {
  if (b.kind != kArgArray && b.value == sSPLNOTHING) return WqMakeFloatData(sSPLNOTHING);
  switch (b.kind) {
    case kArgArray:
      return WqCopyData(ssUnpackHandle(b.value));
    case kArgRange:
      return getRangeVals(ctx, &b.range);
    case kArgNumber:
      return WqMakeFloatData(b.value);
    case kArgText:
      return WqMakeStrData(-1, SharedText(ctx, ssArgStringId(b.value)));
    case kArgNa:
      return WqMakeFloatData(sSPLNA);
    default:
      return WqMakeFloatData(sSPLERROR);
  }
}

// The shape a value counts as: an array's, one column for a single value.
void ShapeOf(SSContext* ctx, MoxData v, int32_t* sheets, int32_t* rows, int32_t* columns) {
  if (!getArrayDimensions(ctx, v, sheets, rows, columns)) *columns = 1;
}

// The result element for a condition element: the error and not-available
// values pass through (as numbers or as the host's binary ones), 0 and a
// non-number choose the false branch, any other number the true branch.
MoxData ChosenElement(MoxData cond, MoxData yes, MoxData no, bool* special, double* value) {
  *special = false;
  if (WqIsBinary(cond)) {
    *special = true;
    *value = WqSSIsNa(cond) ? sSPLNA : sSPLERROR;
    return 0;
  }
  if (!WqIsNumber(cond)) return no;
  const double c = WqFloatFromDataPtr(cond);
  if (dbl_equal(c, sSPLERROR) || dbl_equal(c, sSPLNA)) {
    *special = true;
    *value = dbl_equal(c, sSPLERROR) ? sSPLERROR : sSPLNA;
    return 0;
  }
  return dbl_equal(c, 0.0) ? no : yes;
}

// IF over an array condition, element by element: the condition and both
// branches are expanded to the largest extent of each dimension (a
// dimension of one repeated, a shorter one padded with NA) and every
// position takes its element from the branch its condition element chooses.
// The result always has three levels, so a condition of one row or column
// still gives an array.
double IfOverArray(SSContext* ctx, int16_t* status, const Branch& cond, const Branch& yes,
                   const Branch& no, MoxData* arrayResult) {
  MoxData parts[3] = {WqCopyData(ssUnpackHandle(cond.value)), BranchValue(ctx, yes),
                      BranchValue(ctx, no)};
  int32_t sheets = 1, rows = 1, columns = 1;
  for (MoxData part : parts) {
    int32_t s = 0, r = 0, c = 0;
    ShapeOf(ctx, part, &s, &r, &c);
    sheets = std::max(sheets, s);
    rows = std::max(rows, r);
    columns = std::max(columns, c);
  }
  MoxData expanded[3];
  bool made = true;
  for (int i = 0; i < 3; ++i) {
    expanded[i] = ssExpandArray(ctx, parts[i], sheets, rows, columns);
    WqFreeData(parts[i]);
    made = made && expanded[i] != 0;
  }
  MoxData result = made ? ssMakeMoxArray(ctx, sheets, rows, columns) : 0;
  for (int32_t s = 0; result != 0 && s < sheets; ++s) {
    for (int32_t r = 0; r < rows; ++r) {
      MoxData line = WqArrayFromArray(WqArrayFromArray(result, s), r);
      for (int32_t c = 0; c < columns; ++c) {
        bool special = false;
        double value = 0.0;
        const MoxData chosen =
            ChosenElement(getDataFromArray(ctx, expanded[0], s, r, c),
                          getDataFromArray(ctx, expanded[1], s, r, c),
                          getDataFromArray(ctx, expanded[2], s, r, c), &special, &value);
        if (special)
          WqAddFloatToArray(line, c, value);
        else
          WqAddArrayToArray(line, c, chosen);
      }
    }
  }
  for (MoxData e : expanded) WqFreeData(e);
  if (result == 0) return ssBltFail(status, kBltError);
  *arrayResult = result;
  *status = kBltOk;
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
