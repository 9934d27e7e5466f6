// Text placement on the page (text_placement.h).
#include "printing/text_placement.h"

#include <cstring>

#include "display/paint/cell_text_draw.h"
#include "display/paint/cell_text_measure.h"
#include "display/paint/draw_surface.h"
#include "model/attr_pool.h"
#include "model/ss_context.h"

namespace gridwork {

// Reads as an empty string until the blanks are filled in.
char MANY_SPACES[509] = {};

void PTmFwrite(SSContext* ctx, void*, int32_t y, int32_t x, int32_t width, int justification,
               const char* text, uint32_t font, int colour, int valign, int32_t height,
               const SSRect* clip) {
  if (!text) return;
  const SSFontRec word{font};
  const int32_t tw =
      SSNonZoomImgTextWidth(ctx, &word, text, static_cast<int32_t>(std::strlen(text)));
  int32_t ascent = 0, descent = 0;
  const int32_t th = SSNonZoomImgTextHeight(ctx, &word, &ascent, &descent);
  // In a box 1000 wide, a text of 600 leaves 400: right alignment moves x by 400, centring by 200.
  // A negative slack moves nothing.
  const int32_t slack = width - tw;
  if (justification == 2 && slack > 0) x += slack;
  if (justification == 1 && slack > 0) x += slack / 2;
  // With height 200, text height 150, ascent 120 and descent 30, the baseline lands 115 below y
  // for top, 140 for centre and 165 for bottom.
  if (valign == 1)
    y += ascent - 5;
  else if (valign == 2)
    y += (height - th) / 2 + ascent - 5;
  else
    y += height - descent - 5;
  const SSPrintState& p = ctx->print;
  // Positions stay in page mils up to here; only the final point is mapped, while the clip is
  // passed on as it came.
  SSDrawImgText(ctx, font, p.scaleX, p.scaleY, text, SSPrtMapX(ctx, x), SSPrtMapY(ctx, y), colour,
                clip);
}

}  // namespace gridwork
