// Code generation of one module: the symbols of the module (functions,
// variables, record types), the shared constant table and import list, and
// each function's words. The function compiler lives in function_code.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "compiler.h"

namespace moxc {

// What the function compiler asks of its module.
class ModuleContext {
 public:
  virtual ~ModuleContext() = default;
  // Index of an own function, or -1.
  virtual int FunctionIndex(const std::string& name) const = 0;
  // Index of a module or global variable, or -1.
  virtual int VariableIndex(const std::string& name) const = 0;
  virtual int GlobalIndex(const std::string& name) const = 0;
  virtual const std::string& VariableType(int index) const = 0;
  virtual const std::string& GlobalType(int index) const = 0;
  // The declared record type, or null.
  virtual const Record* FindRecord(const std::string& name) const = 0;
  // Marks a type name as used by the module (its record goes into the image).
  virtual void UseType(const std::string& type) = 0;
  // The slot of a constant, added at first use.
  virtual uint16_t ConstantSlot(const Constant& c, const SourcePos& at) = 0;
  // The provisional index of an import (fixed up once all are known).
  virtual uint16_t ImportIndex(const std::string& name) = 0;
};

// A compiled function body before the module is laid out: its words and
// where they name an own function or an import, to be filled in later.
struct FunctionCode {
  std::vector<uint16_t> words;     // from the prologue on
  std::vector<size_t> ownCalls;    // word positions holding an own function index
  std::vector<size_t> importRefs;  // word positions holding a provisional import index
};

// Compiles one function; throws CompileError.
FunctionCode CompileFunction(const Function& f, ModuleContext& module);

}  // namespace moxc
