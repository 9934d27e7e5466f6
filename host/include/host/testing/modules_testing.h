// Test API of the interpreter's module table: what MoxInstallModule
// installed, in order.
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

}  // namespace hosttest
