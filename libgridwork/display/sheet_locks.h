// Sheet locks: whether a sheet is locked against changes (bit 2 of its
// sheet record's flags) and the one wording of the refusal, "Sheet A: is
// locked" with the sheet's letters (the sheet's own name is not used). The
// lock password is the macro commands' and is never read here.
#pragma once

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSRangeList;

// 1 when 0 <= sheet < the number of sheets and the sheet is locked.
int isSheetLocked(SSContext* ctx, int sheet);
// Reports that a sheet (-1: the operation's) is locked: the pending macro
// error {1, text} while a macro command runs, else shown with a beep.
void ssThrowSheetLockError(SSContext* ctx, int sheet);
// The same, then the running command ends with the error.
[[noreturn]] void ssMoxThrowSheetLockError(SSContext* ctx, int sheet);
// 1 when the range's first or last sheet is locked (the sheets between them
// are not looked at).
int ssCheckRngForSheetLock(SSContext* ctx, const SSRange* range);
int ssCheckRngListForSheetLock(SSContext* ctx, const SSRangeList* list);
// The ranges of a reference text.
int ssCheckRngStrForSheetLock(SSContext* ctx, const char* text);

}  // namespace gridwork
