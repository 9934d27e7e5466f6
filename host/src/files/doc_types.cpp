// The suite's document type of a file name, a file's time, and the
// conversion of a document of a later revision; the graphics converter,
// which the stand-in does not have.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "host/files.h"

extern "C" {
HOST_API const char* DezoSprdSfx = "ms";
}

extern "C" HOST_API uint32_t getDocTime(void*, const char* path) {
  struct stat info {};
  if (path == nullptr || path[0] == '\0' || ::stat(path, &info) != 0) return 0;
  return static_cast<uint32_t>(info.st_mtime);
}

extern "C" HOST_API int DocTypeFromName(const char* name) {
  if (!name) return 0;
  const size_t n = std::strlen(name);
  return n > 3 && name[n - 3] == '.' && std::strcmp(name + n - 2, DezoSprdSfx) == 0 ? WQ_DOC_SHEET
                                                                                    : 0;
}

extern "C" HOST_API int FSFilterDocToCurRev(const char* path, char* out) {
  if (out == nullptr) return 0;
  out[0] = '\0';
  if (path != nullptr && std::strlen(path) < 1026) std::strcpy(out, path);
  return 0;
}

extern "C" HOST_API int GCruzudid(void*, void*, int, int) { return ENOSYS; }
