// The OLAP add-in's entry points: the function table the spreadsheet reads
// through WqGetCallInfo, and the 23 worksheet functions. Each function takes
// the array of its worksheet call's arguments and returns the result of the
// OLAP front end's macro function it forwards to; a failing macro call is
// passed on through WqError (status and the result's first two texts, each
// cut to kKD5ErrorTextMax characters) and its result is still returned.
#pragma once

#include "gridwork/addin_registry.h"
#include "host/macro_values.h"

#define KD5_EXPORT __attribute__((visibility("default")))

// Records of the function table: one per function and the all-zero end.
#define KD5_TABLE_RECORDS 24
// Characters of each error text that reach WqError.
#define KD5_ERROR_TEXT_MAX 1000

extern "C" {

// A new table on every call (the previous one stays its holder's), also kept
// in KD5FuncTable; null, with nothing filled, when it cannot be allocated.
KD5_EXPORT SSAddinFuncEntry* WqGetCallInfo(void);

// The table made by the last WqGetCallInfo.
extern SSAddinFuncEntry* KD5FuncTable;

#define KD5_FUNCTION(function, macro, prototype) KD5_EXPORT MoxData function(MoxData args);
#include "addin/kd5_functions.def"
#undef KD5_FUNCTION

}  // extern "C"
