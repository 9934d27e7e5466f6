// Cell and range value commands: one cell with its texts and attributes,
// cell and range values as macro values, cells typed in as user input, and
// blocks of macro data. Each takes the sheet context first; errors go
// through SSMoxAbort.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "model/messages/message_numbers.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

inline constexpr int kCellTextMax = 1096;

// Reads a cell-or-range argument (a reference text, or [column, row],
// [column, row, sheet], [c1, r1, c2, r2] or [c1, r1, c2, r2, s1, s2]): 1
// with the range when it lies in the grid, else 0. Another array size
// raises 4135 "Invalid argument".
int ssMoxGetRngFromDataPtr(SSContext* ctx, MoxData value, SSRange* range);

MoxData GiveCellToMox(SSContext* ctx, MoxData reference, MoxData valueOnly);
MoxData SSMoxGetCellData(SSContext* ctx, MoxData reference);
MoxData SSMoxGetRangeData(SSContext* ctx, MoxData reference);
void SSMoxPutCell(SSContext* ctx, MoxData args);
void SSMoxPutData(SSContext* ctx, MoxData mode, MoxData items);
void SSMoxPutRange(SSContext* ctx, MoxData reference, MoxData data, MoxData keep, MoxData override,
                   MoxData goTo);
// Command 1117: [range list, start, step, stop, skip protection]; fills each
// range of the list with a number, date or time series.
void SSMoxFillRange(SSContext* ctx, MoxData args);
// Command 1223: [range or cell, formula, no display update]; enters an
// array formula over the range.
void SSMoxPutArrayFormula(SSContext* ctx, MoxData args);
// Stores one datum at the target (arrays going down, then across).
void putMoxDatumToCell(SSContext* ctx, MoxData datum, const SSCoord* target, int level);

}  // namespace gridwork
