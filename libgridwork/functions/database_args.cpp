// The database functions' arguments and record selection (see the header).
#include "functions/database_args.h"

#include <algorithm>
#include <cmath>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "functions/db_criteria.h"
#include "functions/text_results.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

constexpr int16_t kAcrossSheets = 35;

// A range argument on one sheet: 39, 4 for another kind, 35 across sheets.
int16_t OneSheetRange(SSContext* ctx, int16_t kind, SSRange* out) {
  if (kind != kArgRange) return kBltError;
  // The descriptor holds the argument fetched last, so this check has to run before the next
  // getArg call.
  const SSArgDesc& d = ssArgDesc(ctx);
  if (d.range.firstSheet != d.range.lastSheet) return kAcrossSheets;
  *out = d.range;
  return kBltOk;
}

}  // namespace

// Arguments are taken strictly in order, each getArg call yielding the next one. The database
// range must come first because a field given by name is looked up in it. On any early return, the
// outputs not yet reached keep the caller's values.
void getDbArgs(SSContext* ctx, int16_t* status, SSRange* input, int32_t* field, SSRange* criteria,
               bool* hasCriteria, int x) {
  SSArgDesc& d = ssArgDesc(ctx);
  d.expand = 0;  // ranges whole
  double v = 0.0;
  *hasCriteria = false;
  *status = OneSheetRange(ctx, getArg(ctx, &v), input);
  if (*status != kBltOk) return;
  ctx->db.range = *input;
  d.rangeWalk = 0;
  const int16_t kind = getArg(ctx, &v);
  // The number is cut toward zero and clamped so that the cast to int32_t cannot overflow. A field
  // of 2.9 becomes offset 2 in the plain form and 1 in the X form.
  if (kind == kArgNumber) {
    *field = static_cast<int32_t>(std::max(-1e9, std::min(1e9, std::trunc(v)))) - (x ? 1 : 0);
  } else if (kind == kArgText) {
    if (!IsFieldName(ctx, input, SharedText(ctx, ssArgStringId(v)), field, x)) {
      *status = kBltText;  // names no field
      return;
    }
  } else {
    *status = kind;
    return;
  }
  const int16_t third = getArg(ctx, &v);
  if (third != kArgNone) {
    *status = OneSheetRange(ctx, third, criteria);
    if (*status != kBltOk) return;
    *hasCriteria = true;
  }
  d.rangeWalk = 0;
  *status = getArg(ctx, &v) == kArgNone ? kBltOk : kBltTooMany;
}

int DbGetRowList(SSContext* ctx, int16_t* status, SSDbSelection* out, int x) {
  SSRange input{}, criteria{};
  int32_t field = 0;
  bool hasCriteria = false;
  getDbArgs(ctx, status, &input, &field, &criteria, &hasCriteria, x);
  if (*status != kBltOk) {
    // An unmatched name in the X form leaves the code at 0, so Select keeps status 14 instead of
    // overwriting it with the code.
    if (!(x && *status == kBltText)) ctx->db.errorCode = dberr::kArgument;
    return 0;
  }
  // The field is an offset from 0 in both forms by now: a database three columns wide accepts 0 to
  // 2.
  if (field < 0 || field > input.lastColumn - input.firstColumn ||
      (!x && !VerifyDbRng(ctx, &input, &input, kDbRangeDatabase, 1, 0))) {
    ctx->db.errorCode = dberr::kArgument;
    return 0;
  }
  // The first row holds the headings, so rows 1 to 5 give 4 entries. With headings alone the count
  // is 0, yet one entry is still allocated.
  const int32_t rows = std::max(input.lastRow - input.firstRow, 0);
  auto* list = static_cast<int32_t*>(
      ssCalcAlloc(ctx, sizeof(int32_t) * static_cast<size_t>(std::max(rows, 1))));
  // Every entry starts as unselected; readers of the list skip negative rows.
  std::fill(list, list + rows, -1);
  if (!GetRowList(ctx, &input, hasCriteria ? &criteria : nullptr, list, x)) {
    *status = static_cast<int16_t>(ctx->db.errorCode);
    return 0;
  }
  *out = SSDbSelection{list, rows, input.firstSheet, input.firstColumn + field};
  return 1;
}

SSCellValue ssDbFieldValue(SSContext* ctx, const SSDbSelection& s, int32_t i) {
  SSCellValue v{};
  ssGetCellValue(ctx, ctx->calcStack.current.cellId, static_cast<int16_t>(s.fieldColumn), s.rows[i],
                 s.sheet, &v, 1);
  return v;
}

// Texts and blanks add to neither sum nor count: 2, a text and 4 average 3.
int DbbltAvg(SSContext* ctx, const SSDbSelection& s, double* mean, int16_t* status) {
  double sum = 0.0;
  int32_t count = 0;
  for (int32_t i = 0; i < s.count; ++i) {
    if (s.rows[i] < 0) continue;
    const SSCellValue v = ssDbFieldValue(ctx, s, i);
    if (!(v.flags & kValueNumber)) continue;
    sum += v.value;
    ++count;
  }
  if (count == 0) {
    *status = kBltDiv0;
    return 0;
  }
  *mean = sum / count;
  return 1;
}

// Works in two passes, since the deviations need the finished mean. For 2, 4 and 9 the mean is 5
// and the sum 9 + 1 + 16 = 26 with count 3, which Variance divides by 3, or by 2 for a sample.
int DbbltVar(SSContext* ctx, const SSDbSelection& s, double* sumOfSquares, int32_t* count,
             int16_t* status) {
  double mean = 0.0;
  if (!DbbltAvg(ctx, s, &mean, status)) return 0;
  *sumOfSquares = 0.0;
  *count = 0;
  for (int32_t i = 0; i < s.count; ++i) {
    if (s.rows[i] < 0) continue;
    const SSCellValue v = ssDbFieldValue(ctx, s, i);
    if (!(v.flags & kValueNumber)) continue;
    *sumOfSquares += (v.value - mean) * (v.value - mean);
    ++*count;
  }
  return 1;
}

}  // namespace gridwork
