// The iteration helpers of the rate-of-return functions.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// The internal rate of return of the cash flows by Newton's method on the
// discount factor v = 1 / (1 + r), c0 undiscounted: at most 100 steps from
// the start rate, ending when v moves by less than 1e-7; the last estimate
// also when it does not. Status 39, or 9 with result 0 when a power fails.
// Work vectors come from the call's scratch memory.
double ssCalcIRR(SSContext* ctx, const double* flows, int32_t count, double start, int16_t* status);

// The sum of the count doubles in index order, from 0.
double doSumMatrix(SSContext* ctx, const double* v, int32_t count);

}  // namespace gridwork
