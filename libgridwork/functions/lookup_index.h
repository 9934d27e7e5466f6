// Placeholder replaced below.
#pragma once
#include <cstdint>
#include "functions/lookup_args.h"
namespace gridwork {
struct SSContext;
struct SSLookupAnswer {
  bool used = false;
  int32_t match = -1;
  int16_t status = 0;
};
SSLookupAnswer ssLookupIndexFind(SSContext* ctx, const lookup::Key& key, int32_t length,
                                 bool vertical, bool skipOthers, bool ignoreCase);
}  // namespace gridwork
