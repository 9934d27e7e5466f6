// The exit command and the shutdown. After SSShutDown the context is gone;
// the caller ends the task.
#include "shell/shutdown.h"

#include <string>

#include "display/paint/selection_highlight.h"
#include "host/files.h"
#include "host/tasks.h"
#include "interaction/host_windows.h"
#include "interaction/key_bindings.h"
#include "model/current_window.h"
#include "model/doc_names.h"
#include "model/instance_registry.h"
#include "model/messages/macro_errors.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "restructure/transfers.h"
#include "shell/instance_life.h"

namespace gridwork {

void SSShutDown(SSContext* ctx) {
  if (!ctx) return;
  const int32_t uid = ctx->instanceUid;
  WqSetTaskSSXData(OwnerTask(ctx), 0, &::WqFreeSSXbyPID, &::WqGetPIDfromSSX);
  ::SSFreeSSXbyUID(uid);
}

int SSMoxExit(SSContext* ctx) {
  if (ctx->winCount > 1 && ctx->curWinIndex != 0) {
    SSSetCurWin(ctx, ctx->curWinIndex);
    SSRemoveWindow(ctx);
    SetDocFlag(ctx, docflag::kClosing, false);
    RetitleAll(ctx);
    DspMarked(ctx);
    SSRepost(ctx, 1);
    return 0;
  }
  SetDocFlag(ctx, docflag::kClosing);
  SSExitClipboard(ctx);
  for (int i = ctx->winCount - 1; i >= 0; --i) {
    SSSetCurWin(ctx, i);
    ssFreeWindowParts(ctx, i);
  }
  SSSetCurWin(ctx, 0);
  const std::string path = ssDocText(ctx, textbuf::kFullPath);
  AFDoneWithFile(path.c_str());
  if (!DocFlag(ctx, docflag::kNoNotice)) FSPokeAll(path.c_str(), 6);
  // A read-only task never made a backup: the one kept under this path is the
  // writer's, possibly the only copy of its unsaved work.
  if (!TestFlag(ctx, ctxflag::kReadOnly)) WqRmBackupFile(path.c_str());
  WqSSSetFuncCallCounter(OwnerTask(ctx), 0);
  // The context goes only when the command entry no longer uses it.
  SetDocFlag(ctx, docflag::kShutDownPending);
  SetFlag(ctx, ctxflag::kExiting);
  return 1;
}

}  // namespace gridwork
