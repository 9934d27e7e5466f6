// Chart updates. Least body until the charts land: a document has no
// charts to redraw; the redraw-all flag still goes.
#include "objects/chart_updates.h"

#include "model/doc_globals.h"
#include "model/ss_context.h"

namespace gridwork {

void DrawGraphs(SSContext* ctx) {
  if (ctx->docGlobals) ctx->docGlobals->options &= ~docopt::kRedrawAllCharts;
}

}  // namespace gridwork
