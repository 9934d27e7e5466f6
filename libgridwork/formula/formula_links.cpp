// The per-context language state (a field of the context) and the hook
// defaults.
#include "formula/formula_links.h"

#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

// Gives formula code null-tolerant access to context state, and reaches other subsystems through a
// replaceable hook table. The accessors test the context, globals or window before reading and
// otherwise answer with zero, null or a zero coordinate. The wrappers look their hook up at call
// time, so a newly installed function takes effect on the next call.
SSFormulaLangState& ssFormulaLang(SSContext* ctx) {
  // Callers without a context (pure helpers) share one record.
  static SSFormulaLangState contextless{};
  return ctx ? ctx->formulaLang : contextless;
}

void ssForgetFormulaLang(SSContext* ctx) { ssFormulaLang(ctx) = SSFormulaLangState{}; }

int32_t ssSheetCount(SSContext* ctx) {
  if (!ctx || !ctx->docGlobals || !ctx->docGlobals->sheets) return 0;
  return ctx->docGlobals->sheetCount;
}

const char* ssSheetName(SSContext* ctx, int sheet) {
  // ssSheetCount gives 0 for a null context or absent globals, so this range test also guards the
  // dereference below.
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
  // Sheet 0 is a real sheet, so "none" has to be negative.
  return -1;
}

void ssTellDialogs(SSContext* ctx, int32_t code, const char* text) {
  if (auto fn = ssFormulaHooks().pokeDialogs) fn(ctx, code, text);
}

}  // namespace gridwork
