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

}  // namespace host::prefs
