// The argument state of the worksheet functions in the sheet context: the
// argument descriptor that positions the running built-in call on its
// arguments, the inside-a-built-in flag and the result-data slot. Made
// zero-filled with the context; only the function library writes it, and
// CallBuiltin saves and restores all of it around every call, so nested
// calls (an obsolete argument cell computed during a fetch) leave the outer
// call's walk as it was.
//
// Ownership: argStrings is an int zArray of the object heap holding one
// reference of each string it lists; resultData is a host value owned by the
// running call. Both are released by CallBuiltin when the call ends.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "state/cell.h"

namespace gridwork {

// The argument descriptor of one built-in call.
struct SSArgDesc {
  SSRange range;         // the range argument being walked or last fetched
  int32_t argStrings;    // int zArray of string ids interned during the call; 0 none
  MoxData array;         // the macro array being walked
  int32_t walkRow;       // range walk position; row of a fetched cell address
  int32_t arrayRow;      // array walk position
  int32_t arrayRows;     // rows of the walked array
  int16_t nextArg;       // index of the next unread stack slot
  int16_t rangeWalk;     // non-zero while a range is walked or held
  int16_t walkColumn;    // range walk column; column of a fetched address
  int16_t walkSheet;     // range walk sheet; sheet of a fetched address
  int16_t fetchMode;     // 0-3: treatment of empty cells and texts
  int16_t frameIndex;    // stack index of the frame marker
  int16_t arrayColumns;  // columns of the walked array
  int16_t arrayPlanes;   // planes; 0 for fewer than three levels
  int16_t arrayWalk;     // non-zero while an array is walked or held
  int16_t arrayPlane;    // -1 when the array has no plane level
  int16_t arrayColumn;
  int16_t wholePlanes;   // walk an array only when all its rows have one length
  int16_t walkDown;      // 0 across (column fastest), else down (row fastest)
  int32_t calcFlags;     // bit 0 belongs to OFFSET
  SSCoord argCell;       // cell of the last value; all -1 when none
  int32_t expand;        // deliver ranges and walked arrays cell by cell
  int32_t textAsNumber;  // texts of cells and arrays come as type 36
  int32_t expandArrays;  // walk macro arrays element by element
  int16_t firstOfArray;  // without expandArrays: only the first value
  int32_t trapStatus;    // status reported when the trap fires; 0 none
};

// Fetch modes.
inline constexpr int16_t kFetchEmptyAsZero = 0;
inline constexpr int16_t kFetchSkipEmptyAndText = 1;
inline constexpr int16_t kFetchEmptyAsType7 = 2;
inline constexpr int16_t kFetchSkipEmpty = 3;

struct SSBuiltinArgState {
  SSArgDesc desc;
  int32_t insideBuiltin;  // set while a handler runs
  MoxData resultData;     // working array result of the running call
};

}  // namespace gridwork
