// The information functions ISBLANK, ISNUMBER, ISSTRING, ISERROR and ISNA.
// ISBLANK and ISNA take a single cell reference, which the compiler passes
// as the cell's address; the others see the argument's value and kind.
#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "functions/text_results.h"
#include "model/cell_store.h"
#include "model/shared_strings.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

// The cell at the address the last fetch delivered (kind 15), or null.
const SSCell* AddressedCell(SSContext* ctx) {
  const SSArgDesc& d = ssArgDesc(ctx);
  const uint32_t id = GetCell(ctx, d.walkColumn, d.walkRow, d.walkSheet);
  return id ? CellPtr(ctx, id) : nullptr;
}

// Whether the fetched kind is an error state (the kinds ISERROR counts).
bool IsErrorKind(int16_t kind) {
  switch (kind) {
    case kArgPending:
    case kArgError:
    case kArgNum:
    case kBltWrongType:
    case kArgDiv0:
    case kBltRef:
    case kBltNoMacro:
    case kBltTooMany:
    case kArgFail:
    case kArgMathErr:
      return true;
    default:
      return kind >= kBltDbFirst && kind <= kBltDbLast;
  }
}

// ISNUMBER and ISSTRING: whether the argument is of the kind.
double IsOfKind(SSContext* ctx, int16_t* status, int16_t wanted) {
  double v = 0.0;
  const int16_t kind = getArg(ctx, &v);
  if (kind == kArgNone) return ssBltFail(status, kBltTooMany);  // 17: the reference is missing
  *status = kBltOk;
  return kind == wanted ? 1.0 : 0.0;
}

}  // namespace

GW_BUILTIN_HANDLER(bltISBLANK) {
  double v = 0.0;
  *status = getArg(ctx, &v);
  if (*status != kArgAddress) return 0.0;
  *status = kBltOk;
  const SSCell* cell = AddressedCell(ctx);
  if (cell == nullptr || cell->kind == 204) return 1.0;
  if (cell->kind == 201) return *SharedText(ctx, static_cast<uint32_t>(cell->objId)) == '\0';
  if (cell->kind == kStateText) return *SharedText(ctx, ssArgStringId(cell->value)) == '\0';
  return 0.0;
}

GW_BUILTIN_HANDLER(bltISNUMBER) { return IsOfKind(ctx, status, kArgNumber); }

GW_BUILTIN_HANDLER(bltISSTRING) { return IsOfKind(ctx, status, kArgText); }

GW_BUILTIN_HANDLER(bltISERROR) {
  double v = 0.0;
  const int16_t kind = getArg(ctx, &v);
  if (kind == kArgNone) return ssBltFail(status, kBltError);
  *status = kBltOk;
  if (kind == kArgNumber || kind == kArgText) return 0.0;
  if (IsErrorKind(kind)) return 1.0;
  if (kind == kArgAddress) {
    const SSCell* cell = AddressedCell(ctx);
    // A not-available formula is no error.
    return cell != nullptr && cell->kind != kStateNa && cell->kind >= kStateError &&
                   cell->kind <= kStateDb3
               ? 1.0
               : 0.0;
  }
  return 0.0;  // not-available, empty, a range, an array, circular, obsolete
}

GW_BUILTIN_HANDLER(bltISNA) {
  double v = 0.0;
  *status = getArg(ctx, &v);
  // The evaluator hands over a formula in a state as the state, not as its
  // address: a not-available formula arrives as not-available.
  if (*status == kArgNa) {
    *status = kBltOk;
    return 1.0;
  }
  if (*status != kArgAddress) return 0.0;
  *status = kBltOk;
  const SSCell* cell = AddressedCell(ctx);
  return cell != nullptr && cell->kind == kStateNa ? 1.0 : 0.0;
}

}  // namespace gridwork
