// Go-to: moving the current cell of the current window to a given cell or
// to the next cell in a direction that meets a condition, showing the
// target, and the go-to history of the document (at most 20 entries in the
// document globals, the index at the entry last noted, -1 when empty).
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Target codes of GotoScan.
namespace gotocode {
inline constexpr int kDataEdge = 0;
inline constexpr int kLineEnd = 1;
inline constexpr int kAnyError = 50;
inline constexpr int kSelection = 51;
inline constexpr int kPlace = 52;  // history only: a move by GotoPlace
inline constexpr int kObsolete = 103;
inline constexpr int kErrors = 104;
inline constexpr int kNa = 105;
inline constexpr int kCircular = 106;
inline constexpr int kError = 107;
inline constexpr int kText = 201;
}  // namespace gotocode

// The go-to codes of the special-cell command, by index.
inline constexpr int gotocodes[6] = {107, 104, 105, 103, 106, 50};

inline constexpr int kGotoHistoryMax = 20;
inline constexpr int kGotoTextBytes = 34;

// One history entry, as the document keeps it (52 bytes).
struct SSGotoEntry {
  SSCoord from;    // the current cell before the move
  SSCoord target;  // code 52 only
  uint8_t direction;
  uint8_t code;
  char text[kGotoTextBytes];  // the search text when the move was noted
};
static_assert(sizeof(SSGotoEntry) == 52);

// Directions: 0 left, 1 right, 2 up, 3 down. 1 when a target was found and
// became the current cell; codes 0 and 1 may move the cell with 0 (the used
// edge, the sheet's edge). The move is noted first.
int GotoScan(SSContext* ctx, int direction, int code);
// Moves the current cell to the cell (-1 each: the document's last used
// row, column or sheet). Without force a target the view does not show is
// refused: 1; else 0.
int GotoPlace(SSContext* ctx, int32_t row, int16_t column, int16_t sheet, int force);
// Shows the current cell: loads its sheet's view, or places the window near
// the target when the cell is off the screen.
void CheckGoto(SSContext* ctx, int unused);
// Appends a history entry for a move from the current cell.
void NoteGoto(SSContext* ctx, int direction, int code, int32_t row, int16_t column, int16_t sheet);
// Key handlers: back to where the noted move started, and the move at the
// history index again; 0.
int GotoUndo(SSContext* ctx, int32_t argument);
int GotoRedo(SSContext* ctx, int32_t argument);
// The kind of the cell at the address, 204 when there is none.
int CoordState(SSContext* ctx, const SSCoord* addr);
// 1 when there is no cell there or it is formatted-empty with the plain
// number style, no alignment and no visibility of its own.
int CoordNull(SSContext* ctx, const SSCoord* addr);
// The next (which 1), previous (-1) or current-or-next (0) visible text
// cell of the current sheet in reading order: its text (at most 1,024
// characters) into buffer, which holds 1,025 bytes, and it becomes the
// current cell; 1, or 0 at the end.
int ssSpellGotoText(SSContext* ctx, char* buffer, int which);
// Empty: 0.
int SSMemBlockInfo(SSContext* ctx);

}  // namespace gridwork
