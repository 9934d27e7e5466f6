// The export tables of the modules the host runs as tasks, one per
// application type (WqSetModuleExports). The window manager, the link
// service and the sheet builtins call a module's exports through it; the
// tables belong to the modules and stay valid while registered.
#pragma once

#include <stdint.h>

namespace host::addins {

// The export of that name of the module registered for the application
// type; null when none is registered or its table lacks the name. Takes the
// registry's own lock, so callers may hold any other host lock.
void* ModuleExport(int16_t appType, const char* name);

}  // namespace host::addins
