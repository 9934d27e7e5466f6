// The shared numeric helpers of the mathematical functions: the guarded
// power of POWER, the evaluator's ^ operator and the financial functions;
// the remainder of MOD and ONTIME; the word-separator test of PROPER; and
// the guarded one-argument application behind ABS, ACOS, ..., TANH, which
// inside an array formula works element by element on a range or array.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// base ^ exponent into *result through the guarded power: 0 on success, 1
// on a maths error (the power's own error or the context's math-error flag
// set). Sets the call's trap status to 40 first. *result holds the power's
// value also on failure; callers use it only on success.
int do_ss_pow(SSContext* ctx, double base, double exponent, double* result);

// a - b x int_part(a / b). A divisor of 0 fires the running calculation's
// trap.
double ssfmod(double a, double b);

// 1 for space, vertical tab and form feed (low 8 bits of the character).
int iswhtspace(SSContext* ctx, int character);

// acos and asin with a domain check: |value| above 1 sets errno to 33 and
// gives 0.
double ssACOS(double value);
double ssASIN(double value);

// The array formula the cell being calculated belongs to, 0 when none.
int32_t ssCalcCidIsArrayForm(SSContext* ctx);

using SSMathFn = double (*)(double);

// One guarded application: status 39 and fn(value), or status 9 and 0 when
// fn reports a domain or range error or gives a NaN or an infinity.
double BltReallyDoOne(SSContext* ctx, double value, SSMathFn fn, int16_t* status);

// The body of the one-argument functions (see the file comment).
double BltDoOne(SSContext* ctx, SSMathFn fn, int16_t* status, int* textFlag, void* style,
                MoxData* arrayResult);

}  // namespace gridwork
