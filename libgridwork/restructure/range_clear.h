// Clearing ranges: with their formats (every cell then shows the document
// default, even under row and column formats) or keeping them (cells become
// formatted empty cells, kind 204). Also the small cell-attribute helpers of
// copy and paste.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSRowColFormat;

// Empties every selected range (999 with formats, 997 keeping them); 1 when
// all were emptied.
int ClearOrDelete(SSContext* ctx, int putKind);
// Empties one range; 1, or 0 when refused (part of an array formula).
int RangeDelete(SSContext* ctx, const SSRange* range, int putKind, int withFormats);
// RngAction callback: PutCell with the command's put kind; 1.
int del_action(SSContext* ctx, uint32_t cellId, SSCoord* addr, void* data);
// Sets the cell's attribute index, journalling the cell first, when it
// differs; marks it changed.
void ssNoteSetCellAttrDex(SSContext* ctx, uint32_t cellId, const SSCoord* addr, uint16_t attr);
// Refreshes a cached table of row (or column) format entries for every
// entry in the hash bucket of number.
void ssResetFmtInFmtArray(SSContext* ctx, SSRowColFormat** table, int sheet, int number, int isRow);

}  // namespace gridwork
