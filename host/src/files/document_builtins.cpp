// The host's document and task builtins that the compiled modules call by
// name: starting a sheet task for a macro or on a document, the read-only
// answer of an open, the window hook, the command line, logout, requests on
// a task's macro channel and waiting for a new task, and which sheet tasks
// are a macro's own documents. Sheet tasks start with an argument vector
// through ACpproc.
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "../internal/host_hooks.h"
#include "../interpreter/macro_sheets.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "host/prefs.h"
#include "host/tasks.h"
#include "host/testing/tasks_testing.h"
#include "host/texts.h"

namespace host::files {
namespace {

using host::interp::Arg;
using host::interp::Boolean;
using host::interp::IntArg;
using host::interp::Text;
using host::interp::TextArg;

constexpr int32_t kFailed = 4135;
constexpr int kReadyMs = 20000;

// The sheet tasks each task started for its macros: (starter uid, sheet uid).
std::mutex gStartedMu;
std::set<std::pair<int32_t, int32_t>> gStarted;

int32_t StartSheet(const std::string& path) {
  std::vector<const char*> argv{"gridwork"};
  if (!path.empty()) {
    argv.push_back("-f");
    argv.push_back(path.c_str());
  }
  argv.push_back(nullptr);
  const TaskId task = ACpproc(WQ_APP_SPREADSHEET, static_cast<int>(argv.size() - 1), argv.data());
  if (task == 0 || !hosttest::WaitTaskReady(task, kReadyMs)) return 0;
  const int32_t uid = DezoUIDPid(task);
  std::lock_guard<std::mutex> guard(gStartedMu);
  gStarted.insert({WqMyTaskUID(), uid});
  return uid;
}

// SS_APPLICATION_DLG@([PATH]): a new sheet task (on the document when one
// is named), which becomes the sheet the calling macro works on; its uid.
MoxData ApplicationDlg(int32_t n, const MoxData* a) {
  const std::string path = TextArg(n, a, 0);
  const int32_t uid = StartSheet(path);
  if (uid == 0) MoxStrAbort(kFailed, "The spreadsheet task did not start", path.c_str());
  MoxbSetMacroSheet(uid);
  return WqMakeIntData(uid);
}

// OPEN_DOC@(PATH [, FORMATS]): opens a spreadsheet or a data file in a sheet
// task of its own; the task's uid, 0 when the file is no such document or
// the task did not start.
MoxData OpenDoc(int32_t n, const MoxData* a) {
  const std::string path = TextArg(n, a, 0);
  if (path.empty() || ::access(path.c_str(), R_OK) != 0) return WqMakeIntData(0);
  const int kind = RecognizeFile(path.c_str());
  if (kind != 203 && kind != 0) return WqMakeIntData(0);
  return WqMakeIntData(StartSheet(path));
}

// ACCEPT_READ_ONLY$(PATH, READ_ONLY): whether the open goes read-only: as
// asked, or because the file cannot be written.
MoxData AcceptReadOnly(int32_t n, const MoxData* a) {
  const std::string path = TextArg(n, a, 0);
  if (IntArg(n, a, 1) != 0) return Boolean(true);
  return Boolean(!path.empty() && ::access(path.c_str(), F_OK) == 0 &&
                 ::access(path.c_str(), W_OK) != 0);
}

// RUN_WIN_HOOK$(EVENT): the macro the setting "win_hook" names, run with
// the event; 0 when none is set.
MoxData RunWinHook(int32_t n, const MoxData* a) {
  const char* hook = GetProfileByStr("win_hook");
  if (!hook || !*hook) return WqMakeIntData(0);
  MoxData result = 0;
  MoxData args = WqWriteArray(WqMakeArray(0), 0, Text(TextArg(n, a, 0)));
  const int32_t status = MoxCallByNameMoxArgArray(hook, &result, args);
  WqFreeData(args);
  if (status != 0) {
    WQTracer("window hook %s: error %d\n", hook, status);
    WqFreeData(result);
    return WqMakeIntData(0);
  }
  return result;
}

// COMMAND_LINE_OPTIONS@(): the process's command-line arguments after the
// program's name.
MoxData CommandLineOptions(int32_t, const MoxData*) {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> args;
  for (std::string arg; std::getline(in, arg, '\0');) args.push_back(arg);
  MoxData list = WqMakeArray(0);
  for (size_t k = 1; k < args.size(); ++k)
    list = WqWriteArray(list, static_cast<int32_t>(k - 1), Text(args[k]));
  return list;
}

// LOGOUT@(): the stand-in has no session to end: the request is traced and
// the caller goes on to its end.
MoxData Logout(int32_t, const MoxData*) {
  WQTracer("logout requested by task %d\n", static_cast<int>(WqMyTaskUID()));
  return WqMakeIntData(1);
}

// MOX_SEND_IPC$(UID, CODE [, WANT_REPLY]): a request on the task's macro
// channel; the answer when one is wanted.
MoxData MoxSendIpc(int32_t n, const MoxData* a) {
  const TaskId task = DezoPidFromUID(IntArg(n, a, 0));
  if (task == 0) MoxStrAbort(4124, "No such task", std::to_string(IntArg(n, a, 0)).c_str());
  MoxData answer = 0;
  const int status = MoxSendIpcRequest(task, IntArg(n, a, 1), IntArg(n, a, 2) != 0, &answer);
  if (status != 0) {
    WqFreeData(answer);
    MoxStrAbort(status, "The task did not take the request",
                std::to_string(IntArg(n, a, 0)).c_str());
  }
  return answer;
}

// PEND_FOR_NEW_TASK@(UID [, MS]): waits (other tasks running) until the task
// is ready; 1, or 0 when it ended or the time ran out.
MoxData PendForNewTask(int32_t n, const MoxData* a) {
  const TaskId task = DezoPidFromUID(IntArg(n, a, 0));
  if (task == 0) return Boolean(false);
  return Boolean(hosttest::WaitTaskReady(task, IntArg(n, a, 1, kReadyMs)));
}

}  // namespace

// Whether the sheet task is one of the calling task's documents: the sheet
// its macros work on, one it started for them, or, for a task bound to a
// sheet window (the Java client's), the sheet that owns that window.
bool IsOwnDocumentTask(int32_t uid) {
  if (uid == 0) return false;
  const TaskId me = DezoMyPid();
  if (uid == host::interp::MacroSheetOf(me)) return true;
  if (me > 0 && me < WQ_MAX_TASKS && (TaskInfo[me].flags & WQ_TASK_BOUND) != 0) {
    const auto window = static_cast<int16_t>(static_cast<uint32_t>(TaskInfo[me].bound_win) >> 16);
    const TaskId owner = host::HookSlots().ownerOfHostWindow(window);
    if (owner != 0 && DezoUIDPid(owner) == uid) return true;
  }
  std::lock_guard<std::mutex> guard(gStartedMu);
  return gStarted.count({WqMyTaskUID(), uid}) != 0;
}

namespace {

MoxData IsOwnDocTask(int32_t n, const MoxData* a) {
  return Boolean(IsOwnDocumentTask(IntArg(n, a, 0)));
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"SS_APPLICATION_DLG@", &ApplicationDlg},
    {"OPEN_DOC@", &OpenDoc},
    {"ACCEPT_READ_ONLY$", &AcceptReadOnly},
    {"RUN_WIN_HOOK$", &RunWinHook},
    {"COMMAND_LINE_OPTIONS@", &CommandLineOptions},
    {"LOGOUT@", &Logout},
    {"MOX_SEND_IPC$", &MoxSendIpc},
    {"PEND_FOR_NEW_TASK@", &PendForNewTask},
    {"IS_OWN_DOC_TASK@", &IsOwnDocTask},
};

}  // namespace

std::span<const host::interp::HostBuiltin> DocumentBuiltins() { return kBuiltins; }

}  // namespace host::files
