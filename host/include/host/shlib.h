// Sibling libraries of the suite, loaded on demand by library index.
//
// Each index names one library file in the host's library folder: the
// environment variable WQ_SHLIB_DIR when set, else "lib" in the installation
// folder (DezoMorvexDir). A library is opened by its full path with immediate
// binding, once per process; a missing or unloadable library fails cleanly
// (a null handle) and the next call tries again.
#pragma once

#include <stdint.h>

#include "host/api.h"

// Library indexes of the suite's siblings.
#define WQ_SHLIB_CHART 3  // the chart and graphics engine
#define WQ_SHLIB_WORDS 4  // the word processor

// One entry of an import or export table; a table ends with {null, null}.
typedef struct WqShlibFunc {
  const char* name;
  void* func;
} WqShlibFunc;

extern "C" {

// Loads the library of the index (when not loaded yet) and returns its
// handle; null for an unknown index or a library that cannot be loaded. The
// function name is the caller's reason, traced only.
HOST_API void* WqLoadShlib(int32_t index, const char* funcName);

// Fills the address of every entry of the table with the library's symbol of
// the same name; an entry the library lacks is left as it is. Returns the
// number of entries left unbound, -1 for a null handle or table.
HOST_API int32_t WqBindShlibImportFuncs(WqShlibFunc* table, void* handle);

// Installs the loaded library's macro functions: calls its entry
// "WqShlibMoxInstall" when it has one. Returns 0, -1 when the library of the
// index is not loaded.
HOST_API int32_t WqMoxInstallForShlib(int32_t index);

// The file name of the index's library ("" for an unknown index).
HOST_API const char* WqShlibFileName(int32_t index);

}  // extern "C"
