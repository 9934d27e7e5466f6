// The display parameters. The line-attribute defaults beyond the line style
// arrive with the border painting.
#include "display/display_setup.h"

#include <cstring>

#include "model/ss_context.h"

namespace gridwork {

void InitDispSetup(SSContext* ctx) {
  static constexpr int32_t kParams[5] = {115, 107, 97, 96, 119};
  std::memcpy(ctx->display.params, kParams, sizeof kParams);
}

void SSInitLineAttrs(SSContext* ctx) {
  std::memset(ctx->display.lineAttrs, 0, sizeof ctx->display.lineAttrs);
  ctx->display.lineAttrs[0] = 3;  // line style
}

}  // namespace gridwork
