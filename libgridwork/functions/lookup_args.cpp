// The shared argument rules of the lookup and reference functions.
#include "functions/lookup_args.h"

#include <cmath>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "functions/text_results.h"
#include "model/shared_strings.h"
#include "model/special_values.h"

namespace gridwork::lookup {

// The text is copied into the key, so it does not depend on the shared string afterwards. The
// style is fetched but not used.
bool FetchKey(SSContext* ctx, int16_t* status, Key* key) {
  double v = 0.0;
  int32_t style = 0;
  const int16_t kind = getArgWithStyle(ctx, &v, &style);
  if (kind == kArgNumber) {
    key->isText = false;
    key->number = v;
    return true;
  }
  if (kind == kArgText) {
    key->isText = true;
    key->text = SharedText(ctx, ssArgStringId(v));
    return true;
  }
  *status = kBltWrongType;
  return false;
}

bool FetchTable(SSContext* ctx, int16_t* status) {
  double v = 0.0;
  const int16_t kind = getArg(ctx, &v);
  if (kind == kArgRange) return true;
  *status = IsSplError(ctx, kind) || kind == kArgNone ? kind : kBltWrongType;
  return false;
}

bool FetchWhole(SSContext* ctx, int16_t* status, double* value, bool mayBeAbsent) {
  double v = 0.0;
  const int16_t kind = getArg(ctx, &v);
  if (kind == kArgNumber) {
    *value = std::trunc(v);
    return true;
  }
  // Neither *value nor *status is written here, so the caller's default stands.
  if (kind == kArgNone && mayBeAbsent) return true;
  *status = IsSplError(ctx, kind) || kind == kArgNone ? kind : kBltWrongType;
  return false;
}

// The walk settings must be in place before the first fetch. If the key fails, the table is not
// fetched, and the walk is stopped only when both succeed.
bool KeyAndTable(SSContext* ctx, int16_t* status, int* textFlag, Key* key) {
  *textFlag = 0;
  SSArgDesc& d = ssArgDesc(ctx);
  d.expand = 0;
  d.expandArrays = 1;
  if (!FetchKey(ctx, status, key) || !FetchTable(ctx, status)) return false;
  StopWalk(ctx);
  return true;
}

// The fetch results are ignored and the status they leave is overwritten, so this relies on
// KeyAndTable having accepted the same arguments. The key goes into a throwaway, and the table's
// walk is left running for the caller.
bool RestartAtTable(SSContext* ctx, int16_t* status, int32_t* rows, int32_t* columns) {
  InitArgDesc(ctx, 1);
  Key again;
  FetchKey(ctx, status, &again);
  FetchTable(ctx, status);
  *status = kBltError;
  int32_t planes = 0;
  return getArgDimensions(ctx, &planes, rows, columns) != 0;
}

void StopWalk(SSContext* ctx) {
  SSArgDesc& d = ssArgDesc(ctx);
  d.rangeWalk = 0;
  d.arrayWalk = 0;
}

// For a text item, value carries the string id rather than a number. A kind without a case of its
// own becomes the status, so an item of kind kArgNa fails with kArgNa.
double ItemResult(SSContext* ctx, int16_t* status, int* textFlag, int16_t kind, double value) {
  switch (kind) {
    case kArgNumber:
      *status = kBltOk;
      return value;
    case kArgText:
      *status = kBltOk;
      return ssStringResult(ctx, textFlag, ssArgStringId(value));
    case kArgEmpty:
      *status = kBltOk;
      return 0.0;
    default:
      return ssBltFail(status, kind);
  }
}

}  // namespace gridwork::lookup
