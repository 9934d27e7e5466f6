// TRANSPOSE: a range or a macro array as a three-level array in which two of
// sheet, row and column have changed places (type 1 rows and columns, 2
// sheets and rows, 3 sheets and columns).
#include "formula/arrays/array_values.h"
#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/value_access.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// The handler fetches the source and the swap type, then sends a range to ssTransposeRange and an
// array to ssTransposeArray. Both size a new array with transposed and walk the source in its own
// order, while place turns each source position into its target, so the two switches must agree
// case by case. Cells become fresh numbers, texts or error markers; array elements are copied. The
// result leaves through arrayResult, and the returned double stays 0.0.
struct Shape {
  int32_t sheets, rows, columns;
};

// The result shape of a source of ns sheets, nr rows, nc columns.
Shape transposed(int type, int32_t ns, int32_t nr, int32_t nc) {
  switch (type) {
    case 1:
      return {ns, nc, nr};
    case 2:
      return {nr, ns, nc};
    default:
      return {nc, nr, ns};
  }
}

// Where source (s, r, c) lands.
void place(int type, int32_t s, int32_t r, int32_t c, int32_t* i, int32_t* j, int32_t* k) {
  switch (type) {
    case 1:
      *i = s, *j = c, *k = r;
      break;
    case 2:
      *i = r, *j = s, *k = c;
      break;
    default:
      *i = c, *j = r, *k = s;
      break;
  }
}

}  // namespace

void ssWriteDatum(SSContext*, MoxData array, int32_t i, int32_t j, int32_t k, MoxData value) {
  WqWriteArray(WqArrayFromArray(WqArrayFromArray(array, i), j), k, value);
}

MoxData ssTransposeRange(SSContext* ctx, const SSRange* range, int type) {
  const int32_t ns = range->lastSheet - range->firstSheet + 1;
  const int32_t nr = range->lastRow - range->firstRow + 1;
  const int32_t nc = range->lastColumn - range->firstColumn + 1;
  // With type 1, a range of 1 sheet, 2 rows and 3 columns gives 1 sheet, 3 rows and 2 columns; the
  // cell at offsets (0, 1, 2) lands at (0, 2, 1).
  const Shape out = transposed(type, ns, nr, nc);
  MoxData result = ssMakeMoxArray(ctx, out.sheets, out.rows, out.columns);
  for (int32_t s = 0; s < ns; ++s)
    for (int32_t r = 0; r < nr; ++r)
      for (int32_t c = 0; c < nc; ++c) {
        SSCellValue cv{};
        const int st = ssGetCellValue(
            ctx, ctx->calcStack.current.cellId, static_cast<int16_t>(range->firstColumn + c),
            range->firstRow + r, static_cast<int16_t>(range->firstSheet + s), &cv, 1);
        // The order of the tests matters: empty and text cells are settled first, because whatever
        // is left without a number status becomes an error marker.
        MoxData datum = 0;
        if (cv.flags & kValueEmpty)
          datum = WqMakeFloatData(0.0);
        else if (cv.flags & kValueText)
          datum = WqMakeStrData(-1, cv.text);
        else if (cv.flags & kValueError || st != kArgNumber)
          datum = WqMakeFloatData(cv.status == kArgNa ? sSPLNA : sSPLERROR);
        else
          datum = WqMakeFloatData(cv.value);
        int32_t i = 0, j = 0, k = 0;
        place(type, s, r, c, &i, &j, &k);
        ssWriteDatum(ctx, result, i, j, k, datum);
      }
  return result;
}

MoxData ssTransposeArray(SSContext* ctx, MoxData source, int32_t ns, int32_t nr, int32_t nc,
                         int type) {
  const Shape out = transposed(type, ns, nr, nc);
  MoxData result = ssMakeMoxArray(ctx, out.sheets, out.rows, out.columns);
  for (int32_t s = 0; s < ns; ++s)
    for (int32_t r = 0; r < nr; ++r)
      for (int32_t c = 0; c < nc; ++c) {
        int32_t i = 0, j = 0, k = 0;
        place(type, s, r, c, &i, &j, &k);
        ssWriteDatum(ctx, result, i, j, k, WqCopyData(getDataFromArray(ctx, source, s, r, c)));
      }
  return result;
}

GW_BUILTIN_HANDLER(bltTranspose) {
  SSArgDesc& d = ssArgDesc(ctx);
  d.expand = 0;
  d.firstOfArray = 0;
  double v = 0.0;
  const int16_t t = getArg(ctx, &v);
  if (t != kArgRange && t != kArgArray) return *status = kBltError, 0.0;
  // Copied before the next getArg, which works on the same descriptor and may overwrite the range.
  const SSRange range = d.range;
  d.rangeWalk = 0;
  double x = 0.0;
  int type = 1;
  if (const int16_t tt = getArg(ctx, &x); tt == kArgNumber)
    type = static_cast<int>(x);
  else if (tt != kArgNone)
    return *status = kBltError, 0.0;
  // The cast has already dropped any fraction: 3.9 passes as 3, 0.9 becomes 0 and fails. Past this
  // check the default cases of the switches can only mean type 3.
  if (type < 1 || type > 3) return *status = kBltError, 0.0;
  if (t == kArgRange) {
    *status = kBltOk;
    *arrayResult = ssTransposeRange(ctx, &range, type);
    return 0.0;
  }
  const MoxData array = ssUnpackHandle(v);
  int32_t ns = 0, nr = 0, nc = 0;
  if (!getArrayDimensions(ctx, array, &ns, &nr, &nc)) return *status = kBltError, 0.0;
  MoxData cube = array, wrapper = 0;
  if (ns == 0) {
    // Fewer than three levels: wrapped in new one-element arrays around a
    // copy, so that the walk always meets sheets of rows of columns.
    wrapper = WqWriteArray(WqMakeArray(0), 0, WqCopyData(array));
    // A flat list of 4 has ns and nr of 0, is wrapped twice and is walked as 1 by 1 by 4.
    if (nr == 0) wrapper = WqWriteArray(WqMakeArray(0), 0, wrapper);
    cube = wrapper;
    ns = 1;
    if (nr == 0) nr = 1;
  }
  *status = kBltOk;
  *arrayResult = ssTransposeArray(ctx, cube, ns, nr, nc, type);
  // Freed only after the walk, which read from the wrapped copy; the result holds copies of its
  // own.
  WqFreeData(wrapper);
  return 0.0;
}

}  // namespace gridwork
