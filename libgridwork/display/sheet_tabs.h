// The sheet-tab strips of a document's windows.
#pragma once

namespace gridwork {

struct SSContext;

// Marks the tab strip of every window (sheet -1) or of the window showing the
// sheet for redrawing, and notes that the set of sheets changed.
void SSPlatesDisplayIsOutOfDate(SSContext* ctx, int sheet);

}  // namespace gridwork
