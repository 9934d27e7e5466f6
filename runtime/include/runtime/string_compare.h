// Case-insensitive comparison in Latin-1 and the qsort comparators of string arrays.
// Bytes are compared as unsigned values.
#pragma once

#include "runtime/api.h"

extern "C" {

// 1 for the Latin-1 lower-case letters a..z, 224..246 and 248..254, else 0.
RT_API int Aislower(int code);
// code - 32 for a lower-case letter, else code.
RT_API int Atoupper(int code);
// Case-insensitive comparison: the difference of the first unequal bytes after upper-casing,
// or of the raw bytes where either string ends. A null string counts as empty.
RT_API int Astrcmp(const char* a, const char* b);
// qsort comparators over arrays of string pointers: Astrcmp and strcmp.
RT_API int AStrcmpP(const void* a, const void* b);
RT_API int StrcmpP(const void* a, const void* b);

}  // extern "C"
