// Releasing objects placed on sheets and chart records.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// Frees all objects of a sheet (their records, filter-macro texts and
// description values) and its object list.
void SSFreeObjsOnPlate(SSContext* ctx, int sheet);
// Frees the texts, groups and series held by a chart record; the record
// itself stays (it goes with the heap).
void freeGraph(SSContext* ctx, uint32_t chartId);

}  // namespace gridwork
