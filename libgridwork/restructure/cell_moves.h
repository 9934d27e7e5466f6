// What the moves of cells (copy and paste, cut-move, insert and delete,
// sorting) share: the move state of the context, the put record that makes a
// cell again elsewhere, and the cut-move itself, which carries a block of
// cells with their formats to a target of the same size while every
// formula and name that refers into the block follows it.
#pragma once

#include <cstdint>

#include "restructure/name_moves.h"
#include "restructure/ref_adjust.h"
#include "state/cell.h"
#include "state/move_state.h"

namespace gridwork {

struct SSContext;

// What PutCell needs to make the cell again.
struct SSPutRecord {
  double value;
  int32_t id;  // text or formula
  uint16_t kind;
  uint16_t flags;  // bit 6: recalculate
  int16_t attr;
};
inline constexpr uint16_t kPutRecalc = 1u << 6;

// Fills the put record of the cell for the paste mode (0 everything, 1
// contents, 2 formats, 3 values).
void GetPutInfo(SSContext* ctx, uint32_t cellId, int mode, SSPutRecord* out);
// Gives the cell the record's attribute index and marks it changed.
void setCellStyleForCopy(SSContext* ctx, uint32_t cellId, const SSPutRecord* record);

// Clears the three touched-block bitmaps.
void ssClearTouched(SSContext* ctx);
// Restores the parked formulas of the touched blocks.
void ssRestoreParked(SSContext* ctx);

// Moves the document's cut source to the target (its end is completed):
// 1 moved, 0 not.
int PasteCut(SSContext* ctx, const SSRange* target, int mode);
// Moves source onto target (its end filled in): 1 moved, 0 refused or
// nothing to do.
int DoPasteCut(SSContext* ctx, const SSRange* source, SSRange* target, int mode);
void MvDoIt(SSContext* ctx, const SSRange* source, const SSRange* target, int mode);

}  // namespace gridwork
