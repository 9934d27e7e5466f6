// The dependency grid: range and name references of formulas, hashed by
// position so that a changed cell finds the formulas that refer to it.
#pragma once

namespace gridwork {

struct SSContext;

// Idle-time tidying: rebuilds the grid's hash when enough of it is garbage.
void ssCleanUpRngHash(SSContext* ctx);

}  // namespace gridwork
