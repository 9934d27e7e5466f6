// Builtins of the modules: the host binds a module's export table and makes
// each entry whose name starts with "Moxb" a macro function of that name,
// called with its one argument (as the suite's interpreter calls MoxbSSCall
// with the call array).
#include <cstring>

#include "function_registry.h"
#include "host/interpreter.h"

extern "C" HOST_API void WqBindModuleBuiltins(const WqShlibFunc* table) {
  using Builtin = MoxData (*)(MoxData);
  for (const WqShlibFunc* e = table; e != nullptr && e->name != nullptr; ++e) {
    if (std::strncmp(e->name, "Moxb", 4) != 0 || e->func == nullptr) continue;
    const auto fn = reinterpret_cast<Builtin>(e->func);
    host::interp::RegisterBuiltin(e->name, [fn](int32_t count, const MoxData* args) {
      return fn(count > 0 ? args[0] : 0);
    });
  }
}
