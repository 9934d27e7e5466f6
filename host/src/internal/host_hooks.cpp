#include "host_hooks.h"

namespace host {

HostHooks& HookSlots() {
  static HostHooks hooks;
  return hooks;
}

}  // namespace host
