// Conversion of an old-revision document with the suite's external
// converter "legacyconv" (in the installation's "filters" folder).
#pragma once

namespace gridwork {

struct SSContext;

// 0 when the document at the path was converted, else 10407. The document
// is replaced only after the converter succeeded: it runs on a copy beside
// the document, which is then renamed over it.
int ConvertToAscii(SSContext* ctx, const char* path);

}  // namespace gridwork
