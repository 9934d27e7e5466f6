// The macro commands that change the structure of ranges: rows, columns and
// sheets inserted and deleted; the ranges of a list emptied with their
// formats (or the selected objects deleted instead) or blanked keeping
// them; cells inserted by shifting the used area right or down and deleted
// by closing the gap; rows or columns of a range sorted on up to three keys;
// the protection of a reference list. Errors are raised through SSMoxAbort;
// each change is one undo step of its kind.
#pragma once

#include "host/macro_values.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Long form: reference, count, kind (0 rows, 1 columns, 2 sheets), after
// flag; short form (no kind): whole columns or rows and the count.
void SSMoxInsertRowCol(SSContext* ctx, MoxData reference, MoxData count, MoxData kind,
                       MoxData after);
// Whole columns or rows alone, or reference, count (optional) and kind.
void SSMoxDeleteRowCol(SSContext* ctx, MoxData reference, MoxData count, MoxData kind);

// Commands 1139 and 1140: A[0] a reference list.
void SSMoxClearCells(SSContext* ctx, MoxData args);
void SSMoxBlankCells(SSContext* ctx, MoxData args);
// Commands 1276 and 1277: a range text, a count above 0, a direction (0
// down or up, 1 right or left) and for an insert the after flag; any other
// arguments change nothing.
void SSMoxInsertCells(SSContext* ctx, MoxData range, MoxData count, MoxData direction,
                      MoxData after);
void SSMoxDeleteCells(SSContext* ctx, MoxData range, MoxData count, MoxData direction);
// Commands 1152 and 1153: A[0] the range, A[1], A[3], A[5] the keys (the
// last two may be blank), A[2], A[4], A[6] non-zero for descending, A[7]
// the text-comparison flag.
void SSMoxDoRowSort(SSContext* ctx, MoxData args);
void SSMoxDoColSort(SSContext* ctx, MoxData args);
// Protects (or with 0 unprotects) every range of the list, one undo step.
void ssMoxDoProtectCells(SSContext* ctx, const char* text, int value);
// 1 when the range holds protected cells.
int ssRangeProtected(SSContext* ctx, const SSRange* range);
// The idle hook, then the display pass unless display is turned off (1).
int doSimpleDisplay(SSContext* ctx);

}  // namespace gridwork
