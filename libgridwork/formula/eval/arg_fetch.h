// Argument fetch: how a handler reads its arguments off the calculation
// stack, one value and one type per call, through the argument descriptor
// (SSArgDesc in the context's argument state). The fetch walks ranges cell by
// cell and macro arrays element by element when asked to, computes obsolete
// cells on demand, turns texts into shared-string ids and reports empty
// cells, omitted arguments and states as types that double as handler
// statuses (call_frame.h).
//
// CallBuiltin sets the defaults before each handler runs (expand 1,
// textAsNumber 0, expandArrays 0, firstOfArray 1, walkDown 0, wholePlanes 0,
// calcFlags bit 0 clear, fetchMode 0, trapStatus 0) and positions the
// descriptor with InitArgDesc; a handler changes the settings through
// ssArgDesc before its first fetch.
//
// Ownership: texts met in macro arrays are interned and listed in the
// descriptor's argStrings with one reference each until CallBuiltin releases
// them; a handler that keeps such a text as its result takes its own
// reference. Arrays delivered as type 42 are still owned by the stack item.
#pragma once

#include <cstdint>

#include "formula/eval/value_access.h"  // ssGetRangeVals, ssGetCellValue
#include "host/macro_values.h"
#include "state/builtin_args.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

// ---- Argument types (those below 36 are handler statuses too) ----
inline constexpr int16_t kArgNone = 0;     // no argument left
inline constexpr int16_t kArgPending = 2;  // argument in an error or pending state
inline constexpr int16_t kArgNa = 3;
inline constexpr int16_t kArgError = 4;     // error or circular argument, uncomputable cell
inline constexpr int16_t kArgCircular = 6;  // circular reference met while computing
inline constexpr int16_t kArgEmpty = 7;     // empty cell or value, fetch mode 2
inline constexpr int16_t kArgBadType = 8;   // omitted argument (value sSPLNOTHING) and the like
inline constexpr int16_t kArgNum = 9;
inline constexpr int16_t kArgDiv0 = 11;
inline constexpr int16_t kArgText = 14;     // value: shared-string id
inline constexpr int16_t kArgAddress = 15;  // address in walkRow/walkColumn/walkSheet, argCell
inline constexpr int16_t kArgObsolete = 16;
inline constexpr int16_t kArgFail = 18;
inline constexpr int16_t kArgNumber = 36;
inline constexpr int16_t kArgRange = 37;     // held range (expand 0), in desc.range
inline constexpr int16_t kArgRangeEnd = 38;  // the held range or array walked to its end
inline constexpr int16_t kArgMathErr = 40;
inline constexpr int16_t kArgArray = 42;  // value: the handle in the low 32 bits (ssUnpackHandle)

// The running call's descriptor.
SSArgDesc& ssArgDesc(SSContext* ctx);

// Finds the call's frame marker below the stack top and positions the
// descriptor on the first argument; clears rangeWalk, arrayWalk, walkDown
// and wholePlanes. keep 0 (CallBuiltin) resets argStrings, which must be
// empty; keep 1 reads the arguments again and keeps the first pass's strings.
SSContext* InitArgDesc(SSContext* ctx, int keep);

// The next argument's type and value (and style: 0 for cells and array
// elements).
int16_t getArg(SSContext* ctx, double* value);
int16_t getArgWithStyle(SSContext* ctx, double* value, int32_t* style);

// One cell of a range walk (cell id 0: no cell): its type, or -1 to skip it.
int16_t getArgCellValue(SSContext* ctx, uint32_t cellId, double* value);
// The list functions' tight walk: while a range is walked across in fetch
// mode 1 with expand set, the numbers of its next cells (at most max of
// them, into out) as getArg would deliver them one by one, passing over
// empty places, empty cells and texts; it stops before a cell that getArg
// must read itself (obsolete, a state, any other kind) and ends the walk
// at the range's end. 0 when there is no such walk or its next cell is one
// for getArg.
int ssArgRangeNumbers(SSContext* ctx, double* out, int max);

// Brings an obsolete argument cell up to date: 36 when it may be read, 6
// (value sSPLCIRCREF) when it ended circular, 4 (value 0) on any other
// failure. With a range, real-time formulas may first recompute the range.
int ssArgCalcCell(SSContext* ctx, uint32_t cellId, const SSCoord* addr, int32_t* origin,
                  double* value, const SSRange* range);

// Marks every remaining argument read; returns the new next-argument index.
int32_t ssFastForward(SSContext* ctx);

// Dimensions of the held or walked range or macro array: 1, or 0 when none
// is held (planes is 1 either way).
int getArgDimensions(SSContext* ctx, int32_t* planes, int32_t* rows, int32_t* columns);
// Random access into the held range or array, indexes relative to its start.
int16_t getArgItemFromArray(SSContext* ctx, int32_t plane, int32_t row, int32_t column,
                            double* value);
// The first value of a macro array (type 36 or 14), else the array itself
// as type 42.
int16_t getFirstValueFromArray(SSContext* ctx, MoxData array, double* value);

// Drops one reference of every string listed and frees the list.
void ssFreeArgStringsArray(SSContext* ctx, uint32_t listId);

// 1 for the state types 2, 3, 6 and 16, which a handler passes on unchanged.
int IsSplError(SSContext* ctx, int16_t type);

int CellInRange(SSContext* ctx, int32_t row, int16_t column, int32_t firstRow, int32_t lastRow,
                int16_t firstColumn, int16_t lastColumn);

}  // namespace gridwork
