// The group records a chart hands to the graphics engine: one writer per
// group type, each building its record (runtime/chart_group_records.h) in
// the engine's heap of the graphics document from the group's values.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

// The record of the group, written in the heap of the graphics task's
// document; null when nothing is to be handed over (no document, a chart
// or group the engine lacks, a type outside 0-7). A chart the engine lacks
// sets *message to the message to show (23584), else it stays 0.
void* ssbgChartWriteGroup(int32_t uid, const char* chartName, const char* groupName, int type,
                          MoxData values, int32_t* message);

// The writers, all (document, engine chart record, group name, values).
void* ssbgChartWriteTitle(void* doc, void* chart, const char* group, MoxData values);
void* ssbgChartWriteSubtitle(void* doc, void* chart, const char* group, MoxData values);
void* ssbgChartWriteFooter(void* doc, void* chart, const char* group, MoxData values);
void* ssbgChartWriteLegendTitle(void* doc, void* chart, const char* group, MoxData values);
void* ssbgChartWriteLegendLabels(void* doc, void* chart, const char* group, MoxData values);
void* ssbgChartWriteAxisTitle(void* doc, void* chart, const char* group, MoxData values);
void* ssbgChartWriteAxisLabel(void* doc, void* chart, const char* group, MoxData values);
void* ssbgChartWriteDataGroup(void* doc, void* chart, const char* group, MoxData values);

inline double mid_val(double a, double b) { return (a + b) / 2.0; }

}  // namespace gridwork
