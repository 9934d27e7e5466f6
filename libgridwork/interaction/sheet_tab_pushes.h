// The bodies of the sheet tab strip's push callbacks (display/tabs/sheet_tabs.h),
// under the same names; the strip is laid out by the display below, so the
// shell's wiring installs them (display/tabs/tab_push_hooks.h).
#pragma once

#include "host/tasks.h"
#include "host/widgets.h"

namespace gridwork::tabpushes {

void PPushed(WqWidget tab, TaskId task);
void cbackNew(WqWidget button, TaskId task);
void cbackAllLeft(WqWidget button, TaskId task);
void cbackLeft(WqWidget button, TaskId task);
void cbackRight(WqWidget button, TaskId task);
void cbackAllRight(WqWidget button, TaskId task);

}  // namespace gridwork::tabpushes
