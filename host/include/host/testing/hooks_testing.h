// Test API of the host's hook slots (the slots a lower floor calls a higher
// one through, filled at load), by the names a failed start gives
// ("HostHooks.ringBell").
#pragma once

#include <string>

#include "host/api.h"

namespace hosttest {

// The first slot left empty, null when every one is set.
HOST_API const char* UnwiredHostHook();
// Empties the slot; false when there is no slot of that name.
HOST_API bool UnsetHostHook(const std::string& name);
// Fills every slot again, as the load does.
HOST_API void WireHostHooks();

}  // namespace hosttest
