// The suite's document type of a file name.
#include <cstring>

#include "host/files.h"

extern "C" HOST_API int DocTypeFromName(const char* name) {
  if (!name) return 0;
  const size_t n = std::strlen(name);
  return n > 3 && std::strcmp(name + n - 3, ".ms") == 0 ? WQ_DOC_SHEET : 0;
}
