// The undo journal's state in the sheet context (SSUndoJournal): the write
// buffer, the journal's temporary file and descriptor, the replay's stream,
// id lists and deferred releases, and the structural range that the insert
// and delete commands leave for the undo of their inverse.
//
// Made zero-filled with the context; context set-up sets undoFd to -1 and
// allocates the buffer, releasing the document closes the file, deletes it
// and frees the buffer. The descriptor and the read stream are never open
// at the same time.
#pragma once

#include <cstdint>
#include <cstdio>

#include "state/cell.h"

namespace gridwork {

// The write buffer starts at kUndoBufferWords words and doubles while a
// command's notes fill it, up to kUndoBufferMaxWords; only then do its
// contents go to the file, in blocks of that size.
inline constexpr int kUndoBufferWords = 5000;
inline constexpr int kUndoBufferMaxWords = 1 << 19;

struct SSUndoJournal {
  uint16_t* undoBuffer;       // undoCapacity words
  std::FILE* undoReadStream;  // open only while Undo replays
  int32_t undoDeferredFrees;  // int array of ids released after the replay
  char* undoPath;             // task string; null until the file is made
  int32_t undoSeekFailed;
  int32_t undoFd;  // -1 when closed
  int32_t undoFill;
  int32_t undoActive;
  int32_t undoStructCount;
  int32_t undoSuspended;
  int32_t undoReplaying;
  int32_t undoBytes;
  SSRange undoStructRange;
  int32_t undoFileMade;
  int32_t undoReadCount;
  // Set by PutCell when it replaces a protected cell; cleared by UndoStart.
  int32_t protectedOverwrite;
  int32_t undoCapacity;  // words of undoBuffer
};

}  // namespace gridwork
