// The task builtins (mox_builtins.def, 300-304). Tasks are named by their
// uids.
//   TASK_ID@() the calling task; NEW_TASK@(NAME [, TEXT]) starts the macro as
//   a macro task of its own (MoxbNewTask) and gives its uid, 0 when it could
//   not start; KILL_TASK@(UID) ends a macro task at its next call or
//   backward jump (or in DELAY@; a box it shows ends cancelled first): 1, or
//   0 when the uid is no running macro task; DELAY@(MS) lets the other tasks run for that long;
//   MACRO_SHEET_TASK@() the uid of the sheet task the macro works on.
#include <algorithm>

#include "../internal/builtin_args.h"
#include "builtin_table.h"
#include "host/tasks.h"
#include "interpreter_run.h"
#include "macro_sheets.h"

namespace host::interp::builtins {
namespace {

// The longest sleep between two looks at a kill request.
constexpr int32_t kDelaySliceMs = 50;

}  // namespace

MoxData OwnTaskId(int32_t, const MoxData*) { return WqMakeIntData(WqMyTaskUID()); }

MoxData NewTask(int32_t n, const MoxData* a) {
  const std::string name = TextArg(n, a, 0);
  if (name.empty()) RaiseMacroError("NEW_TASK@ needs the name of a macro");
  const TaskId task = MoxbNewTask(name.c_str(), TextArg(n, a, 1).c_str());
  return WqMakeIntData(task ? DezoUIDPid(task) : 0);
}

MoxData KillTask(int32_t n, const MoxData* a) {
  const int32_t uid = IntArg(n, a, 0);
  const TaskId task = DezoPidFromUID(uid);
  if (!RequestTaskEnd(task, uid)) return WqMakeIntData(0);
  if (task == DezoMyPid()) EndTaskIfAsked();
  // A task waiting in a box ends it and so reaches the end asked for.
  WqSendMes(task, &uid, sizeof uid, WQ_MSG_TASK_END);
  return WqMakeIntData(1);
}

MoxData Delay(int32_t n, const MoxData* a) {
  int32_t left = IntArg(n, a, 0);
  if (left <= 0) {
    WqDelay(0);
    EndTaskIfAsked();
    return 0;
  }
  while (left > 0) {
    const int32_t slice = std::min(left, kDelaySliceMs);
    WqDelay(slice);
    left -= slice;
    EndTaskIfAsked();
  }
  return 0;
}

MoxData MacroSheetTask(int32_t, const MoxData*) { return WqMakeIntData(MacroSheetOf(DezoMyPid())); }

}  // namespace host::interp::builtins
