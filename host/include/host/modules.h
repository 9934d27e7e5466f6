// Compiled macro modules and their installation into the interpreter.
//
// A module is a read-only image in a library's data, written by the macro
// compiler (tools/moxc): a header of sixteen words that points to the code
// array and the tables below it (docs/formats/macro-module-image.md). On this
// platform every word that holds a pointer is pointer-sized, so the pointers
// the loader relocates keep their places: header word i lies at byte
// i * sizeof(void*).
//
// MoxInstallModule(count, headers) checks each header and installs the
// modules in array order into the interpreter's module table; a module whose
// name is installed already takes that module's place. The functions of the
// installed modules' directories resolve by name (without regard to case)
// in MoxCallByName, after the functions registered in C and the host's
// builtins, and run in the interpreter (host/interpreter.h). The image is
// never written: the interpreter keeps the modules' variables and the
// bindings of their imports itself, and checks each function's code before
// it first runs it; code that would leave its image answers
// MOX_ERR_BAD_CODE with the text "Bad macro code" and, as its argument,
// "module: function: what is wrong".
#pragma once

#include <stdint.h>

#include "host/api.h"

// The error of code that cannot run.
#define MOX_ERR_BAD_CODE 4135

// Longest module name wqMoxGetSourceName writes.
#define WQ_MOX_SOURCE_NAME_MAX 255

// First word of every module's code array.
#define MOX_CODE_FIRST_WORD 0x0019
// Tag word of the record-type list.
#define MOX_RECORD_TYPES_TAG 8
// Words of the code array: the end of a function and the padding after it.
#define MOX_CODE_END_WORD 0x0068
#define MOX_CODE_PAD_WORD 0x0069

// One entry of the function directory.
typedef struct MoxFunctionRec {
  const uint16_t* entry;  // in the code array
  int32_t line;           // source line
  int32_t id;             // name id
  const char* name;       // upper case
} MoxFunctionRec;

// One module or global variable.
typedef struct MoxVariableRec {
  uintptr_t value;  // value slot, zero in the image
  int32_t id;       // name id
  const char* name;
  const char* typeName;  // null when untyped
} MoxVariableRec;

// One entry of the import directory: a name the module's code calls.
typedef struct MoxImportRec {
  uintptr_t reserved[3];  // zero in the image
  const char* name;
  uintptr_t reserved2;  // zero in the image
} MoxImportRec;

typedef struct MoxModuleHeader {
  const uint16_t* code;                    // 0: first word of the code array
  const uint32_t* codeLast;                // 1: last 32-bit word of the code array
  const MoxVariableRec* const* variables;  // 2: null-ended
  const MoxFunctionRec* const* functions;  // 3: null-ended
  const MoxImportRec* const* imports;      // 4: null-ended
  const uintptr_t* constants;              // 5: slot 0 null, then tagged values, then null
  const uintptr_t* unused;                 // 6: an empty list (one null word)
  const MoxVariableRec* const* globals;    // 7: null-ended
  const char* namePool;                    // 8: names of locals with their type tags
  const uint32_t* recordTypes;             // 9: {MOX_RECORD_TYPES_TAG, count}, then count pointers
  const char* name;                        // 10: module name
  const char* sourcePath;                  // 11: source path
  uintptr_t zero[3];                       // 12-14
  uintptr_t constantCount;                 // 15: constant slots, slot 0 included
} MoxModuleHeader;

#ifdef __cplusplus
static_assert(sizeof(MoxModuleHeader) == 16 * sizeof(void*), "sixteen header words");
#endif

extern "C" {

// `headers` holds `count` pointers to MoxModuleHeader. Returns 0 when every
// module was installed, the number of headers refused otherwise (a refused
// header is skipped, the others are installed), -1 for a null array or a
// negative count.
HOST_API int32_t MoxInstallModule(int32_t count, const void* const* headers);

// Keeps an installer (one that installs modules or registers functions) to
// run once, the first time a name is looked up that no registered function,
// builtin or installed module holds; the lookup is then made again. A
// library whose functions a batch run never calls is so loaded only when
// something calls one of them. Installers run in the order they were given.
typedef void (*MoxInstaller)(void);
HOST_API void MoxInstallOnDemand(MoxInstaller installer);

// The name of the installed module whose directory holds the function of
// that name (without regard to case), written into buffer, which holds
// WQ_MOX_SOURCE_NAME_MAX + 1 bytes (a longer name is cut). Returns 1, or 0
// with the empty text when no installed module holds the function.
HOST_API int32_t wqMoxGetSourceName(const char* name, char* buffer);

// The macro number of the first function of the installed module of that
// name (without regard to case): the functions of the installed modules are
// numbered from 1 in the table's order, each module's in its directory's
// order. 0 when no module of that name is installed.
HOST_API int32_t MoxGetModuleStartInd(const char* name);

}  // extern "C"
