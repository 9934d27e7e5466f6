// The array-formula table of a document: a growable array (handle slot 287)
// of 16-byte SSRange entries, each the output range of one array formula;
// entry 0 is all zeros and never used, so index 0 means "no array formula".
// A freed entry keeps its place with first column -1 until the idle pass
// compacts the table (every walk skips it); indices of later entries change
// only then, and every cell is relinked in the same pass.
//
// Every cell of an output range, the anchor (its first cell) included,
// carries the entry's index in arrayForm. The other cells are value cells;
// while the anchor's formula is obsolete they carry the array-pending flag,
// and the evaluator runs the array formula before it reads them.
#pragma once

#include <cstdint>
#include <string>

#include "state/array_formula_state.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

// ---- The table ----

inline constexpr int kMaxArrayRanges = 63999;

// Appends the range (clamped to the grid) to the array-formula table; its
// index, or -1 when the table holds kMaxArrayRanges entries.
int addArrayFormulaRange(SSContext* ctx, SSRange* range);
// Reads entry index; false for an index outside the table or a freed entry.
bool ssReadArrayEntry(SSContext* ctx, int index, SSRange* out);
// The cell's index; 0 for cell id 0.
int GetArrayIndex(SSContext* ctx, uint32_t cellId);
// The index of the cell at the address; 0 when there is no cell.
int getArrayDex(SSContext* ctx, const SSCoord* addr);
// The range of the array formula holding the cell at the address, all -1
// when none; 1 when there is one.
int GetArrayRange(SSContext* ctx, const SSCoord* addr, SSRange* out);
// Frees the entry (journalled for undo) and asks for the table to shrink.
void deleteArrayFormulaRange(SSContext* ctx, int index);
// Unlinks the entry's cells and frees it: 1, or 0 when the cell has no index.
int deleteArrayFormula(SSContext* ctx, uint32_t cellId);
// Every existing cell of the range whose index is index gets 0 and loses
// the pending flag.
void refreshArrayRangeForDelete(SSContext* ctx, const SSRange* range, int index);
// Relinks every existing cell of the range to index; with flag set also
// sets (index > 0) or clears (index 0) the pending flag; the anchor never
// keeps it.
void refreshArrayFormulaCells(SSContext* ctx, const SSRange* range, int index, int flag);
// Removes freed entries and relinks the cells of the entries that moved.
void shrinkArrayFormulaTable(SSContext* ctx);
// The anchor of entry index became obsolete: marks its output cells pending
// and their dependents obsolete.
void TagOutputCells(SSContext* ctx, int index);
// After a load: links and flags the cells of every live entry.
void quickTagOutputCells(SSContext* ctx);
// Sets (bit 0 of flag) or clears the pending flag of every cell of the
// entry's range but the anchor.
void ssSetArrayFormulaCellsObs(SSContext* ctx, int index, int flag);
// Computes the entry's anchor; CalcCell's status (1 for a freed entry).
int ReCalcArrayFormula(SSContext* ctx, int index);
// Moves every live entry lying wholly inside source by the move's offsets.
void FixArrayFormulaRanges(SSContext* ctx, const SSRange* source, const SSRange* destination);
// Makes the not-available cells of a new entry: every cell of the range but
// each sheet's first one, linked to index, pending as asked.
void ssCreateArrayRangeCells(SSContext* ctx, const SSRange* range, int index, int pending);

// ---- Range and editability tests ----

// 1 when no array formula would be split by the range (second when given);
// else 0 with the anchor's address text in text.
int ssCheckArrayFormulas(SSContext* ctx, const SSRange* range, const SSRange* second,
                         std::string* text);
// The first live entry that overlaps the range without lying wholly inside
// it (its range text in text when given); 0 when none.
int RangeContainsArrayOutput(SSContext* ctx, const SSRange* range, std::string* text = nullptr);
// The index of an entry lying wholly inside the range whose first cell is
// the range's; -1 when an entry only overlaps the range; 0 when none does.
int rangeIsArrayFormula(SSContext* ctx, const SSRange* range);
// 1 when any live entry overlaps the range.
int RngXArrayFormulaRngs(SSContext* ctx, const SSRange* range);
// Starting an edit is never refused here.
int CellIsEditable(SSContext* ctx, uint32_t cellId);
// Whether typed input may be stored at the address: not inside an output
// range, unless that range is selected with its anchor as the current cell.
int loadCellIsEditable(SSContext* ctx, const SSCoord* addr);
// 1 and the first output range of the table that holds the address (a cell
// need not be there), else 0.
int ssArrayRangeHolding(SSContext* ctx, const SSCoord* addr, SSRange* out);

// ---- Consistency check ----

// Runs the four tests in turn: 1 when all pass, else 0 with the first
// failure's text.
int VfyArrayFormulas(SSContext* ctx, std::string* text);
// One test (0-3) over the used area; a number above 3 passes.
int TestArrayFormulas(SSContext* ctx, int test, std::string* text);

}  // namespace gridwork
