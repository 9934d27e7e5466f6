// The print device of the sheet and the document's headers and footers.
#pragma once

namespace gridwork {

struct SSContext;
struct SSHdrsFtrs;

// Takes the host's print device into the context.
void SSSetupPrintInfo(SSContext* ctx);
// Frees the texts and line arrays of the document's headers and footers.
void freeHdrsFtrs(SSContext* ctx, SSHdrsFtrs* hdrsFtrs);

}  // namespace gridwork
