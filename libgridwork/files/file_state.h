// The file subsystem's record in the sheet context: the two loading flags
// the formula code tests, the buffer a document is written into in memory and
// the buffer it is read from, and the lines of the loaded file that this
// program does not read itself, kept so that a save writes them back.
// Buffers are task blocks of the context's owner; the kept lines are int
// arrays of string objects in the object heap (they go with the heap).
#pragma once

#include <cstdint>

namespace gridwork {

// Groups of kept lines, by where the writer puts them back.
inline constexpr int kKeptBeforeRevision = 0;  // comments and link directives
inline constexpr int kKeptBeforeAttrs = 1;     // hooks, callbacks, colour map, typefaces
inline constexpr int kKeptAfterAttrs = 2;      // every later section before the cells
inline constexpr int kKeptGroups = 3;

struct SSFileState {
  int32_t loadingFlags[2];
  char* writeBuf;
  int32_t writeFill;
  int32_t writeSize;
  char* readBuf;
  int32_t readPos;
  int32_t readLength;
  int32_t fileInProgress;
  uint32_t keptLines[kKeptGroups];
};

}  // namespace gridwork
