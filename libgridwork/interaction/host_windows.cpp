// Host windows of the sheet windows: making, resizing, closing (host_windows.h).
#include <initializer_list>

#include "interaction/host_windows.h"

#include <algorithm>
#include <cstring>

#include "display/paint/cell_text_measure.h"
#include "display/paint/drawing_contexts.h"
#include "display/pointer_shapes.h"
#include "display/tabs/sheet_tabs.h"
#include "display/window_fit.h"
#include "display/window_regions.h"
#include "display/window_sizing.h"
#include "host/memory.h"
#include "host/prefs.h"
#include "host/tasks.h"
#include "host/x11.h"
#include "interaction/edit_line/edit_fonts.h"
#include "interaction/edit_line/edit_layout.h"
#include "interaction/edit_line/edit_strip.h"
#include "model/attr_accessors.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/fault_hook.h"
#include "model/java_client/java_notes.h"
#include "model/range_walks.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/zarray.h"
#include "objects/object_screen.h"

namespace gridwork {
namespace {

// Gives sheet windows their host windows, follows changes of size and takes the windows apart.
// mkwindow sets up window 0, either new or already provided by the host, and SSAddWindow makes a
// window from the current record. Both fill the descriptor in mils, and PixelSize derives the
// pixel sizes from it. SSRedefWindow reads the geometry back from the host. SSRemoveWindow and
// ssFreeWindowParts both detach a window through Unbind, but only the former closes the gap in the
// window array.
constexpr int32_t kSizePosPref = 5368;
constexpr int kGridCursor = 3;

// Descriptor fields have 16 bits; 40000 becomes 32767 instead of wrapping to a negative size.
int16_t Mils(int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// The smallest window: the row headers and 61 characters across, 6 rows down.
void MinimumSize(SSContext* ctx, int32_t* width, int32_t* height) {
  *width = (ctx->screen.rowHdrChars + 61) * ctx->units.charWidthMils;
  *height = 6 * ctx->units.rowHeightMils;
}

// Assigns d.flags afresh, so it must come before CreationFlags, which only adds bits. The
// character sizes and rowHdrChars must be set by then, as the minimum size is computed from them.
void FillDescriptor(SSContext* ctx, SSHostWinDesc& d, int showState, int startFlag) {
  int32_t minWidth, minHeight;
  MinimumSize(ctx, &minWidth, &minHeight);
  d.minWidth = Mils(minWidth);
  d.minHeight = Mils(minHeight);
  d.showState = static_cast<int16_t>(showState ? showState : 3);
  d.hostField1 = -1;
  d.hostField2 = 3;
  d.flags = TM_DESC_BASE | TM_DESC_MIN_SIZE | (startFlag & 1 ? TM_DESC_START : 0);
  d.startWindow = ctx->startup.startWindow != -1 ? ctx->startup.startWindow : 0;
}

void CreationFlags(SSContext* ctx, SSWindowRec* w, SSHostWinDesc& d) {
  std::memset(d.hostField3, 0, sizeof d.hostField3);
  d.flags |= TM_DESC_CREATE | TM_DESC_SHEET;
  const TaskId task = OwnerTask(ctx);
  // The task number is checked before it indexes TaskInfo; an owner out of range gets screen 0.
  d.screen = task > 0 && task < WQ_MAX_TASKS ? TaskInfo[task].screen : 0;
  if (!WinFlag(w, SSWinFlag::kTabsHidden)) d.flags |= TM_DESC_PLATES;
}

void PixelSize(SSContext* ctx, SSWindowRec* w) {
  w->widthPx = SSxmiltopix(ctx, w->desc.width) - 1;
  w->heightPx = SSymiltopix(ctx, w->desc.height) - 1;
}

// Does nothing for a window that is not live, and leaves the live mark for the caller to deal
// with. The editors are freed while the host window still exists, then TmTerm ends it and both
// window numbers are cleared.
void Unbind(SSContext* ctx, SSWindowRec* w, bool final) {
  if (!w->live) return;
  WqClearEditRowColWin(w->hostWindow);
  SSFreeEditLine(ctx, &w->lineEditor, 0);
  SSFreeEditLine(ctx, &w->inCellEditor, final ? 1 : 0);
  TmTerm(w->hostWindow);
  w->hostWindow = 0;
  w->xWindow = 0;
}

}  // namespace

int mkwindow(SSContext* ctx, int showState, const char*, int batch) {
  SSSetCurWin(ctx, 0);
  SSWindowRec* w = ctx->curWin;
  w->pageOfCurrentCell[1] = -1;
  SSScreenUnits& u = ctx->units;
  TmDcharRec rec{};
  TmDchar(nullptr, nullptr, nullptr, nullptr, &rec, -1);
  u.xMils = rec.xMils, u.xPixels = rec.xPixels, u.yMils = rec.yMils, u.yPixels = rec.yPixels;
  u.displayChars[0] = rec.cellWidth;
  u.displayChars[1] = rec.cellHeight;
  u.displayChars[2] = rec.cellWidthMils;
  u.displayChars[3] = rec.cellHeightMils;
  int32_t width = 0, height = 0;
  // The digit 0 in the default font sets the character cell from which the default window size is
  // computed.
  SSTextSize(ctx, "0", SS_GET_DEF_FONT_INFO(ctx), &width, &height);
  u.charCellWidthPx = width;
  u.charCellHeightPx = height;
  u.charCellWidthMils = SSxpixtomil(ctx, width);
  u.charCellHeightMils = SSypixtomil(ctx, height);
  SSDocGlobals* g = ctx->docGlobals;
  if (g && g->defPointSize == 0) g->defPointSize = 14;
  ssUpdateMilPixelHtWidth(ctx, 0);
  // A default point size of 14 gives a line height of 18; one of 8 is raised to 10 and gives 14.
  ctx->screen.headerLineHeight = std::max<int32_t>(g ? g->defPointSize : 14, 10) + 4;

  int32_t px = 0, py = 0, pw = 0, ph = 0;
  getProfileSizePos(kSizePosPref, &px, &py, &pw, &ph);
  // When reloading or keeping the size, the old width and height must be read here, before the
  // memset below clears the descriptor.
  const bool keep = TestFlag(ctx, ctxflag::kReloading) || TestFlag(ctx, ctxflag::kKeepSize);
  int32_t wantWidth = keep ? w->desc.width : pw;
  int32_t wantHeight = keep ? w->desc.height : ph;
  // A size of 0, from either source, becomes 90 characters by 24 lines.
  if (wantWidth == 0) wantWidth = 90 * u.charCellWidthMils;
  if (wantHeight == 0) wantHeight = 24 * u.charCellHeightMils;
  std::memset(&w->desc, 0, sizeof w->desc);
  w->desc.x = Mils(px);
  w->desc.y = Mils(py);
  // A character width of 0 never divides: the row headers keep 7 characters.
  if (ctx->screen.rowHdrChars * u.charWidthPx >= 36 || u.charWidthPx <= 0)
    ctx->screen.rowHdrChars = 7;
  else
    ctx->screen.rowHdrChars = 36 / u.charWidthPx;
  // Must follow the choice of rowHdrChars. If that was 7 and characters are 4 pixels wide, 28 is
  // below 36, so it becomes 36 / 4 = 9 and the minimum width is 9 + 61 = 70 characters.
  int32_t minWidth, minHeight;
  MinimumSize(ctx, &minWidth, &minHeight);
  w->desc.width = Mils(std::max(wantWidth, minWidth));
  w->desc.height = Mils(std::max(wantHeight, minHeight));
  FillDescriptor(ctx, w->desc, showState, batch);

  std::string title, icon;
  ssGetWinTitle(ctx, 0, &title, &icon);
  // The icon title is stored with the document because the descriptor goes on pointing to it after
  // this function returns.
  ssSetDocText(ctx, textbuf::kFirstTitle, icon.c_str());
  w->desc.iconTitle = ssDocText(ctx, textbuf::kFirstTitle);
  w->desc.title = title.c_str();
  PixelSize(ctx, w);
  // The host window exists already in these cases, so it is modified and the editors are refreshed
  // instead of being created with a window.
  if (TestFlag(ctx, ctxflag::kReloading) || TestFlag(ctx, ctxflag::kHostWindowGiven)) {
    SSTmModify(ctx, &w->desc, 0);
    if (!TestFlag(ctx, ctxflag::kEmbedded)) TmNewTitle(w->hostWindow, title.c_str(), icon.c_str());
    SetWinFlag(w, SSWinFlag::kEditLineRefresh);
    ResetEditLineHeight(ctx, &w->lineEditor);
    ResetEditLineHeight(ctx, &w->inCellEditor);
    InitEditLine(ctx);
  } else {
    CreationFlags(ctx, w, w->desc);
    int32_t scratch = 0;
    if (const int error = TmCreate(&w->hostWindow, &scratch, &w->desc); error != 0) THIMexit(error);
    // The X window can be looked up only once the host window exists, and the cursor needs it.
    w->xWindow = XWinFromATMWin(w->hostWindow);
    WQDefineDefaultCursor(w->xWindow, ZXmGetCursor(kGridCursor));
    SSCreateGCs(ctx);
    SetFlag(ctx, ctxflag::kWindowCreated);
    // Unbind skips records without this mark, so it is set only after the host window has been
    // made.
    w->live = 1;
    ctx->winCount = 1;
    InitEditLine(ctx);
    // Comes after InitEditLine, as it passes on whether the line editor is shown.
    ssReBuildMainWindow(ctx, w, 0, (w->lineEditor.flags & kEditorShown) != 0, 0,
                        !WinFlag(w, SSWinFlag::kHeadersHidden), WqWindowHasPlates(w->hostWindow),
                        !WinFlag(w, SSWinFlag::kTabsHidden), 0);
    SSCreateWinRegions(ctx, w);
  }
  // title is a local string, so the pointer must not outlive this call.
  w->desc.title = nullptr;
  return 1;
}

// Works on the current window record, which the caller must have selected; n is its index. The
// title shows n + 1, so index 1 ends in ":2". Returns 0, or the host's error when the window could
// not be made.
int SSAddWindow(SSContext* ctx, int n, int showState) {
  SSWindowRec* w = ctx->curWin;
  const SSScreenUnits& u = ctx->units;
  int16_t screenHeight = 0, screenWidth = 0;
  TmDchar(nullptr, nullptr, &screenHeight, &screenWidth, nullptr, -1);
  int32_t px = 0, py = 0;
  getProfileSizePos(kSizePosPref, &px, &py, nullptr, nullptr);
  // The record's own size is read before the descriptor is cleared; 0 means 90 characters by 24
  // lines.
  int32_t width = w->desc.width ? w->desc.width : 90 * u.charCellWidthMils;
  int32_t height = w->desc.height ? w->desc.height : 24 * u.charCellHeightMils;
  width = std::min<int32_t>(width, screenWidth);
  height = std::min<int32_t>(height, screenHeight);
  // A window reaching past the screen is moved back. With a screen 10000 wide, x 8000 and width
  // 4000, x becomes 6000. As the width was cut to the screen first, this does not make x negative.
  if (px + width > screenWidth) px = screenWidth - width;
  if (py + height > screenHeight) py = screenHeight - height;
  std::memset(&w->desc, 0, sizeof w->desc);
  w->desc.x = Mils(px);
  w->desc.y = Mils(py);
  // The minimum size is applied only at zoom 100, and after the cut to the screen, so it wins over
  // the screen size.
  if (!ctx->docGlobals || ctx->docGlobals->zoom == 100) {
    int32_t minWidth, minHeight;
    MinimumSize(ctx, &minWidth, &minHeight);
    width = std::max(width, minWidth);
    height = std::max(height, minHeight);
  }
  w->desc.width = Mils(width);
  w->desc.height = Mils(height);
  FillDescriptor(ctx, w->desc, showState, 0);
  const std::string title = ssDocText(ctx, textbuf::kFullPath) + (":" + std::to_string(n + 1));
  std::string icon;
  std::string ignored;
  ssGetWinTitle(ctx, n + 1, &ignored, &icon);
  CreationFlags(ctx, w, w->desc);
  const TaskId task = OwnerTask(ctx);
  const bool java = task > 0 && task < WQ_MAX_TASKS && (TaskInfo[task].flags & WQ_TASK_BOUND) != 0;
  // Added after FillDescriptor, which would otherwise overwrite it.
  if (java) w->desc.flags |= TM_DESC_START;
  w->desc.title = title.c_str();
  w->desc.iconTitle = icon.c_str();
  int32_t scratch = 0;
  const int error = TmCreate(&w->hostWindow, &scratch, &w->desc);
  // The host keeps its own copies of the titles; the record never refers
  // to text that is gone.
  w->desc.title = nullptr;
  w->desc.iconTitle = nullptr;
  if (error != 0) return error;
  PixelSize(ctx, w);
  w->xWindow = XWinFromATMWin(w->hostWindow);
  WQDefineDefaultCursor(w->xWindow, ZXmGetCursor(kGridCursor));
  SetFlag(ctx, ctxflag::kWindowCreated);
  w->live = 1;
  if (n == 0) {
    InitEditLine(ctx);
  } else {
    // The fonts and metrics are shared; the windows and pointer shapes are
    // made for this window.
    w->lineEditor = ctx->windows[0].lineEditor;
    w->lineEditor.window = 0;
    w->lineEditor.textCursor = 0;
    w->inCellEditor = ctx->windows[0].inCellEditor;
    w->inCellEditor.window = 0;
    w->inCellEditor.textCursor = 0;
    // Taken from window 0 like the fonts, which fits ssFreeWindowParts freeing the contexts only
    // with index 0.
    w->winGC = ctx->windows[0].winGC;
  }
  // The flag is off while the window is built and then gets back its earlier value.
  const bool editShown = TestFlag(ctx, ctxflag::kEditWindowShown);
  SetFlag(ctx, ctxflag::kEditWindowShown, false);
  ssReBuildMainWindow(ctx, w, 0, (w->lineEditor.flags & kEditorShown) != 0, 0,
                      !WinFlag(w, SSWinFlag::kHeadersHidden), WqWindowHasPlates(w->hostWindow),
                      !WinFlag(w, SSWinFlag::kTabsHidden), 0);
  SetFlag(ctx, ctxflag::kEditWindowShown, editShown);
  SSCreateWinRegions(ctx, w);
  static const int16_t kWhole[4] = {0, 0, 32000, 32000};
  const uint8_t zero[4] = {};
  if (TmSetWinAttr(w->hostWindow, 0, 0, zero, 0, 0, 3, kWhole, 0, 1, 0) != 0)
    SSFault(ctx, __FILE__, __LINE__);
  // The client is told last, when the window and its regions are there.
  if (java) {
    SSJavaNotifyNewSSTask(ctx, title.c_str(), showState, width, height);
    SSactionAll(ctx, &SSJVWinActionNoter);
  }
  w->thumbLeftCol = -1;
  w->thumbTopRow = -1;
  w->lastHThumbValue = -1;
  w->lastVThumbValue = -1;
  return 0;
}

int SSRedefWindow(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return 1;
  // Copied first because SSTmInq overwrites the descriptor, and the comparison needs both states.
  const SSHostWinDesc old = w->desc;
  const int status = SSTmInq(ctx, &w->desc);
  const bool changed = old.x != w->desc.x || old.y != w->desc.y || old.width != w->desc.width ||
                       old.height != w->desc.height || old.hThumbValue != w->desc.hThumbValue ||
                       old.vThumbValue != w->desc.vThumbValue;
  SetFlag(ctx, ctxflag::kGeometryChanged, changed);
  PixelSize(ctx, w);
  // A failed inquiry raises the fault but does not stop the redraw below.
  if (status != 0) SSFault(ctx, __FILE__, __LINE__);
  GorchWindow(ctx);
  SSResetGC(ctx);
  SSRedefineWinRegions(ctx, w);
  VfyWindow(ctx);
  SetFlag(ctx, ctxflag::kRedrawAll);
  return 1;
}

void SSRemoveWindow(SSContext* ctx) {
  // The last remaining window is not removed here.
  if (ctx->winCount <= 1 || !ctx->curWin) return;
  const int index = ctx->curWinNum;
  SSWindowRec* w = ctx->curWin;
  Unbind(ctx, w, false);
  if (ssInJavaMode(ctx)) SSJVCloseWindow(ctx);
  SSDestroyWinRegions(ctx, w);
  SSFreeWindowStuff(ctx);
  SSFreePlatesWidgetStuff(ctx);
  // The selection lists are freed with their window, except those of window 0.
  for (const int32_t list : {w->selection, w->prevSelection})
    if (list && index > 0) KillArray(ctx, static_cast<uint32_t>(list));
  // With 4 windows and index 1, later is 2: records 2 and 3 move to places 1 and 2.
  const int later = ctx->winCount - index - 1;
  std::memmove(&ctx->windows[index], &ctx->windows[index + 1],
               sizeof(SSWindowRec) * static_cast<size_t>(later));
  // winInfo has a count of its own, so it is shifted by that count and not by winCount.
  if (ctx->winInfo && index + 1 < ctx->winInfoCount)
    std::memmove(&ctx->winInfo[index], &ctx->winInfo[index + 1],
                 sizeof(SSWinInfo) * static_cast<size_t>(ctx->winInfoCount - index - 1));
  --ctx->winCount;
  const TaskId task = OwnerTask(ctx);
  const size_t count = static_cast<size_t>(ctx->winCount);
  // If the block cannot be resized, the old one stays in use; it is large enough for one record
  // fewer.
  if (auto* windows =
          static_cast<SSWindowRec*>(TaskRealloc(task, ctx->windows, sizeof(SSWindowRec) * count)))
    ctx->windows = windows;
  if (ctx->winInfo && ctx->winInfoCount > 1)
    if (auto* info = static_cast<SSWinInfo*>(TaskRealloc(
            task, ctx->winInfo, sizeof(SSWinInfo) * static_cast<size_t>(ctx->winInfoCount - 1)))) {
      ctx->winInfo = info;
      --ctx->winInfoCount;
    }
  // The records have moved, within the array and perhaps with it, so pointers to them are set up
  // again before window 0 becomes current.
  ssRepointEditors(ctx);
  ctx->curWinIndex = 0;
  SSSetCurWin(ctx, 0);
  SSResetCurWin(ctx);
}

// An index out of range is ignored. The record keeps its place and is only marked as not live, so
// the other indexes stay valid.
void ssFreeWindowParts(SSContext* ctx, int index) {
  if (!ctx->windows || index < 0 || index >= ctx->winCount) return;
  SSWindowRec* w = &ctx->windows[index];
  Unbind(ctx, w, index == 0);
  SSDestroyWinRegions(ctx, w);
  SSFreePlatesWidgetStuff(ctx);
  w->live = 0;
  // The drawing contexts and cursors are shared by the windows, so window 0 should be the last one
  // freed.
  if (index == 0) {
    SSFreeGCs(ctx);
    SSFreeCursors();
  }
}

}  // namespace gridwork
