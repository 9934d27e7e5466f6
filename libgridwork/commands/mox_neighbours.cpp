// Least bodies (weak, so that the real service wins once it lands) of the
// services in mox_neighbours.h: each does the smallest thing that keeps its
// callers correct, nothing more.
#include "commands/mox_neighbours.h"

#include <cstdio>
#include <cstring>

#include "host/files.h"
#include "host/texts.h"
#include "model/doc_open.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "state/macro_state.h"

namespace gridwork {

__attribute__((weak)) int WqChmodValueFromCodes(const char* /*path*/, int groupCode,
                                                int othersCode) {
  auto bits = [](int code) { return code >= 2 ? 6 : code == 1 ? 4 : 0; };
  return 0600 | (bits(groupCode) << 3) | bits(othersCode);
}

__attribute__((weak)) void FSPokeAll(const char* /*path*/, int /*what*/) {}

}  // namespace gridwork
