// MoxInstallModule and the module table. A header is checked before anything
// of it is taken: the words that must point somewhere do, the code array
// starts with its first word, the constant table and record-type list carry
// their fixed first words and the reserved words are zero. A directory walk
// is bounded, so a list that lost its end cannot run away. The functions'
// code is checked later, before each first runs (code_verifier.h).
#include "module_table.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "host/mox_code.h"
#include "host/testing/modules_testing.h"
#include "interpreter_state.h"

namespace host::interp {
namespace {

// More entries than any module holds: a list without its end.
constexpr size_t kMaxDirectory = 65536;

struct Table {
  std::vector<ModuleRt*> modules;                // installation order
  std::map<std::string, FunctionRef> functions;  // upper-cased name
  // The host's own modules: found after every installed module, never
  // replaced or forgotten, absent from the installed modules' numbering.
  std::vector<ModuleRt*> library;
  std::map<std::string, FunctionRef> libraryFunctions;
  std::vector<std::unique_ptr<ModuleRt>> records;  // every module ever installed
  std::map<std::string, std::unique_ptr<GlobalCell>> globals;
};

Table& T() {
  static auto* table = new Table();  // never destroyed
  return *table;
}

using Guard = std::lock_guard<SpinLock>;

size_t Count(const void* const* list) {
  size_t n = 0;
  while (n < kMaxDirectory && list[n]) ++n;
  return n;
}

// The module record of a sound header; null for a bad header.
std::unique_ptr<ModuleRt> Check(const MoxModuleHeader* h) {
  if (!h || !h->name || !*h->name || !h->sourcePath) return nullptr;
  if (!h->code || !h->codeLast || *h->code != MOX_CODE_FIRST_WORD) return nullptr;
  const auto first = reinterpret_cast<uintptr_t>(h->code),
             last = reinterpret_cast<uintptr_t>(h->codeLast);
  if (last < first || (last - first) % 4 != 0) return nullptr;
  if (!h->variables || !h->functions || !h->imports || !h->unused || !h->globals) return nullptr;
  if (!h->namePool || !h->constants || h->constantCount < 1 || h->constants[0] != 0) return nullptr;
  if (h->constantCount > kMaxDirectory) return nullptr;
  if (!h->recordTypes || h->recordTypes[0] != MOX_RECORD_TYPES_TAG) return nullptr;
  if (h->zero[0] || h->zero[1] || h->zero[2]) return nullptr;
  auto m = std::make_unique<ModuleRt>();
  m->header = h;
  m->name = h->name;
  m->codeWords = static_cast<size_t>((last + 4 - first) / 2);
  m->entryIndex.assign(m->codeWords / 4 + 1, -1);
  m->constantCount = h->constantCount;
  const size_t functions = Count(reinterpret_cast<const void* const*>(h->functions));
  if (functions == kMaxDirectory) return nullptr;
  for (size_t i = 0; i < functions; ++i) {
    const MoxFunctionRec* f = h->functions[i];
    if (!f->name || !*f->name || !f->entry) return nullptr;
    m->functionNames.push_back(f->name);
    FunctionRt& rt = m->functions.emplace_back();
    rt.name = f->name;
    rt.entry = f->entry;
    rt.line = f->line;
    // An entry outside the code, or off the 8-byte grid, makes the function
    // refuse to run; the others install.
    const auto at = reinterpret_cast<uintptr_t>(f->entry);
    if (at < first || at >= last + 4 || (at - first) % mox::kEntryAlign != 0) {
      rt.state = 2;
      rt.fault = "its entry is not at a multiple of 8 bytes inside the code";
      continue;
    }
    rt.entryWord = static_cast<uint32_t>((at - first) / 2);
    m->entryIndex[rt.entryWord / 4] = static_cast<int32_t>(i);
  }
  const size_t imports = Count(reinterpret_cast<const void* const*>(h->imports));
  if (imports == kMaxDirectory) return nullptr;
  for (size_t i = 0; i < imports; ++i) {
    if (!h->imports[i]->name) return nullptr;
    m->imports.push_back(h->imports[i]->name);
  }
  m->bindings.resize(imports);
  const size_t variables = Count(reinterpret_cast<const void* const*>(h->variables));
  const size_t globals = Count(reinterpret_cast<const void* const*>(h->globals));
  if (variables == kMaxDirectory || globals == kMaxDirectory) return nullptr;
  for (size_t i = 0; i < globals; ++i)
    if (!h->globals[i]->name) return nullptr;
  m->variables.resize(variables);
  return m;
}

GlobalCell* GlobalLocked(const std::string& key) {
  auto& cell = T().globals[key];
  if (!cell) cell = std::make_unique<GlobalCell>();
  return cell.get();
}

// Installs the module, in place of one of the same name; the index is made
// afresh, a name held by several modules standing for the one last in the
// table.
void Install(std::unique_ptr<ModuleRt> module) {
  Guard guard(InterpreterLock());
  Table& t = T();
  const size_t globals = Count(reinterpret_cast<const void* const*>(module->header->globals));
  for (size_t i = 0; i < globals; ++i)
    module->globals.push_back(GlobalLocked(NameKey(module->header->globals[i]->name)));
  ModuleRt* m = module.get();
  t.records.push_back(std::move(module));
  size_t at = t.modules.size();
  for (size_t i = 0; i < t.modules.size(); ++i)
    if (NameKey(t.modules[i]->name.c_str()) == NameKey(m->name.c_str())) at = i;
  if (at == t.modules.size()) {
    // A new module's names stand for it over those of earlier modules.
    t.modules.push_back(m);
    for (size_t f = 0; f < m->functionNames.size(); ++f)
      t.functions.insert_or_assign(NameKey(m->functionNames[f].c_str()),
                                   FunctionRef{m, static_cast<uint32_t>(f)});
    return;
  }
  // A replaced module may have dropped names that a module before it holds.
  t.modules[at] = m;
  t.functions.clear();
  for (ModuleRt* mod : t.modules)
    for (size_t f = 0; f < mod->functionNames.size(); ++f)
      t.functions[NameKey(mod->functionNames[f].c_str())] = {mod, static_cast<uint32_t>(f)};
}

std::mutex g_pendingMutex;
std::vector<MoxInstaller> g_pending;  // MoxInstallOnDemand's, not run yet

// Installs the host's own modules, once for the process.
void InstallLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const MoxModuleHeader* h : HostLibraryModules()) {
      auto module = Check(h);
      if (!module) continue;
      Guard guard(InterpreterLock());
      Table& t = T();
      ModuleRt* m = module.get();
      t.records.push_back(std::move(module));
      t.library.push_back(m);
      for (size_t f = 0; f < m->functionNames.size(); ++f)
        t.libraryFunctions.emplace(NameKey(m->functionNames[f].c_str()),
                                   FunctionRef{m, static_cast<uint32_t>(f)});
    }
  });
}

