// Edit-line and cursor commands of macros: logical keys as if typed, the
// edit line's emptiness, visibility and text, opening the current cell,
// the edit line's font size, a line break, the cursor's movement after
// Enter, cancelling a rubber-band stroke and selecting an array's outputs.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// 1049: [logical key code, flags]; flag bit 0 enters the edit line's text
// in the current cell first when no cell is open.
void SSMoxLogicalKey(SSContext* ctx, MoxData args);
// 1044: [non-zero to delete one character first]: [1] when nothing is
// being edited or the edit text is blank, else [0].
MoxData SSMoxEditLine(SSContext* ctx, MoxData args);
// 1297: operation 1 reads [edit line shown, in-cell editing], 2 sets them
// from argument 2 (refused while a cell is open).
MoxData SSMoxEditlineState(SSContext* ctx, MoxData operation, MoxData state);
// 1053: [text, start, end] into both editors, the span marked.
void SSMoxLoadEditLine(SSContext* ctx, MoxData args);
// 1109: opens the current cell.
void SSMoxEnterEditMode(SSContext* ctx);
// 1054: [points]: the edit line's font size when it is next built.
void SSMoxSetEditSize(SSContext* ctx, MoxData args);
// 1179: the line-break character at the cursor of both editors.
void SSMoxInsertLineBreak(SSContext* ctx);
// 1178 and 1202: [movement]: 0 down, 1 right, 2 stay after Enter.
void SSMoxSetCellCursorDirection(SSContext* ctx, MoxData args, int onlyWhenGiven);
// 1196: ends a rubber-band stroke in progress.
void SSMoxInitStrokeSelectMode(SSContext* ctx);
// 1217: selects the outputs of the array formula holding the current cell.
void SSMoxSelectArrayFormulaRange(SSContext* ctx);

}  // namespace gridwork
