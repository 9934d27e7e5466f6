// The process-wide function-name table: every name that can stand as a
// function in a formula maps to a Zbuiltins row (0-161 builtins, 162 remote
// calculation, 163 macro-language function). SSFuncTable hashes local names,
// SSEngFuncTable (only in a non-English installation) English names; both
// thread their chains through the same next field, so a chain may run on
// into entries of other buckets. Lookups compare names along the whole walk,
// insertion appends at its end, so an entry is found again from the pair
// {bucket, position} that formula tokens carry.
//
// Entries and names are process-wide memory (TrueMalloc) and are never
// removed. The table is unguarded: sheet tasks change it one at a time.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

struct SSFuncEntry {
  char* localName;    // as formulas write it
  char* englishName;  // untranslated; equals the local name for names met in formulas
  SSFuncEntry* next;
  int32_t row;       // Zbuiltins row
  int32_t kind;      // the row's kind; 4 macro-language, 6 remote calculation
  int32_t position;  // entries before it in its chain when inserted
  int32_t flags;     // 1 builtins; registration flags; 0 names met in formulas
};

inline constexpr int kFuncTableBuckets = 2999;

// The chain heads (null until made).
extern SSFuncEntry** SSFuncTable;
extern SSFuncEntry** SSEngFuncTable;

// The sum over the characters of (position + 1)^2 times the character taken
// as signed 8-bit, in 32-bit arithmetic; and that sum modulo 2,999.
uint32_t HashFunc(SSContext* ctx, const char* name);
int32_t getFuncSlotIndex(SSContext* ctx, const char* name);

// Makes SSFuncTable once; returns it.
SSFuncEntry** ssCreateFuncTable();

// 1 when an entry was made or changed (registering a present name with kind
// 6 makes it a remote-calculation function), 0 when the name was present.
// pair gets {bucket, position} of a new entry.
int insertFuncIntoTable(SSContext* ctx, const char* localName, const char* englishName, int32_t row,
                        int32_t kind, int32_t pair[2], int32_t flags);

// The entry of a local name (exact compare), or null; pair gets its bucket
// and position. With englishFirst (and ctx, in a non-English installation)
// the name must be an English one; with tryEnglish a local miss retries
// through the English table once. A null ctx skips the English table.
SSFuncEntry* ssGetFuncInfo(SSContext* ctx, const char* name, int32_t pair[2], int englishFirst,
                           int tryEnglish);
SSFuncEntry* getFuncInfo(SSContext* ctx, const char* name, int32_t pair[2]);
SSFuncEntry* getFuncInfoFromEngTable(SSContext* ctx, const char* englishName);
// The entry reached by walking position steps from the bucket's head; null
// when the pair does not reach one.
SSFuncEntry* getFuncInfoFromIndex(SSContext* ctx, int32_t bucket, int32_t position);

// The Zbuiltins row for a function name written in a formula (text from
// start to end, a leading "@" dropped, upper-cased): 163 for a
// macro-language function (an unknown name is registered as one), -1 for
// the graph pseudo-function outside the chart formulas of sheet 256.
int func_id(SSContext* ctx, const char* start, const char* end, int32_t pair[2]);

// 1 when the name is a remote-calculation function.
int ssFuncExists(SSContext* ctx, const char* name);
// 0 when the name holds a character that ends a function name, else 1.
int ssVfyFuncName(SSContext* ctx, const char* name);

// Sends {code, name} to every spreadsheet task of the host.
void SSPokeAllSS(SSContext* ctx, const char* name, int32_t code);

// Runs the add-in installer macro; the add-in libraries register their
// functions through SSNoteUserFunc. Called once per process.
void ssInstallAddinFuncs(SSContext* ctx);

// A process-wide copy of a text (TrueMalloc).
char* ssTrueStrdup(const char* text);

}  // namespace gridwork
