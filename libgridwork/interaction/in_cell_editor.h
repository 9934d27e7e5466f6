// The in-cell editor as the window layout sees it.
#pragma once

namespace gridwork {

struct SSContext;
struct SSWindowRec;

// While a cell is edited in place in the window, marks whether the open
// cell is off the screen.
void ssResetInCellEdit(SSContext* ctx, SSWindowRec* window);

}  // namespace gridwork
