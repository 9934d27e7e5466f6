// Macro tasks: a named macro started as a task of its own (MoxbNewTask), as
// a key, a menu or a run-macro request starts one. The task calls the macro
// by name through the interpreter and ends when it returns; a failing call
// ends it with the call's status. It works on the sheet of the task that
// started it (that task, when it is a sheet task, else its own sheet), and
// KILL_TASK@ may end it. A task the user started from a menu shows its
// failure in an error box first: nothing else would tell that the choice
// did nothing.
#include <cstring>
#include <string>

#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/menus.h"
#include "host/tasks.h"
#include "interpreter_run.h"
#include "macro_sheets.h"

namespace {

// A macro task's application type: none of the suite's documents.
constexpr int16_t kMacroTaskType = 0;

// The error array [text, argument] of a failed call, as an error box: the
// text, and the argument on a line of its own.
void ReportFailure(const char* name, MoxData error) {
  auto part = [&](int32_t i) {
    const char* t = WqIsArray(error) ? WqStrFromArray(error, i) : nullptr;
    return std::string(t ? t : "");
  };
  std::string text = part(0);
  const std::string argument = part(1);
  if (text.empty()) text = std::string("The macro failed: ") + name;
  MoxData args = WqAddStrToArray(0, 0, text.c_str());
  if (!argument.empty()) args = WqAddStrToArray(args, 1, argument.c_str());
  MoxData ignored = 0;
  MoxCallByNameMoxArgArray("ERROR_BOX@", &ignored, args);
  WqFreeData(ignored);
  WqFreeData(args);
}

void Run(int argc, char** argv, bool report) {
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
  if (status != 0 && report) ReportFailure(argv[0], result);
  WqFreeData(result);
  if (status != 0) THIMexit(status);
}

void RunMacro(int argc, char** argv) { Run(argc, argv, false); }
void RunMenuMacro(int argc, char** argv) { Run(argc, argv, true); }

TaskId Start(const char* name, const char* argument, WqTaskEntry entry) {
  if (!name || name[0] == '\0') return 0;
  const char* argv[] = {name, argument ? argument : "", nullptr};
  const int32_t sheet = host::interp::MacroSheetOf(DezoMyPid());
  const TaskId task = WqStartTask(name, entry, 2, argv, kMacroTaskType);
  // The new task runs first when this one blocks, so it is bound before.
  if (task) host::interp::BindMacroSheet(task, sheet);
  return task;
}

}  // namespace

extern "C" HOST_API TaskId MoxbNewTask(const char* name, const char* argument) {
  return Start(name, argument, &RunMacro);
}

extern "C" HOST_API TaskId MoxbNewMenuTask(const char* name, const char* argument) {
  return Start(name, argument, &RunMenuMacro);
}
