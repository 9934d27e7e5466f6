// The index of the host's builtins by name, over every family's table; the
// interpreter reaches it through the findBuiltin hook.
#pragma once

#include <string>

#include "../internal/host_builtins.h"

namespace host::interp {

// The builtin of that upper-cased name, or null.
const HostBuiltin* HostBuiltinOfName(const std::string& key);

}  // namespace host::interp
