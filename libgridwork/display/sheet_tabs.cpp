// Tab strips out of date. No window has a tab strip until the display work
// makes them, so only the context's note that the sheets changed is kept.
#include "display/sheet_tabs.h"

#include "model/ss_context.h"

namespace gridwork {

void SSPlatesDisplayIsOutOfDate(SSContext* ctx, int) { SetFlag(ctx, ctxflag::kSheetsChanged); }

}  // namespace gridwork
