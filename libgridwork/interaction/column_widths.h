// Column widths and row heights of the current view.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// Key handler (rows 72, 73): widens (1) or narrows (-1) the current column by
// one character; 1.
int IncColWidth(SSContext* ctx, int32_t step);

}  // namespace gridwork
