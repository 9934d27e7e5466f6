// The cell editing session of a window: the edit line shows the current
// cell's content, and is rewritten when asked.
#pragma once

namespace gridwork {

struct SSContext;

// Rewrites the edit line with the current cell's content when the
// edit-line-refresh flag is set or force is 1.
void PostFrd(SSContext* ctx, int force);

}  // namespace gridwork
