// Least bodies (weak) of the external links until they land. IsMyDoc
// compares the name with the document's path; no link is loaded.
#include "restructure/external_links.h"

#include <cstring>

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

}  // namespace gridwork
