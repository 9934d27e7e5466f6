// WqExitWithData: the host keeps what an ending task hands it (the code and a
// snapshot of the array), traces it, and ends the task through THIMexit.
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>

#include "host/tasks.h"
#include "host/testing/macro_testing.h"
#include "value_table.h"

namespace host::values {
namespace {

constexpr size_t kKeptExits = 256;

std::deque<hosttest::ExitData>& Exits() {
  static auto* exits = new std::deque<hosttest::ExitData>();  // never destroyed
  return *exits;
}

SpinLock g_exitsLock;

}  // namespace
}  // namespace host::values

using namespace host::values;

extern "C" {

void WqExitWithData(int32_t code, MoxData array) {
  hosttest::ExitData exit;
  exit.uid = DezoUIDPid(DezoMyPid());
  exit.code = code;
  exit.data = hosttest::InspectValue(array);
  std::string text = hosttest::Describe(exit.data);
  std::fprintf(stderr, "%s: %d %s\n", "task ended with data", static_cast<int>(code), text.c_str());
  {
    std::lock_guard<host::SpinLock> guard(g_exitsLock);
    if (Exits().size() == kKeptExits) Exits().pop_front();
    Exits().push_back(std::move(exit));
  }
  THIMexit(code);
}

}  // extern "C"

namespace hosttest {

std::vector<ExitData> TaskExitData() {
  std::lock_guard<host::SpinLock> guard(g_exitsLock);
  return {Exits().begin(), Exits().end()};
}

}  // namespace hosttest
