// The host's one wiring place: every hook slot of the lower floors
// (internal/host_hooks.def) gets the body of the floor above that serves it,
// at load. Only this file names both sides. Hooks that are registrations
// rather than slots (the task-end hooks, the host message handlers) stay with
// the families that register them.
#include "../dialogs/dialog_window.h"
#include "../internal/busy_cursor.h"
#include "../internal/host_hooks.h"
#include "../internal/host_status.h"
#include "../internal/host_windows.h"
#include "../olap/olap_element_picker.h"
#include "host/testing/hooks_testing.h"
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
      .messageMacroDone = &dialogs::RefreshRunningDialog,
      .ownProgramStart = &olap::OwnProgramStart,
  };
}

[[maybe_unused]] const bool wired = (WireHooks(), true);

}  // namespace
}  // namespace host

namespace hosttest {

void WireHostHooks() { host::WireHooks(); }

}  // namespace hosttest
