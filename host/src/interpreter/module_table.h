// The interpreter's table of installed compiled modules (MoxInstallModule),
// in installation order, and the index of their functions by upper-cased
// name. The headers stay their libraries'; the table keeps pointers to them
// (libraries are never unloaded). Guarded by InterpreterLock().
#pragma once

#include <optional>
#include <string>

namespace host::interp {

// The name of the installed module whose directory holds the function of
// that upper-cased name.
std::optional<std::string> ModuleOfFunction(const std::string& key);

void ClearModules();

}  // namespace host::interp
