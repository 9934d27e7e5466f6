// The arrow keys: moving the cell cursor one row or column, scrolling the
// window when it leaves the screen; while a plain entry is typed the entry
// is accepted first. Point mode moves the picked reference instead, and
// Shift with an arrow extends the selection (the keyboard selection work).
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Key handlers (rows 48/49 and 9/10): SSUpDownKeys / SSLeftRightKeys of
// the direction.
int UpDownKeys(SSContext* ctx, int32_t direction);
int LeftRightKeys(SSContext* ctx, int32_t direction);
// Moves by one row (column) in the direction (-1, +1). useCell: in point
// mode move *cell instead of the point cell; force accepts a typed entry even
// in point mode. 1 when an entry was accepted and stored, else 0.
int SSUpDownKeys(SSContext* ctx, int useCell, int direction, int force, SSCoord* cell);
int SSLeftRightKeys(SSContext* ctx, int useCell, int direction, int force, SSCoord* cell);
// Which selection range has a cell at a corner: its position (-1 none),
// the corner type (1 start row and column, 2 end row and start column, 3
// start row and end column, 4 end row and column) and the cell.
struct SSMarkCornerInfo {
  int32_t mark;
  int32_t corner;
  SSCoord cell;
};

// 1 when the cell is on screen and not cut off at the bottom or right edge.
int cellOnScreenForScroll(SSContext* ctx, const SSCoord* cell);

// The shift arrows (codes 3400-3403) and growing a selection range (number
// 1-based, 0 none) to hold the new cell.
void ShiftLeftArrowKey(SSContext* ctx);
void ShiftRightArrowKey(SSContext* ctx);
void ShiftUpArrowKey(SSContext* ctx);
void ShiftDownArrowKey(SSContext* ctx);
void ssExtendSelection(SSContext* ctx, int number, const SSCoord* oldCell, const SSCoord* newCell);
void ssHandleShiftArrowKeys(SSContext* ctx, int vertical, int direction);
// The corner of the type (negative components raised to 0, the start
// sheet), and the first corner type equal to the cell (-1 none).
void getRngCorner(SSContext* ctx, const SSRange* range, SSCoord* out, int type);
int getRngCornerType(SSContext* ctx, const SSRange* range, const SSCoord* cell);
// The first mark holding the cell at a corner: its position, or -1.
int getMarkWithOpenCell(SSContext* ctx, const SSCoord* cell, SSMarkCornerInfo* info);
// Adjusts the rows (byRows) or columns of the mark to span the anchor and
// the info's cell; without a mark appends the range of cell and anchor.
void extendMarkWithOpenCellMark(SSContext* ctx, const SSCoord* cell, const SSCoord* anchor,
                                const SSMarkCornerInfo* info, int byRows);

}  // namespace gridwork
