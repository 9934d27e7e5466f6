// The one place that installs every hook of the lower floors: each slot gets
// the body of the floor above that serves it. It runs once at load, before
// any context exists; a sheet task does not start while a slot is empty.
#pragma once

namespace gridwork {

// Installs every hook (again, for a test that replaced one).
void ssWireHooks();
// The name of the first slot left empty ("SSFrontEndHooks.callBack",
// "Zbuiltins[12] bltMIRR"), null when every one is set.
const char* ssUnwiredHook();

}  // namespace gridwork
