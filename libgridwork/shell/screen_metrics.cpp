// Screen units at start-up: the host's description of the screen (TmDchar)
// gives the scale of the unit conversions and the screen's character cell;
// the grid gaps are 3 pixels. The default font's row height follows from
// its point size until the window measures the font.
#include "shell/screen_metrics.h"

#include "host/x11.h"
#include "model/attr_accessors.h"
#include "model/ss_context.h"
#include "model/units.h"

namespace gridwork {

void SSInitPixMills(SSContext* ctx) {
  SSScreenUnits& u = ctx->units;
  TmDcharRec rec{};
  TmDchar(nullptr, nullptr, nullptr, nullptr, &rec, -1);
  u.xMils = rec.xMils;
  u.xPixels = rec.xPixels;
  u.yMils = rec.yMils;
  u.yPixels = rec.yPixels;
  u.displayChars[0] = rec.cellWidth;
  u.displayChars[1] = rec.cellHeight;
  u.displayChars[2] = rec.cellWidthMils;
  u.displayChars[3] = rec.cellHeightMils;
  u.colGapPx = 3;
  u.rowGapPx = 3;
}

void AdjustPixelHeightForDefaultSize(SSContext* ctx) {
  SSScreenUnits& u = ctx->units;
  if (u.yPixels == 0 || u.yMils == 0) return;
  u.rowHeightMils = SSypointtomil(ctx, SS_GET_DEF_FSIZE(ctx));
  u.rowHeightPx = SSymiltopix(ctx, u.rowHeightMils);
}

}  // namespace gridwork
