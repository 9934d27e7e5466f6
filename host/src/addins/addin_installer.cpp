// INSTALL_C_LIBRARY@: the host's installer of add-in worksheet function
// libraries. A record's function is called with one argument, an array made
// of the call's arguments (copies, freed after the call); its result is the
// call's result. The table stays the library's: the installer copies what it
// registers and frees nothing of it.
#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "../internal/host_builtins.h"
#include "../interpreter/function_registry.h"
#include "../shlib/library_handles.h"
#include "gridwork/addin_registry.h"
#include "host/suite_libs.h"

namespace host::addins {
namespace {

constexpr int32_t kInstallFailed = 4193;
// More records than an add-in table holds: a table without its end record.
constexpr int kMaxRecords = 4096;

using CallInfo = SSAddinFuncEntry* (*)(void);
using AddinFunction = MoxData (*)(MoxData args);
using NoteUserFunc = int (*)(const char* category, char* name, char* englishName,
                             const char* prototype, int32_t flags);

// The names each library registered, by its path, for UNBIND_C_LIBRARY@.
std::mutex gBoundMu;
std::map<std::string, std::vector<std::string>> gBound;

void NoteBound(const char* path, const std::string& name) {
  std::lock_guard<std::mutex> guard(gBoundMu);
  gBound[path].push_back(name);
}

bool IsEnd(const SSAddinFuncEntry& r) {
  return !r.category && !r.function && !r.name && !r.prototype && r.flags == 0;
}

void RegisterCall(const std::string& name, AddinFunction function) {
  // A worksheet function: a formula may call it.
  host::interp::RegisterCallable(
      name.c_str(),
      [function](int32_t count, const MoxData* args) {
        MoxData array = WqMakeArray(count);
        for (int32_t i = 0; i < count; ++i) array = WqAddDataToArray(array, i, args[i]);
        MoxData result = function(array);
        WqFreeData(array);
        return result;
      },
      true);
}

// Registers one record; false when it has no name or function.
bool Install(const char* path, const SSAddinFuncEntry& r, NoteUserFunc note) {
  if (!r.name || !*r.name || r.name[0] == ':' || !r.function) return false;
  const std::string text(r.name);
  const size_t colon = text.find(':');
  std::string name = text.substr(0, colon);
  std::string alias = colon == std::string::npos ? "" : text.substr(colon + 1);
  if (alias.empty()) alias = name;
  const auto function = reinterpret_cast<AddinFunction>(r.function);
  RegisterCall(name, function);
  NoteBound(path, name);
  if (alias != name) {
    RegisterCall(alias, function);
    NoteBound(path, alias);
  }
  // The spreadsheet upper-cases the texts in place: it gets copies.
  if (note) note(r.category ? r.category : "", name.data(), alias.data(), r.prototype, r.flags);
  return true;
}

MoxData InstallCLibrary(int32_t count, const MoxData* args) {
  if (count < 1 || !WqIsString(args[0]))
    MoxStrAbort(kInstallFailed, "An add-in library is named by its full path", "");
  const char* path = WqStrPtrFromDataPtr(args[0]);
  std::string reason;
  void* handle = host::shlib::OpenLibrary(path, &reason);
  if (!handle) MoxStrAbort(kInstallFailed, "The add-in library cannot be loaded", reason.c_str());
  auto callInfo = reinterpret_cast<CallInfo>(dlsym(handle, "WqGetCallInfo"));
  if (!callInfo) MoxStrAbort(kInstallFailed, "The add-in library has no WqGetCallInfo", path);
  const SSAddinFuncEntry* table = callInfo();
  if (!table) MoxStrAbort(kInstallFailed, "The add-in library gave no function table", path);
  const auto note = reinterpret_cast<NoteUserFunc>(WqFindSuiteExport("SSNoteUserFunc"));
  int32_t installed = 0;
  for (int i = 0; i < kMaxRecords && !IsEnd(table[i]); ++i)
    if (Install(path, table[i], note)) ++installed;
  return WqMakeIntData(installed);
}

// UNBIND_C_LIBRARY@(PATH): the macro functions the library registered are
// removed (the library itself stays loaded, so nothing handed out dangles);
// the number removed.
MoxData UnbindCLibrary(int32_t count, const MoxData* args) {
  if (count < 1 || !WqIsString(args[0]))
    MoxStrAbort(kInstallFailed, "An add-in library is named by its full path", "");
  std::vector<std::string> names;
  {
    std::lock_guard<std::mutex> guard(gBoundMu);
    auto it = gBound.find(WqStrPtrFromDataPtr(args[0]));
    if (it != gBound.end()) {
      names = std::move(it->second);
      gBound.erase(it);
    }
  }
  for (const std::string& name : names) host::interp::RegisterCallable(name.c_str(), {});
  return WqMakeIntData(static_cast<int32_t>(names.size()));
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"INSTALL_C_LIBRARY@", &InstallCLibrary},
    {"UNBIND_C_LIBRARY@", &UnbindCLibrary},
};

}  // namespace

std::span<const host::interp::HostBuiltin> AddinBuiltins() { return kBuiltins; }

}  // namespace host::addins
