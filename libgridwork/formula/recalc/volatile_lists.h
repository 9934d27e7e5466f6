// The volatile-function lists of recalculation and their marking.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// Marks each listed formula obsolete and rescans its dependents.
void TagArrayObs(SSContext* ctx, uint32_t list);
// The same for the listed formulas that show ERROR or ERR#NAME.
void TagArrayErrorsObs(SSContext* ctx, uint32_t list);

}  // namespace gridwork
