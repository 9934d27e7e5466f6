// The argument rules shared by the annuity, rate-of-return and depreciation
// functions: required numbers in the order of the help text, optional
// trailing numbers with defaults, the check for an argument too many, and
// the ways a call ends.
//
// Each fetch answers kBltOk (39) or the status the call ends with.
// Propagating rule: the state types 2, 3, 6 and 16 stay the status, a
// missing argument stays 0, any other type becomes 10. Passing rule: the
// argument type itself becomes the status.
#pragma once

#include <cmath>
#include <cstdint>

#include "host/texts.h"

namespace gridwork {

struct SSContext;

enum class FinRule { kPropagate, kPass };

// A required number.
int16_t FinRequired(SSContext* ctx, FinRule rule, double* out);
// Several required numbers in order; stops at the first failure.
int16_t FinRequired(SSContext* ctx, FinRule rule, double* const* outs, int count);

// An optional trailing number: absent (type 0) or left empty (type 8 with
// sSPLNOTHING) keeps *out; a number replaces it. Any other type ends the
// call with badStatus, or with the type itself when badStatus is
// kFinTypeItself.
inline constexpr int16_t kFinTypeItself = -1;
int16_t FinOptional(SSContext* ctx, int16_t badStatus, double* out);

// 39 when no argument is left, else 17.
int16_t FinNoMore(SSContext* ctx);

// A result that is not finite (an overflow or a division by zero that did
// not trap) is a numeric error: 9, else 39.
inline int16_t FinChecked(double value) { return std::isfinite(value) ? 39 : 9; }

// The call ends with the status and no value.
inline double FinFail(int16_t* status, int16_t code) {
  *status = code;
  return 0.0;
}
// The call ends with the value, or with 9 and no value when it is not finite.
inline double FinDone(int16_t* status, double value) {
  *status = FinChecked(value);
  return *status == 39 ? value : 0.0;
}

inline bool FinIsZero(double x) { return dbl_equal(x, 0.0) != 0; }

}  // namespace gridwork
