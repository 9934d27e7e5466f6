// The current window's selection marks: a growable array of SSRange (the
// window's selection, last added last), and a saved copy.
#pragma once

#include "model/cell.h"

namespace gridwork {

struct SSContext;

// 1 when the range is exactly one of the current window's marks.
int IsMarked(SSContext* ctx, const SSRange* range);
// Adds the range to the current window's marks unless a mark holds it.
void PutMark(SSContext* ctx, const SSRange* range);
// Saves the selection and starts an empty one; the highlight must be
// redisplayed.
void MarksKill(SSContext* ctx);
// Restores the saved selection.
void RestMarks(SSContext* ctx);

}  // namespace gridwork
