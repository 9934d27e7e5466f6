// Making, resetting and saving window records.
//
// The window array is a plain task block resized by one record per window; a
// resize may move it, so the current-window reference and its line-editor
// reference are derived again afterwards.
#include "model/window_record.h"

#include <cstring>

#include "host/memory.h"
#include "model/java_client/java_client_rec.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/zarray.h"
#include "state/plates_data.h"
#include "state/win_obj_entry.h"

namespace gridwork {

namespace {

// Changes the shown bit alone; the editor's other flags survive.
void setShown(SSEditLineRec& editor, bool shown) {
  editor.flags = shown ? (editor.flags | kEditorShown) : (editor.flags & ~kEditorShown);
}

}  // namespace

// In setting up a record this must come after ssInitWinVars, which frees the bitmaps and clears
// their pointers. Old blocks are released first, so the call can be repeated on a live record.
void ssGiveWindowBitmaps(SSContext* ctx, SSWindowRec& w) {
  const TaskId task = OwnerTask(ctx);
  TaskFree(task, w.visRowBits);
  TaskFree(task, w.visColBits);
  w.visRowBits = static_cast<uint8_t*>(TaskCalloc(task, 1, kVisRowBytes));
  w.visColBits = static_cast<uint8_t*>(TaskCalloc(task, 1, kVisColBytes));
}

// Adds one record and sets it up. For the first window n is ignored and becomes 0; later n must be
// the slot just added, that is the old winCount, because record n is zeroed without releasing what
// it holds. When the array cannot be allocated, the windows and their count stay as they were.
void ssInitWindow(SSContext* ctx, int n) {
  const TaskId task = OwnerTask(ctx);
  if (!ctx->windows) {
    ctx->windows = static_cast<SSWindowRec*>(TaskCalloc(task, 1, sizeof(SSWindowRec)));
    if (!ctx->windows) return;
    ctx->winCount = 1;
    ctx->curWin = ctx->windows;
    ctx->curWin->editor = &ctx->curWin->lineEditor;
    setShown(ctx->curWin->lineEditor, SSShowEditline & 1);
    setShown(ctx->curWin->inCellEditor, SSShowInCellEditline & 1);
    n = 0;
  } else {
    auto* windows = static_cast<SSWindowRec*>(TaskRealloc(
        task, ctx->windows, sizeof(SSWindowRec) * static_cast<size_t>(ctx->winCount + 1)));
    if (!windows) return;
    ctx->windows = windows;
    ctx->winCount++;
    ctx->curWin = ctx->windows + ctx->curWinIndex;
    // Each editor reference points into its own record, so a moved array leaves all of them stale,
    // not just the current window's.
    ssRepointEditors(ctx);
    // The added bytes have no defined content, and ssInitWinVars frees the buffers it finds in the
    // record; without this it would free stray pointers.
    std::memset(&ctx->windows[n], 0, sizeof(SSWindowRec));
    ssInitWinVars(ctx, n);
  }
  SSWindowRec& w = ctx->windows[n];
  if (n == 0) {
    ssInitWinVars(ctx, 0);
    // The first window starts the saved list afresh. The count must drop to 0 too, or
    // ssGrowWinInfo would take the list as long enough and return without allocating.
    TaskFree(task, ctx->winInfo);
    ctx->winInfo = nullptr;
    ctx->winInfoCount = 0;
    ssGrowWinInfo(ctx, 1);
  } else {
    ssGrowWinInfo(ctx, ctx->winCount);
    // Made after the reset, which zeroes the selection field; window 0 gets none here.
    w.selection = static_cast<int32_t>(xMakeArray(ctx, 16, 0, 256, 256, 0));
  }
  ssGiveWindowBitmaps(ctx, w);
}

void ssRepointEditors(SSContext* ctx) {
  for (int i = 0; ctx->windows && i < ctx->winCount; ++i)
    ctx->windows[i].editor = &ctx->windows[i].lineEditor;
}

// Every pointer is nulled and every count zeroed, so a second call finds nothing left to release.
// Regions, graphics context, tab strip and editors are not touched; ssInitWinVars carries those
// over.
void ssFreeWindowBuffers(SSContext* ctx, SSWindowRec* w) {
  const TaskId task = OwnerTask(ctx);
  SSFreeJavaInfo(ctx, w);
  auto release = [task](auto*& block) {
    TaskFree(task, block);
    block = nullptr;
  };
  release(w->scrRowSheetRow);
  release(w->scrColSheetCol);
  release(w->rgnHilite);
  release(w->rowHdrDrawn);
  release(w->scrColWidth);
  release(w->scrRowHeight);
  release(w->scrCellId);
  release(w->scrCellBorderDex);
  release(w->scrRowPageBrk);
  release(w->scrColPageBrk);
  release(w->visRowBits);
  release(w->visColBits);
  w->allocRows = w->allocCols = w->allocCells = 0;
  w->regionCount = 0;
  // The names go first, since they are reached only through the object array.
  for (int i = 0; i < w->objectCount; ++i) release(w->objects[i].name);
  release(w->objects);
  w->objectCount = 0;
}

void SSFreeWindowStuff(SSContext* ctx) {
  if (ctx->curWin) ssFreeWindowBuffers(ctx, ctx->curWin);
}

// The reset does not keep the screen arrays and bitmaps; they are freed
// here rather than lost, and the callers give the record new ones.
void ssInitWinVars(SSContext* ctx, int n) {
  SSWindowRec& w = ctx->windows[n];
  ssFreeWindowBuffers(ctx, &w);
  // Copied after the release, so the copy holds no pointers to freed buffers. Whatever is not
  // copied back below is lost with the memset.
  const SSWindowRec kept = w;
  std::memset(&w, 0, sizeof w);
  // Zero is a valid row, column or index, so these fields need -1 to mean none.
  w.thumbLeftCol = -1;
  w.thumbTopRow = -1;
  w.lastHThumbValue = -1;
  w.lastVThumbValue = -1;
  w.rangeObjectCursor = -1;
  w.cursorRgn = -1;
  w.live = 1;
  w.wholeRgn = kept.wholeRgn;
  w.workRgn = kept.workRgn;
  w.scratchRgn = kept.scratchRgn;
  w.winGC = kept.winGC;
  w.tabStripWidget = kept.tabStripWidget;
  w.tabStripData = kept.tabStripData;
  w.hostWindow = kept.hostWindow;
  w.xWindow = kept.xWindow;
  w.desc = kept.desc;
  w.lineEditor = kept.lineEditor;
  w.inCellEditor = kept.inCellEditor;
  w.rowHdr = kept.rowHdr;
  w.colHdr = kept.colHdr;
  w.editor = &w.lineEditor;
  // Further windows take the shown state of window 0, and window 0 takes it from the preferences.
  // This overrides the shown bit in the editors just restored, but not their other flags.
  if (n > 0) {
    setShown(w.lineEditor, ctx->windows[0].lineEditor.flags & kEditorShown);
    setShown(w.inCellEditor, ctx->windows[0].inCellEditor.flags & kEditorShown);
  } else {
    setShown(w.lineEditor, SSShowEditline & 1);
    setShown(w.inCellEditor, SSShowInCellEditline & 1);
  }
}

// Grows only: entries already there keep their content. Going from 2 to 4 initialises entries 2
// and 3. On failure the old list and count remain in force.
bool ssGrowWinInfo(SSContext* ctx, int n) {
  if (n <= ctx->winInfoCount) return true;
  auto* info = static_cast<SSWinInfo*>(
      TaskRealloc(OwnerTask(ctx), ctx->winInfo, sizeof(SSWinInfo) * static_cast<size_t>(n)));
  if (!info) return false;
  for (int i = ctx->winInfoCount; i < n; ++i) {
    info[i] = SSWinInfo{};
    info[i].editLineShown = SSShowEditline;
    info[i].inCellShown = SSShowInCellEditline;
  }
  ctx->winInfo = info;
  ctx->winInfoCount = static_cast<int16_t>(n);
  return true;
}

// If the list cannot be grown, nothing is saved for any window. Entries beyond winCount, left from
// closed windows, are not cleared.
void SaveWinInfo(SSContext* ctx) {
  if (!ssGrowWinInfo(ctx, ctx->winCount)) return;
  for (int i = 0; i < ctx->winCount; ++i) {
    const SSWindowRec& w = ctx->windows[i];
    SSWinInfo& info = ctx->winInfo[i];
    info.currentCell = w.currentCell;
    info.topLeft = w.topLeft;
    info.view = w.view;
    info.x = w.desc.x;
    info.y = w.desc.y;
    info.width = w.desc.width;
    info.height = w.desc.height;
    // Replaces one bit at a time, so flags of the entry that are not saved here keep their values.
    auto bit = [&](uint32_t mask, bool on) {
      info.flags = on ? info.flags | mask : info.flags & ~mask;
    };
    bit(kWinInfoHeadersHidden, WinFlag(&w, SSWinFlag::kHeadersHidden));
    bit(kWinInfoTabsHidden, WinFlag(&w, SSWinFlag::kTabsHidden));
    info.editLineShown = (w.lineEditor.flags & kEditorShown) ? 1 : 0;
    info.inCellShown = (w.inCellEditor.flags & kEditorShown) ? 1 : 0;
  }
}

int SSWinIdxFromATMWin(SSContext* ctx, int id) {
  for (int i = 0; i < ctx->winCount; ++i)
    if (ctx->windows[i].hostWindow == id) return i;
  return -1;
}

// An id of -1 marks the tab strips of all windows; any other id stops at the first window that has
// it, even one without strip data. The context's display flag is set in either case, also when no
// window matches.
void SSPlatesDisplayIsOutOfDate(SSContext* ctx, int id) {
  SetFlag(ctx, ctxflag::kDisplayWanted);
  for (int i = 0; ctx->windows && i < ctx->winCount; ++i) {
    SSWindowRec& w = ctx->windows[i];
    if (id != -1 && w.hostWindow != id) continue;
    if (auto* data = static_cast<SSPlatesData*>(w.tabStripData)) data->outOfDate = 1;
    if (id != -1) return;
  }
}

}  // namespace gridwork
