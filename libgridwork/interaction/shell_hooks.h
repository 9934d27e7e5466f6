// What the floors below ask of the module shell: the exit command, the
// shutdown of an instance whose document has closed, the host's callback that
// frees every instance of a task, and reloading the document in place. The
// shell's bodies are installed by shell/wiring.cpp at load time.
#pragma once

#include "host/tasks.h"

namespace gridwork {

struct SSContext;

struct SSShellHooks {
  int (*exit)(SSContext* ctx);
  void (*shutDown)(SSContext* ctx);
  WqTaskDataFreeFunc freeTaskInstances;
  void (*revert)(SSContext* ctx, int keepCalcOff);
};
void SetShellHooks(const SSShellHooks& hooks);
const SSShellHooks& ssShellHooks();
// Each calls its hook; without the shell nothing is done (ShellExit gives 0).
int ShellExit(SSContext* ctx);
void ShellShutDown(SSContext* ctx);
void ShellRevert(SSContext* ctx, int keepCalcOff);
// The callback handed to the host with a task's instance data.
WqTaskDataFreeFunc ShellFreeTaskInstances();

}  // namespace gridwork
