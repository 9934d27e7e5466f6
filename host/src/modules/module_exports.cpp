// The module export registry: one borrowed export table per application
// type, looked up by name under a lock of its own. Nothing here calls back
// into another host service, so it may be asked while their locks are held.
#include "module_exports.h"

#include <cstring>
#include <map>
#include <mutex>

#include "host/suite_libs.h"

namespace host::addins {
namespace {

std::mutex g_mutex;

std::map<int16_t, const WqShlibFunc*>& Modules() {
  static auto* modules = new std::map<int16_t, const WqShlibFunc*>();  // never destroyed
  return *modules;
}

}  // namespace

void* ModuleExport(int16_t appType, const char* name) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = Modules().find(appType);
  if (it == Modules().end()) return nullptr;
  for (const WqShlibFunc* e = it->second; e && e->name; ++e)
    if (std::strcmp(e->name, name) == 0) return e->func;
  return nullptr;
}

}  // namespace host::addins

extern "C" {

HOST_API void WqSetModuleExports(int16_t appType, const WqShlibFunc* table) {
  std::lock_guard<std::mutex> lock(host::addins::g_mutex);
  if (table)
    host::addins::Modules()[appType] = table;
  else
    host::addins::Modules().erase(appType);
}

}  // extern "C"
