// Named ranges follow a move of cells: before the cells move the absolute
// names (Mv1Names) and the relative names (Mv1RNames) are adjusted, and a
// name whose range changed is marked moved, keeping its previous relative
// range for the reference fixer; after the move Mv2Names marks the moved
// names' dependents and Mv2RNames clears the marks of the relative ones.
// Both "before" passes check an insertion against the grid's far edge
// before they change any name. While an undo replays, the journal restores
// names and the passes leave them alone.
#pragma once

#include "formula/compiler/ref_types.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

int Mv1Names(SSContext* ctx, const SSRange* source, const SSRange* target, const SSRange* deleted);
int Mv1RNames(SSContext* ctx, const SSRange* source, const SSRange* target, const SSRange* deleted);
// 1 delete the name, 2 leave it, 3 its new relative range is in out.
int MvRNamesUsingSides(SSContext* ctx, uint32_t nameId, SSRelRange* out, const SSRange* source,
                       const SSRange* target, const SSRange* deleted);
int Mv2Names(SSContext* ctx, const SSRange* source, const SSRange* target);
int Mv2RNames(SSContext* ctx, const SSRange* source, const SSRange* target, int force);

}  // namespace gridwork
