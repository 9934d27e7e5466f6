// Copies of chart records: the record of a copied chart object, and the
// private copy (the cache) that takes a chart's group definitions while its
// object is open in the chart's own task. A cache is in no chart list and
// has no row of hidden formulas.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;
struct SSObject;

// Deep copy of the groups and series of one record into another (empty).
void copyGraphData(SSContext* ctx, uint32_t fromId, uint32_t toId);
// A new chart record for the copy, with the source's groups and their
// hidden formulas, then "ss_rename_chart$" (copy's task, source name, copy
// name); errors of the macro are shown.
void ssHandleChartCopy(SSContext* ctx, SSObject* copy, SSObject* source);
// The cache of the named chart; 0 when no chart has that name.
uint32_t SSCacheCopyGraphs(SSContext* ctx, const char* chartName);
// Defines the group in the cache (no limit, no formula). Returns 0.
int SSCacheGrphDef(SSContext* ctx, uint32_t cacheId, const char* groupName, int type,
                   MoxData rangeTexts);
// Takes the cache's groups back into the chart and rebuilds its hidden
// formulas; cells of groups the cache no longer has are emptied. Returns 0.
int SSCacheUpdateFromCache(SSContext* ctx, uint32_t chartId, uint32_t cacheId);
// Frees the cache record; returns 0.
int SSCacheDestroyGid(SSContext* ctx, int cacheId);

}  // namespace gridwork
