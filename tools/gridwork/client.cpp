// gridwork --client PORTFILE FILE: serves FILE to Java thin clients over a
// loopback link (host/java_link.h). The port and a random token go to
// PORTFILE, which must not exist yet (it is made with mode 0600); each client
// that presents the token gets a sheet task of its own on FILE, which closes
// when its client leaves (asking first, in its window, when it holds unsaved
// edits). Says on standard output once it is ready; runs until interrupted,
// then removes PORTFILE.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/java_link.h"
#include "host/tasks.h"
#include "launcher.h"
#include "module.h"

namespace launcher {
namespace {

volatile int g_stop = 0;

void OnSignal(int) { g_stop = 1; }

struct Served {
  GridworkModule* module;
  std::string path;
};

TaskId StartSheet(void* data) {
  auto* served = static_cast<Served*>(data);
  const char* args[] = {"gridwork", "-f", served->path.c_str(), nullptr};
  return WqStartTask("gridwork-sheet", served->module->SSruzudid, 3, args, WQ_APP_SPREADSHEET);
}

}  // namespace

int ServeClients(const char* portFile, const char* path) {
  GridworkModule module;
  const TaskId self = StartGridwork(&module);
  if (self == 0) return 1;
  if (WqJavaLinkListen(portFile) != 0) {
    std::fprintf(stderr, "gridwork: %s: %s\n", portFile, std::strerror(errno));
    return 1;
  }
  std::signal(SIGINT, &OnSignal);
  std::signal(SIGTERM, &OnSignal);
  // Once the port file is written: a script that started us may go on.
  std::printf("gridwork: serving %s to thin clients; port file %s\n", path, portFile);
  std::fflush(stdout);
  Served served{&module, path};
  WqJavaLinkServe(&StartSheet, &served, &g_stop);
  ::unlink(portFile);
  return 0;
}

}  // namespace launcher
