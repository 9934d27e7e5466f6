// The undo journal's record in the sheet context: whether the running
// command journals, the journal's temporary file, the replay with its
// deferred releases, and the two overwrite flags that the warning after an
// operation reads. Made zero-filled with the context.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSUndoState {
  int32_t capture;           // the running command journals its changes
  int32_t suspended;
  int32_t replaying;         // Undo is replaying the journal
  int32_t deferredReleases;  // int array of ids released after the replay
  int32_t descriptor;        // the journal file, -1 when not open
  uint32_t flags;
  int32_t dataOverwritten;
  int32_t protectedOverwritten;  // a protected cell or format was overwritten
};

}  // namespace gridwork
