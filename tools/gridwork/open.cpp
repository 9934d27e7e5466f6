// gridwork [switches]: a sheet task started at the module's SSruzudid with
// the suite's start-up switches (-f FILE, -r, -B, -d, ...). A batch action
// ends the task by itself and its status is the launcher's. An open
// document is shown in its window on the X display, its state told, until
// the window is closed (the close key or the window manager), which ends
// the task; an interrupted launcher closes it with the sheet's exit command.
// Without a display that answers the document is closed again at once.
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/testing/macro_testing.h"
#include "host/testing/tasks_testing.h"
#include "host/x11.h"
#include "launcher.h"
#include "module.h"
#include "sheet_call.h"

namespace launcher {
namespace {

constexpr int kWaitMs = 20000;
constexpr int kPollMs = 100;
constexpr int32_t kWakeType = 1;
constexpr int32_t kReadOnly = 1308;
constexpr int32_t kExit = 1106;

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

// The document path among the switches (the value of -f, -v or -c), for
// the messages.
std::string DocumentPath(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const size_t at = a.find_first_not_of(" -");
    if (at == std::string::npos || (a[at] != 'f' && a[at] != 'v' && a[at] != 'c')) continue;
    if (at + 1 < a.size()) return a.substr(at + 1);
    if (i + 1 < argc) return argv[i + 1];
  }
  return "";
}

// Waits, giving the baton up, until the task ended (true) or a signal
// asked the launcher to stop (false).
bool WaitForTheWindowToClose(TaskId sheet) {
  std::signal(SIGINT, &OnSignal);
  std::signal(SIGTERM, &OnSignal);
  while (g_stop == 0)
    if (hosttest::WaitTaskEnded(sheet, kPollMs)) return true;
  return false;
}

// Ends the task with the sheet's exit command.
int Close(const SheetRef& doc, TaskId sheet) {
  SheetCall(doc, kExit, {});
  WqSendMes(sheet, "", 0, kWakeType);
  if (!hosttest::WaitTaskEnded(sheet, kWaitMs)) {
    std::fprintf(stderr, "gridwork: the sheet task did not end\n");
    return 1;
  }
  return 0;
}

// A mail session the window started (File > Mail...) has tasks of its own,
// the talk listener and the new-mail waiter: the program ends them, logging
// out, before it ends.
void EndMail() {
  MoxData session = MoxGetSysVar("active_openmail_session$");
  const bool active =
      session != 0 && (!WqIsString(session) || *WqStrPtrFromDataPtr(session) != '\0');
  WqFreeData(session);
  if (!active) return;
  std::fprintf(stderr, "gridwork: logging out of mail\n");
  MoxData result = 0;
  MoxCallByName("OM_LOGOUT@", &result, 0);
  WqFreeData(result);
}

int Ended(const hosttest::TaskEnd& end, const std::string& path) {
  if (end.status == 0) return 0;
  // The task's exit data: [the error's text, its argument].
  std::string argument = path, text;
  for (const hosttest::ExitData& data : hosttest::TaskExitData())
    if (data.uid == end.uid && data.data.elements.size() > 1) {
      text = data.data.elements[0].bytes;
      argument = data.data.elements[1].bytes;
    }
  PrintError(argument, end.status, text);
  return 1;
}

}  // namespace

int RunSheetTask(int argc, char** argv) {
  GridworkModule module;
  const TaskId self = StartGridwork(&module);
  if (self == 0) return 1;
  const std::string path = DocumentPath(argc, argv);
  struct stat st {};
  const bool existed = !path.empty() && ::stat(path.c_str(), &st) == 0;
  std::vector<const char*> args{"gridwork"};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  const TaskId sheet =
      WqStartTask("gridwork-sheet", module.SSruzudid, static_cast<int>(args.size() - 1),
                  args.data(), WQ_APP_SPREADSHEET);
  if (sheet == 0) {
    std::fprintf(stderr, "gridwork: the sheet task did not start\n");
    return 1;
  }
  const int32_t uid = DezoUIDPid(sheet);
  // Woken by the task's readiness or its end.
  if (!hosttest::WaitTaskReady(sheet, kWaitMs)) {
    if (auto end = hosttest::TaskEndOf(uid)) return Ended(*end, path);
    std::fprintf(stderr, "gridwork: %s: the sheet task did not get ready\n", path.c_str());
    return 1;
  }
  const SheetRef doc{0, uid};
  if (WqXOpenDisplay() == nullptr) {
    Close(doc, sheet);
    std::fprintf(stderr, "gridwork: %s: no X display to show the document on (DISPLAY is %s)\n",
                 path.c_str(), std::getenv("DISPLAY") ? "not answering" : "not set");
    return 1;
  }
  MoxData readOnly = 0;
  SheetCall(doc, kReadOnly, {}, &readOnly);
  const char* state = !existed                          ? "new document"
                      : WqIntFromDataPtr(readOnly) != 0 ? "open read-only"
                                                        : "open for writing";
  WqFreeData(readOnly);
  std::printf("gridwork: %s: %s\n", path.c_str(), state);
  std::fflush(stdout);
  if (WaitForTheWindowToClose(sheet)) {
    EndMail();
    const auto end = hosttest::TaskEndOf(uid);
    return end ? Ended(*end, path) : 0;
  }
  EndMail();
  return Close(doc, sheet);
}

}  // namespace launcher
