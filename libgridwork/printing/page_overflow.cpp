// Overflowing text on a page (page_overflow.h). A text wider than its cell
// runs through the empty cells beside it: to the right for left-aligned
// and general text, to the left for right-aligned text, to one side or the
// other for centred text. The strip it covers is cleared first (from 6 mils
// below the row's top, 11 mils less than the row, so the row's grid lines
// stay) and its shading redrawn; every cell it enters gets its overflow
// mark, so that the border pass leaves out the edges the text crosses.
// Wrapped text is page_wrap.cpp's.
#include "printing/page_overflow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/paint/cell_text_measure.h"
#include "display/paint/draw_surface.h"
#include "display/paint/grid_painting.h"
#include "display/paint/painter_services.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "printing/page_borders.h"
#include "printing/page_drawing.h"
#include "printing/print_sizes.h"
#include "printing/text_placement.h"
#include "state/print_state.h"

namespace gridwork {
namespace {

constexpr int kFormattedEmpty = 204;
constexpr uint8_t kCrossesLeft = 2, kCrossesRight = 3, kCrossesBoth = 4;

// What every overflow of one cell works with.
struct Overflow {
  SSContext* ctx;
  int rowIndex;
  int column;  // index in the page lists
  int32_t x, y;
  uint32_t rowCells;
  SSFontRec font;
  int32_t stripTop, stripHeight;
  int titles;  // title columns leading the page, 0 unless titles first

