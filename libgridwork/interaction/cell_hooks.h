// What the interaction front end hears of a cell change: the user's
// pre-change hook macro and the last cell touched (for menu status).
#pragma once

#include <cstdint>

#include "model/cell.h"

namespace gridwork {

struct SSContext;

// 1 when a hook macro of the kind was started, 0 when not enabled.
int SSCallBack(SSContext* ctx, int kind, const SSCoord* addr);
// Remembers the cell as the last cell touched.
void SSStoreLastCell(SSContext* ctx, uint32_t cellId, const SSCoord* addr);
// Shows the current state in the express line.
void SSUpdateExpressLine(SSContext* ctx);
// Key handler (rows 86, 87); it does nothing.
int ToggleAttrs(SSContext* ctx, int32_t argument);
// The double-click action of a cell.
int SSCellMacro(SSContext* ctx, int column, int32_t row, int sheet);
// The display text (at most size - 1 bytes) of the whole sheet range.
void getFullGridRngStr(SSContext* ctx, char* text, int size, int sheet);

}  // namespace gridwork
