// Row and column headers and grid lines of a printed or previewed page.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// The column letters and row numbers of the page whose top-left corner is
// (x, y), in the default print font; narrows the page area past them.
void DrawHeaders_mil(SSContext* ctx, int32_t x, int32_t y);
// The frame and inner grid lines of the page's cells from (x, y); headers
// is non-zero when headers print on the page.
void DrawGridLines_mil(SSContext* ctx, int headers, int32_t x, int32_t y);

}  // namespace gridwork
