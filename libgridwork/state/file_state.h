// The file subsystem's record in the sheet context: the two loading flags
// the formula code tests, the buffer a document is written into in memory,
// and the buffer it is read from.
// Buffers are task blocks of the context's owner.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSFileState {
  int32_t loadingFlags[2];
  char* writeBuf;
  int32_t writeFill;
  int32_t writeSize;
  char* readBuf;
  int32_t readPos;
  int32_t readLength;
  int32_t fileInProgress;
};

}  // namespace gridwork
