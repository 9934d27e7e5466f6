// The sheet task's message loop. After start-up the task alternates
// SSUImain, which arms the timers, waits for host messages and dispatches
// them, with ssMainLoop, which brings the screen up to date. SSUImain
// returns only when the screen must be painted before the next wait (a
// message found the display stale and none is waiting, a repaint was
// interrupted) or when the task is ending. Control leaves the task only in
// the host's wait and the host calls of the handlers.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSStrokeState;

// Message types the loop dispatches.
namespace msgtype {
inline constexpr int32_t kDocEvent = 1;  // also 101 and 177
inline constexpr int32_t kDocEvent101 = 101;
inline constexpr int32_t kDocEvent177 = 177;
inline constexpr int32_t kControl = 112;
inline constexpr int32_t kPreferences = 125;
inline constexpr int32_t kMacroRequest = 163;
inline constexpr int32_t kTransfer = 184;
inline constexpr int32_t kXEvent = 200;
inline constexpr int32_t kRunMacro = 202;
inline constexpr int32_t kMacroMessage = 203;
inline constexpr int32_t kSystemEvent = 204;
inline constexpr int32_t kScroll = 205;
inline constexpr int32_t kWake = 210;  // no action: the loop only takes another turn
}  // namespace msgtype

// One pass of the loop; non-zero to let the caller paint.
int SSUImain(SSContext* ctx);
// The screen brought up to date after a pass (also inside a nested loop of a
// drag or a range prompt), the scratch arrays free again and the document's
// arrays tidied.
void ssMainLoop(SSContext* ctx);
// Routes one X event to an editor, a header, the tab strip, the preview or
// the work area; non-zero when the display changed.
int SSXEvent(SSContext* ctx, const void* xEvent, SSStrokeState* stroke);
// A host system event {kind, host window} for one of the task's windows.
void SSSysEvent(SSContext* ctx, const void* event, int32_t unused);
// A scroll message of the host (TmScrollMessage, its length): the vertical
// reason, then the horizontal one, as logical keys; then a display pass is
// asked for. An unknown reason is reported and dropped.
void SSScrollEvent(const void* body, int32_t length);
// Makes the window with that X window current; with redraw the cell cursor
// and the selection highlight move with it.
void SetNewSSXWin(SSContext* ctx, unsigned long xWindow, int redraw);
// Reads and answers one request of the macro channel; its code. Every
// request is answered exactly once; closing the last window ends the task.
int32_t SSTalkToMox(SSContext* ctx);
// Key handler (rows 71, 110): pastes at the selection; 1 when there is one.
int PasteMgr(SSContext* ctx, int32_t argument);
// Empty routines: the version key (row 74) and the read-only hook of the
// key dispatch and the edit line.
int DispVersion(SSContext* ctx, int32_t argument);
void WarnReadOnly(SSContext* ctx);

}  // namespace gridwork
