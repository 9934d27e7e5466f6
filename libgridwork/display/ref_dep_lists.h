// The precedent and dependent lists of cells shown on screen: for each
// cell a macro command added, the cells and ranges its formula refers to
// (precedents) or the cells whose formulas refer to it (dependents),
// collected once when the cell is added, and tagged for the current window
// again after every re-fit.
//
// The context owns both entry arrays and each entry its item array; all
// are task blocks of the context's owner. An entry's flags: bit 0 on
// screen, bit 1 precedent list, bit 2 dependent list.
#pragma once

#include <cstdint>

#include "state/cell.h"
#include "state/ref_dep_state.h"

namespace gridwork {

struct SSContext;

// Append an entry for the cell to the precedent or dependent list, with its
// related items collected and tagged; the new count.
int ssAddCellToRefCellList(SSContext* ctx, SSCoord cell);
int ssAddCellToDepCellList(SSContext* ctx, SSCoord cell);
// Remove the first entry of the cell; no match changes nothing.
void ssDelCellFromRefCellList(SSContext* ctx, SSCoord cell);
void ssDelCellFromDepCellList(SSContext* ctx, SSCoord cell);
// Collect the entry cell's precedents or dependents into its items.
void ssSetCellsReferenceList(SSContext* ctx, SSRefDepEntry* entry);
void ssSetCellsDependentList(SSContext* ctx, SSRefDepEntry* entry);
// The entry's on-screen flag and its items' shown flags for the current
// window.
void ssTagCellForRefDepList(SSContext* ctx, SSRefDepEntry* entry);
// Clear the on-screen flags of the precedent list (dependents 0) or the
// dependent list, or tag every entry of it again.
void ssResetOnScreenRefDepCellList(SSContext* ctx, int dependents);
void ssUpdtOnScreenRefDepCellList(SSContext* ctx, int dependents);
// Empties both lists (the document goes).
void ssFreeRefDepCellLists(SSContext* ctx);

}  // namespace gridwork