  const SSPrintState& p() const { return ctx->print; }
  int32_t Printed(int c) const { return p().pageColumnWidths[c] * p().digitWidth + p().columnPad; }
  int32_t Room(int c) const { return Printed(c) - p().columnPad; }
  int32_t Width(const char* text) const {
    return SSNonZoomImgTextWidth(ctx, &font, text, static_cast<int32_t>(std::strlen(text)));
  }
  // A page column whose cell holds something stops a text.
  bool Holds(int c) const {
    const uint32_t id = rowCells ? ssRowCell(ctx, rowCells, p().pageColumns[c]) : 0;
    return id != 0 && CellPtr(ctx, id)->kind != kFormattedEmpty;
  }
  bool HasCell(int c) const {
    return rowCells && ssRowCell(ctx, rowCells, p().pageColumns[c]) != 0;
  }
  uint8_t& Mark(int c) const { return p().overflowMarks[rowIndex * p().pageColumnCount + c]; }
  void MarkCrossesRight(int c) const {
    if (!p().overflowMarks) return;
    uint8_t& m = Mark(c);
    m = m == kCrossesLeft || m == kCrossesBoth ? kCrossesBoth : kCrossesRight;
  }
  void MarkCrossesLeft(int c) const {
    if (p().overflowMarks) Mark(c) = kCrossesLeft;
  }
};

Overflow Make(SSContext* ctx, int rowIndex, int32_t y, int32_t x, uint32_t rowCells, uint32_t font,
              const int16_t* columnPos, int titlesFirst) {
  const SSPrintState& p = ctx->print;
  Overflow o{ctx,
             rowIndex,
             static_cast<int>(columnPos - p.pageColumns),
             x,
             y,
             rowCells,
             SSFontRec{font},
             0,
             0,
             0};
  o.stripTop = y - p.cellInset + 6;
  o.stripHeight = p.pageRowHeights[rowIndex] - 11;
  o.titles = titlesFirst && p.printView ? p.printView->titleColCount : 0;
  return o;
}

// The clip of a strip from `left`, `width` mils across, as the current clip.
void ClipStrip(const Overflow& o, int32_t left, int32_t width) {
  SSContext* ctx = o.ctx;
  SSRect clip{SSPrtMapX(ctx, left), SSPrtMapY(ctx, o.stripTop), SSPrtScaleX(ctx, width),
              SSPrtScaleY(ctx, o.stripHeight)};
  if (ctx->print.drawFlags & prtdraw::kInsetClip) {
    SSRect cut{};
    getIntersectClip(ctx, &clip, &cut, &ctx->print.insetClipRect);
    clip = cut;
  }
  SSPrtSetClip(ctx, &clip);
}

// Clears the strip from `left`, `width` mils across (cut at the page area's
// right edge), and shades its cells again.
void ClearStrip(const Overflow& o, int32_t left, int32_t width) {
  SSContext* ctx = o.ctx;
  SSPrintState& p = ctx->print;
  if (left + width > p.pageRight) width = p.pageRight - left;
  if (width <= 0) return;
  SSPrtClearBlock(ctx, left, o.stripTop, width, o.stripHeight, &p.clipRect);
  int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
  getPrintRowCol(ctx, left, o.stripTop, &r0, &c0);
  getPrintRowCol(ctx, left + width - 1, o.stripTop + o.stripHeight - 1, &r1, &c1);
  SSDrawCellShades(ctx, r0, c0, r1 - r0 + 1, c1 - c0 + 1, p.cellsOriginX, p.cellsOriginY,
                   p.pageRowHeights, p.pageColumnWidths);
}

// The text's room in its own column: with an offset (a text that comes from
// off the page) the column's pad is not part of it.
int32_t OwnRoom(const Overflow& o, int32_t offset) {
  int32_t room = o.Room(o.column);
  if (offset > 0) room -= o.p().columnPad;
  return room + offset;
}

}  // namespace

void getPrintRowCol(SSContext* ctx, int32_t x, int32_t y, int* rowIndex, int* columnIndex) {
  const SSPrintState& p = ctx->print;
  int r = 0;
  for (int32_t bottom = p.cellsOriginY; r < p.pageRowCount - 1; ++r) {
    bottom += p.pageRowHeights[r];
    if (y <= bottom) break;
  }
  int c = 0;
  for (int32_t right = p.cellsOriginX; c < p.pageColumnCount - 1; ++c) {
    right += p.pageColumnWidths[c] * p.digitWidth + p.columnPad;
    if (x <= right) break;
  }
  *rowIndex = std::max(r, 0);
  *columnIndex = std::max(c, 0);
}

void SSHandleRightBleedOver(SSContext* ctx, int32_t, int rowIndex, int32_t y, int32_t x,
                            const char* text, uint32_t rowCells, uint32_t font, int32_t offset,
                            const int16_t* columnPos, const int16_t*, int titlesFirst, uint32_t,
                            int colour, int valign) {
  const Overflow o = Make(ctx, rowIndex, y, x, rowCells, font, columnPos, titlesFirst);
  SSPrintState& p = ctx->print;
  int32_t textWidth = o.Width(text);
  int32_t room = OwnRoom(o, offset);
  const bool fromTitle = o.column < o.titles;
  for (int c = o.column + 1; c < p.pageColumnCount && room < textWidth; ++c) {
    if (fromTitle && c == o.titles) break;  // titles keep their text to themselves
    if (o.Holds(c)) break;
    room += o.Printed(c);
    o.MarkCrossesLeft(c);
  }
  int32_t start = x - offset;
  std::string shown = text;
  if (start < 0) {
    // The part left of the paper's edge is dropped.
    std::string head(shown.size() + 1, '\0'), rest(shown.size() + 1, '\0');
    int32_t ignored = 0;
    SSImgSplitString16(ctx, shown.c_str(), -start + o.Width("0"), &o.font, head.data(), rest.data(),
                       0, &ignored);
    start += o.Width(head.c_str());
    shown = rest.c_str();
    textWidth = o.Width(shown.c_str());
  }
  const int32_t drawn = std::min(room, textWidth);
  SSRightBleedXpos = x + drawn - offset - 1;
  ClipStrip(o, x, x + room - offset > p.pageRight ? p.pageRight - x : room - offset);
  ClearStrip(o, x, drawn);
  PTmFwrite(ctx, p.drawHandle, y, start, textWidth, 0, shown.c_str(), font, colour, valign,
            o.stripHeight, &p.clipRect);
  SSPrtResetClip(ctx);
}

void SSHandleLeftBleedOver(SSContext* ctx, int32_t, int rowIndex, int32_t y, int32_t x,
                           const char* text, uint32_t rowCells, uint32_t font, int32_t offset,
                           const int16_t* columnPos, const int16_t*, int titlesFirst, uint32_t,
                           int colour, int valign) {
  const Overflow o = Make(ctx, rowIndex, y, x, rowCells, font, columnPos, titlesFirst);
  SSPrintState& p = ctx->print;
  const int32_t textWidth = o.Width(text);
  int32_t room = OwnRoom(o, offset);
  if (room >= textWidth) {
    // A text from a cell right of the page that ends in this column.
    if (!o.HasCell(o.column)) o.MarkCrossesRight(o.column);
  } else {
    const bool body = o.column >= o.titles;
    for (int c = o.column - 1; c >= 0 && room < textWidth; --c) {
      if (body && c < o.titles) break;
      if (o.Holds(c)) break;
      room += o.Printed(c);
      o.MarkCrossesRight(c);
    }
  }
  const int32_t cellRight = x + o.Room(o.column);
  int32_t start = x + offset + o.Room(o.column) - std::min(room, textWidth);
  std::string shown = text;
  if (room < textWidth) {
    // The text's beginning is cut: what fits, read from its end.
    const int32_t zero = o.Width("0");
    start = std::max(start - zero, p.pageLeft);
    std::string reversed(shown.size() + 1, '\0'), head(shown.size() + 1, '\0'),
        rest(shown.size() + 1, '\0');
    SSReverseString16(ctx, shown.c_str(), reversed.data());
    int32_t ignored = 0;
    SSImgSplitString16(ctx, reversed.c_str(), room + zero, &o.font, head.data(), rest.data(), 0,
                       &ignored);
    shown = shown.substr(shown.size() - std::strlen(head.c_str()));
  } else {
    room = textWidth;
  }
  int32_t clearLeft = start, clearWidth = room;
  if (start <= SSRightBleedXpos) {
    // A right overflow of this row reaches here: its text stays.
    clearLeft = SSRightBleedXpos + 1;
    clearWidth = std::abs(cellRight - clearLeft);
  }
  if (o.column == p.pageColumnCount - 1 && offset > 0) clearWidth += p.columnPad;
  ClipStrip(o, start, start + room > p.pageRight ? p.pageRight - start : room);
  ClearStrip(o, clearLeft, clearWidth);
  PTmFwrite(ctx, p.drawHandle, y, start, textWidth, 0, shown.c_str(), font, colour, valign,
            o.stripHeight, &p.clipRect);
  SSPrtResetClip(ctx);
}

void SSHandleCenterBleedOver(SSContext* ctx, int32_t row, int rowIndex, int32_t y, int32_t x,
                             const char* text, uint32_t rowCells, uint32_t font, int32_t,
                             const int16_t* columnPos, const int16_t* widthPos, int titlesFirst,
                             uint32_t defaultFont, int colour, int valign) {
  const Overflow o = Make(ctx, rowIndex, y, x, rowCells, font, columnPos, titlesFirst);
  const SSPrintState& p = ctx->print;
  const int32_t textWidth = o.Width(text);
  const int32_t width = o.Printed(o.column);
  const bool rightOnly =
      o.column == 0 || o.Holds(o.column - 1) || (o.titles > 0 && o.column == o.titles);
  if (rightOnly) {
    SSHandleRightBleedOver(ctx, row, rowIndex, y, x, text, rowCells, font,
                           (textWidth - (width - p.columnPad)) / 2, columnPos, widthPos,
                           titlesFirst, defaultFont, colour, valign);
    return;
  }
  SSHandleLeftBleedOver(ctx, row, rowIndex, y, x - o.Printed(o.column - 1), text, rowCells, font,
                        (textWidth + width - p.columnPad) / 2, columnPos - 1, widthPos - 1,
                        titlesFirst, defaultFont, colour, valign);
}

}  // namespace gridwork
