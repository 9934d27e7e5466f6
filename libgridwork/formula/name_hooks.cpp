// Installs the named ranges into the compiler, the formula links and the
// dependency grid, and recalculation's notices and restore slots into the
// grid. Installed once at load time; ssInstallNameHooks puts them back after
// a test replaced them.
#include "formula/dependency_grid.h"
#include "formula/formula_links.h"
#include "formula/named_ranges.h"
#include "formula/recalc.h"
#include "formula/restore_slots.h"
#include "formula/tokenizer.h"

namespace gridwork {

namespace {

int32_t compilerLookup(SSContext* ctx, const char* name) {
  return static_cast<int32_t>(NameLookup(ctx, name));
}

const char* compilerText(SSContext* ctx, int32_t id) {
  const SSNameEntry* e = NameEntry(ctx, static_cast<uint32_t>(id));
  return e ? e->name : nullptr;
}

int32_t linksNameId(SSContext* ctx, const char* name) {
  return static_cast<int32_t>(GetNameID(ctx, name));
}

bool linksNameRange(SSContext* ctx, int32_t id, SSRelRange* out) {
  if (!nameIsValid(ctx, static_cast<uint32_t>(id))) return false;
  *out = NameEntry(ctx, static_cast<uint32_t>(id))->range;
  return true;
}

bool linksEntryRange(SSContext*, const SSNameEntry* entry, SSRelRange* out) {
  if (!entry) return false;
  *out = entry->range;
  return true;
}

void gridAddBksRecord(SSContext* ctx, uint32_t cell, int slot) { AddBksRecord(ctx, cell, slot); }

}  // namespace

void ssInstallNameHooks() {
  ssCompilerNameHooks().lookup = &compilerLookup;
  ssCompilerNameHooks().text = &compilerText;
  ssFormulaHooks().getNameID = &linksNameId;
  ssFormulaHooks().nameRange = &linksNameRange;
  ssFormulaHooks().entryRange = &linksEntryRange;
}

void ssInstallRecalcHooks() {
  ssGridHooks().bksGraph = &BksGraph;
  ssGridHooks().bksName = &BksName;
  ssGridHooks().addBksRecord = &gridAddBksRecord;
}

namespace {
[[maybe_unused]] const bool installed = [] {
  ssInstallNameHooks();
  ssInstallRecalcHooks();
  return true;
}();
}  // namespace

}  // namespace gridwork
