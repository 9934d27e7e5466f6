// Libraries the host opens by full path for the suite and for add-ins: one
// dlopen handle per path, kept for the process (nothing is unloaded, so
// tables and functions handed out stay valid).
#pragma once

#include <string>

namespace host::shlib {

// The handle of the library at `path`, opened with immediate binding on the
// first call; null with the reason when the path is not a full path or the
// library cannot be opened.
void* OpenLibrary(const char* path, std::string* reason);

}  // namespace host::shlib
