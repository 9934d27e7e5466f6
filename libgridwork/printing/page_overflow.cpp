// Overflowing and wrapped text on a page (page_overflow.h). Least bodies
// until the printed page layers land: each text is drawn once, in its own
// cell with its justification and clipped to the cell (a wrapped text on
// one line), so nothing runs over its neighbours.
#include "printing/page_overflow.h"

#include "model/ss_context.h"
#include "printing/draw_surface.h"
#include "printing/print_sizes.h"
#include "printing/text_placement.h"

namespace gridwork {
namespace {

void InCell(SSContext* ctx, int32_t row, int32_t y, int32_t x, int32_t boxWidth,
            int justification, const char* text, uint32_t font, int colour, int valign) {
  const SSPrintState& p = ctx->print;
  const int32_t height = SSGetRowPixelHeight(ctx, row, nullptr);
  const SSRect clip{SSPrtMapX(ctx, x), SSPrtMapY(ctx, y), SSPrtScaleX(ctx, boxWidth),
                    SSPrtScaleY(ctx, height)};
  PTmFwrite(ctx, p.drawHandle, y, x, boxWidth, justification, text, font, colour, valign, height,
            &clip);
}

int32_t BoxWidth(SSContext* ctx, const int16_t* widthPos) {
  return widthPos ? *widthPos * ctx->print.digitWidth : 0;
}

}  // namespace

void SSHandleRightBleedOver(SSContext* ctx, int32_t row, int, int32_t y, int32_t x,
                            const char* text, uint32_t, uint32_t font, int32_t, const int16_t*,
                            const int16_t* widthPos, int, uint32_t, int colour, int valign) {
  InCell(ctx, row, y, x, BoxWidth(ctx, widthPos), 0, text, font, colour, valign);
}

void SSHandleLeftBleedOver(SSContext* ctx, int32_t row, int, int32_t y, int32_t x,
                           const char* text, uint32_t, uint32_t font, int32_t, const int16_t*,
                           const int16_t* widthPos, int, uint32_t, int colour, int valign) {
  InCell(ctx, row, y, x, BoxWidth(ctx, widthPos), 2, text, font, colour, valign);
}

void SSHandleCenterBleedOver(SSContext* ctx, int32_t row, int, int32_t y, int32_t x,
                             const char* text, uint32_t, uint32_t font, int32_t, const int16_t*,
                             const int16_t* widthPos, int, uint32_t, int colour, int valign) {
  InCell(ctx, row, y, x, BoxWidth(ctx, widthPos), 1, text, font, colour, valign);
}

void SSHandleWrapText(SSContext* ctx, const char* text, int32_t row, int32_t column, int32_t x,
                      int32_t y, int hAlign, uint32_t font, int colour, int valign) {
  const int32_t box = SSGetColPixelWidth(ctx, column, nullptr) - ctx->print.columnPad;
  const int justification = hAlign == 2 ? 2 : hAlign == 3 ? 1 : 0;
  InCell(ctx, row, y, x, box, justification, text, font, colour, valign);
}

}  // namespace gridwork
