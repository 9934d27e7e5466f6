// What the sheet objects and charts do when rows, columns or sheets change
// or cells move: chart ranges follow the move, objects anchored in the moved
// or deleted cells move, shrink or go, and pie-chart groups that a deletion
// emptied are removed. Until charts and anchored objects follow cells these
// are least bodies that change nothing.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

void MvFixChartRanges(SSContext* ctx, const SSRange* source, const SSRange* target,
                      const SSRange* deleted);
// checkOnly 1: only tells (1) whether every object stays on the grid.
int FixInsertGraphicObjects(SSContext* ctx, const SSRange* range, int columns, int32_t count,
                            char** name, int checkOnly);
void FixDeleteGraphicObjects(SSContext* ctx, const SSRange* range, int columns);
void ssAddRemoveDataGroups(SSContext* ctx);

}  // namespace gridwork
