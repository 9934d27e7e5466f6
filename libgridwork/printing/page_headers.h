// Row and column headers and grid lines of a printed or previewed page.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// The column letters and row numbers of the page whose top-left corner is
// (x, y), in the default print font; narrows the page area past them.
void DrawHeaders_mil(SSContext* ctx, int32_t x, int32_t y);
// The corner box and the column letters (from x, y), and the row numbers
// below the letter band, in the font word; each narrows the page area past
// its band.
void DrawColHeaders_mil(SSContext* ctx, int32_t x, int32_t y, uint32_t font);
void DrawRowHeaders_mil(SSContext* ctx, int32_t x, int32_t y, uint32_t font);
// The frame and inner grid lines of the page's cells from (x, y); headers
// is non-zero when headers print on the page.
void DrawGridLines_mil(SSContext* ctx, int headers, int32_t x, int32_t y);
// The header and grid pen at a print scale (percent): 10 mils scaled, in
// device units, never thinner than gridLineWidth.
int32_t SSHeaderPenWidth(const SSContext* ctx, int32_t scale);

}  // namespace gridwork
