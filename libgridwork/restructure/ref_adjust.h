// Reference adjustment of formulas for one move (a block of cells, the
// source, landing on a target of the same size; a deletion also names the
// deleted block). MvPrep adjusts the named ranges and then every formula the
// move affects: a formula whose tokens change is parked as a kind-207 cell
// holding the id of its new shared formula, and UnGorch makes it a formula
// again at its final address once the cells have moved. References that
// cannot survive become invalid-reference tokens that keep their text.
//
// The check-only use (ctx->moves.checkOnly, all three ranges the same) turns
// only references that fall off the grid invalid; pasting and sorting use it.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// The target's end from its start and the source's size.
void ssSetMoveTargetEnd(const SSRange* source, SSRange* target);
// 1 when the move was prepared, 0 when refused (20485) or when nothing moves.
// Completes target's end from the source size.
int MvPrep(SSContext* ctx, const SSRange* source, SSRange* target, const SSRange* deleted);
// Adjusts the formula of the cell at addr for the move.
void MvFixForm(SSContext* ctx, uint32_t cellId, const SSCoord* addr, const SSRange* source,
               const SSRange* target, const SSRange* deleted);
// The check-only fix of a formula pasted at addr, journalling suppressed: a
// formula whose references fell off the grid is parked with touchedSet, for
// the paste's touched action to make it a formula again.
void ssCheckPastedForm(SSContext* ctx, uint32_t cellId, const SSCoord* addr, const SSRange* target);
// Walker callbacks (always 1): every formula of an insertion or deletion;
// the kind-119 formulas of a cut-move; the scan of a cut-move's source.
int MvFixAll(SSContext* ctx, uint32_t cellId, SSCoord* addr, void* data);
int MvFixAllMT(SSContext* ctx, uint32_t cellId, SSCoord* addr, void* data);
int MvScan(SSContext* ctx, uint32_t cellId, SSCoord* addr, void* data);
// A private copy of the compiled formula, its strings held once more.
uint32_t FormulaObjCopy(SSContext* ctx, uint32_t formulaId);
// Makes a parked formula (kind 207) a formula cell again; 1.
int UnGorch(SSContext* ctx, uint32_t cellId, SSCoord* addr, void* data);

}  // namespace gridwork
