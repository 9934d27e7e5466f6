// The calculation depth: 500 per 8,192,000 bytes of soft stack limit, at
// least 100. An unlimited stack counts as 8 MB: the task threads then run on
// the platform's default stack, so an unbounded depth would overflow it.
#include "model/calc_depth.h"

#include <sys/resource.h>

namespace gridwork {

int32_t SSCalcDepth = -1;

namespace {

constexpr unsigned long long kBytesPerStep = 8192000ull;
constexpr unsigned long long kMaxDepthSteps = 1u << 20;  // keeps the depth in 32 bits

}  // namespace

void SSSetCalcDepth(SSContext*) {
  if (SSCalcDepth != -1) return;
  rlimit limit{};
  unsigned long long stack = kBytesPerStep;
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    stack = static_cast<unsigned long long>(limit.rlim_cur);
  unsigned long long steps = stack / kBytesPerStep;
  if (steps > kMaxDepthSteps) steps = kMaxDepthSteps;
  int32_t depth = static_cast<int32_t>(steps * 500);
  SSCalcDepth = depth <= 100 ? 100 : depth;
}

}  // namespace gridwork
