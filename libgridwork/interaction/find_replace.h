// Find and replace over the cells of a range (or of the document's used
// area): cell by cell from after the current cell, wrapping around, only
// cells the current view shows; the text matched is a cell's displayed text
// or its contents. A find text with glob characters is a pattern. Mode 0
// finds the next occurrence, mode 1 replaces in the current cell and finds
// the next, mode 2 replaces in every cell under one undo step.
#pragma once

#include <cstdint>

#include "model/messages/message_numbers.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

inline constexpr int kFindTextMax = 1096;
inline constexpr int kFindTextSize = kFindTextMax + 1;

// 1 when a cell was found (mode 0), the current cell replaced (mode 1) or
// anything replaced (mode 2); else 0. range null: the used area.
int FindReplace(SSContext* ctx, int mode, const SSRange* range, const char* find,
                const char* replacement, int caseFlag, int wholeCell, int byRows, int shown);
// Tests the cell at pos and, unless mode 0, replaces in it; 1 on a match,
// which makes pos the current cell.
int replaceCellText(SSContext* ctx, int mode, uint32_t id, const char* find,
                    const char* replacement, int wholeCell, int caseFlag, const SSCoord* pos,
                    int shown, int pattern);
// The text searched in a cell into dest (kFindTextSize bytes): as shown, or
// the contents (formula text, 15-digit number, plain text).
void getCellStr(SSContext* ctx, char* dest, uint32_t id, int kind, int shown);
// 0 when the whole text matches the find text.
int ssFullSearch(SSContext* ctx, int caseFlag, const char* text, const char* find, int pattern);
// The start of the first match in text, -1 when none; *end is its last
// character.
int ssStrStr(SSContext* ctx, int caseFlag, const char* text, const char* find, int pattern,
             int* end);
// Replaces every match in text (kFindTextSize bytes, changed in place) from
// the first one at start..end; 0 and text unchanged when the result would
// pass kFindTextMax characters, else 1.
int replaceText(SSContext* ctx, char* text, int start, int end, const char* find,
                const char* replacement, int caseFlag, int pattern);
// 1 and the array's range when the cell is a formula of an array formula.
int selectRangeForArrayFormula(SSContext* ctx, uint32_t id, SSRange* out);
// Steps pos to the next cell of the range in row (byRows) or column order,
// wrapping from the range's end to its start.
void ssMoveGetNextCell(SSContext* ctx, const SSRange* range, SSCoord* pos, int byRows);
// Cells from a to b in row order.
int64_t ssMoveGetCellDiff(SSContext* ctx, const SSRange* range, const SSCoord* a, const SSCoord* b);
// The cell after the given one in the range, or the range's first cell when
// it lies outside.
void getStartLoc(SSContext* ctx, const SSRange* range, const SSCoord* cell, SSCoord* out,
                 int byRows);

}  // namespace gridwork
