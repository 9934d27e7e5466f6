// The side table of the mathematical functions' per-context state.
//
// Process-wide; sheet tasks run one at a time under the host's baton, and a
// mutex keeps the table sound for the tests' threads as well.
#include "functions/math_state.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "functions/linear_algebra.h"

namespace gridwork {

namespace {

struct SideTable {
  std::mutex mu;
  std::unordered_map<const SSContext*, std::unique_ptr<SSMathState>> records;
};

SideTable& Side() {
  static SideTable* table = new SideTable();
  return *table;
}

}  // namespace

SSMathState& ssMathState(SSContext* ctx) {
  SideTable& side = Side();
  std::lock_guard<std::mutex> guard(side.mu);
  std::unique_ptr<SSMathState>& slot = side.records[ctx];
  if (!slot) slot = std::make_unique<SSMathState>();
  return *slot;
}

void ssForgetMathState(SSContext* ctx) {
  SideTable& side = Side();
  std::lock_guard<std::mutex> guard(side.mu);
  side.records.erase(ctx);
}

int32_t& FitStatusOf(SSContext* ctx) { return ssMathState(ctx).fit.fitStatus; }

}  // namespace gridwork
