// The suite's document type of a file name, and the conversion of a
// document of a later revision.
#include <cstring>

#include "host/files.h"

extern "C" HOST_API int DocTypeFromName(const char* name) {
  if (!name) return 0;
  const size_t n = std::strlen(name);
  return n > 3 && std::strcmp(name + n - 3, ".ms") == 0 ? WQ_DOC_SHEET : 0;
}

extern "C" HOST_API int FSFilterDocToCurRev(const char* path, char* out) {
  if (out == nullptr) return 0;
  out[0] = '\0';
  if (path != nullptr && std::strlen(path) < 1026) std::strcpy(out, path);
  return 0;
}
