// The suite-library loader: export tables by library (path or name), kept in
// the order they became known, and lookups of entries by name.
#include <dlfcn.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "host/suite_libs.h"
#include "library_handles.h"

namespace host::shlib {
namespace {

struct SuiteLibrary {
  std::string key;  // path, or the name given with WqAddSuiteLibrary
  const WqShlibFunc* table;
};

std::mutex g_mutex;

std::vector<SuiteLibrary>& Libraries() {
  static auto* libraries = new std::vector<SuiteLibrary>();  // never destroyed
  return *libraries;
}

thread_local std::string t_error;

const WqShlibFunc* Kept(const std::string& key) {
  for (const SuiteLibrary& l : Libraries())
    if (l.key == key) return l.table;
  return nullptr;
}

const WqShlibFunc* Fail(std::string reason) {
  t_error = std::move(reason);
  return nullptr;
}

using TableEntry = WqShlibFunc* (*)(void);

}  // namespace
}  // namespace host::shlib

using namespace host::shlib;

extern "C" {

const WqShlibFunc* WqLoadSuiteLibrary(const char* path, const char* tableEntry) {
  t_error.clear();
  if (!tableEntry) return Fail("no export-table entry named");
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (path)
      if (const WqShlibFunc* table = Kept(path)) return table;
  }
  std::string reason;
  void* handle = OpenLibrary(path, &reason);
  if (!handle) return Fail(reason);
  auto entry = reinterpret_cast<TableEntry>(dlsym(handle, tableEntry));
  if (!entry) return Fail(std::string(path) + ": no entry " + tableEntry);
  // The entry runs outside the lock: it may call back into the host.
  const WqShlibFunc* table = entry();
  if (!table) return Fail(std::string(path) + ": " + tableEntry + " gave no table");
  std::lock_guard<std::mutex> lock(g_mutex);
  if (const WqShlibFunc* kept = Kept(path)) return kept;
  Libraries().push_back({path, table});
  return table;
}

void WqAddSuiteLibrary(const char* name, const WqShlibFunc* table) {
  if (!name || !table) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  for (SuiteLibrary& l : Libraries())
    if (l.key == name) {
      l.table = table;
      return;
    }
  Libraries().push_back({name, table});
}

void* WqFindExport(const WqShlibFunc* table, const char* name) {
  if (!table || !name) return nullptr;
  for (const WqShlibFunc* entry = table; entry->name; ++entry)
    if (std::strcmp(entry->name, name) == 0) return entry->func;
  return nullptr;
}

void* WqFindSuiteExport(const char* name) {
  std::lock_guard<std::mutex> lock(g_mutex);
  for (const SuiteLibrary& l : Libraries())
    if (void* func = WqFindExport(l.table, name)) return func;
  return nullptr;
}

const char* WqSuiteLibraryError(void) { return t_error.c_str(); }

}  // extern "C"
