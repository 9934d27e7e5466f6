// What the date and time functions share with ONTIME and the evaluator:
// the argument routine of the adders and the suggestion of a date or time
// number style for the formula's result.
#pragma once

#include <cstdint>

#include "model/formats/number_format.h"

namespace gridwork {

struct SSContext;

inline constexpr int kDateStyle = numstyle::kDate;
inline constexpr int kTimeStyle = numstyle::kTime;

// The result number style {type, precision} of a formula takes the style
// unless the one already there has at least its precedence
// (SSCalcStylePrecs).
void ssSuggestDateStyle(int* numberStyle, int style);

// The precedences of the 17 result display styles (process-wide), filled
// once by ssInitCalcStylePrecs when the first context is made.
extern int32_t SSCalcStylePrecs[17];
void ssInitCalcStylePrecs(SSContext* ctx);

// Fetches the date and the amount of an adder. 1 with status 39; else 0
// with the status: an error or not-available kind and 0 (missing) stay, any
// other kind becomes 10, a third argument gives 17.
int getDateTimeArgs(SSContext* ctx, int16_t* status, double* date, double* amount);

}  // namespace gridwork
