// Suite libraries: libraries of the suite that the host opens by their full
// path and reaches through an export table, a {name, function} list ended by
// a null pair that an entry of the library returns (OMGetExportTable,
// SSGetExportTable, ...). A library linked into the process can hand its
// table to the host instead. Libraries are never unloaded, so tables and
// entries stay valid for the process.
//
// INSTALL_C_LIBRARY@ (a host builtin reached by name) installs an add-in
// worksheet function library: it opens the library by its full path, calls
// its WqGetCallInfo and registers every record of the table it returns (ended
// by an all-zero record) under its name and its alias (the name text split
// at its colon): with the interpreter, so that a call by that name runs the
// record's function with one argument, the array of the call's arguments;
// and with the spreadsheet through the SSNoteUserFunc of a suite table, when
// one is known. It answers the number of functions installed, and raises
// error 4193 with the reason when the library cannot be installed.
#pragma once

#include <stdint.h>

#include "host/api.h"
#include "host/shlib.h"

extern "C" {

// The export table of the library at `path` (a full path), made by calling
// its entry `tableEntry` once; later calls for the same path answer the same
// table. Null when the path is not a full path, the library cannot be
// opened, lacks the entry or the entry answers null (WqSuiteLibraryError
// tells why).
HOST_API const WqShlibFunc* WqLoadSuiteLibrary(const char* path, const char* tableEntry);

// Keeps the table of a suite library linked into the process under `name`
// (a second table under the same name replaces the first).
HOST_API void WqAddSuiteLibrary(const char* name, const WqShlibFunc* table);

// The function of the entry of that name in the table (names compare
// exactly); null when the table ends first or is null.
HOST_API void* WqFindExport(const WqShlibFunc* table, const char* name);

// The entry of that name in the first kept table that has it, oldest first.
HOST_API void* WqFindSuiteExport(const char* name);

// Why the calling thread's last WqLoadSuiteLibrary failed ("" when it did not).
HOST_API const char* WqSuiteLibraryError(void);

// The module of an application type, as the host binds it: its export
// table ({name, function} pairs ended by a null name), borrowed until it is
// replaced or cleared (null). The window manager calls the module's window
// exports (WqCreatePlates, SSZoomCallback, SSSetRmInfo) for tasks of that
// type, the link service and the sheet builtins its document exports.
HOST_API void WqSetModuleExports(int16_t appType, const WqShlibFunc* table);

}  // extern "C"
