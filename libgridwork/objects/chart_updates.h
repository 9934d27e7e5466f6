// The charts the sheet keeps, redrawn when their data changed.
#pragma once

namespace gridwork {

struct SSContext;

// Redraws the charts whose data changed (all with the redraw-all flag,
// which it clears).
void DrawGraphs(SSContext* ctx);

}  // namespace gridwork
