// SAVE_PREFERENCES@(): the preferences written back to the file they were
// loaded from (WQ_PREFS_FILE), whole, in the form the store loads, through
// the runtime's replacement (mode 0600), so a failed save leaves the old
// file as it was. 1 when saved, 0 when no
// preferences file is set; a failed write raises 4135 with the path.
#include <string>

#include "../internal/host_builtins.h"
#include "host/interpreter.h"
#include "pref_store.h"
#include "runtime/file_replace.h"

namespace host::prefs {
namespace {

bool WriteBeside(const std::string& path, const std::string& bytes) {
  wqrt::ReplaceOptions options;
  options.mode = 0600;
  return wqrt::ReplaceFile(path.c_str(), bytes, options) == 0;
}

MoxData SavePreferences(int32_t, const MoxData*) {
  const std::string path = PreferencesFilePath();
  if (path.empty()) return WqMakeIntData(0);
  if (!WriteBeside(path, PreferencesFileText()))
    MoxStrAbort(4135, "The preferences cannot be saved", path.c_str());
  return WqMakeIntData(1);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"SAVE_PREFERENCES@", &SavePreferences},
};

}  // namespace

std::span<const host::interp::HostBuiltin> PreferenceBuiltins() { return kBuiltins; }

}  // namespace host::prefs