const FunctionRef* FindLocked(const std::string& key) {
  const Table& t = T();
  auto it = t.functions.find(key);
  if (it != t.functions.end()) return &it->second;
  auto lib = t.libraryFunctions.find(key);
  if (lib != t.libraryFunctions.end()) return &lib->second;
  return nullptr;
}

}  // namespace

std::optional<FunctionRef> FindModuleFunction(const std::string& key) {
  InstallLibrary();
  Guard guard(InterpreterLock());
  const FunctionRef* f = FindLocked(key);
  if (!f) return std::nullopt;
  return *f;
}

std::optional<std::string> ModuleOfFunction(const std::string& key) {
  InstallLibrary();
  for (int round = 0; round < 2; ++round) {
    {
      Guard guard(InterpreterLock());
      if (const FunctionRef* f = FindLocked(key)) return f->module->name;
    }
    if (round == 0 && !RunPendingInstallers()) break;
  }
  return std::nullopt;
}

bool RunPendingInstallers() {
  std::vector<MoxInstaller> due;
  {
    std::lock_guard<std::mutex> lock(g_pendingMutex);
    due.swap(g_pending);
  }
  for (MoxInstaller install : due) install();
  if (!due.empty()) BumpBindingGeneration();
  return !due.empty();
}

GlobalCell* GlobalOf(const std::string& key) {
  Guard guard(InterpreterLock());
  return GlobalLocked(key);
}

void ClearModules() {
  std::vector<Slot> values;
  {
    Guard guard(InterpreterLock());
    Table& t = T();
    std::vector<ModuleRt*> all = t.modules;
    all.insert(all.end(), t.library.begin(), t.library.end());
    for (ModuleRt* m : all) {
      for (Slot& v : m->variables) {
        values.push_back(v);
        v = Slot();
      }
      for (MoxData& text : m->texts) {
        values.push_back(Slot::Owned(text));
        text = 0;
      }
    }
    for (auto& [name, cell] : t.globals) {
      values.push_back(cell->value);
      cell->value = Slot();
    }
    t.modules.clear();
    t.functions.clear();
  }
  for (Slot& v : values) Drop(v);
  BumpBindingGeneration();
}

}  // namespace host::interp

extern "C" int32_t MoxInstallModule(int32_t count, const void* const* headers) {
  if (!headers || count < 0) return -1;
  int32_t refused = 0;
  for (int32_t i = 0; i < count; ++i) {
    auto module = host::interp::Check(static_cast<const MoxModuleHeader*>(headers[i]));
    if (!module) {
      ++refused;
      continue;
    }
    host::interp::Install(std::move(module));
  }
  host::interp::BumpBindingGeneration();
  return refused;
}

extern "C" void MoxInstallOnDemand(MoxInstaller installer) {
  if (!installer) return;
  std::lock_guard<std::mutex> lock(host::interp::g_pendingMutex);
  host::interp::g_pending.push_back(installer);
}

namespace {
std::atomic<int> startIndQueries{0};
}  // namespace

extern "C" int32_t MoxGetModuleStartInd(const char* name) {
  using namespace host::interp;
  startIndQueries.fetch_add(1, std::memory_order_relaxed);
  if (!name) return 0;
  const std::string key = NameKey(name);
  for (int round = 0; round < 2; ++round) {
    {
      Guard guard(InterpreterLock());
      int32_t start = 1;
      for (const ModuleRt* m : T().modules) {
        if (NameKey(m->name.c_str()) == key) return start;
        start += static_cast<int32_t>(m->functionNames.size());
      }
    }
    if (round == 0 && !RunPendingInstallers()) break;
  }
  return 0;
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
  for (const ModuleRt* m : T().modules)
    out.push_back({m->name, m->header->sourcePath, m->functionNames, m->header});
  return out;
}

int ModuleStartIndQueries() { return startIndQueries.load(std::memory_order_relaxed); }

}  // namespace hosttest
