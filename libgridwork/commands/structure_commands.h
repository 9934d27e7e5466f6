// The macro commands that insert and delete rows, columns and sheets.
#pragma once

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// Long form: reference, count, kind (0 rows, 1 columns, 2 sheets), after
// flag; short form (no kind): whole columns or rows and the count.
void SSMoxInsertRowCol(SSContext* ctx, MoxData reference, MoxData count, MoxData kind, MoxData after);
// Whole columns or rows alone, or reference, count (optional) and kind.
void SSMoxDeleteRowCol(SSContext* ctx, MoxData reference, MoxData count, MoxData kind);

}  // namespace gridwork
