// Installs the named ranges into the compiler, the formula links and the
// dependency grid, and recalculation's name notice, restore slots and array
// formulas into the grid. The shell's wiring runs both at load time; a test that replaced
// them puts them back the same way.
#include "formula/arrays/array_formulas.h"
#include "formula/compiler/compiler.h"
#include "formula/compiler/tokenizer.h"
#include "formula/formula_links.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/recalc.h"
#include "formula/whatif/restore_slots.h"
#include "model/cell_store.h"
#include "model/messages/macro_errors.h"

namespace gridwork {

namespace {

// A name that is not defined is announced (20481 with the name; the
// compilation goes on) and gets an undefined entry, so the formula keeps
// its reference until the name is defined.
int32_t compilerLookup(SSContext* ctx, const char* name) {
  if (const uint32_t id = GetNameID(ctx, name); id != 0) return static_cast<int32_t>(id);
  SSBellMsg(ctx, cmsg::kUndefinedName, name, nullptr);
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

// The grid names an anchor cell; the array formulas work by table index.
void gridTagOutputCells(SSContext* ctx, uint32_t anchor) {
  TagOutputCells(ctx, CellPtr(ctx, anchor)->arrayForm);
}

void gridSetArrayCellsObs(SSContext* ctx, uint32_t anchor, int on) {
  ssSetArrayFormulaCellsObs(ctx, CellPtr(ctx, anchor)->arrayForm, on);
}

}  // namespace

void ssInstallNameHooks() {
  ssCompilerNameHooks().lookup = &compilerLookup;
  ssCompilerNameHooks().text = &compilerText;
  ssFormulaHooks().getNameID = &linksNameId;
  ssFormulaHooks().nameRange = &linksNameRange;
  ssFormulaHooks().entryRange = &linksEntryRange;
}

void ssInstallRecalcHooks() {
  ssGridHooks().bksName = &BksName;
  ssGridHooks().addBksRecord = &gridAddBksRecord;
  ssGridHooks().tagOutputCells = &gridTagOutputCells;
  ssGridHooks().setArrayFormulaCellsObs = &gridSetArrayCellsObs;
}

}  // namespace gridwork
