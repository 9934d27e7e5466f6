// The Java thin client's per-window record of the document's attribute pool
// sizes, rebuilt when the pools are made anew.
#pragma once

namespace gridwork {

struct SSContext;

// For every window that has Java client information: frees it and makes it
// anew, keeping one of its words.
void JavaResetPoolSizes(SSContext* ctx);

}  // namespace gridwork
