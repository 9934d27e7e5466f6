// MoxbSSCall: finds the sheet (task or windowless instance) the call
// addresses, holds back unsafe commands while that sheet calculates, waits
// until the sheet task is idle, switches the host into its context and runs
// the command under the trap, then copies the result to the caller.
//
// The trap is a try block around the command. Every error the command
// raises (through SSMoxAbort, deferred, or any other way) reaches the
// calling macro as its reported error (WqError); nothing is thrown out of
// this extern "C" entry, and no error ends a task that holds a document. The
// target's calling-task word is restored on every exit past the guard.
#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

#include "commands/command_table.h"
#include "commands/java/java_bridge.h"
#include "commands/mox_dispatch.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "interaction/message_loop.h"
#include "interaction/shell_hooks.h"
#include "model/instance_registry.h"
#include "model/messages/macro_errors.h"
#include "model/preferences.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

// Raised where the entry itself refuses the call (4124, 4135 of the guard).
[[noreturn]] void Refuse(int32_t number, const char* text, const char* argument) {
  throw host::MoxAbortError(number, text, argument);
}

// Whether the context is still the one registered under its uid. A wait or
// a yield lets other tasks run, and one of them may shut the context down
// meanwhile (a close or an exit, a feed delivering to a sheet that is
// closing); uids are never reused.
bool StillLive(const SSContext* ctx, int32_t uid) {
  SSContext* found = nullptr;
  return ::SSGetSSXFromUid(uid, &found) == 0 && found == ctx;
}

// The instance binding of a call and its undoing: the task's own context
// again, none when it went while the call ran.
void BindOwnContext(TaskId task, int32_t ownUid) {
  SSContext* own = nullptr;
  if (ownUid != 0 && ::SSGetSSXFromUid(ownUid, &own) != 0) ownUid = 0;
  WqSetTaskSSXData(task, ownUid, ShellFreeTaskInstances(), &::WqGetPIDfromSSX);
}

// Runs the command in the sheet's context; errors come back as exceptions.
// The yield after the command may see the context shut down: the command's
// result and deferred error go with it, and `gone` is set.
MoxData RunCommand(SSContext* ctx, TaskId target, TaskId caller, int32_t code, const MoxData* args,
                   bool* gone) {
  const int32_t uid = ctx->instanceUid;
  ssInitMoxErrorVars(ctx);
  ctx->display.pendingError.commandRunning = 1;
  SSrethrowMoxError = 0;
  MoxInit();
  struct Running {
    SSContext* ctx;
    ~Running() {
      if (ctx != nullptr) ctx->display.pendingError.commandRunning = 0;
    }
  } running{ctx};
  if (caller > 0 && caller < WQ_MAX_TASKS && (TaskInfo[caller].flags & WQ_TASK_BOUND) != 0)
    ctx->macro.macroWinId =
        static_cast<int32_t>(static_cast<uint32_t>(TaskInfo[caller].bound_win) >> 16);
  ssSetMoxMacroWin(ctx);
  ++ctx->macro.callCounter;
  MoxData result = 0;
  if (code < kLastCommandCode + 1) {
    result = SSMoxDoIt(ctx, code, args[0], args[1], args[2], args[3], args[4]);
  } else if (code >= kJavaFirstCode && code <= kJavaLastCode) {
    result = SSJVMoxDoIt(ctx, code, args[0], args[1], args[2], args[3]);
  } else {
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Invalid command code"));
  }
  ssResetCurWin(ctx);
  // While the command yields, the sheet's own loop may run a pass (the layout
  // of an earlier command's titles, say): what that raises is not this
  // command's error.
  ctx->display.pendingError.commandRunning = 0;
  WqAllowReschedule(target);
  if (!StillLive(ctx, uid)) {
    running.ctx = nullptr;
    *gone = true;
    WqFreeData(result);
    return 0;
  }
  try {
    ssThrowMoxError(ctx);
  } catch (...) {
    ssInitMoxErrorVars(ctx);
    WqFreeData(result);
    throw;
  }
  ssInitMoxErrorVars(ctx);
  return result;
}

