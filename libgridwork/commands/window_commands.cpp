// Window commands of macros (window_commands.h).
//
// A document's windows are one array of records with the saved settings
// beside it; adding a window grows both by one record, and a window whose
// host window cannot be made takes both back, so that a failed attempt
// leaves the windows, their titles and the current one as they were.
#include "commands/window_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "commands/java/java_bridge.h"
#include "display/paint/grid_painting.h"
#include "display/pointer_shapes.h"
#include "formula/compiler/ref_text.h"
#include "host/memory.h"
#include "host/texts.h"
#include "host/x11.h"
#include "interaction/edit_line/edit_drawing.h"
#include "interaction/host_windows.h"
#include "interaction/zoom_switch.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/zarray.h"
#include "views/named_views.h"

namespace gridwork {

// Carries out the macro commands that add, select, describe, title, repaint and zoom a document's
// windows. The wrappers in cmdentry unpack the argument list and call the function of the same
// name. ssAddNewWindow does the adding both for the macro command and for a document's saved
// placements; it may move the window array, so its callers hand over copied placements. Selecting
// a window records its host id and its index in ctx->macro, and the query for the macro window
// looks it up by that id.
int AllowMoxMessages = 0;

namespace {

constexpr int32_t kMinZoom = 10;
constexpr int32_t kMaxZoom = 500;

// Takes back the record that ssInitWindow added as window n, with what it
// was given, and the saved record it grew.
void DropAddedWindow(SSContext* ctx, int n, int16_t infoCountBefore) {
  // The window must be the last one, n == winCount - 1, because only the tail of the array is cut
  // off. Its buffers and both selection arrays go first, while the record can still be reached.
  SSWindowRec& w = ctx->windows[n];
  ssFreeWindowBuffers(ctx, &w);
  for (const int32_t list : {w.selection, w.prevSelection})
    if (list != 0) KillArray(ctx, static_cast<uint32_t>(list));
  --ctx->winCount;
  // A failed shrink leaves the larger block in use, which still holds the remaining records. A
  // successful one may move the array, so the editors are repointed below and the caller must set
  // the current window again.
  if (auto* windows = static_cast<SSWindowRec*>(TaskRealloc(
          OwnerTask(ctx), ctx->windows, sizeof(SSWindowRec) * static_cast<size_t>(ctx->winCount))))
    ctx->windows = windows;
  if (ctx->winInfoCount > infoCountBefore) ctx->winInfoCount = infoCountBefore;
  ssRepointEditors(ctx);
}

// A lone window is titled with 0, 1; among several, window i gets the number i + 1, so three
// windows are numbered 1 to 3.
void Retitle(SSContext* ctx) {
  if (ctx->winCount == 1) {
    UpdateWinTitle(ctx, 0, 1);
    return;
  }
  for (int i = 0; i < ctx->winCount; ++i) UpdateWinTitle(ctx, i + 1, 0);
}

MoxData Triple(int32_t a, int32_t b, int32_t c) {
  MoxData t = WqMakeArray(3);
  t = WqAddIntToArray(t, 0, a);
  t = WqAddIntToArray(t, 1, b);
  return WqAddIntToArray(t, 2, c);
}

// A negative count gives an empty array. A null pointer keeps the array's size but sets no
// element.
template <typename T>
MoxData Numbers(const T* values, int32_t count) {
  MoxData a = WqMakeArray(count > 0 ? count : 0);
  for (int32_t i = 0; values != nullptr && i < count; ++i) a = WqAddIntToArray(a, i, values[i]);
  return a;
}

}  // namespace

int32_t ssAddNewWindow(SSContext* ctx, const SSWindowPlacement* given, int newWindow) {
  // The placement may lie in the saved records that the new window grows.
  const SSWindowPlacement p = *given;
  // The new window takes the old count as its index. The values beside it are what a failed
  // attempt goes back to.
  const int n = ctx->winCount;
  const int16_t activeBefore = ctx->curWinIndex;
  const int currentBefore = ctx->curWinNum;
  const int16_t infoCountBefore = ctx->winInfoCount;
  ssInitWindow(ctx, n);
  if (ctx->winCount != n + 1) return kMsgMacroFailed;
  // The arrival of a second window gives the first one the number 1 in its title; the failure
  // branch below sets it back to the form for a lone window.
  if (n == 1) UpdateWinTitle(ctx, 1, 0);
  ctx->curWinIndex = static_cast<int16_t>(n);
  SSSetCurWin(ctx, n);
  // Read only after the record was added and made current, since growing the array may have moved
  // every record.
  SSWindowRec* w = ctx->curWin;
  SetWinFlag(w, SSWinFlag::kHeadersHidden, (p.flags & kWinInfoHeadersHidden) != 0);
  SetWinFlag(w, SSWinFlag::kTabsHidden, (p.flags & kWinInfoTabsHidden) != 0);
  w->currentCell = p.currentCell;
  w->topLeft = p.topLeft;
  w->view = p.view;
  w->desc.width = static_cast<int16_t>(p.width);
  w->desc.height = static_cast<int16_t>(p.height);
  w->sheetShown = p.currentCell.sheet;
  // Raised before the host is asked for its window, and left raised when that fails.
  AllowMoxMessages = 1;
  if (const int error = SSAddWindow(ctx, n, 3); error != 0) {
    // The record goes first and the earlier window is selected last, because until then curWin
    // still refers to the dropped record or to the array's old place.
    DropAddedWindow(ctx, n, infoCountBefore);
    if (n == 1) UpdateWinTitle(ctx, 0, 1);
    ctx->curWinIndex = activeBefore;
    SSSetCurWin(ctx, currentBefore);
    return error;
  }
  // With newWindow the saved record starts blank except for two settings taken from window 0.
  // Windows opened from saved placements pass 0, so that their records are not wiped. If the
  // growth fails, the window stays and the call still succeeds.
  if (newWindow && ssGrowWinInfo(ctx, ctx->winCount)) {
    SSWinInfo& saved = ctx->winInfo[n];
    saved = SSWinInfo{};
    saved.editLineShown = ctx->winInfo[0].editLineShown;
    saved.inCellShown = ctx->winInfo[0].inCellShown;
  }
  PaintAll(ctx);
  return 0;
}

void ssOpenAllSecondaryWindows(SSContext* ctx, const SSWindowPlacement* placements, int count) {
  // Copied first: the placements may be the saved records, which adding a
  // window may move.
  const std::vector<SSWindowPlacement> wanted(placements, placements + std::max(count, 0));
  // Placement 0 belongs to the first window, so the loop starts at 1. A window that cannot be made
  // is left out and the next is still tried. With one window open and six placements, 1 to 3 are
  // added if all succeed, and the limit of four ends the loop.
  for (size_t i = 1; i < wanted.size() && ctx->winCount < kMaxWindows; ++i)
    ssAddNewWindow(ctx, &wanted[i], 0);
}

void SSMoxAddWindow(SSContext* ctx) {
  if (ctx->winCount >= kMaxWindows)
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Too Many Windows"));
  const SSWindowRec* w = ctx->curWin;
  // A copy of the current window's values, which stays good when the array moves; x and y stay 0.
  SSWindowPlacement p{};
  p.currentCell = w->currentCell;
  p.topLeft = w->topLeft;
  p.view = w->view;
  p.width = w->desc.width;
  p.height = w->desc.height;
  if (WinFlag(w, SSWinFlag::kHeadersHidden)) p.flags |= kWinInfoHeadersHidden;
  if (WinFlag(w, SSWinFlag::kTabsHidden)) p.flags |= kWinInfoTabsHidden;
  if (const int32_t error = ssAddNewWindow(ctx, &p, 1); error != 0)
    SSMoxAbort(ctx, error, nullptr, nullptr);
  // The new window stays the macro window when the command ends.
  ctx->macro.savedWinIndex = ctx->curWinIndex;
  UndoStart(ctx, 0);
  UndoEnd(ctx);
}

MoxData SSMoxSetCurWin(SSContext* ctx, MoxData index) {
  const int32_t i = WqIntFromDataPtr(index);
  if (i < 0 || i >= ctx->winCount) return WqMakeIntData(0);
  ctx->macro.macroWinId = ctx->windows[i].hostWindow;
  // Restoring the window after the command keeps this one as the macro
  // window, so that the next command addresses it.
  ctx->macro.savedWinIndex = static_cast<int16_t>(i);
  return WqMakeIntData(-1);
}

MoxData SSMoxGetCurWin(SSContext* ctx) {
  const int i = SSWinIdxFromATMWin(ctx, ctx->macro.macroWinId);
  // A bare 0 is no value, which tells a missing window from index 0, returned as integer data.
  return i < 0 ? 0 : WqMakeIntData(i);
}

MoxData SSMoxGetWinInfo(SSContext* ctx, MoxData index) {
  const SSWindowRec* w = ctx->curWin;
  // No value means the current window, while data holding the number 0 means the first one.
  if (index != 0) {
    const int32_t i = WqIntFromDataPtr(index);
    if (i < 0 || i >= ctx->winCount)
      SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Not a valid window number"));
    w = &ctx->windows[i];
  }
  const SSView* view = ssViewOf(ctx, static_cast<uint32_t>(w->view));
  const std::string text = view != nullptr ? xgetviewstr(ctx, view, true, false) : std::string();
  MoxData info = WqMakeArray(5);
  info = WqAddStrToArray(info, 0, text.c_str());
  info = WqAddArrayToArray(info, 1, Triple(w->topLeft.column, w->topLeft.row, w->sheetShown));
  info = WqAddArrayToArray(info, 2,
                           Triple(w->currentCell.column, w->currentCell.row, w->currentCell.sheet));
  info = WqAddArrayToArray(info, 3, Numbers(w->scrRowSheetRow, w->numScrRows));
  return WqAddArrayToArray(info, 4, Numbers(w->scrColSheetCol, w->numScrCols));
}

void SSMoxSetWinTitle(SSContext* ctx, MoxData title, MoxData path) {
  if (title != 0 && WqIsString(title)) {
    // The text is stored before the retitling, so that titles made from it show the new one. A
    // path alone retitles nothing.
    ssSetDocText(ctx, textbuf::kWindowTitle, WqStrPtrFromDataPtr(title));
    Retitle(ctx);
  }
  if (path != 0 && WqIsString(path))
    ssSetDocText(ctx, textbuf::kFullPath, WqStrPtrFromDataPtr(path));
}

MoxData SSMoxGetWinTitle(SSContext* ctx) {
  return WqMakeStrData(-1, ssDocText(ctx, textbuf::kWindowTitle));
}

void SSMoxRepaintWindow(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  // The grid is only marked for painting, while both editors are drawn at once over their whole
  // area.
  SetWinFlag(w, SSWinFlag::kFullRepaint);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  for (SSEditLineRec* r : {&w->lineEditor, &w->inCellEditor})
    display_editline(ctx, r, 0, 0, r->windowWidth, r->windowHeight);
}

void SSMoxToggleSyncScroll(SSContext* ctx) { ctx->docGlobals->options ^= docopt::kBit3; }

void SSMoxDisableDisplay(SSContext* ctx) { SetFlag(ctx, ctxflag::kDisplayDisabled); }

// The switch is a flag and not a counter, so one enable ends any number of disables.
void SSMoxEnableDisplay(SSContext* ctx) { SetFlag(ctx, ctxflag::kDisplayDisabled, false); }

void SSMoxSetZoomFactor(SSContext* ctx, MoxData args) {
  SSDocGlobals* g = ctx->docGlobals;
  const int32_t zoom = WqIntFromArray(args, 0);
  // With the zoom at 100, requests for 100, 9 or 501 change nothing, while 10 and 500 are
  // accepted.
  if (zoom == g->zoom || zoom < kMinZoom || zoom > kMaxZoom) return;
  if (g->zoomButton) {
    g->zoomButton = 0;
    ssSetZoomButtonState(ctx, 0);
  }
  // Stored before the display is adjusted, so that code reading the document's zoom there finds
  // the new value.
  g->zoom = zoom;
  ssModifyDisplayForZoom(ctx, 1);
  if (ssInJavaMode(ctx)) SSJVSetZoomFactor(ctx, zoom);
}

MoxData SSMoxGetZoomFactor(SSContext* ctx) {
  return WqAddIntToArray(WqMakeArray(1), 0, ctx->docGlobals->zoom);
}

namespace cmdentry {
// The wrappers here share one signature, and their arguments count from args[1]. A command without
// a result returns 0, no value. The gridwork:: prefix picks the working function over the wrapper
// of the same name.
MoxData SSMoxAddWindow(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxAddWindow(ctx);
  return 0;
}
MoxData SSMoxSetCurWin(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxSetCurWin(ctx, args[1]);
}
MoxData SSMoxGetCurWin(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetCurWin(ctx);
}
MoxData SSMoxSetWinTitle(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxSetWinTitle(ctx, args[1], args[2]);
  return 0;
}
MoxData SSMoxGetWinTitle(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetWinTitle(ctx);
}
MoxData SSMoxRepaintWindow(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxRepaintWindow(ctx);
  return 0;
}
MoxData SSMoxToggleSyncScroll(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxToggleSyncScroll(ctx);
  return 0;
}
MoxData SSMoxDisableDisplay(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxDisableDisplay(ctx);
  return 0;
}
MoxData SSMoxEnableDisplay(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxEnableDisplay(ctx);
  return 0;
}
MoxData SSMoxSetZoomFactor(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  // args[1] is itself an array, whose element 0 holds the percentage.
  gridwork::SSMoxSetZoomFactor(ctx, args[1]);
  return 0;
}
MoxData SSMoxGetZoomFactor(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetZoomFactor(ctx);
}
}  // namespace cmdentry

}  // namespace gridwork

// C linkage keeps the exported name unmangled, so that it can be found by name. The text is not
// read.
extern "C" int SSMoxLoadWindow(const char*) { return 0; }
