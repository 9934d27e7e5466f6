// The depreciation computations behind DDB and VDB.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// The declining-balance depreciation of one period (a period at or below 1
// counts as 1): the declining amount up to the crossing point at which the
// balance reaches the salvage (1 standing for a salvage of 0), the rest of
// the book value above the salvage in the crossing period, 0 after it.
// Leaves the status alone on success; a failed power sets 1 and gives 0.
double FindDDB(SSContext* ctx, double cost, double salvage, double life, double period,
               double factor, int16_t* status);

// The variable declining-balance depreciation from start to end (status 39),
// or status 9 for a span longer than the life, a start after the end or a
// start beyond the life. An end beyond the life is taken as the life.
double VdbAmount(double cost, double salvage, double life, double start, double end, double factor,
                 bool noSwitch, int16_t* status);

}  // namespace gridwork
