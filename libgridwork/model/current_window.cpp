// The current window and the status line of every window (current_window.h).
#include "model/current_window.h"

#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/widgets.h"
#include "host/x11.h"
#include "model/java_client/java_client_rec.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {
SSFrontEndHooks frontEnd{};
}  // namespace

void SetFrontEndHooks(const SSFrontEndHooks& hooks) { frontEnd = hooks; }
const SSFrontEndHooks& ssFrontEndHooks() { return frontEnd; }

int FrontCallBack(SSContext* ctx, int kind, const SSCoord* addr) {
  return frontEnd.callBack ? frontEnd.callBack(ctx, kind, addr) : 0;
}

void FrontStoreLastCell(SSContext* ctx, uint32_t cellId, const SSCoord* addr) {
  if (frontEnd.storeLastCell) frontEnd.storeLastCell(ctx, cellId, addr);
}

void FrontLoadEditLine(SSContext* ctx, SSEditLineRec* editor, const char* text) {
  if (frontEnd.loadEditLine) frontEnd.loadEditLine(ctx, editor, text);
}

void FrontRepost(SSContext* ctx, int flag) {
  if (frontEnd.repost) frontEnd.repost(ctx, flag);
}

void FrontUpdateExpressLine(SSContext* ctx) {
  if (frontEnd.updateExpressLine) frontEnd.updateExpressLine(ctx);
}

void FrontPokeDialogs(SSContext* ctx, int32_t code, const char* text) {
  if (frontEnd.pokeDialogs) frontEnd.pokeDialogs(ctx, code, text);
}

void FrontPostFrd(SSContext* ctx, int force) {
  if (frontEnd.postFrd) frontEnd.postFrd(ctx, force);
}

void FrontCreateRowColWin(SSContext* ctx, unsigned long parent, int ignored, int top) {
  if (frontEnd.createRowColWin) frontEnd.createRowColWin(ctx, parent, ignored, top);
}

void FrontGorchEditLine(SSContext* ctx, SSEditLineRec* editor) {
  if (frontEnd.gorchEditLine) frontEnd.gorchEditLine(ctx, editor);
}

int FrontRepositionEditWindow(SSContext* ctx, SSWindowRec* w) {
  return frontEnd.repositionEditWindow ? frontEnd.repositionEditWindow(ctx, w) : 0;
}

void FrontResetInCellEdit(SSContext* ctx, SSWindowRec* w) {
  if (frontEnd.resetInCellEdit) frontEnd.resetInCellEdit(ctx, w);
}

int FrontScrollRows(SSContext* ctx, int32_t count) {
  return frontEnd.scrollRows ? frontEnd.scrollRows(ctx, count) : 0;
}

int FrontScrollColumns(SSContext* ctx, int32_t count) {
  return frontEnd.scrollColumns ? frontEnd.scrollColumns(ctx, count) : 0;
}

int FrontGetPageBreaks(SSContext* ctx, int columns, int rows, int firstColumn, int32_t firstRow) {
  return frontEnd.getPageBreaks ? frontEnd.getPageBreaks(ctx, columns, rows, firstColumn, firstRow)
                                : 0;
}

void FrontGetPageNum(SSContext* ctx, int32_t row, int column, int32_t* pageRow, int32_t* pageCol) {
  if (frontEnd.getPageNum) {
    frontEnd.getPageNum(ctx, row, column, pageRow, pageCol);
  } else {
    *pageRow = 0;
    *pageCol = 0;
  }
}

std::string FrontGetDspPageNum(SSContext* ctx, int32_t pageRow, int32_t pageCol) {
  return frontEnd.getDspPageNum ? frontEnd.getDspPageNum(ctx, pageRow, pageCol) : std::string();
}

void SSSetCurWin(SSContext* ctx, int n) {
  if (!ctx->windows || n < 0 || n >= ctx->winCount) return;
  SSWindowRec* w = &ctx->windows[n];
  ctx->curWin = w;
  ctx->curWinNum = static_cast<uint8_t>(n);
  w->editor = &w->lineEditor;
  const TaskId task = OwnerTask(ctx);
  if (w->hostWindow > 0 && task > 0 && task < WQ_MAX_TASKS)
    TaskInfo[task].draw_handle = WidgetOfWindow(w->hostWindow);
  // A window served by a Java client binds the task to that client.
  if (w->javaClient != nullptr && task > 0 && task < WQ_MAX_TASKS)
    TaskInfo[task].bound_win = w->javaClient->boundWord;
}

void SSResetCurWin(SSContext* ctx) { SSSetCurWin(ctx, ctx->curWinIndex); }

void SSStatusMessage(SSContext* ctx, const char* text) {
  for (int i = 0; i < ctx->winCount; ++i) {
    SSSetCurWin(ctx, i);
    if (ctx->curWin->hostWindow > 0)
      if (WqWidget widget = WidgetOfWindow(ctx->curWin->hostWindow))
        XmUpdateStatusMessage(widget, text ? text : "", 0);
  }
  SSResetCurWin(ctx);
}

void SetCurSSTask(SSContext*) {
  WqSetMeAsActiveTask();
  MoxbSetTaskMaster(WqActiveTask());
}

}  // namespace gridwork
