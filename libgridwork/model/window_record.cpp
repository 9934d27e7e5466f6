// Making and resetting window records.
//
// The window array is a plain task block resized by one record per window; a
// resize may move it, so the current-window reference and its line-editor
// reference are derived again afterwards.
#include "model/window_record.h"

#include <cstring>

#include "host/memory.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

void setShown(SSLineEditor& editor, bool shown) {
  editor.flags = shown ? (editor.flags | kEditorShown) : (editor.flags & ~kEditorShown);
}

}  // namespace

void ssGiveWindowBitmaps(SSContext* ctx, SSWindowRec& w) {
  const TaskId task = OwnerTask(ctx);
  TaskFree(task, w.rowsOnScreen);
  TaskFree(task, w.columnsOnScreen);
  w.rowsOnScreen = static_cast<uint8_t*>(TaskCalloc(task, 1, kRowsOnScreenBytes));
  w.columnsOnScreen = static_cast<uint8_t*>(TaskCalloc(task, 1, kColumnsOnScreenBytes));
}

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
    ctx->curWin->editor = &ctx->curWin->lineEditor;
    std::memset(&ctx->windows[n], 0, sizeof(SSWindowRec));
    ssInitWinVars(ctx, n);
  }
  SSWindowRec& w = ctx->windows[n];
  if (n == 0) {
    ssInitWinVars(ctx, 0);
    TaskFree(task, ctx->winInfo);
    ctx->winInfo = static_cast<SSWinInfo*>(TaskCalloc(task, 1, sizeof(SSWinInfo)));
    if (ctx->winInfo) {
      ctx->winInfo->editLineShown = SSShowEditline;
      ctx->winInfo->inCellShown = SSShowInCellEditline;
    }
  } else {
    w.selection = static_cast<int32_t>(xMakeArray(ctx, 16, 0, 256, 256, 0));
  }
  ssGiveWindowBitmaps(ctx, w);
}

void ssFreeWindowBuffers(SSContext* ctx, SSWindowRec* w) {
  const TaskId task = OwnerTask(ctx);
  auto release = [task](auto*& block) {
    TaskFree(task, block);
    block = nullptr;
  };
  release(w->rowsShown);
  release(w->columnsShown);
  release(w->cellMarks);
  release(w->rowState);
  release(w->columnState);
  release(w->rowValues);
  release(w->cellValues);
  release(w->cellSmallValues);
  release(w->rowGridFlags);
  release(w->colGridFlags);
  release(w->rowsOnScreen);
  release(w->columnsOnScreen);
  if (w->objectCount != 0) {
    release(w->objects);
    w->objectCount = 0;
  }
}

// The reset does not keep the screen buffers and bitmaps; they are freed
// here rather than lost, and the callers give the record new ones.
void ssInitWinVars(SSContext* ctx, int n) {
  SSWindowRec& w = ctx->windows[n];
  ssFreeWindowBuffers(ctx, &w);
  const SSWindowRec kept = w;
  std::memset(&w, 0, sizeof w);
  w.thumbsLeftColumn = -1;
  w.thumbsTopRow = -1;
  w.thumbsSent[0] = -1;
  w.thumbsSent[1] = -1;
  w.rangeObjectCursor = -1;
  w.live = 1;
  std::memcpy(w.regions, kept.regions, sizeof w.regions);
  w.tabStripWidget = kept.tabStripWidget;
  w.tabStripData = kept.tabStripData;
  w.hostWindow = kept.hostWindow;
  w.xWindow = kept.xWindow;
  w.desc = kept.desc;
  w.lineEditor = kept.lineEditor;
  w.inCellEditor = kept.inCellEditor;
  w.rowHeaderWindow = kept.rowHeaderWindow;
  w.colHeaderWindow = kept.colHeaderWindow;
  w.editor = &w.lineEditor;
  if (n > 0) {
    setShown(w.lineEditor, ctx->windows[0].lineEditor.flags & kEditorShown);
    setShown(w.inCellEditor, ctx->windows[0].inCellEditor.flags & kEditorShown);
  } else {
    setShown(w.lineEditor, SSShowEditline & 1);
    setShown(w.inCellEditor, SSShowInCellEditline & 1);
  }
}

}  // namespace gridwork
