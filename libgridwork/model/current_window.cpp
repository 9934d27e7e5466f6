// The current window (current_window.h).
#include "model/current_window.h"

#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/x11.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

void SSSetCurWin(SSContext* ctx, int n) {
  if (!ctx->windows || n < 0 || n >= ctx->winCount) return;
  SSWindowRec* w = &ctx->windows[n];
  ctx->curWin = w;
  ctx->curWinNum = static_cast<uint8_t>(n);
  w->editor = &w->lineEditor;
  const TaskId task = OwnerTask(ctx);
  if (w->hostWindow > 0 && task > 0 && task < WQ_MAX_TASKS)
    TaskInfo[task].draw_handle = WidgetOfWindow(w->hostWindow);
}

void SSResetCurWin(SSContext* ctx) { SSSetCurWin(ctx, ctx->curWinIndex); }

void SetCurSSTask(SSContext*) {
  WqSetMeAsActiveTask();
  MoxbSetTaskMaster(WqActiveTask());
}

}  // namespace gridwork
