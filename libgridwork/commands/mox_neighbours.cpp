// Least bodies (weak, so that the real service wins once it lands) of the
// services in mox_neighbours.h: each does the smallest thing that keeps its
// callers correct, nothing more.
#include "commands/mox_neighbours.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/files.h"
#include "host/texts.h"
#include "model/doc_open.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "state/macro_state.h"

namespace gridwork {

__attribute__((weak)) int MakeAbsolutePathname(char* out, const char* path, int /*flag*/) {
  std::string absolute;
  if (path[0] != '/') {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) return -1;
    absolute = std::string(cwd) + "/";
  }
  absolute += path;
  if (absolute.size() > static_cast<size_t>(kMoxPathMax)) return -1;
  std::memcpy(out, absolute.c_str(), absolute.size() + 1);
  return 0;
}

__attribute__((weak)) int WqChmodValueFromCodes(const char* /*path*/, int groupCode,
                                                int othersCode) {
  auto bits = [](int code) { return code >= 2 ? 6 : code == 1 ? 4 : 0; };
  return 0600 | (bits(groupCode) << 3) | bits(othersCode);
}

__attribute__((weak)) void FSPokeAll(const char* /*path*/, int /*what*/) {}

}  // namespace gridwork
