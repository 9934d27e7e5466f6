// Test API of the interpreter's module table: what MoxInstallModule
// installed, in order, and how often the start index of a module was asked.
#pragma once

#include <string>
#include <vector>

#include "host/api.h"
#include "host/modules.h"

namespace hosttest {

struct InstalledModule {
  std::string name;
  std::string sourcePath;
  std::vector<std::string> functions;  // directory order
  const MoxModuleHeader* header = nullptr;
};

HOST_API std::vector<InstalledModule> InstalledModules();
// How often MoxGetModuleStartInd was asked, for the process.
HOST_API int ModuleStartIndQueries();

}  // namespace hosttest
