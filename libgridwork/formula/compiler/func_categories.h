// The category table of the function dialogs: the process-wide list of
// functions by category with their prototypes, filled by the vocabulary
// loader for the builtins and by SSNoteUserFunc for add-in and user
// functions, and listed for the dialogs as macro arrays of texts.
//
// Records, items and their texts are process-wide memory (TrueMalloc) that
// outlives every sheet task; listings handed to a caller are the caller's.
// Category names and item names compare without regard to case (Astrcmp).
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

struct SSFuncItem {
  char* name;
  char* prototype;  // builtins: translated name and argument help
  uint32_t flags;   // bit 0: builtin
};

struct SSFuncCategory {
  char* name;
  SSFuncItem* items;
  int32_t count;
};

inline constexpr int kCategoryNames = 13;

// Category names by index (0 and 11 empty, 12 none), translated once.
extern const char* SSCatgStrs[kCategoryNames];
extern SSFuncCategory** SSUIFtable;
extern int32_t SSNumUIFuncs;
extern int32_t FuncTableNormalized;

void ssInitCatgStrs();
// Lists a builtin under its category (not for categories 11 and 12, nor
// for rows without argument help).
void ssAddBuiltinFunc(SSContext* ctx, const char* localName, const char* englishName,
                      const char* argHelp, int category);
// Registers the name (as a macro-language function when the table does not
// know it) and lists it under the category; 1 when it was listed, 0 when it
// was listed already or flags bit 0 is clear.
int ssAddFuncToFtable(SSContext* ctx, const char* category, const char* name,
                      const char* englishName, const char* prototype, int builtin, int32_t flags);
int ssFuncAlreadyInTable(SSContext* ctx, const char* name);
// The category record, made when absent.
SSFuncCategory* ssGetFtableEntry(SSContext* ctx, const char* category);

// Macro arrays of texts for the dialogs: "All" and the category names
// sorted; the prototypes of one category sorted (0, no array, for a
// category that has no record); the prototypes of all categories sorted.
MoxData ssGetCatgStrs(SSContext* ctx);
MoxData ssGetFuncStrs(SSContext* ctx, const char* category);
MoxData ssGetAllFuncStrs(SSContext* ctx);
// Adapts the prototypes to the document's separators, once per process.
void NormalizeFuncTable(SSContext* ctx);

// Hooks that do nothing.
void ssLoadRegisteredFunctions(SSContext* ctx);
void ssInitFuncs(SSContext* ctx);
void SSMoxRegisterFunc(SSContext* ctx);
void SSMoxUnRegisterFunc(SSContext* ctx);
void ssGetRegisterFile(SSContext* ctx);
void ssFixAllFormulas(SSContext* ctx);

}  // namespace gridwork

extern "C" {
// Registers an add-in or user function (name and English name are turned
// into capitals in place); the result of ssAddFuncToFtable.
__attribute__((visibility("default"))) int SSNoteUserFunc(const char* category, char* name,
                                                          char* englishName, const char* prototype,
                                                          int32_t flags);
// Takes a function out of the category table: 1 when removed, 0 when absent
// or a builtin. The name stays in the function-name table.
__attribute__((visibility("default"))) int SSRemoveUserFunc(const char* name);
}
