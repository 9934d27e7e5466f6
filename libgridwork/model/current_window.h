// Which window of the document is current: the one that drawing and most
// commands work on. SSSetCurWin switches without repainting; callers that
// work on another window switch back with SSResetCurWin, which makes the
// document's active window current again.
#pragma once

namespace gridwork {

struct SSContext;

// Makes window n current: the context's current-window reference and index,
// the window's edit-line reference, and the task's drawing handle in the
// host's task table. Nothing for an n outside the windows.
void SSSetCurWin(SSContext* ctx, int n);
void SSResetCurWin(SSContext* ctx);

}  // namespace gridwork
