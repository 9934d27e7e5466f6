// The host's hook slots. Where a lower floor must call a body of a higher
// one, it calls through a slot of this record, and the top floor's wiring
// place (builtins/wiring.cpp) fills every slot at load. The slots are listed
// once, in host_hooks.def; the record and its names are made from that list.
#pragma once

#include <cstdint>
#include <string>

#include "host/api.h"

namespace host {

namespace interp {
struct HostBuiltin;
}

struct HostHooks {
#define HOST_HOOK(name, result, ...) result (*name)(__VA_ARGS__) = nullptr;
#include "host_hooks.def"
#undef HOST_HOOK
};

// The slots in force.
HostHooks& HookSlots();

}  // namespace host
