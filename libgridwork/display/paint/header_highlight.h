// The row number and column letter of the current cell drawn as pressed
// header buttons. The window's row-header-plain and column-header-plain
// flags say that the highlighted number or letter is drawn raised; they
// make highlighting and removing it idempotent.
#pragma once

namespace gridwork {

struct SSContext;
struct SSCoord;

// Highlights (plain 0) or un-highlights (plain 1) the row number (rowForm
// non-zero) or the column letter of the current window's current cell when
// it is on screen; cell is not consulted.
void ssHighlightCellDesc(SSContext* ctx, const SSCoord* cell, int plain, int rowForm);
// One header button: 1 when drawn, 0 when nothing changed or the window
// shows no headers.
int ssHighlightScreenColDesc(SSContext* ctx, int scrCol, int plain);
int ssHighlightScreenRowDesc(SSContext* ctx, int scrRow, int plain);
// Both headers of a region (-1: of the current cell), row first.
void ssHighlightCursorDescs(SSContext* ctx, int region);
void ssUnHighlightCursorDescs(SSContext* ctx, int region);

}  // namespace gridwork
