// Database ranges follow a move of cells, an insertion or a deletion.
#pragma once

#include "state/cell.h"

namespace gridwork {

struct SSContext;

void MvDbRanges(SSContext* ctx, const SSRange* source, const SSRange* target,
                const SSRange* deleted);

}  // namespace gridwork
