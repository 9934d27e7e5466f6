// The evaluator's recursion limit, derived once per process from the stack
// size.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// -1 until computed; at least 100.
extern int32_t SSCalcDepth;

void SSSetCalcDepth(SSContext* ctx);

}  // namespace gridwork
