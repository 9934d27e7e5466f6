// Wrapped text on a page (SSHandleWrapText, page_overflow.h): the cell is
// cleared and shaded again, its text broken into lines by the host's line
// fitting at the smaller of the printed and the screen column width (so a
// printed line never breaks later than on the screen), and the lines drawn
// one under another while the cell's height lasts. The line list grows with
// the text: a tall cell in a small font gets every line its height holds.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "display/paint/cell_text_draw.h"
#include "display/paint/cell_text_measure.h"
#include "display/paint/draw_surface.h"
#include "host/host_text.h"
#include "model/attr_pool.h"
#include "model/ss_context.h"
#include "printing/page_borders.h"
#include "printing/page_drawing.h"
#include "printing/page_overflow.h"
#include "printing/print_sizes.h"
#include "state/print_state.h"
#include "views/row_col_geometry.h"

namespace gridwork {
namespace {

constexpr unsigned char kNoBreakSpace = 160;
constexpr int kAlignFill = 4;

struct Line {
  std::string text;
  int32_t x, y;
};

int Justification(int hAlign) {
  switch (hAlign) {
    case 3:
      return 1;
    case 2:
      return 2;
    default:
      return 0;
  }
}

// Blanks that pad an underlined line to the line room.
void Pad(std::string* text, int justification, int32_t spare, int32_t blank) {
  if (blank <= 0 || spare <= 0) return;
  const size_t n = static_cast<size_t>(spare / blank);
  if (justification == 0) {
    text->append(n, ' ');
  } else if (justification == 2) {
    text->insert(0, n, ' ');
  } else {
    text->insert(0, n / 2, ' ');
    text->append(n - n / 2, ' ');
  }
}

}  // namespace

void SSHandleWrapText(SSContext* ctx, const char* source, int32_t row, int32_t column, int32_t x,
                      int32_t y, int hAlign, uint32_t font, int colour, int valign) {
  SSPrintState& p = ctx->print;
  const int32_t room = SSGetColPixelWidth(ctx, column, nullptr) - p.columnPad;
  SSRect clip{SSPrtMapX(ctx, x), SSPrtMapY(ctx, SSInsRowDispRect.y),
              SSPrtScaleX(ctx, room > p.pageRight - x ? p.pageRight - x : room),
              SSPrtScaleY(ctx, SSInsRowDispRect.height)};
  if (p.drawFlags & prtdraw::kInsetClip) {
    SSRect cut{};
    getIntersectClip(ctx, &clip, &cut, &p.insetClipRect);
    clip = cut;
  }
  SSPrtSetClip(ctx, &clip);
  const int32_t height = SSGetRowPixelHeight(ctx, row, nullptr) - p.rowPad;
  SSPrtClearBlock(ctx, x, y, room, height, &p.clipRect);
  int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
  getPrintRowCol(ctx, x, y, &r0, &c0);
  getPrintRowCol(ctx, x + room - 1, y + height - 1, &r1, &c1);
  SSDrawCellShades(ctx, r0, c0, r1 - r0 + 1, c1 - c0 + 1, p.cellsOriginX, p.cellsOriginY,
                   p.pageRowHeights, p.pageColumnWidths);

  // A context whose screen never measured its font (no window) has no
  // screen sizes to keep to: the printed ones stand.
  const int32_t screenWidth = getMilScnColWidth(ctx, p.printView, column);
  const int32_t screenHeight = getMilScnRowHeight(ctx, p.printView, row);
  const int32_t lineRoom = screenWidth > 0 ? std::min(room, screenWidth) : room;
  const int32_t usable = screenHeight > 0 ? std::min(height, screenHeight) : height;
  const SSTextFace face = ssTextFace(ctx, font, false);
  const int underline = static_cast<int>(FontUline(font));
  const int ruling = underline == 1 ? 1 : underline == 2 ? 2 : 0;
  const SSFontRec word{font};
  const int32_t blank = SSNonZoomImgTextWidth(ctx, &word, " ", 1);
  int32_t ascent = 0, descent = 0;
  const int32_t lineHeight = SSNonZoomImgTextHeight(ctx, &word, &ascent, &descent);
  const int justification = Justification(hAlign);
  const bool fill = hAlign == kAlignFill;

  std::string text = source ? source : "";
  text.push_back('\0');
  wtrim(ctx, text.data(), 1);
  const char* rest = text.c_str();
  std::vector<Line> lines;
  int32_t lineTop = y - p.cellInset;
  // A line height of 0 (no metrics) lays out nothing.
  for (int32_t left = usable; left > 0 && lineHeight > 0;) {
    const int length = static_cast<int>(std::strlen(rest));
    int count = length, used = 0;
    SSImgTxtFitWidth(rest, length, lineRoom, face.name, face.size, face.bold, face.italic, &count,
                     &used);
    count = std::clamp(count, 0, length);
    const bool last = count >= length;
    Line line{std::string(rest, static_cast<size_t>(count)), x, lineTop};
    if (!line.text.empty() && line.text.back() == '\n')
      line.text.pop_back();  // the text's own break
    if (!last) {
      rest += count;
      if (static_cast<unsigned char>(*rest) == kNoBreakSpace) ++rest;
    }
    const int32_t spare = lineRoom - used;
    if (underline && !fill) {
      Pad(&line.text, justification, spare, blank);
    } else if (justification == 1) {
      line.x += spare / 2;
    } else if (justification == 2) {
      line.x += spare;
    }
    lines.push_back(std::move(line));
    lineTop += lineHeight;
    if (last) break;
    left -= lineHeight;
    // Blanks that begin the next line go.
    std::string next = rest;
    next.push_back('\0');
    wtrim(ctx, next.data(), 2);
    text = next;
    rest = text.c_str();
  }

  const int32_t n = static_cast<int32_t>(lines.size());
  int32_t v = -5;
  if (valign == 2)
    v = (usable - n * lineHeight) / 2 - 5;
  else if (valign == 3)
    v = usable - n * lineHeight + descent - 5;
  for (const Line& line : lines)
    drawImgText(ctx, line.text.c_str(), p.scaleX, p.scaleY, SSPrtMapX(ctx, line.x),
                SSPrtMapY(ctx, line.y + ascent + v), face.name, face.size, face.bold, face.italic,
                colour, ruling, 0, &p.clipRect);
  SSPrtResetClip(ctx);
}

}  // namespace gridwork
