// Services that the commands call and that are not in the tree yet: host
// calls the stand-in does not offer. Each has its least body here until its
// owner provides it (named with each); the behaviour given is all the
// commands rely on. Least bodies of the sheet's own folders sit with their
// owners.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "host/tasks.h"

namespace gridwork {

struct SSContext;

// host: the file mode for the owner's read and write plus the group's and
// others' access codes (0 none, 1 read, 2 read and write).
int WqChmodValueFromCodes(const char* path, int groupCode, int othersCode);
// host: tells the file service's listeners what happened to the path.
void FSPokeAll(const char* path, int what);

}  // namespace gridwork
