// The move state of the sheet context (restructure/cell_moves.h): the move
// in progress (source, target and, for deletions, the deleted block, held by
// pointer for one operation), what kind of operation it is, and the formulas
// parked while cells move.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

// The move state of the context: the move in progress (source, target and,
// for deletions, the deleted block, held by pointer for one operation), what
// kind of operation it is, and the formulas parked while cells move.
struct SSMoveState {
  int32_t parkedFormulas;  // a move set formulas aside (kind 207)
  int32_t checkOnly;       // MvFixForm only invalidates references off the grid
  uint8_t touched[3][16];  // blocks holding parked formulas: columns, rows, plates
  int32_t walkCount;       // callback calls of the latest RngAction
  const SSRange* moveSource;
  const SSRange* moveTarget;
  const SSRange* moveDeleted;
  int16_t insertMode, insertRows, insertCols;
  int16_t deleteMode, deleteRows, deleteCols, deleteSheets;
  int16_t sheetsRestructuring;
  int32_t refInvalidated;  // a reference of a moved or pasted formula lost its target
  int32_t reputting;       // a parked formula is being stored
  int32_t active;          // cells are moving
  int32_t pasting;         // cells are being pasted
  int32_t touchedSet;      // a paste parked formulas in `touched`
  int32_t putKind;         // the kind del_action puts (997 or 999)
};

}  // namespace gridwork
