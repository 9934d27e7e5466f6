// wqmail: the suite's mail client on its own. It starts the host stand-in,
// loads libmailpack as the suite does (its export table, then
// "OMailMoxInstall"), and runs the in tray (OMINBOX$: the login box, then
// the in tray window) in a macro task until the window is closed; the
// session ends with it. Mail
// stores are the folders under --stores DIR (else $OM_STORE_ROOT, else
// ~/.omstore); the gateway omgateway is started by the mail modules.
//
//   wqmail [--stores DIR]
//
// Exit status 0 after a session, 1 when the library cannot be loaded or no
// one logged in (without a display every box ends cancelled).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/suite_libs.h"
#include "host/tasks.h"
#include "host/testing/tasks_testing.h"

namespace {

constexpr int kWaitMs = 20000;
int32_t g_status = 0;
int32_t g_result = 0;

void InTrayTask(int, char**) {
  MoxData result = 0;
  g_status = MoxCallByName("OMINBOX$", &result, 0);
  g_result = g_status == 0 ? WqIntFromDataPtr(result) : 0;
  if (g_status != 0)
    std::fprintf(stderr, "wqmail: error %d: %s\n", g_status, WqStrFromArray(result, 0));
  WqFreeData(result);
}

}  // namespace

int main(int argc, char** argv) {
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--stores") == 0 && k + 1 < argc) {
      ::setenv("OM_STORE_ROOT", argv[++k], 1);
    } else {
      std::fprintf(stderr, "usage: wqmail [--stores DIR]\n");
      return 2;
    }
  }
  if (WqHostStart("wqmail") == 0) {
    std::fprintf(stderr, "wqmail: the host did not start\n");
    return 1;
  }
  const WqShlibFunc* table = WqLoadSuiteLibrary(WQMAIL_MAILPACK_MODULE, "OMGetExportTable");
  auto install =
      table ? reinterpret_cast<void (*)()>(WqFindExport(table, "OMailMoxInstall")) : nullptr;
  if (!install) {
    std::fprintf(stderr, "wqmail: %s\n",
                 table ? "no OMailMoxInstall in the mail library" : WqSuiteLibraryError());
    return 1;
  }
  install();
  const char* taskArgs[] = {"wqmail", nullptr};
  const TaskId task = WqStartTask("wqmail-intray", &InTrayTask, 1, taskArgs, 0);
  if (task == 0) {
    std::fprintf(stderr, "wqmail: the in tray task did not start\n");
    return 1;
  }
  while (!hosttest::WaitTaskEnded(task, kWaitMs)) {
  }
  // The session ends with the program: its talk listener and new-mail
  // waiter with it, and the gateway.
  MoxData ignored = 0;
  MoxCallByName("OM_LOGOUT@", &ignored, 0);
  WqFreeData(ignored);
  if (g_status == 0 && g_result == 0) std::fprintf(stderr, "wqmail: not logged in\n");
  return g_status == 0 && g_result != 0 ? 0 : 1;
}
