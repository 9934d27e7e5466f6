// Small services of the command layer for the rest of the sheet and for the
// host: the range of the cell being calculated, a display pass on demand,
// the kept macro object, and copying, creating and testing files. (Range
// lists are formula/range_lists.h; making the sheet the current task is
// model/current_window.h.)
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "state/cell.h"
#include "state/formula_lang_state.h"

namespace gridwork {

struct SSContext;

// The range of the cell being calculated (its array formula's range for a
// cell of one); nothing is written when no cell is being calculated.
void ssCalcGetCellRange(SSContext* ctx, int32_t* startColumn, int32_t* startRow,
                        int32_t* startSheet, int32_t* endColumn, int32_t* endRow,
                        int32_t* endSheet);

// Command 1235: one display pass, or a pending one while a pass runs or a
// document loads.
void DoRedisplay(SSContext* ctx);

// Commands 1298 and 1299: the kept macro object.
MoxData SSMoxSetMoxObj(SSContext* ctx, MoxData value);
MoxData SSMoxGetMoxObj(SSContext* ctx);

// 0, or the suite's error number (ErrnoErr) of the failing step.
int ssCopyFile(SSContext* ctx, const char* source, const char* target);
// Creates the file empty when it does not exist; non-zero when it existed
// (or could not be created, with errno set).
int ssCreateZeroLengthFile(SSContext* ctx, const char* path);
// 0 only when the path certainly does not exist.
int ssFileExists(const char* path);

}  // namespace gridwork

extern "C" {
// For a macro function: the range of the cell being calculated. 0 (nothing
// written) when the current task is not a sheet task, else 1.
__attribute__((visibility("default"))) int MoxSSCalcGetCellRange(
    gridwork::SSContext* ctx, int32_t* startColumn, int32_t* startRow, int32_t* startSheet,
    int32_t* endColumn, int32_t* endRow, int32_t* endSheet);
// The math-error callback of the sheet of the current top-level task.
__attribute__((visibility("default"))) void WqSSDefineMathErr(gridwork::SSMathErrCallback callback);
}
