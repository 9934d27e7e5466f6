// A library is opened only by a full path: a bare name would be looked up in
// the loader's search path, which is not where the caller asked for.
#include "library_handles.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace host::shlib {
namespace {

std::mutex g_mutex;

std::map<std::string, void*>& Handles() {
  static auto* handles = new std::map<std::string, void*>();  // never destroyed
  return *handles;
}

}  // namespace

void* OpenLibrary(const char* path, std::string* reason) {
  if (!path || path[0] != '/') {
    *reason = std::string(path ? path : "") + ": not a full path";
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = Handles().find(path);
  if (it != Handles().end()) return it->second;
  void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    *reason = why ? why : std::string(path) + ": cannot be opened";
    return nullptr;
  }
  Handles().emplace(path, handle);
  return handle;
}

}  // namespace host::shlib
