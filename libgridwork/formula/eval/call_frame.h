// The built-in call frame: CallBuiltin, the one entry through which the
// evaluator runs a worksheet function, the handler status codes, the
// calculation trap and the calculation scratch memory.
//
// Dispatch: the rows of Zbuiltins come from formula/compiler/builtin_functions.def,
// which names each row's handler (declared in functions/builtin_handlers.h and
// installed by the shell's wiring at load). A function family defines a body
// under the .def's name with GW_BUILTIN_HANDLER, in namespace gridwork:
//
//   GW_BUILTIN_HANDLER(bltAbs) {
//     double x;
//     int16_t t = getArg(ctx, &x);
//     if (t != kArgNumber) { *status = IsSplError(ctx, t) ? t : kBltWrongType; return 0; }
//     return std::fabs(x);
//   }
//
// The evaluator calls CallBuiltin(ctx, ..., row, Zbuiltins[row].handler, ...)
// after pushing the frame marker and the arguments; CallBuiltin pops the
// whole frame whatever the handler read (the stack top ends just below the
// frame marker) and turns the handler's status into a special value.
//
// Traps: a handler or a helper that meets a fault it cannot go on from
// calls ssCalcTrap (or lets a floating-point fault of the armed recovery
// point be detected); the exception is caught by the CallBuiltin that runs
// the handler and becomes the descriptor's trap status, else 40. Nothing
// else may be thrown out of a handler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>

#include "formula/compiler/builtin_table.h"
#include "host/macro_values.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

// ---- Handler status codes (also the argument types below 36) ----
inline constexpr int16_t kBltMissingArg = 0;  // a required argument is missing
inline constexpr int16_t kBltIllegal = 1;     // illegal or out-of-bounds value
inline constexpr int16_t kBltPending = 2;     // argument in an error or pending state
inline constexpr int16_t kBltNa = 3;
inline constexpr int16_t kBltError = 4;  // error or circular argument, general failure
inline constexpr int16_t kBltCircular = 6;
inline constexpr int16_t kBltEmpty = 7;    // empty cell where a value is required
inline constexpr int16_t kBltBadType = 8;  // no usable type (omitted argument among them)
inline constexpr int16_t kBltNum = 9;      // numeric error, NaN or infinite result
inline constexpr int16_t kBltWrongType = 10;
inline constexpr int16_t kBltDiv0 = 11;
inline constexpr int16_t kBltRef = 12;
inline constexpr int16_t kBltNoMacro = 13;  // called macro function not defined
inline constexpr int16_t kBltText = 14;     // text where a number is required
inline constexpr int16_t kBltAddress = 15;  // cell address where a value is required
inline constexpr int16_t kBltObsolete = 16;
inline constexpr int16_t kBltTooMany = 17;
inline constexpr int16_t kBltFail = 18;
inline constexpr int16_t kBltDbFirst = 19;  // 19-35: database and criteria errors
inline constexpr int16_t kBltDbLast = 35;
inline constexpr int16_t kBltNeedRange = 36;  // a value where a range is required
inline constexpr int16_t kBltNeedValue = 37;  // a range where a value is required
inline constexpr int16_t kBltSmallRange = 38;
inline constexpr int16_t kBltOk = 39;
inline constexpr int16_t kBltMathErr = 40;     // arithmetic fault
inline constexpr int16_t kBltOwnValue = 41;    // the function made its own error or NA value
inline constexpr int16_t kBltMacroArray = 42;  // a macro array where one value is required
inline constexpr int16_t kBltMacroFailed = 43;

// Error kinds of the cell-status explanation that CallBuiltin records.
inline constexpr int32_t kKindNone = 0;

// The error kind and the special value of a status; useValue is set when
// the handler's own value stands (39, 41, 5, 42, 44 and above, negative).
struct SSStatusResult {
  int32_t kind;
  double value;
  bool useValue;
};
SSStatusResult ssBuiltinStatusResult(int16_t status);

// A handler's failure: the status and the 0 that goes with it.
inline double ssBltFail(int16_t* status, int16_t code) {
  *status = code;
  return 0.0;
}

// The parameter list of every handler, for definitions.
#define GW_BUILTIN_HANDLER(name)                                                             \
  double name([[maybe_unused]] ::gridwork::SSContext* ctx, [[maybe_unused]] int16_t* status, \
              [[maybe_unused]] int* textFlag, [[maybe_unused]] void* styleOrCall,            \
              [[maybe_unused]] MoxData* arrayResult,                                         \
              [[maybe_unused]] ::gridwork::SSRange** rangeResult,                            \
              [[maybe_unused]] int* numberStyle)

// Runs one built-in function (see the file comment). namePair is handed to
// the handler of rows 162 and 163, resultStyle to every other row. Clears
// textFlag, resultStyle, arrayResult and rangeResult first; leaves the
// number style as the evaluator set it. Returns the value, a string id when
// *textFlag is set, or the special value of a failing status.
double CallBuiltin(SSContext* ctx, int* textFlag, int16_t row, SSBuiltinHandler handler,
                   int32_t* namePair, MoxData* resultStyle, MoxData* arrayResult,
                   SSRange** rangeResult, int* numberStyle);

// The handler of a row (null when its body is not linked in or out of range).
SSBuiltinHandler ssBuiltinHandler(int row);

// ---- The calculation trap ----
class SSCalcTrap : public std::exception {
 public:
  const char* what() const noexcept override { return "calculation trap"; }
};
// Leaves the running handler for its CallBuiltin (status: the descriptor's
// trap status, else 40). Called outside a built-in call it still throws;
// the evaluator's trap catches it.
[[noreturn]] void ssCalcTrap(SSContext* ctx);

// ---- Calculation scratch memory: blocks that live for one built-in call ----
// Task blocks of the context's owner, recorded in the scratch list and freed
// by the CallBuiltin of the call that made them, also after a trap. An
// allocation that fails traps (ssCalcTrap with status 4).
void* ssCalcAlloc(SSContext* ctx, size_t size);
void* ssCalcCalloc(SSContext* ctx, size_t count, size_t size);
// A recorded block keeps one entry (updated to the new address); an
// unrecorded block or null is recorded as a new one.
void* ssCalcRealloc(SSContext* ctx, void* block, size_t size);
void ssAddPtrToCalcMem(SSContext* ctx, void* block);

}  // namespace gridwork
