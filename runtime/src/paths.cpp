// Path services: separators, joining and splitting, extensions, and the home
// and per-user directories.
//
// The functions that split or join turn backslashes into slashes in place. The
// per-user directory (home + "/" + DezoUserDirEntName) is formed on the first
// call that needs it and kept for the life of the process.
#include "runtime/paths.h"

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" {
RT_API const char* DezoUserDirEntName = "wqhome";
}

namespace wqrt {
namespace {

// The per-user directory, once formed.
std::string DezoUserDir;

const char* Env(const char* first, const char* second) {
  const char* v = std::getenv(first);
  return v != nullptr ? v : std::getenv(second);
}

}  // namespace
}  // namespace wqrt

extern "C" {

RT_API int WqSysDosUnixPath(char* path) {
  for (char* p = path; p != nullptr && *p != '\0'; ++p)
    if (*p == '\\') *p = '/';
  return 0;
}

RT_API char* WqMakePath(char* out, const char* directory, const char* name) {
  if (out == nullptr) return nullptr;
  const char* dir = directory != nullptr ? directory : ".";
  const char* file = name != nullptr ? name : "";
  const size_t d = std::strlen(dir), f = std::strlen(file);
  std::memmove(out, dir, d);
  out[d] = '/';
  std::memmove(out + d + 1, file, f);
  out[d + 1 + f] = '\0';
  WqSysDosUnixPath(out);
  return out;
}

RT_API int WqParsePath(char* path, char* directory, char* name) {
  if (path == nullptr) {
    if (directory != nullptr) std::strcpy(directory, ".");
    if (name != nullptr) name[0] = '\0';
    return 0;
  }
  WqSysDosUnixPath(path);
  char* slash = std::strrchr(path, '/');
  if (slash == nullptr) {
    if (name != nullptr && name != path) std::memmove(name, path, std::strlen(path) + 1);
    if (directory != nullptr) std::strcpy(directory, ".");
    return 0;
  }
  const size_t tail = std::strlen(slash + 1) + 1;
  if (directory == path) {
    if (name != nullptr) std::memmove(name, slash + 1, tail);
    *slash = '\0';
  } else {
    // The directory first: a name written over `path` would destroy it.
    const size_t dirLength = size_t(slash - path);
    if (directory != nullptr) {
      std::memmove(directory, path, dirLength);
      directory[dirLength] = '\0';
    }
    if (name != nullptr) std::memmove(name, path + dirLength + 1, tail);
  }
  return 0;
}

RT_API char* WqReplaceFileExtension(char* path, const char* extension) {
  if (path == nullptr) return nullptr;
  const char* ext = extension != nullptr ? extension : "";
  char* dot = std::strrchr(path, '.');
  if (dot != nullptr) {
    std::memmove(dot + 1, ext, std::strlen(ext) + 1);
  } else {
    const size_t n = std::strlen(path);
    path[n] = '.';
    std::memmove(path + n + 1, ext, std::strlen(ext) + 1);
  }
  return path;
}

RT_API const char* AGetHomeDir(void) { return wqrt::Env("HOME", "home"); }

RT_API const char* AGetWqHomeDir(void) {
  if (const char* v = wqrt::Env("WQHOME", "wqhome")) return v;
  if (wqrt::DezoUserDir.empty()) {
    const char* home = AGetHomeDir();
    if (home == nullptr) return nullptr;
    try {
      wqrt::DezoUserDir =
          std::string(home) + "/" + (DezoUserDirEntName != nullptr ? DezoUserDirEntName : "");
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  return wqrt::DezoUserDir.c_str();
}

}  // extern "C"
