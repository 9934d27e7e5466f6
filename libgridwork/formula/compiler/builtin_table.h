// The built-in function table Zbuiltins (164 rows) and its English name and
// argument-help table func_table (rows 0-161), both generated from
// builtin_functions.def.
//
// A row's name is null in the static data and set once per process by the
// vocabulary loader to the translated name. A row's handler is the worksheet
// function with the name the .def gives it (functions/builtin_handlers.h);
// the functions stand above the formula language, so the shell's wiring
// installs every row's handler at load, and the module does not start with
// one missing.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

// A worksheet function: context, status (39 on entry), text-result flag,
// result style (rows 162 and 163: the {bucket, position} pair of the called
// name), array result, range result, result number style.
using SSBuiltinHandler = double (*)(SSContext* ctx, int16_t* status, int* textFlag,
                                    void* styleOrCall, MoxData* arrayResult, SSRange** rangeResult,
                                    int* numberStyle);

struct SSBuiltinRow {
  const char* name;  // translated name, null until the vocabulary is loaded
  SSBuiltinHandler handler;
  uint32_t flags;
};

struct SSFuncTableRow {
  const char* englishName;
  const char* argHelp;  // null for row 0
};

inline constexpr int kBuiltinRows = 164;
inline constexpr int kNamedBuiltins = 162;
inline constexpr int kGraphRow = 0;
inline constexpr int kPredictRow = 133;
inline constexpr int kRemoteCalcRow = 162;
inline constexpr int kMacroFuncRow = 163;

// Kinds (bits 16-19 of a row's flags).
inline constexpr int kKindDatabase = 0;
inline constexpr int kKindGeneral = 1;
inline constexpr int kKindText = 2;
inline constexpr int kKindArray = 3;
inline constexpr int kKindMacro = 4;
inline constexpr int kKindRealTime = 5;
inline constexpr int kKindRemote = 6;

inline constexpr uint32_t kEmptyArgAllowed = 1u << 20;

inline int BuiltinCategory(uint32_t flags) { return static_cast<int>(flags & 0xf); }
inline int BuiltinKind(uint32_t flags) { return static_cast<int>((flags >> 16) & 0xf); }

extern SSBuiltinRow Zbuiltins[kBuiltinRows];
extern const SSFuncTableRow func_table[kNamedBuiltins];

}  // namespace gridwork
