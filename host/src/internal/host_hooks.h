// The host's hook slots. Where a lower floor must call a body of a higher
// one, it calls through a slot of this record, and the top floor's wiring
// place (builtins/wiring.cpp) fills every slot at load. The slots are listed
// once, in host_hooks.def; the record and its names are made from that list,
// and the host does not start while a slot is empty (WqHostStart names it).
#pragma once

#include <cstdint>
#include <string>

#include "host/api.h"
#include "host/interpreter.h"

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
// The name of the first slot left empty ("HostHooks.ringBell"), null when
// every one is set.
const char* UnwiredHook();

}  // namespace host
