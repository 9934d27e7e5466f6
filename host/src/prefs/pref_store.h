// The link between the preference store and the interest table (the store
// calls NotifyInterestedTasks whenever a numbered preference changes), and
// the store's setters for the rest of the host.
#pragma once

#include <cstdint>
#include <string>

namespace host::prefs {

// Sends the change notice of a code to every task registered for it.
void NotifyInterestedTasks(int32_t code, bool editLinesOnly);

// Sets (an empty text clears) a numbered preference, with its notices, or a
// named one (the macro builtins that change preferences).
void SetByCode(int32_t code, const std::string& text);
void SetByName(const std::string& key, const std::string& text);

// The preferences in the file form the store loads: a "code text" line for
// each numbered one by code, then a "key text" line for each named one by
// key. A line break inside a text is written as a blank.
std::string PreferencesFileText();
// The file the preferences were loaded from (WQ_PREFS_FILE), empty when none.
std::string PreferencesFilePath();

}  // namespace host::prefs
