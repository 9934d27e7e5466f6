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

// The text in the status line of every window of the document; the active
// window is current afterwards.
void SSStatusMessage(SSContext* ctx, const char* text);

// Makes the sheet's task the host's active task and the interpreter's
// controlling task, before the sheet runs a macro of its own.
void SetCurSSTask(SSContext* ctx);

}  // namespace gridwork
