// The module shell's hooks (shell_hooks.h).
#include "interaction/shell_hooks.h"

namespace gridwork {
namespace {
// Zero-initialised, so the hooks are null until SetShellHooks runs, and the wrappers test for
// that.
SSShellHooks shell{};
}  // namespace

// Replaces the whole set: a member left null in hooks switches that hook off.
void SetShellHooks(const SSShellHooks& hooks) { shell = hooks; }
const SSShellHooks& ssShellHooks() { return shell; }

int ShellExit(SSContext* ctx) { return shell.exit ? shell.exit(ctx) : 0; }

void ShellShutDown(SSContext* ctx) {
  if (shell.shutDown) shell.shutDown(ctx);
}

void ShellRevert(SSContext* ctx, int keepCalcOff) {
  if (shell.revert) shell.revert(ctx, keepCalcOff);
}

// Hands out the pointer without calling it; it may be null.
WqTaskDataFreeFunc ShellFreeTaskInstances() { return shell.freeTaskInstances; }

}  // namespace gridwork
