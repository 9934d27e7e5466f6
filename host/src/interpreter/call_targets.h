// What a name resolves to when it is called, in MoxCallByName's order: a
// function registered in C, a host builtin (the numbered ones included), a
// function of an installed module. Registrations and installations bump one
// generation counter, which the modules' import bindings compare with theirs
// to bind again after a change.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "function_registry.h"
#include "host/interpreter.h"

namespace host::interp {

struct ModuleRt;

struct CallTarget {
  enum class Kind : uint8_t { kUndefined, kCallable, kBuiltin, kModule } kind = Kind::kUndefined;
  std::shared_ptr<const Callable> callable;
  MoxFunction builtin = nullptr;
  ModuleRt* module = nullptr;
  uint32_t function = 0;     // index in the module's directory
  bool fromOutside = false;  // a name from outside input may call it
};

// `key` is the upper-cased name.
CallTarget ResolveTarget(const std::string& key);

// The text of the refusal of a target that a formula may not call:
// "NAME may not be called from a formula".
std::string FormulaRefusal(const char* name);

uint64_t BindingGeneration();
void BumpBindingGeneration();

}  // namespace host::interp
