// What the formula-language code reads of the sheet context and of its
// neighbours: the context's file-vocabulary and English-names flags, its
// current cell and sheets; the per-context state the context record does not
// carry yet (the one-shot unmark flag, the math-error flag and callback); and
// the calls into the names, selection, compiler and dialog code.
//
// The extra state is one record per context, a field of the context record
// (ssFormulaLang; ssForgetFormulaLang clears it).
// The hooks are process-wide; each has a default that answers as a document
// without windows, names, marks or a running compilation would, and the
// subsystem that owns the answer installs its own function.
#pragma once

#include <cstdint>

#include "formula/compiler/ref_types.h"
#include "state/cell.h"
#include "state/formula_lang_state.h"

namespace gridwork {

struct SSContext;
struct SSNameEntry;
struct SSMathErrRec;

SSFormulaLangState& ssFormulaLang(SSContext* ctx);
void ssForgetFormulaLang(SSContext* ctx);

struct SSFormulaHooks {
  // Id of the defined name with exactly this text, 0 when it is unknown or
  // undefined (GetNameID); default: no names.
  int32_t (*getNameID)(SSContext* ctx, const char* name);
  // The stored relative range of a defined name id; false when none.
  bool (*nameRange)(SSContext* ctx, int32_t id, SSRelRange* out);
  // The stored relative range of a name entry record.
  bool (*entryRange)(SSContext* ctx, const SSNameEntry* entry, SSRelRange* out);
  // Selection marks: save them, find the mark equal to a range (its index or
  // -1), remove a mark by index.
  void (*noteMarks)(SSContext* ctx);
  int (*isMarked)(SSContext* ctx, const SSRange* range);
  void (*killMark)(SSContext* ctx, int mark);
  // Sheet of the formula being compiled, -1 while none is.
  int (*compileSheet)(SSContext* ctx);
  // Tells the open dialogs of a change (ssPokeDialogs); default nothing.
  void (*pokeDialogs)(SSContext* ctx, int32_t code, const char* text);
};

// The installed hooks; a null entry means the default.
SSFormulaHooks& ssFormulaHooks();

// Bit 13 of the context's second flag word: formulas are written with
// English function names.
inline constexpr uint32_t kEnglishNamesFlag = 1u << 13;

// The context's file-vocabulary flag: a native file is being read or
// written, so the English vocabulary is in force and sheet letters beyond
// the sheet count are accepted.
int ssFileVocabulary(SSContext* ctx);
int ssEnglishNames(SSContext* ctx);
// The current window's current cell; sheet 0, A1 without a window.
SSCoord ssCurrentCell(SSContext* ctx);

// The document's sheet count and the name of a sheet (null when the sheet
// has none or does not exist); 0 and null without document globals.
int32_t ssSheetCount(SSContext* ctx);
const char* ssSheetName(SSContext* ctx, int sheet);

// Calls through the hooks, falling back to the defaults.
int32_t ssLookupName(SSContext* ctx, const char* name);
bool ssNameRange(SSContext* ctx, int32_t id, SSRelRange* out);
int ssCompileSheet(SSContext* ctx);
void ssTellDialogs(SSContext* ctx, int32_t code, const char* text);

}  // namespace gridwork
