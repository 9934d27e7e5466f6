// Immediate and deferred command errors, the choice of the macro window and
// the ids of the module's own macros.
// Deferral keeps the message unit's rule (DeferMessage).
#include "model/messages/macro_errors.h"

#include <atomic>

#include "host/interpreter.h"
#include "host/memory.h"
#include "host/modules.h"
#include "host/texts.h"
#include "model/current_window.h"
#include "model/instance_registry.h"
#include "model/messages/messages.h"
#include "model/window_record.h"

namespace gridwork {

int SSrethrowMoxError = 0;

namespace {

const char* NullWhenEmpty(const char* text) {
  return text != nullptr && text[0] != '\0' ? text : nullptr;
}

// Window choice and the re-raise mark: what must hold before an error
// leaves the command.
void PrepareAbort(SSContext* ctx) {
  SSrethrowMoxError = 1;
  if (ctx != nullptr) ssResetCurWin(ctx);
}

}  // namespace

void SSMoxAbort(SSContext* ctx, int32_t number, const char* argument, const char* text) {
  PrepareAbort(ctx);
  MoxStrAbort(number, text, argument);
}

void SSBellMsg(SSContext* ctx, int32_t id, const char* argument, const char* text) {
  if (DeferMessage(ctx, id, argument, text)) return;
  WqErrorMessage(ctx->curWin != nullptr ? ctx->curWin->hostWindow : 0, id, argument, text);
}

void ssInitMoxErrorVars(SSContext* ctx) {
  SSPendingMacroError& e = ctx->display.pendingError;
  e.number = 0;
  if (e.text != nullptr) e.text[0] = '\0';
  if (e.argument != nullptr) e.argument[0] = '\0';
}

void ssThrowMoxError(SSContext* ctx) {
  SSPendingMacroError& e = ctx->display.pendingError;
  if (e.number == 0) return;
  SSMoxAbort(ctx, e.number, NullWhenEmpty(e.argument), NullWhenEmpty(e.text));
}

void SSExitWithData(SSContext* /*ctx*/, int32_t code, const char* text) {
  MoxData data = WqMakeArray(2);
  WqAddStrToArray(data, 0, WqGetStr(code));
  WqAddStrToArray(data, 1, text != nullptr ? text : "");
  WqExitWithData(code, data);
}

void ssSetMoxMacroWin(SSContext* ctx) {
  ctx->macro.savedWinIndex = ctx->curWinIndex;
  for (int i = 0; i < ctx->winCount; ++i) {
    if (ctx->windows[i].hostWindow == ctx->macro.macroWinId) {
      SSSetCurWin(ctx, i);
      return;
    }
  }
}

void ssResetCurWin(SSContext* ctx) {
  if (ctx->windows == nullptr || ctx->winCount <= 0) return;
  int index = ctx->macro.savedWinIndex;
  if (index < 0 || index >= ctx->winCount) index = 0;
  SSSetCurWin(ctx, index);
  ctx->macro.macroWinId = ctx->windows[index].hostWindow;
}

namespace {

// 0 until the host names a start: a module installed after a first call
// is still found.
std::atomic<int32_t> SSMoxModuleStartInd{0};

}  // namespace

int32_t SSMoxMacroId(SSContext*, int32_t local) {
  int32_t start = SSMoxModuleStartInd.load(std::memory_order_relaxed);
  if (start == 0) {
    start = MoxGetModuleStartInd("ss_syms");
    SSMoxModuleStartInd.store(start, std::memory_order_relaxed);
  }
  return local + start;
}

}  // namespace gridwork

extern "C" void SSMoxStrAbort(int32_t /*number*/, const char* /*text*/, const char* /*argument*/) {
  // The host raises the error once this returns; an exception must not leave
  // here.
  try {
    gridwork::SSContext* ctx = ::WqGetSSTaskInfo(DezoTopPidFromPid(DezoMyPid()));
    gridwork::SSrethrowMoxError = 1;
    if (ctx != nullptr) gridwork::ssResetCurWin(ctx);
  } catch (...) {
    if (WqTaskExitPending()) throw;
  }
}
