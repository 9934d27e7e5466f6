// MoxInstallModule and the module table. A header is checked before anything
// of it is taken: the words that must point somewhere do, the code array
// starts with its first word, the constant table and record-type list carry
// their fixed first words and the reserved words are zero. A directory walk
// is bounded, so a list that lost its end cannot run away.
#include "module_table.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "host/testing/modules_testing.h"
#include "interpreter_state.h"

namespace host::interp {
namespace {

// More functions than any module holds: a directory without its end.
constexpr size_t kMaxDirectory = 65536;

struct Module {
  const MoxModuleHeader* header;
  std::string name;
  std::vector<std::string> functions;
};

struct Table {
  std::vector<Module> modules;
  std::map<std::string, size_t> functions;  // upper-cased name -> module index
};

Table& T() {
  static auto* table = new Table();  // never destroyed
  return *table;
}

using Guard = std::lock_guard<SpinLock>;

// The function names of a sound header's directory; false for a bad header.
bool Check(const MoxModuleHeader* h, std::vector<std::string>* functions) {
  if (!h || !h->name || !*h->name || !h->sourcePath) return false;
  if (!h->code || !h->codeLast || *h->code != MOX_CODE_FIRST_WORD) return false;
  if (reinterpret_cast<uintptr_t>(h->codeLast) < reinterpret_cast<uintptr_t>(h->code)) return false;
  if (!h->variables || !h->functions || !h->imports || !h->unused || !h->globals) return false;
  if (!h->namePool || !h->constants || h->constantCount < 1 || h->constants[0] != 0) return false;
  if (!h->recordTypes || h->recordTypes[0] != MOX_RECORD_TYPES_TAG) return false;
  if (h->zero[0] || h->zero[1] || h->zero[2]) return false;
  for (size_t i = 0;; ++i) {
    if (i == kMaxDirectory) return false;
    const MoxFunctionRec* f = h->functions[i];
    if (!f) break;
    if (!f->name || !*f->name || !f->entry) return false;
    functions->push_back(f->name);
  }
  return true;
}

// Installs the module, in place of one of the same name; the index is made
// afresh, a name held by several modules standing for the one last in the
// table.
void Install(const MoxModuleHeader* header, std::vector<std::string> functions) {
  Guard guard(InterpreterLock());
  Table& t = T();
  size_t at = t.modules.size();
  for (size_t i = 0; i < t.modules.size(); ++i)
    if (NameKey(t.modules[i].name.c_str()) == NameKey(header->name)) at = i;
  if (at == t.modules.size()) t.modules.push_back({header, header->name, {}});
  t.modules[at].header = header;
  t.modules[at].functions = std::move(functions);
  t.functions.clear();
  for (size_t i = 0; i < t.modules.size(); ++i)
    for (const std::string& name : t.modules[i].functions) t.functions[NameKey(name.c_str())] = i;
}

}  // namespace

std::optional<std::string> ModuleOfFunction(const std::string& key) {
  Guard guard(InterpreterLock());
  auto it = T().functions.find(key);
  if (it == T().functions.end()) return std::nullopt;
  return T().modules[it->second].name;
}

void ClearModules() {
  Guard guard(InterpreterLock());
  T().modules.clear();
  T().functions.clear();
}

}  // namespace host::interp

extern "C" int32_t MoxInstallModule(int32_t count, const void* const* headers) {
  if (!headers || count < 0) return -1;
  int32_t refused = 0;
  for (int32_t i = 0; i < count; ++i) {
    const auto* header = static_cast<const MoxModuleHeader*>(headers[i]);
    std::vector<std::string> functions;
    if (!host::interp::Check(header, &functions)) {
      ++refused;
      continue;
    }
    host::interp::Install(header, std::move(functions));
  }
  return refused;
}

extern "C" int32_t wqMoxGetSourceName(const char* name, char* buffer) {
  if (!buffer) return 0;
  buffer[0] = '\0';
  if (!name) return 0;
  const std::optional<std::string> module =
      host::interp::ModuleOfFunction(host::interp::NameKey(name));
  if (!module) return 0;
  const size_t n = std::min<size_t>(module->size(), WQ_MOX_SOURCE_NAME_MAX);
  std::memcpy(buffer, module->data(), n);
  buffer[n] = '\0';
  return 1;
}

namespace hosttest {

std::vector<InstalledModule> InstalledModules() {
  using namespace host::interp;
  std::lock_guard<host::SpinLock> guard(InterpreterLock());
  std::vector<InstalledModule> out;
  for (const Module& m : T().modules)
    out.push_back({m.name, m.header->sourcePath, m.functions, m.header});
  return out;
}

}  // namespace hosttest
