// Screen units at start-up. Until the host's display description is read
// (TmDchar) the screen counts 90 pixels per inch both ways; the default
// font's height follows from its point size until font metrics arrive.
#include "model/screen_metrics.h"

#include "model/attr_accessors.h"
#include "model/ss_context.h"
#include "model/units.h"

namespace gridwork {

void SSInitPixMills(SSContext* ctx) {
  SSScreenUnits& u = ctx->units;
  u.xMils = 1000;
  u.xPixels = 90;
  u.yMils = 1000;
  u.yPixels = 90;
  u.cellMarginX = 3;
  u.cellMarginY = 3;
}

void AdjustPixelHeightForDefaultSize(SSContext* ctx) {
  SSScreenUnits& u = ctx->units;
  if (u.yPixels == 0 || u.yMils == 0) return;
  u.textHeightMils = SSypointtomil(ctx, SS_GET_DEF_FSIZE(ctx));
  u.textHeightPixels = SSymiltopix(ctx, u.textHeightMils);
}

}  // namespace gridwork
