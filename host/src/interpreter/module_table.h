// The interpreter's table of installed compiled modules (MoxInstallModule),
// in installation order, the index of their functions by upper-cased name,
// and what the interpreter keeps for each module beside its read-only image:
// the module's variables (values of task 0, so that no task end frees them),
// the cells of the global variables it declares (shared by name), the
// bindings of its import records and, per function, whether its code was
// checked and found sound. Module records are never destroyed: a frame may
// still run the code of a module that another installation replaced.
// Guarded by InterpreterLock().
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "call_targets.h"
#include "host/modules.h"
#include "mox_slot.h"

namespace host::interp {

struct FunctionRt {
  const char* name = nullptr;
  const uint16_t* entry = nullptr;
  uint32_t entryWord = 0;  // from the start of the code array
  int32_t line = 0;
  // 0 not checked yet, 1 sound, 2 refused (fault tells why).
  std::atomic<uint8_t> state{0};
  uint16_t params = 0;
  uint16_t locals = 0;
  uint16_t stack = 0;  // operand stack entries it needs
  std::string fault;
};

// A global variable: one cell per upper-cased name for the process.
struct GlobalCell {
  Slot value;
};

struct ImportBinding {
  uint64_t generation = 0;  // 0: never bound
  CallTarget target;
};

struct ModuleRt {
  const MoxModuleHeader* header = nullptr;
  std::string name;
  std::vector<std::string> functionNames;  // directory order
  std::deque<FunctionRt> functions;        // directory order
  size_t codeWords = 0;
  std::vector<int32_t> entryIndex;  // the function at code byte 8 * f, or -1
  std::vector<const char*> imports;
  std::vector<ImportBinding> bindings;
  std::vector<Slot> variables;
  std::vector<GlobalCell*> globals;
  size_t constantCount = 0;
  std::vector<MoxData> texts;  // the text constants as values, made at first use
};

// The function of that upper-cased name.
struct FunctionRef {
  ModuleRt* module = nullptr;
  uint32_t function = 0;
};
std::optional<FunctionRef> FindModuleFunction(const std::string& key);

// The name of the installed module whose directory holds the function of
// that upper-cased name.
std::optional<std::string> ModuleOfFunction(const std::string& key);

// Runs the installers kept by MoxInstallOnDemand that have not run yet (none
// runs twice); true when one ran, so that a lookup that found nothing may be
// made again. Called without InterpreterLock() held.
bool RunPendingInstallers();

// The global variable cell of a name (made at first use).
GlobalCell* GlobalOf(const std::string& key);

// The host's own modules (host/macros/), in the order they are looked in.
// They install with the first lookup of a module function and answer every
// name no installed module holds.
std::span<const MoxModuleHeader* const> HostLibraryModules();

// Forgets the installed modules and the values of their variables and of
// the globals (test reset).
void ClearModules();

}  // namespace host::interp
