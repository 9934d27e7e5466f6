// The link between the preference store and the interest table: the store
// calls NotifyInterestedTasks whenever a numbered preference changes.
#pragma once

#include <cstdint>

namespace host::prefs {

// Sends the change notice of a code to every task registered for it.
void NotifyInterestedTasks(int32_t code, bool editLinesOnly);

}  // namespace host::prefs
