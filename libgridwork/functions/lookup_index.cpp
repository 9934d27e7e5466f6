#include "functions/lookup_index.h"
namespace gridwork {
SSLookupAnswer ssLookupIndexFind(SSContext*, const lookup::Key&, int32_t, bool, bool, bool) {
  return {};
}
}  // namespace gridwork
