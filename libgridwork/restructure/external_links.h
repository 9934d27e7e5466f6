// External links: ranges of a sheet filled from other documents.
#pragma once

namespace gridwork {

struct SSContext;

// 1 when the document name is this sheet's own document.
int IsMyDoc(SSContext* ctx, const char* name);
// Reloads the links whose source changed; non-zero when any was loaded.
int UpdtISRs(SSContext* ctx, int a, int b);

}  // namespace gridwork
