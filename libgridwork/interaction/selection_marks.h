// The current window's selection marks: a growable array of SSRange (the
// window's selection, last added last).
#pragma once

#include "model/cell.h"

namespace gridwork {

struct SSContext;

// 1 when the range is exactly one of the current window's marks.
int IsMarked(SSContext* ctx, const SSRange* range);
// Adds the range to the current window's marks unless a mark holds it.
void PutMark(SSContext* ctx, const SSRange* range);

}  // namespace gridwork
