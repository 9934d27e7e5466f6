/*
 * Holds the one record of slots and expands host_hooks.def over it twice, to name the first null
 * slot and to clear one by name.
 */
#include "host_hooks.h"

#include "host/testing/hooks_testing.h"

namespace host {

HostHooks& HookSlots() {
  // Built on the first call, so code that runs at load can already fill slots.
  static HostHooks hooks;
  return hooks;
}

const char* UnwiredHook() {
  const HostHooks& hooks = HookSlots();
#define HOST_HOOK(name, ...) \
  if (hooks.name == nullptr) return "HostHooks." #name;
#include "host_hooks.def"
#undef HOST_HOOK
  return nullptr;
}

}  // namespace host

namespace hosttest {

const char* UnwiredHostHook() { return host::UnwiredHook(); }

bool UnsetHostHook(const std::string& name) {
  host::HostHooks& hooks = host::HookSlots();
#define HOST_HOOK(slot, ...)        \
  if (name == "HostHooks." #slot) { \
    hooks.slot = nullptr;           \
    return true;                    \
  }
#include "host_hooks.def"
#undef HOST_HOOK
  return false;
}

}  // namespace hosttest
