// The preference store: texts by code, kept in memory for the process. Set
// by tests or loaded from a file; a change sends the notices of
// pref_interest.
#pragma once

#include <cstdint>
#include <string>

namespace host::prefs {

// Sends the change notice of a code to every task registered for it.
void NotifyInterestedTasks(int32_t code, bool editLinesOnly);

}  // namespace host::prefs
