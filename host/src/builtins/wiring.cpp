// The host's one wiring place: every hook slot of the lower floors
// (internal/host_hooks.def) gets the body of the floor above that serves it,
// at load. Only this file names both sides.
#include "../internal/busy_cursor.h"
#include "../internal/host_hooks.h"
#include "../internal/host_status.h"
#include "../internal/host_windows.h"
#include "host/x11.h"
#include "host_builtins.h"

namespace host {
namespace {

void WireHooks() {
  HookSlots() = {
      .findBuiltin = &interp::HostBuiltinOfName,
      .ownerOfHostWindow = &OwnerOfHostWindow,
      .endHourglass = &EndHourglass,
      .ringBell = &RingTheBell,
      .showStatusMessage = &ShowStatusMessage,
  };
}

[[maybe_unused]] const bool wired = (WireHooks(), true);

}  // namespace
}  // namespace host
