// What a document holds, for the document-information command: the
// functions its formulas call (worksheet functions, and macro-language and
// remote functions with the macro sources defining them), and its cells
// counted by kind with the used extent of every sheet.
//
// The formula scan gathers names in two process-wide lists of task-block
// copies, empty between scans. Results are macro arrays of the calling task.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;
struct SSPlateRec;

// [sorted worksheet-function names, sorted macro and remote function names,
// their macro sources]; an element whose list is empty is not set.
MoxData ssScanFormulas(SSContext* ctx);
// Adds the names of the functions the formula calls to the lists.
void ssScanFormTokens(SSContext* ctx, uint32_t formula);
// 1 when the name was added to its list (the external one when external is
// set), 0 when the list holds it already.
int ssScanAddFormulaToList(SSContext* ctx, const char* name, int external);
// 1 when the list holds the name (exact compare).
int ssScanFindEntryInList(char* const* list, int count, const char* name);

// Positions of the sheet that carry a row format's attribute but no cell.
int32_t ssNumBlankCellsInRows(SSContext* ctx, const SSPlateRec* sheet);
// [total, values, texts, formatted empty, formulas, real-time
// contributions, other real-time formulas, ordinary formulas, per sheet
// [last column, last row, sheet] where it has an extent]; 0 when a sheet
// has no row table.
MoxData ssScanCellsInfo(SSContext* ctx);

}  // namespace gridwork
