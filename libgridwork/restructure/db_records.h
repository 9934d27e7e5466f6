// Deleting the records a criteria range selects, and showing only them in a
// view of their own (after keeping the current view, so that leaving the
// database view restores it). Both select with case-sensitive criteria and
// leave the database error code of a failed selection (db_criteria.h).
#pragma once

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Empties the selected records' rows over the database's columns and moves
// the records below each run of them up, so that the kept records close
// ranks; the database's end row shrinks by the number deleted. 1, or 0 when
// the selection failed.
int DbDelete(SSContext* ctx, SSRange* database, const SSRange* criteria);

// The current view shows the database's heading row and the selected
// records, in the database's columns or in those of the column text (a
// list as ViewSelect reads it) when it is not empty. ViewSelect's result,
// or 0 when the selection failed.
int DbCreateView(SSContext* ctx, const SSRange* database, const SSRange* criteria,
                 const char* columns);

// Keeps the current view as the temporary view "zzz<n>" (the first number
// free on the current sheet) and notes it as the saved view, replacing the
// view an earlier call kept.
void SaveCurViewForDb(SSContext* ctx);

}  // namespace gridwork
