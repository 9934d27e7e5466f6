// Text with the wrap attribute, broken into lines inside its own cell
// (HandleWrapText). The lines are laid out first, so that the vertical
// alignment is known, and drawn through the image text in mils.
#include <algorithm>
#include <string>
#include <vector>

#include "display/borders/range_borders.h"
#include "display/paint/cell_text_draw.h"
#include "display/paint/cell_text_measure.h"
#include "display/paint/drawing_contexts.h"
#include "display/paint/grid_painting.h"
#include "display/paint/painter_services.h"
#include "display/paint/selection_highlight.h"
#include "display/paint/text_overflow.h"
#include "display/paint/wrap_lines.h"
#include "display/screen_regions.h"
#include "display/window_regions.h"
#include "host/host_text.h"
#include "model/attr_pool.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"
#include "views/row_col_geometry.h"

namespace gridwork {
namespace {

// Paints one wrapped cell in two passes: HandleWrapText clears or shades the cell and cuts the
// text into Line records, then draws them downwards from an offset that depends on how many there
// are. The cell position arrives in pixels, while the box, the line widths and the drawing use
// mils. The clip set before the layout stays on until the end, so a return added in between has to
// reset it.
constexpr int kManySpaces = 508;

struct Line {
  std::string text;
  int32_t x;  // mils
};

}  // namespace

void HandleWrapText(SSContext* ctx, char* text, int scrRow, int scrCol, int32_t x, int32_t y,
                    int hAlign, uint32_t font, SSPaintCell* cell, uint32_t cellId, int valign) {
  SSWindowRec* w = ctx->curWin;
  const int32_t width = w->scrColWidth[scrCol] * ctx->units.charWidthPx;
  const int32_t height = ScrRowPixelHeight(ctx, scrRow);
  if (w->rgnHilite[cell->region] != 0) highlight_it(ctx, scrCol, scrRow, 0);
  if (IsShaded(ctx, cellId))
    ShadeCell(ctx, scrRow, scrCol, x, y, cellId, 1);
  else
    clear_block(ctx, x, y, width, height);
  // The inset keeps text off the cell's edges: with x 10 and width 80 the box runs from pixel 11
  // to 89, and with y 20 and height 20 from 22 to 40.
  const SSRect box{SSxpixtomil(ctx, x + 1), SSypixtomil(ctx, y + 2), SSxpixtomil(ctx, width - 2),
                   SSypixtomil(ctx, height - 2)};
  SSSetGCClip(ctx, ctx->screen.dspGC, &ctx->screen.appClipRect, 0);
  const SSFontRec fontRec{font};
  const int32_t zoom = ctx->docGlobals->zoom;
  int32_t ascent = 0, descent = 0;
  const int32_t lineHeight = zoom < 100 ? SSImgTextHeight(ctx, &fontRec, &ascent, &descent)
                                        : SSNonZoomImgTextHeight(ctx, &fontRec, &ascent, &descent);
  int32_t a2 = 0, d2 = 0;
  const int32_t advance = SSImgTextHeight(ctx, &fontRec, &a2, &d2);
  const int32_t availHeight =
      std::min(box.height, getMilRowPrtHeight(ctx, w->scrRowSheetRow[scrRow]));
  const int32_t availWidth = std::min(box.width, getMilColPrtWidth(ctx, w->scrColSheetCol[scrCol]));
  const bool repeated = hAlign == 4;
  const int align = repeated ? 0 : hAlign == 3 ? 1 : hAlign == 2 ? 2 : 0;
  const int underline = static_cast<int>(FontUline(font));
  const SSTextFace face = ssTextFace(ctx, font, true);
  wtrim(ctx, text, 1);
  std::string rest = text;
  std::vector<Line> lines;
  int32_t used = 0;
  // At least 1, because the free width is divided by it below.
  const int32_t blank =
      std::max(ImgTextWidth(face.name, face.size, face.bold, face.italic, " ", 1), 1);
  while (!rest.empty()) {
    // When no further line would fit below this one, this line takes the whole rest unbroken. With
    // 500 available and an advance of 200, the second line (200 + 400 > 500) is the last.
    const bool last = used + 2 * advance > availHeight;
    SSWrapLine next{rest, true};
    if (last) {
      rest.clear();
    } else {
      next = ssNextWrapLine(&rest, availWidth, face);
      // A column narrower than one character still gives up one byte per line; without this rest
      // would never shrink and the loop would not end.
      if (!next.fits) {
        next.line = rest.substr(0, 1);
        rest.erase(0, 1);
      }
    }
    const int32_t lineWidth = ImgTextWidth(face.name, face.size, face.bold, face.italic,
                                           next.line.c_str(), static_cast<int>(next.line.size()));
    const int32_t free = std::max(availWidth - lineWidth, 0);
    Line l{next.line, box.x};
    if (align != 0 && !repeated) {
      // Plain text is aligned by padding with blanks: 700 free and a blank of 100 give 7, centred
      // as 3 before and 4 after. Underlined text moves its x instead, so no padding gets
      // underlined.
      if (underline == 0) {
        const int blanks = std::min(free / blank, kManySpaces);
        const int before = align == 2 ? blanks : blanks / 2;
        l.text = std::string(static_cast<size_t>(before), ' ') + l.text +
                 std::string(static_cast<size_t>(blanks - before), ' ');
      } else {
        l.x += align == 2 ? free : free / 2;
      }
    }
    lines.push_back(std::move(l));
    used += advance;
  }
  const int32_t filled = lineHeight * static_cast<int32_t>(lines.size());
  int32_t offset = 0;
  // With 900 available and three lines of 200, middle alignment starts 150 down. Lines taller than
  // the cell give a negative offset, raised to 0 so that the first line stays in view.
  if (valign == 2) offset = (availHeight - filled) / 2;
  if (valign == 3) offset = descent + availHeight - filled;
  offset = std::max(offset, int32_t{0});
  int32_t ly = box.y;
  for (const Line& l : lines) {
    drawZoomedImgText(ctx, l.text.c_str(), 100, l.x, ly + ascent + offset, face.name, face.size,
                      face.bold, face.italic, underline, 0, &box, 0, cell->colour, 0);
    ly += advance;
  }
  SSResetClip(ctx);
}

}  // namespace gridwork
