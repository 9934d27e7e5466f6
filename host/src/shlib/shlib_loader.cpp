// The sibling-library loader: one slot per library index holding the dlopen
// handle once the library is open. Slots only ever go from closed to open;
// nothing is unloaded, so handles given out stay valid for the process.
#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "host/shlib.h"
#include "host/tasks.h"
#include "host/testing/shlib_testing.h"

namespace host {
namespace {

// Opens sibling libraries on request and fills import tables from them. WqLoadShlib finds the slot
// for an index and opens its file once; the handle then serves WqBindShlibImportFuncs, and
// WqMoxInstallForShlib needs the slot to be open already. Handles, counts and the test folder are
// shared state under g_mutex.
struct ShlibSlot {
  int32_t index;
  const char* fileName;
  void* handle = nullptr;
  hosttest::ShlibCounts counts;
};

ShlibSlot g_slots[] = {
    {WQ_SHLIB_CHART, "libwqchart.so"},
    {WQ_SHLIB_WORDS, "libwqwords.so"},
};

std::mutex g_mutex;
std::string g_folder;  // set by the tests; empty: the default folder

ShlibSlot* SlotOf(int32_t index) {
  for (ShlibSlot& slot : g_slots)
    if (slot.index == index) return &slot;
  return nullptr;
}

// Reads g_folder, so the caller holds g_mutex. An empty WQ_SHLIB_DIR counts as unset, and a null
// DezoMorvexDir gives "./lib".
std::string Folder() {
  if (!g_folder.empty()) return g_folder;
  if (const char* dir = std::getenv("WQ_SHLIB_DIR"); dir && *dir) return dir;
  return std::string(DezoMorvexDir ? DezoMorvexDir : ".") + "/lib";
}

using MoxInstallEntry = void (*)(void);

}  // namespace
}  // namespace host

using host::g_mutex;

extern "C" {

HOST_API void* WqLoadShlib(int32_t index, const char*) {
  std::lock_guard<std::mutex> lock(g_mutex);
  host::ShlibSlot* slot = host::SlotOf(index);
  if (!slot) return nullptr;
  // Counts every request for a known index, including those served from the slot or failing to
  // open.
  ++slot->counts.loadRequests;
  if (slot->handle) return slot->handle;
  const std::string path = host::Folder() + "/" + slot->fileName;
  // A failed open leaves the slot null, so the next request tries again.
  slot->handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (slot->handle) ++slot->counts.opens;
  return slot->handle;
}

// The table ends at the entry with a null name. Returns how many names were not found, whose func
// is left as it was, or -1 for a null table or handle.
HOST_API int32_t WqBindShlibImportFuncs(WqShlibFunc* table, void* handle) {
  if (!table || !handle) return -1;
  int32_t unbound = 0;
  for (WqShlibFunc* entry = table; entry->name; ++entry) {
    if (void* address = dlsym(handle, entry->name))
      entry->func = address;
    else
      ++unbound;
  }
  return unbound;
}

HOST_API int32_t WqMoxInstallForShlib(int32_t index) {
  host::MoxInstallEntry install = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    host::ShlibSlot* slot = host::SlotOf(index);
    if (!slot || !slot->handle) return -1;
    ++slot->counts.installs;
    install = reinterpret_cast<host::MoxInstallEntry>(dlsym(slot->handle, "WqShlibMoxInstall"));
  }
  // Called after the lock is released: g_mutex is not recursive, so an installer that called
  // WqLoadShlib would otherwise deadlock. A library without this entry still gives 0.
  if (install) install();
  return 0;
}

HOST_API const char* WqShlibFileName(int32_t index) {
  host::ShlibSlot* slot = host::SlotOf(index);
  return slot ? slot->fileName : "";
}

}  // extern "C"

namespace hosttest {

void SetShlibFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(g_mutex);
  host::g_folder = folder;
}

ShlibCounts ShlibCountsOf(int32_t index) {
  std::lock_guard<std::mutex> lock(g_mutex);
  host::ShlibSlot* slot = host::SlotOf(index);
  return slot ? slot->counts : ShlibCounts{};
}

void ClearShlibCounts() {
  std::lock_guard<std::mutex> lock(g_mutex);
  for (host::ShlibSlot& slot : host::g_slots) slot.counts = {};
}

// Clears the slots without dlclose, so the libraries stay loaded while the next request calls
// dlopen and counts an open again. The counts are kept.
void ForgetShlibs() {
  std::lock_guard<std::mutex> lock(g_mutex);
  for (host::ShlibSlot& slot : host::g_slots) slot.handle = nullptr;
}

}  // namespace hosttest
