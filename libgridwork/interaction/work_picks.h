// Clicks on the grid: a press and release without a drag (a pick), a
// double click with its validity test, moving the cell cursor under the
// pointer, telling the dialogs what was picked, and putting a picked cell's
// reference into the editors.
#pragma once

#include <cstdint>
#include <string>

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSStrokeState;

// A click without drag at (x, y) with the stroke kind (ss_button_state).
void SSPickEvent(SSContext* ctx, int x, int y, int kind, SSStrokeState* stroke);
// The dialog notice of a picked range: 10303 whole columns or the sheet,
// 10305 whole rows, 10301 a cell or block with its full reference text.
struct SSPickPoke {
  int32_t code;
  std::string text;
};
SSPickPoke ssPickPokeFor(SSContext* ctx, const SSRange* range);
void ssHandlePickPokes(SSContext* ctx, const SSRange* range);
// Moves the cell cursor to the cell under (x, y); nothing while editing.
void DrawGridCursor(SSContext* ctx, int x, int y);
// A double click at (x, y): 1 when consumed; *opened 1 when an object was
// opened for editing.
int SSHandleDoubleClickEvent(SSContext* ctx, int x, int y, int* opened);
// Whether a second press at (x, y) hits what the first one hit.
int isEventValidForDoubleClick(SSContext* ctx, int x, int y, SSStrokeState* stroke);
// The screen position's grid cell on the current sheet: -1 for a header
// strip; false when the position is off the grid.
bool ssRegionCell(SSContext* ctx, int region, SSCoord* cell);

}  // namespace gridwork
