// What the sheet objects and charts do when rows, columns or sheets change
// or cells move: chart ranges follow the move, objects anchored in the moved
// or deleted cells move, shrink or go, and pie-chart groups that a deletion
// emptied are removed.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSChartGroup;

// After source moved to target's first corner (deleted: the cells a delete
// removed, or null): every chart range follows, one swallowed by deleted
// cells is flagged lost with its group and chart; one undo record for all
// changed groups and series, one message 4135 for all invalid charts.
void MvFixChartRanges(SSContext* ctx, const SSRange* source, const SSRange* target,
                      const SSRange* deleted);
// Appends to list (made when null) the undo note of the group's state:
// [chart name, group name, type, [series texts]].
void NoteChartGroup(SSContext* ctx, const char* chartName, const SSChartGroup* group,
                    MoxData* list);
// checkOnly 1: only tells (1) whether every object stays on the grid.
int FixInsertGraphicObjects(SSContext* ctx, const SSRange* range, int columns, int32_t count,
                            char** name, int checkOnly);
void FixDeleteGraphicObjects(SSContext* ctx, const SSRange* range, int columns);
void ssAddRemoveDataGroups(SSContext* ctx);

}  // namespace gridwork
