// The display parameters and the starting values of the drawing attribute
// record (a one-pixel solid line with automatic colours).
#include "display/display_setup.h"

#include <cstring>

#include "display/paint/draw_attrs.h"
#include "model/ss_context.h"
#include "model/units.h"

namespace gridwork {

void InitDispSetup(SSContext* ctx) {
  static constexpr int32_t kParams[5] = {115, 107, 97, 96, 119};
  std::memcpy(ctx->display.params, kParams, sizeof kParams);
}

void SSInitLineAttrs(SSContext* ctx) {
  SSDrawAttrs& a = ctx->print.drawAttrs;
  a = SSDrawAttrs{};
  a.fillKind = 1;
  a.drawMode = 4;
  a.fillWords[0] = 1;
  a.dashStyle = 0;
  a.lineWidth = ctx->units.xPixels > 0 ? SSxpixtomil(ctx, 1) : 1;
  a.lineKind = 1;
  a.styleWord = 3;
  a.flags = drawflag::kAbsoluteOrigin | drawflag::kDefaultFg | drawflag::kDefaultBg |
            drawflag::kDefaultLine | drawflag::kHost;
}

}  // namespace gridwork
