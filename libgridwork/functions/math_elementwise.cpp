// The one-argument mathematical functions (ABS, ACOS, ASIN, ATAN, COS, LN,
// LOG, SIN, SQRT, TAN, ATANH, ASINH, ACOSH, COSH, SINH, TANH) and their
// shared body. Outside an array formula they take one number; inside one a
// range or macro array is mapped element by element into a result array of
// the same shape, not-available and error elements kept, failing elements
// becoming the error value and anything else left empty.
//
// The result array is built in the call's result-data slot, which the
// CallBuiltin of the call frees; the handler hands back a copy.
#include <cerrno>
#include <cmath>

#include "formula/arrays/array_values.h"
#include "formula/eval/arg_fetch.h"
#include "formula/eval/calc_stack.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/guarded_math.h"
#include "formula/eval/math_helpers.h"
#include "functions/result_arrays.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// Maps a nested array into the result-data slot; answers the copy to hand
// back.
MoxData MapArray(SSContext* ctx, MoxData source, SSMathFn fn) {
  int32_t planes = 0;
  int32_t rows = 0;
  int32_t columns = 0;
  WqCube cube = WqInitCube(source, &planes, &rows, &columns);
  MoxData result = ssMakeMoxArray(ctx, planes, rows, columns);
  ctx->builtinArgs.resultData = result;
  for (int32_t p = 0; p < planes; ++p) {
    for (int32_t r = 0; r < rows; ++r) {
      MoxData row = ssResultRow(result, p, r);
      for (int32_t c = 0; c < columns; ++c) {
        MoxData element = WqCubeElement(cube, p, r, c);
        if (element == 0) continue;
        if (WqSSIsNa(element) || WqSSIsError(element)) {
          WqAddArrayToArray(row, c, element);
        } else if (WqIsNumber(element)) {
          int16_t one = kBltOk;
          const double v = BltReallyDoOne(ctx, WqFloatFromDataPtr(element), fn, &one);
          if (one == kBltOk) {
            WqAddFloatToArray(row, c, v);
          } else {
            WqWriteArray(row, c, WqSSMakeErrorData());
          }
        }
      }
    }
  }
  WqFreeCube(cube);
  return WqCopyData(result);
}

}  // namespace

double BltReallyDoOne(SSContext* ctx, double value, SSMathFn fn, int16_t* status) {
  ssArgDesc(ctx).trapStatus = kBltMathErr;
  errno = 0;
  double result;
  {
    // Domain and range errors are judged from errno and the result, never
    // left to trap.
    FpHold hold;
    result = fn(value);
  }
  if (errno != 0 || !std::isfinite(result)) {
    *status = kBltNum;
    return 0.0;
  }
  *status = kBltOk;
  return result;
}

double BltDoOne(SSContext* ctx, SSMathFn fn, int16_t* status, int*, void*, MoxData* arrayResult) {
  const bool arrayForm = ssCalcCidIsArrayForm(ctx) != 0;
  SSArgDesc& desc = ssArgDesc(ctx);
  desc.expandArrays = 0;
  desc.expand = 0;
  double value = 0.0;
  const int16_t type = getArg(ctx, &value);
  if (type == kArgNumber) {
    const double result = BltReallyDoOne(ctx, value, fn, status);
    if (arrayForm) {
      MoxData one = WqMakeArray(0);
      if (*status == kBltOk) {
        one = WqAddFloatToArray(one, 0, result);
      } else {
        one = WqWriteArray(one, 0, WqSSMakeErrorData());
      }
      *arrayResult = one;
    }
    return result;
  }
  if (arrayForm && type == kArgRange) {
    const SSRange range = desc.range;
    MoxData values = ssGetRangeVals(ctx, &range, kRangeValsErrors);
    desc.rangeWalk = 0;
    *arrayResult = MapArray(ctx, values, fn);
    WqFreeData(values);
    *status = kBltOk;
    return 0.0;
  }
  if (arrayForm && type == kArgArray) {
    *arrayResult = MapArray(ctx, ssUnpackHandle(value), fn);
    *status = kBltOk;
    return 0.0;
  }
  *status = type;
  return 0.0;
}

#define GW_ONE_ARG(handler, expr)                                                     \
  GW_BUILTIN_HANDLER(handler) {                                                       \
    return BltDoOne(                                                                  \
        ctx, +[](double x) -> double { return expr; }, status, textFlag, styleOrCall, \
        arrayResult);                                                                 \
  }

GW_ONE_ARG(bltAbs, std::fabs(x))
GW_ONE_ARG(bltAcos, ssACOS(x))
GW_ONE_ARG(bltAsin, ssASIN(x))
GW_ONE_ARG(bltAtan, std::atan(x))
GW_ONE_ARG(bltCos, std::cos(x))
GW_ONE_ARG(bltLn, std::log(x))
GW_ONE_ARG(bltLog, std::log10(x))
GW_ONE_ARG(bltSin, std::sin(x))
GW_ONE_ARG(bltSqrt, std::sqrt(x))
GW_ONE_ARG(bltTan, std::tan(x))
GW_ONE_ARG(bltATANH, std::atanh(x))
GW_ONE_ARG(bltASINH, std::asinh(x))
GW_ONE_ARG(bltACOSH, std::acosh(x))
GW_ONE_ARG(bltCOSH, std::cosh(x))
GW_ONE_ARG(bltSINH, std::sinh(x))
GW_ONE_ARG(bltTANH, std::tanh(x))

#undef GW_ONE_ARG

}  // namespace gridwork
