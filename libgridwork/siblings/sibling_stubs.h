// Lazy binding of the sibling libraries: the chart and graphics engine (GE,
// host library 3) and the word processor (WP, library 4).
//
// Every imported function F has a process-wide pointer GEEXPORT_F or
// WPEXPORT_F through which the module calls it, and a stub named F. The
// pointers start at the stubs; the first call loads the library, binds its
// import table by name and points every pointer at the library. A library that
// cannot be loaded leaves the pointers at the stubs, which return 0 and try
// again on the next call. There is no unloading.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/macro_values.h"
#include "host/shlib.h"
#include "host/tasks.h"

namespace gridwork {

#define GE_FUNC(pos, result, name, params, args) \
  result name params;                            \
  using name##_fn = result(*) params;            \
  extern name##_fn GEEXPORT_##name;
#define WP_FUNC(pos, result, name, params, args) \
  result name params;                            \
  using name##_fn = result(*) params;            \
  extern name##_fn WPEXPORT_##name;
#include "siblings/sibling_funcs.def"
#undef GE_FUNC
#undef WP_FUNC

// The bound libraries' handles, null while not loaded.
extern void* GEExpFuncPtrTbl;
extern void* WPExpFuncPtrTbl;

// The import tables, filled by the host's binder.
extern WqShlibFunc GEImportTable[];
extern WqShlibFunc WPImportTable[];

// Points every pointer of a library that is not loaded at its stub.
void InitShlibImportFuncPtrs();
void InitShlibImportFuncPtrs_GE();
void InitShlibImportFuncPtrs_WP();

// Loads and binds the library; the argument is the position of the calling
// stub's function in the import table. 1 when bound, 0 when not.
int SHLoadAndSnap_GE(int index);
int SHLoadAndSnap_WP(int index);

}  // namespace gridwork
