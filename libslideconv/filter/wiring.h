// The one place that installs every hook of libslideconv's lower floors: each slot gets the body
// of the floor above that serves it, once at load; an import does not start while one is empty.
#pragma once

namespace slideconv {

// Installs every hook (again, for a test that emptied one).
void WireHooks();
// The name of the first slot left empty ("pptChartRoads.handleChart97"), null when every one is
// set.
const char* UnwiredHook();

}  // namespace slideconv
