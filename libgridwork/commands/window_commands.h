// Window commands of macros: up to four windows of one document, each added
// as a copy of the current one; the macro window (kept as a host window id,
// so that it survives windows moving in the array); a window's description;
// the document's title and path; a forced repaint; synchronized scrolling;
// the display switch; and the document's zoom.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "model/window_record.h"

namespace gridwork {

struct SSContext;

inline constexpr int kMaxWindows = 4;

// The placement a window is added from: its current cell, corner, view,
// size, header and tab flags and editors (the saved settings' twelve words;
// x and y are not used when a window is added).
using SSWindowPlacement = SSWinInfo;

// Set when the sheet adds a window; the host may then send it macro
// messages for that window.
extern int AllowMoxMessages;

// Adds window n = the window count from the placement and makes it active
// and current. With newWindow the saved settings gain its record. 0, or the
// host's message number when its window could not be made: the records are
// as before and the window current before the call is current again.
int32_t ssAddNewWindow(SSContext* ctx, const SSWindowPlacement* placement, int newWindow);
// The windows that the document's placements after the first describe.
void ssOpenAllSecondaryWindows(SSContext* ctx, const SSWindowPlacement* placements, int count);

// 1055: a window like the current one, made current.
void SSMoxAddWindow(SSContext* ctx);
// 1259: window `index` becomes the macro window; -1, or 0 for an index
// outside the windows (nothing changes).
MoxData SSMoxSetCurWin(SSContext* ctx, MoxData index);
// 1260: the macro window's index, no value when no window has its id.
MoxData SSMoxGetCurWin(SSContext* ctx);
// 1267 function 27: [view text, [left column, top row, sheet], [current
// column, row, sheet], [sheet rows on screen], [sheet columns on screen]]
// of window `index` (no value: the current window).
MoxData SSMoxGetWinInfo(SSContext* ctx, MoxData index);
// 1304: a title text retitles every window; a path text becomes the path.
void SSMoxSetWinTitle(SSContext* ctx, MoxData title, MoxData path);
// 1305: the document's title text.
MoxData SSMoxGetWinTitle(SSContext* ctx);
// 1114: the current window and both its editors drawn again.
void SSMoxRepaintWindow(SSContext* ctx);
// 1057: synchronized scrolling on or off.
void SSMoxToggleSyncScroll(SSContext* ctx);
// 1033, 1034: the context's display-disabled flag.
void SSMoxDisableDisplay(SSContext* ctx);
void SSMoxEnableDisplay(SSContext* ctx);
// 1248: [zoom percent]; 10 to 500 and not the current zoom, else ignored.
void SSMoxSetZoomFactor(SSContext* ctx, MoxData args);
// 1249: [zoom percent].
MoxData SSMoxGetZoomFactor(SSContext* ctx);

}  // namespace gridwork

extern "C" {
// Exported without a command code: takes "name:number", does nothing, 0.
__attribute__((visibility("default"))) int SSMoxLoadWindow(const char* text);
}
