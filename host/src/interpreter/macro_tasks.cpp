// Macro tasks: a named macro started as a task of its own (MoxbNewTask), as
// a key, a menu or a run-macro request starts one. The task calls the macro
// by name through the interpreter and ends when it returns; a failing call
// ends it with the call's status. It works on the sheet of the task that
// started it (that task, when it is a sheet task, else its own sheet), and
// KILL_TASK@ may end it.
#include <cstring>

#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/tasks.h"
#include "interpreter_run.h"
#include "macro_sheets.h"

namespace {

// A macro task's application type: none of the suite's documents.
constexpr int16_t kMacroTaskType = 0;

void RunMacro(int argc, char** argv) {
  if (argc < 1) return;
  host::interp::MarkMacroTask();
  const char* argument = argc > 1 ? argv[1] : "";
  MoxData text = 0;
  int32_t count = 0;
  if (argument[0] != '\0') {
    text = WqMakeStrData(static_cast<int32_t>(std::strlen(argument)), argument);
    count = 1;
  }
  MoxData result = 0;
  const int32_t status = MoxCallByName(argv[0], &result, count, text);
  WqFreeData(text);
  WqFreeData(result);
  if (status != 0) THIMexit(status);
}

}  // namespace

extern "C" HOST_API TaskId MoxbNewTask(const char* name, const char* argument) {
  if (!name || name[0] == '\0') return 0;
  const char* argv[] = {name, argument ? argument : "", nullptr};
  const int32_t sheet = host::interp::MacroSheetOf(DezoMyPid());
  const TaskId task = WqStartTask(name, &RunMacro, 2, argv, kMacroTaskType);
  // The new task runs first when this one blocks, so it is bound before.
  if (task) host::interp::BindMacroSheet(task, sheet);
  return task;
}
