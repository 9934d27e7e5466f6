// The values a chart group hands to the graphics engine, read from the
// cells of its ranges in the order sheet, row, column.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSChartGroup;

// One element a cell: the cell's number, unset for any other value.
MoxData ssGetSeries(SSContext* ctx, const SSRange* range);
// One element a cell: a text (wrapped as its column shows it), a number's
// display text, unset for missing cells and other values.
MoxData ssGetVectorValues(SSContext* ctx, const SSRange* range);
// An array of one element per series of the group, each the concatenation
// of its entries' vectors (numbers for a data group, texts otherwise); an
// entry that lay in deleted cells adds as many unset elements as its range
// has cells. The caller frees it.
MoxData ssChartGroupValues(SSContext* ctx, const SSChartGroup* group);

}  // namespace gridwork
