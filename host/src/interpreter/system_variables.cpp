// System variables of the interpreter, kept by upper-cased name. The values
// belong to the interpreter (task 0), never to a task, so no task end
// releases them; MoxGetSysVar hands out the stored handle itself.
#include <map>
#include <mutex>
#include <string>

#include "host/testing/interpreter_testing.h"
#include "interpreter_state.h"

namespace host::interp {
namespace {

std::map<std::string, MoxData>& Variables() {
  static auto* variables = new std::map<std::string, MoxData>();  // never destroyed
  return *variables;
}

using Guard = std::lock_guard<SpinLock>;

}  // namespace

void StoreSystemVariable(const std::string& name, MoxData value) {
  MoxData copy = value ? WqTaskCopyData(0, value) : 0;
  MoxData old = 0;
  {
    Guard guard(InterpreterLock());
    if (copy) {
      MoxData& slot = Variables()[NameKey(name.c_str())];
      old = slot;
      slot = copy;
    } else if (auto it = Variables().find(NameKey(name.c_str())); it != Variables().end()) {
      old = it->second;
      Variables().erase(it);
    }
  }
  WqFreeData(old);
}

}  // namespace host::interp

using namespace host::interp;

extern "C" {

MoxData MoxGetSysVar(const char* name) {
  std::string key = NameKey(name);
  Guard guard(InterpreterLock());
  auto it = Variables().find(key);
  return it == Variables().end() ? 0 : it->second;
}

}  // extern "C"

namespace hosttest {

void SetSystemVariable(const std::string& name, MoxData value) { StoreSystemVariable(name, value); }

void ClearSystemVariable(const std::string& name) { StoreSystemVariable(name, 0); }

void ClearSystemVariables() {
  std::map<std::string, MoxData> old;
  {
    Guard guard(InterpreterLock());
    old.swap(Variables());
  }
  for (const auto& [name, value] : old) WqFreeData(value);
}

}  // namespace hosttest