MoxData Call(MoxData args) {
  // Elements past the array's end are null, and need no asking.
  MoxData element[8] = {};
  const int32_t given = std::min(WqArraySize(args), 8);
  for (int i = 0; i < given; ++i) element[i] = WqArrayElement(args, i);
  const TaskId caller = WqInTask();
  const TaskId entryTask = THIMpid;
  const int32_t uid = WqIntFromDataPtr(element[1]);
  const TaskId target = DezoPidFromUID(uid);
  const int32_t code = WqIntFromDataPtr(element[2]);

  // The context.
  int32_t ownUid = 0;
  SSContext* ctx = nullptr;
  const bool instanceCall = element[0] != 0;
  if (!instanceCall) {
    if (target <= 0 || target >= WQ_MAX_TASKS || TaskInfo[target].in_use == 0 ||
        TaskInfo[target].app_type != WQ_APP_SPREADSHEET)
      Refuse(kMsgNotSheetTask, nullptr, nullptr);
    ctx = ::WqGetSSTaskInfo(target);
    if (ctx == nullptr) Refuse(kMsgNotSheetTask, nullptr, nullptr);
  } else {
    if (target <= 0 || target >= WQ_MAX_TASKS) Refuse(kMsgNotSheetTask, nullptr, nullptr);
    ownUid = WqGetTaskSSXData(target);
    const int32_t instanceUid = WqIntFromDataPtr(element[0]);
    WqSetTaskSSXData(target, instanceUid, ShellFreeTaskInstances(), &::WqGetPIDfromSSX);
    if (::SSGetSSXFromUid(instanceUid, &ctx) != 0) {
      BindOwnContext(target, ownUid);
      Refuse(kMsgNotSheetTask, nullptr, nullptr);
    }
  }
  struct Rebind {
    bool on;
    TaskId task;
    int32_t ownUid;
    ~Rebind() {
      if (on) BindOwnContext(task, ownUid);
    }
  } rebind{instanceCall, target, ownUid};
  const int32_t ctxUid = ctx->instanceUid;

  // The calculation guard.
  for (;;) {
    if (SSCalcAllowMacros != 0 || WqSSFuncCallCounter(target) <= 0) break;
    const TaskId calculating =
        TaskInfo[target].calling_task != 0 ? TaskInfo[target].calling_task : target;
    if (caller == 0) {
      if (ssIsSafeMenubarMacro(code)) break;
      MoxRetData = 0;
      return 0;
    }
    // A calculation that runs in the caller itself cannot end while it waits.
    const bool inItself = caller == calculating || caller == target;
    if (inItself && ssMacroIsSafe(code)) break;
    if (inItself || ACTask1PendedOnTask2(calculating, caller, 1))
      Refuse(kMsgMacroFailed, XLT("this macro not allowed to be called during calculation"),
             nullptr);
    WqDelay(0);
    if (TaskInfo[target].uid != uid) {
      MoxRetData = 0;
      return 0;
    }
  }

  // Wait until the sheet task is idle (never on itself).
  if (caller != 0 && caller != target) {
    WqSleepSeconds(0);
    while ((TaskInfo[target].flags & WQ_TASK_BUSY) != 0 && TaskInfo[target].uid == uid)
      WqDelay(100);
  }
  if (TaskInfo[target].uid != uid || TaskInfo[target].in_use == 0) {
    MoxRetData = 0;
    return 0;
  }
  if (!StillLive(ctx, ctxUid)) {
    MoxRetData = 0;
    return 0;
  }

  if (target != caller) ACImOk();
  struct CallingWord {
    TaskId target;
    int32_t saved;
    ~CallingWord() { TaskInfo[target].calling_task = saved; }
  } callingWord{target, TaskInfo[target].calling_task};
  TaskInfo[target].calling_task = caller == target ? 0 : caller;

  VfyContext(target);
  struct BackToEntry {
    TaskId task;
    ~BackToEntry() { VfyContext(task); }
  } back{entryTask != 0 ? entryTask : caller};

  bool gone = false;
  MoxData result = RunCommand(ctx, target, caller, code, element + 3, &gone);
  if (gone) {
    MoxRetData = 0;
    return 0;
  }
  MoxData copy = result;
  // The result goes to the task the call returns to; made in that task
  // already (a sheet instance of the caller's own task), it is the caller's.
  if (result != 0 && back.task != target) {
    copy = WqTaskCopyMoxData(back.task, result);
    WqTaskFreeMoxData(target, result);
  }
  // Closing the last window ended the document: its context goes now that
  // nothing of the call uses it any more.
  if (DocFlag(ctx, docflag::kShutDownPending)) ShellShutDown(ctx);
  // The sheet task waits in its message loop: a wake lets it paint what the
  // command changed, arm the timers it made, or end when the command closed
  // its document.
  if (caller != target) WqSendMes(target, nullptr, 0, msgtype::kWake);
  MoxRetData = copy;
  return copy;
}

}  // namespace
}  // namespace gridwork

extern "C" MoxData MoxbSSCall(MoxData args) {
  try {
    return gridwork::Call(args);
  } catch (const host::MoxAbortError& e) {
    gridwork::SSrethrowMoxError = 0;
    WqError(e.number(), e.text().c_str(), e.argument().c_str());
  } catch (const std::exception& e) {
    if (WqTaskExitPending()) throw;
    WqError(gridwork::kMsgMacroFailed, "Macro function failed", e.what());
  } catch (...) {
    if (WqTaskExitPending()) throw;
    WqError(gridwork::kMsgMacroFailed, "Macro function failed", "unknown exception");
  }
  return 0;
}
