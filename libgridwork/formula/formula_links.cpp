// The side table of per-context language state and the hook defaults.
//
// The table is process-wide; sheet tasks run one at a time under the host's
// baton, so it needs no lock of its own beyond that, but a mutex keeps it
// sound for the tests' threads too. Records are stable in memory (held by
// unique_ptr), so a reference handed out stays valid until the context is
// forgotten.
#include "formula/formula_links.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

namespace {

struct SideTable {
  std::mutex mu;
  std::unordered_map<const SSContext*, std::unique_ptr<SSFormulaLangState>> records;
};

SideTable& Side() {
  static SideTable* table = new SideTable();
  return *table;
}

}  // namespace

SSFormulaLangState& ssFormulaLang(SSContext* ctx) {
  SideTable& side = Side();
  std::lock_guard<std::mutex> guard(side.mu);
  std::unique_ptr<SSFormulaLangState>& slot = side.records[ctx];
  if (!slot) slot = std::make_unique<SSFormulaLangState>();
  return *slot;
}

void ssForgetFormulaLang(SSContext* ctx) {
  SideTable& side = Side();
  std::lock_guard<std::mutex> guard(side.mu);
  side.records.erase(ctx);
}

int32_t ssSheetCount(SSContext* ctx) {
  if (!ctx || !ctx->docGlobals || !ctx->docGlobals->sheets) return 0;
  return ctx->docGlobals->sheetCount;
}

const char* ssSheetName(SSContext* ctx, int sheet) {
  if (sheet < 0 || sheet >= ssSheetCount(ctx)) return nullptr;
  return ctx->docGlobals->sheets[sheet].name;
}

SSFormulaHooks& ssFormulaHooks() {
  static SSFormulaHooks hooks{};
  return hooks;
}

int ssFileVocabulary(SSContext* ctx) { return ctx && ctx->formula.fileVocabulary ? 1 : 0; }

int ssEnglishNames(SSContext* ctx) { return ctx && (ctx->flags[1] & kEnglishNamesFlag) ? 1 : 0; }

SSCoord ssCurrentCell(SSContext* ctx) {
  if (ctx && ctx->curWin) return ctx->curWin->currentCell;
  return SSCoord{0, 0, 0};
}

int32_t ssLookupName(SSContext* ctx, const char* name) {
  if (auto fn = ssFormulaHooks().getNameID) return fn(ctx, name);
  return 0;
}

bool ssNameRange(SSContext* ctx, int32_t id, SSRelRange* out) {
  if (auto fn = ssFormulaHooks().nameRange) return fn(ctx, id, out);
  return false;
}

int ssCompileSheet(SSContext* ctx) {
  if (auto fn = ssFormulaHooks().compileSheet) return fn(ctx);
  return -1;
}

void ssTellDialogs(SSContext* ctx, int32_t code, const char* text) {
  if (auto fn = ssFormulaHooks().pokeDialogs) fn(ctx, code, text);
}

}  // namespace gridwork
