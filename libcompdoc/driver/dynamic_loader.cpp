// The dynamic-loader wrappers (see dynamic_loader.h). Filters are opened
// with local symbols, so two filters never bind each other's names.
#include "driver/dynamic_loader.h"

#include <dlfcn.h>

namespace compdoc::driver {

std::string last_adl_error;

void* Adlopen(const char* path, int flags) {
  return dlopen(path, ((flags & 1) != 0 ? RTLD_NOW : RTLD_LAZY) | RTLD_LOCAL);
}

void* Adlsym(void* handle, const char* symbol) { return dlsym(handle, symbol); }

const char* Adlerror() {
  const char* text = dlerror();
  last_adl_error = text != nullptr ? text : "";
  return last_adl_error.c_str();
}

int Adlclose(void* handle) { return dlclose(handle) == 0 ? 0 : -1; }

}  // namespace compdoc::driver
