// Releasing objects placed on sheets and chart records.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// Frees all objects of a sheet and its object list.
void SSFreeObjsOnPlate(SSContext* ctx, int sheet);
// Frees the texts held by a chart record.
void freeGraph(SSContext* ctx, uint32_t chartId);

}  // namespace gridwork
