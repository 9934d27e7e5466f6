// Least bodies (weak, the real service wins once it lands) of the services
// the fill command calls: range protection.
#include "commands/mox_errors.h"
#include "commands/mox_neighbours.h"
#include "display/messages.h"
#include "host/texts.h"
#include "model/sheet_utils.h"

namespace gridwork {

__attribute__((weak)) int GetRangeProtection(SSContext* ctx, const SSRange* range,
                                             int32_t message) {
  const int protection = ssRangeProtected(ctx, range) ? 1 : 0;
  if (protection != 0 && message != 0) bellmsg(ctx, static_cast<unsigned>(message));
  return protection;
}

}  // namespace gridwork
