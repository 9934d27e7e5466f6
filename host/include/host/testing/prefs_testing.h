// Test API of the host's preferences: setting and loading them, and what the
// host did (the codes read and the notices sent).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/api.h"
#include "host/prefs.h"

namespace hosttest {

// Sets (or, with an empty text, clears) a preference. When the text changed,
// every task interested in the code gets a change notice.
HOST_API void SetPreference(int32_t code, const std::string& text);
// Sets (or, with an empty text, clears) a named preference.
HOST_API void SetPreferenceByName(const std::string& key, const std::string& text);
// Sends the change notice of a code to the interested tasks without changing
// anything (editLinesOnly goes into the notice).
HOST_API void NotifyPreferenceChanged(int32_t code, bool editLinesOnly = false);
// Forgets every preference, numbered and named (no notices).
HOST_API void ClearPreferences();

// Reads preferences from a file of "code<blank or '='>text" lines, or
// "key<blank or '='>text" for named ones (a key starts with a letter and
// holds letters, digits and '_'); '#' comment lines and blank lines are
// skipped, the text runs to the line end with its surrounding blanks removed.
// Each is set as SetPreference or SetPreferenceByName does.
// Returns false when the file cannot be read; malformed lines are counted
// in `rejected`. When the variable WQ_PREFS_FILE names a file, the host loads
// it at its first preference call.
HOST_API bool LoadPreferencesFile(const std::string& path, int* rejected = nullptr);

// Codes read with GetProfileByCode or getProfileSizePos, oldest first (the
// most recent 4096).
HOST_API std::vector<int32_t> PreferencesRead();
HOST_API void ClearPreferencesRead();

struct PrefsNoticeSent {
  TaskId task = 0;
  int32_t code = 0;
  bool delivered = false;  // false when the send failed (task gone)
};
HOST_API std::vector<PrefsNoticeSent> PrefsNoticesSent();
HOST_API void ClearPrefsNoticesSent();

// The codes a task is registered for, ascending.
HOST_API std::vector<int32_t> PreferenceInterest(TaskId task);

}  // namespace hosttest
