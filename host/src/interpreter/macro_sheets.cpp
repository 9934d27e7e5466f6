// The sheets macro tasks work on (macro_sheets.h).
#include "macro_sheets.h"

#include <atomic>

#include "host/interpreter.h"
#include "host/tasks.h"
#include "interpreter_state.h"

namespace host::interp {
namespace {

// Per task slot: the uid of the task the binding was made for, and the
// sheet's uid; a slot reused by a later task does not inherit it.
struct Binding {
  std::atomic<int32_t> task{0};
  std::atomic<int32_t> sheet{0};
};
Binding g_bindings[WQ_MAX_TASKS];

bool IsSheetTask(TaskId task) {
  return task > 0 && task < WQ_MAX_TASKS && TaskInfo[task].in_use &&
         TaskInfo[task].app_type == WQ_APP_SPREADSHEET;
}

}  // namespace

int32_t MacroSheetOf(TaskId task) {
  if (IsSheetTask(task)) return DezoUIDPid(task);
  if (task > 0 && task < WQ_MAX_TASKS) {
    const Binding& b = g_bindings[task];
    const int32_t uid = DezoUIDPid(task);
    if (uid != 0 && b.task.load() == uid && b.sheet.load() != 0) return b.sheet.load();
  }
  const TaskId master = TaskMaster();
  return IsSheetTask(master) ? DezoUIDPid(master) : 0;
}

void BindMacroSheet(TaskId task, int32_t sheetUid) {
  if (task <= 0 || task >= WQ_MAX_TASKS) return;
  g_bindings[task].sheet.store(sheetUid);
  g_bindings[task].task.store(DezoUIDPid(task));
}

}  // namespace host::interp

extern "C" HOST_API void MoxbSetMacroSheet(int32_t sheetUid) {
  host::interp::BindMacroSheet(DezoMyPid(), sheetUid);
}
