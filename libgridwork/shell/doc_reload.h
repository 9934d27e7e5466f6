// Reloading the document in place: what it holds goes, the document is made
// again and the task's start-up runs again on its path.
#pragma once

namespace gridwork {

struct SSContext;

// Reloads the document from its path (keepCalcOff: no recalculation on the
// load); a file that can no longer be read leaves an empty document and
// aborts the command with the start-up's code.
void SSRevert(SSContext* ctx, int keepCalcOff);

}  // namespace gridwork
