// Releasing objects placed on sheets and chart records.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSObject;

// Deletes the object's data file when it is a temporary file this sheet made
// (objflag::kOwnsTempFile) and clears the flag; any other path is left alone.
void ssDropObjTempFile(SSContext* ctx, SSObject* object);
// Frees all objects of a sheet (their records, own temporary files,
// filter-macro texts and description values) and its object list.
void SSFreeObjsOnPlate(SSContext* ctx, int sheet);
// Frees the texts, groups and series held by a chart record; the record
// itself stays (it goes with the heap).
void freeGraph(SSContext* ctx, uint32_t chartId);
// Ends the chart task of every chart object (objects/chart_objects.cpp).
void SSCloseAllChartObjs(SSContext* ctx);

}  // namespace gridwork
