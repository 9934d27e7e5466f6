// What add-in libraries link against: the add-in function table record that
// an add-in's WqGetCallInfo returns, the entry that fills it, and the
// support routines of add-in functions. Plain C types only, so an add-in can
// include it on its own.
//
// A table is an array of SSAddinFuncEntry ended by an all-zero entry; its
// texts are process-wide copies (TrueMalloc) made by addEntryToFuncTable.
#pragma once

#include <stdint.h>

#define GW_EXPORT __attribute__((visibility("default")))

typedef struct SSAddinFuncEntry {
  char* category;      // own copy
  void (*function)();  // the add-in's entry point for the function
  char* name;          // "name:alias", own copy
  char* prototype;     // shown in dialogs, own copy
  int32_t flags;       // registration flags, passed on unchanged
} SSAddinFuncEntry;

// Tables of this many entries or more grow as they are filled.
#define SS_ADDIN_FIXED_ENTRIES 60

extern "C" {

// Fills entry `index` of *table: copies of the category, of "name:alias" and
// of the prototype, the function and the flags; returns flags. From index 60
// on the table is first grown to index + 1 entries (TrueRealloc) and the new
// table is stored back in *table, with the entry at index zeroed; below 60
// the table must already hold entry index. A null name writes nothing (the
// end entry of a table stays zero) and returns 0. Returns 0 without writing
// when the table cannot be grown.
GW_EXPORT int32_t addEntryToFuncTable(SSAddinFuncEntry** table, int32_t index, const char* category,
                                      void (*function)(), const char* name, const char* alias,
                                      const char* prototype, int32_t flags);

// The day-count basis 0 to 4 when the value is exactly one of them, else -1.
GW_EXPORT int32_t x_basis(double value);
// The value of a whole number, else -1.
GW_EXPORT int32_t x_pint(double value);
// 1 for a negative date (left as it is); else cuts the serial to whole days
// and returns 0 (a NaN takes this path too).
GW_EXPORT int32_t x_date(double* serial);

}  // extern "C"
