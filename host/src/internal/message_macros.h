// The macros that messages between tasks run (host/src/tasks/
// task_messages.cpp) run inside the receiving task's message wait; a family
// whose wait shows something (a dialog box's window) registers a hook run
// after each, in that task, to show what the macro changed. Internal to the
// host.
#pragma once

namespace host {

void SetMessageMacroDoneHook(void (*hook)());

}  // namespace host
