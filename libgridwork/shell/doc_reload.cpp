// Reloading the document in place (doc_reload.h): the open and revert
// commands call it through the shell's hooks.
#include "shell/doc_reload.h"

#include <string>

#include "commands/support_services.h"
#include "host/tasks.h"
#include "interaction/edit_line/edit_session.h"
#include "model/doc_names.h"
#include "model/messages/macro_errors.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_release.h"
#include "printing/print_preview.h"
#include "restructure/transfers.h"
#include "shell/context_init.h"
#include "shell/doc_release.h"
#include "shell/task_entry.h"

namespace gridwork {

void SSRevert(SSContext* ctx, int keepCalcOff) {
  EditOff(ctx);
  SetFlag(ctx, ctxflag::kReloading);
  SSExitClipboard(ctx);
  SSPreviewExit(ctx);
  SSCloseAllChartObjs(ctx);
  // The names outlive the document they belong to.
  const std::string path = ssDocText(ctx, textbuf::kFullPath);
  const std::string displayName = ssDocText(ctx, textbuf::kDisplayName);
  const std::string docName = ssDocText(ctx, textbuf::kDocName);
  SSFreeDocSpecificStuff(ctx);
  SetModifiedState(ctx, 0);
  SetFlag(ctx, ctxflag::kHasFile, !path.empty() && ssFileExists(path.c_str()) != 0);
  ssReInitDocStuff(ctx);
  ssSetDocText(ctx, textbuf::kFullPath, path.c_str());
  ssSetDocText(ctx, textbuf::kDisplayName, displayName.c_str());
  ssSetDocText(ctx, textbuf::kDocName, docName.c_str());
  WqSSSetFuncCallCounter(OwnerTask(ctx), 0);
  if (ctx->curWin != nullptr) {
    ctx->curWin->currentCell = SSCoord{};
    ctx->curWin->topLeft = SSCoord{};
    ctx->curWin->origin.scrolledWidth = 0;
    ctx->curWin->origin.scrolledHeight = 0;
  }
  const bool wasKeepCalcOff = DocFlag(ctx, docflag::kKeepCalcOff);
  SetDocFlag(ctx, docflag::kKeepCalcOff, keepCalcOff != 0);
  ctx->exitCode = 0;
  const int started = SSinit(ctx, 0, nullptr);
  SetDocFlag(ctx, docflag::kKeepCalcOff, wasKeepCalcOff);
  // A file that can no longer be read leaves the new, empty document; the
  // caller is told rather than shown an empty sheet as the reloaded one.
  if (started == 0 && ctx->exitCode != 0) {
    const int32_t code = ctx->exitCode;
    ctx->exitCode = 0;
    SSMoxAbort(ctx, code, path.c_str(), nullptr);
  }
}

}  // namespace gridwork
