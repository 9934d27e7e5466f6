// The saved window settings the native file keeps for each window.
#pragma once

namespace gridwork {

struct SSContext;
struct SSWinInfo;

// Clears the placement's no-grid-address and no-sheet-tabs flags and copies
// the process-wide settings for showing the edit line and in-cell editing
// into it.
void ssInitWinInfo(SSContext* ctx, SSWinInfo* info);
// After a load: the sheets of the current and top-left cells of the
// placements read and of every view become 0 where they lie outside the
// document's sheets.
void ssFixWinViewPlates(SSContext* ctx);
// After a load: window index takes its placement's view (when it is one),
// cells, flags, geometry and edit-line settings.
void ssSetWinInfo(SSContext* ctx, int index);

}  // namespace gridwork
