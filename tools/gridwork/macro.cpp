// gridwork --macro NAME [ARG ...] [FILE]: runs a macro function of the
// installed modules (or any function the host reaches by name) in a macro
// task of its own and prints what it gives. With FILE (the last argument,
// when it names an existing file) the document is opened in a sheet task
// first, as `gridwork -f FILE` opens it (in a window only where DISPLAY
// names a display), and the macro task works on that sheet; the sheet is
// closed again afterwards. Each ARG is a text, or an array of texts when it
// is written "[a,b,...]". The result goes to standard output (a number, a
// text, an array as "[a,b]", nothing for null), an error to standard error
// as "error N: text: argument"; the exit status is 0 or 1.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/testing/modules_testing.h"
#include "host/testing/tasks_testing.h"
#include "launcher.h"
#include "module.h"
#include "sheet_call.h"

namespace launcher {
namespace {

constexpr int kWaitMs = 20000;
constexpr int32_t kWakeType = 1;
constexpr int32_t kExit = 1106;
constexpr int32_t kUndefined = 4106;  // no function of that name

// What the macro task hands back to the launcher.
struct Outcome {
  std::string name;
  MoxData args = 0;
  int32_t sheet = 0;
  int32_t status = 0;
  std::string printed;
  std::string text, argument;
};
Outcome g_run;

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

MoxData Argument(const std::string& text) {
  if (text.size() < 2 || text.front() != '[' || text.back() != ']')
    return WqMakeStrData(static_cast<int32_t>(text.size()), text.data());
  MoxData array = WqMakeArray(0);
  const std::string inner = text.substr(1, text.size() - 2);
  if (inner.empty()) return array;
  int32_t i = 0;
  size_t from = 0;
  for (;;) {
    const size_t comma = inner.find(',', from);
    const std::string part =
        inner.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    array = WqWriteArray(array, i++, WqMakeStrData(static_cast<int32_t>(part.size()), part.data()));
    if (comma == std::string::npos) return array;
    from = comma + 1;
  }
}

void Print(MoxData v, std::string* out) {
  if (v == 0) return;
  if (WqIsArray(v)) {
    *out += '[';
    for (int32_t k = 0; k < WqArraySize(v); ++k) {
      if (k) *out += ',';
      Print(WqArrayElement(v, k), out);
    }
    *out += ']';
  } else if (WqSSIsError(v)) {
    *out += "ERROR";
  } else if (WqSSIsNa(v)) {
    *out += "NA";
  } else {
    *out += WqStrPtrFromDataPtr(v);
  }
}

// The macro task: works on the sheet, calls the macro, keeps the outcome.
void MacroTask(int, char**) {
  MoxbSetMacroSheet(g_run.sheet);
  MoxData result = 0;
  g_run.status = MoxCallByNameMoxArgArray(g_run.name.c_str(), &result, g_run.args);
  if (g_run.status == 0) {
    Print(result, &g_run.printed);
  } else {
    g_run.text = WqStrFromArray(result, 0);
    g_run.argument = WqStrFromArray(result, 1);
  }
  WqFreeData(result);
}

// Where a name was looked for: the modules are installed at build time only,
// so the line names them and the page that tells how one gets in.
void TellSearched(const char* name) {
  std::string modules;
  for (const hosttest::InstalledModule& m : hosttest::InstalledModules())
    modules += (modules.empty() ? "" : ", ") + m.name;
  std::fprintf(stderr,
               "gridwork: no installed module holds %s; searched the host's builtins and the "
               "modules %s (docs/macro-language.md tells how a module is built in)\n",
               name, modules.empty() ? "(none)" : modules.c_str());
}

// Ends the sheet task with the sheet's exit command.
void CloseSheet(TaskId sheet, int32_t uid) {
  SheetCall(SheetRef{0, uid}, kExit, {});
  WqSendMes(sheet, "", 0, kWakeType);
  if (!hosttest::WaitTaskEnded(sheet, kWaitMs))
    std::fprintf(stderr, "gridwork: the sheet task did not end\n");
}

}  // namespace

int RunMacro(int argc, char** argv) {
  // argv: the macro's name, its arguments, maybe the document last.
  if (argc < 1) return 1;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string path;
  if (!args.empty() && IsFile(args.back())) {
    path = args.back();
    args.pop_back();
  }
  GridworkModule module;
  const TaskId self = StartGridwork(&module);
  if (self == 0) return 1;
  TaskId sheet = 0;
  if (!path.empty()) {
    const char* sheetArgs[] = {"gridwork", "-f", path.c_str(), nullptr};
    sheet = WqStartTask("gridwork-sheet", module.SSruzudid, 3, sheetArgs, WQ_APP_SPREADSHEET);
    if (sheet == 0 || !hosttest::WaitTaskReady(sheet, kWaitMs)) {
      const std::optional<hosttest::TaskEnd> end =
          sheet ? hosttest::TaskEndOf(DezoUIDPid(sheet)) : std::optional<hosttest::TaskEnd>();
      if (end && end->status != 0)
        PrintError(path, end->status);
      else
        std::fprintf(stderr, "gridwork: %s: the sheet task did not get ready\n", path.c_str());
      return 1;
    }
    g_run.sheet = DezoUIDPid(sheet);
  }
  g_run.name = argv[0];
  g_run.args = WqMakeArray(0);
  for (size_t i = 0; i < args.size(); ++i)
    g_run.args = WqWriteArray(g_run.args, static_cast<int32_t>(i), Argument(args[i]));
  const char* taskArgs[] = {argv[0], nullptr};
  const TaskId task = WqStartTask("gridwork-macro", &MacroTask, 1, taskArgs, 0);
  if (task == 0) {
    std::fprintf(stderr, "gridwork: the macro task did not start\n");
    return 1;
  }
  const int32_t taskUid = DezoUIDPid(task);
  while (!hosttest::WaitTaskEnded(task, kWaitMs)) {
  }
  WqFreeData(g_run.args);
  const auto end = hosttest::TaskEndOf(taskUid);
  if (sheet) CloseSheet(sheet, g_run.sheet);
  if (end && end->status != 0 && g_run.status == 0) {
    std::fprintf(stderr, "gridwork: the macro task ended with status %d\n", end->status);
    return 1;
  }
  if (g_run.status != 0) {
    std::fprintf(stderr, "error %d: %s: %s\n", g_run.status, g_run.text.c_str(),
                 g_run.argument.c_str());
    if (g_run.status == kUndefined) TellSearched(argv[0]);
    return 1;
  }
  std::printf("%s\n", g_run.printed.c_str());
  return 0;
}

}  // namespace launcher
