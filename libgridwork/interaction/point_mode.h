// Point mode: while a formula is typed (its first character '+' or '='),
// a cell or range picked with the pointer or the keys puts its reference
// into the text at the cursor, when the character before the cursor is one
// a reference may follow. Each further pick replaces the reference inserted
// last; '.' after a single picked cell starts a range that the next pick
// completes. The record lives in the sheet context, zero-filled (point mode
// off, no pick shown) until a formula is typed.
#pragma once

#include <cstdint>

#include "state/cell.h"
#include "state/point_mode_state.h"

namespace gridwork {

struct SSContext;
struct SSEditLineRec;

// 1 while a reference is being picked into a formula.
int ssPointModeOn(SSContext* ctx);
// A pick of rows startRow..endRow, columns startColumn..endColumn of the
// sheet (through endSheet when given): 1 when a reference was put into the
// text. The caller treats a 0 as an ordinary selection (normally accepting
// the entry first).
int SSHandlePointMode(SSContext* ctx, int sheet, int32_t startRow, int startColumn, int32_t endRow,
                      int endColumn, int endSheet = -1);
// The reference text of a repeated pick: the new range, or with the dot
// extension the range from the previous pick to the new cell.
void ssGetPointRangeStr(SSContext* ctx, char* out, int size, const SSRange* range,
                        const SSRange* previous, const char* previousText);
// A typed '.' after a single picked cell: appends ".." and the cell's
// address; 1 when the '.' was taken.
int pointModeForDot(SSContext* ctx);
// Switches point mode on or off from the character before the cursor of
// the edit being typed; called after every change of the text.
void updatePointModeInfo(SSContext* ctx);
// 1 when a reference may be inserted at the cursor (or the marked span).
int ShouldSSBeInPointMode(SSContext* ctx, SSEditLineRec* r);
void SetPointOn(SSContext* ctx);
void SetPointOff(SSContext* ctx);
// Leaves point mode and puts the cell cursor back on the open cell.
void PointOff(SSContext* ctx);
// 1 when the text has exactly one '(' and no ')'.
int canClose(SSContext* ctx, const char* text);

}  // namespace gridwork
