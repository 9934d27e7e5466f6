// Least bodies (weak) of the external links until they land. IsMyDoc
// compares the name with the document's path; no link is loaded, and the
// link poll loads nothing.
#include "restructure/external_links.h"

#include <cstring>

#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/ss_context.h"

namespace gridwork {

__attribute__((weak)) int IsMyDoc(SSContext* ctx, const char* name) {
  return name != nullptr && std::strcmp(name, ssDocText(ctx, textbuf::kFullPath)) == 0 ? 1 : 0;
}

__attribute__((weak)) int UpdtISRs(SSContext*, int, int) { return 0; }

__attribute__((weak)) int CrtISR(SSContext*, const char*, const char*, const char*, int,
                                 const SSCoord*, int) {
  return 0;
}

// Until the link loader lands only the switch-off of a poll without links.
__attribute__((weak)) int ssLinksUpdated(SSContext* ctx) {
  if (ctx->docGlobals->extLinkCount == 0) {
    SetFlag(ctx, ctxflag::kLinkPollArmed, false);
    ctx->timers.linkPollPeriod = 0;
  }
  return 0;
}

}  // namespace gridwork
