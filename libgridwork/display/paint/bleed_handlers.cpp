// Drawing text that runs over its neighbours (text_overflow.h): to the
// right from the position, to the left ending at the position plus the
// offset, and centred text wider than its cell.
#include <algorithm>
#include <cstring>
#include <string>

#include "display/borders/border_painting.h"
#include "display/paint/cell_text_draw.h"
#include "display/paint/cell_text_measure.h"
#include "display/paint/drawing_contexts.h"
#include "display/paint/grid_headers.h"
#include "display/paint/grid_painting.h"
#include "display/paint/painter_services.h"
#include "display/paint/screen_shading.h"
#include "display/paint/selection_highlight.h"
#include "display/paint/text_overflow.h"
#include "display/screen_arrays.h"
#include "display/screen_regions.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Paints text that is wider than its cell across the empty positions beside it and records in the
// row's screen ids which side covers each position. The right and left handlers measure the text,
// walk outwards until it fits or a filled cell stops it, and return early if the screen already
// shows it. Otherwise they take off highlights, clear, redraw shades and borders, and draw the
// text under a clip. The centre handler only chooses between these two and works out the offset.
// When one spill takes a position from another, forceBleed asks for the other to be drawn again.
constexpr int kFormattedEmpty = 204;
constexpr int32_t kLongestTextMils = 32767;

struct Row {
  SSContext* ctx;
  SSWindowRec* w;
  const SSScreenUnits& u;
  int r;
  // Points into the window's own array, so writing here changes the record of what is on screen.
  // The handlers take values from 5 up as cell ids and compare the others with the spill marks.
  int32_t* ids;  // scrCellId of the row
  int32_t width(int c) const { return w->scrColWidth[c] * u.charWidthPx; }
  uint32_t cell(const SSPaintCell* p, int c) const {
    return ssRowCell(ctx, p->rowArrayId, w->scrColSheetCol[c]);
  }
  // A cell that has only a format counts as empty, so text may run over it.
  bool filled(const SSPaintCell* p, int c) const {
    const uint32_t id = cell(p, c);
    return id != 0 && CellPtr(ctx, id)->kind != kFormattedEmpty;
  }
  // The highlight is exclusive-or, so it may be removed only where it is recorded as on; elsewhere
  // this would switch it on.
  void unhighlight(int c) const {
    if (w->rgnHilite[ScreenCordToRgnId(ctx, c, r)] != 0) highlight_it(ctx, c, r, 0);
  }
};

Row RowOf(SSContext* ctx, const SSPaintCell* cell) {
  SSWindowRec* w = ctx->curWin;
  return Row{ctx, w, ctx->units, cell->scrRow, w->scrCellId + cell->scrRow * w->numScrCols};
}

bool FromLeft(int32_t m) { return m == kSpillFromLeft || m == kSpillBoth; }
bool FromRight(int32_t m) { return m == kSpillFromRight || m == kSpillBoth; }

// Marks a position covered from the left; a position that was covered from
// the right loses that, and the row's right spill must be drawn again.
void MarkFromLeft(SSContext* ctx, int32_t* id) {
  if (FromRight(*id)) ctx->screen.forceBleed = 1;
  *id = kSpillFromLeft;
}

int32_t LongestText(SSContext* ctx) { return SSxmiltopix(ctx, kLongestTextMils); }

// The range is cut to the screen, so callers may pass one column too many. Borders are redrawn for
// this row and the one beneath, shades for this row alone.
void RedrawUnder(SSContext* ctx, int r, int from, int to) {
  SSWindowRec* w = ctx->curWin;
  from = std::max(from, 0);
  to = std::min(to, w->numScrCols - 1);
  if (to < from) return;
  DrawCellShades(ctx, r, from, 1, to - from + 1, w->scrColWidth, w->scrRowHeight);
  DspCellBorders(ctx, r, from, 2, to - from + 1, w->scrColWidth, w->scrRowHeight, 1);
}

}  // namespace

void HandleRightBleedOver(SSContext* ctx, SSPaintCell* cell, const char* text, int32_t offset,
                          int forced, int force, int valign) {
  const Row row = RowOf(ctx, cell);
  SSWindowRec* w = row.w;
  const int c = cell->scrCol;
  const int32_t previous = cell->previous;
  const SSFontRec font{cell->font};
  // Offset is how far the text starts left of the cell, so this is the room from the text's start
  // to the cell's right edge. With offset 20, widths of 70 and a gap of 1, the room is 90, then
  // 161 after one neighbour, enough for a text of 150.
  int32_t available = offset + row.width(c);
  int32_t full = SSTextWidth16(ctx, text, &font);
  int last = c;
  if (full <= available) {
    if (FromLeft(previous) && !forced && !force) return;
  } else {
    // Text that starts in the title columns may not run into the scrolling ones.
    const int limit = c < w->titleColsOnScr ? w->titleColsOnScr : w->numScrCols;
    for (int k = c + 1; k < limit && available < full; ++k) {
      if (row.filled(cell, k)) {
        // A filled cell still marked as covered had an earlier text running across its left edge,
        // so the grid line there is drawn again.
        if (FromLeft(row.ids[k])) NewColGrids(ctx, k - 1, 1, row.r, 1);
        break;
      }
      available += row.u.colGapPx + row.width(k);
      // The position still shows a cell that no longer exists. Its old pixels must go, so the
      // early return below is ruled out.
      if (row.cell(cell, k) == 0 && row.ids[k] >= 5) forced = 1;
      last = k;
    }
    const bool drawn = (FromLeft(previous) && offset > 0) ||
                       (offset == 0 && previous == static_cast<int32_t>(cell->cellId));
    if (drawn && !forced && !force) return;
    // Highlights come off before the clear; taking an exclusive-or highlight off cleared pixels
    // would invert them instead.
    for (int k = c + 1; k <= last; ++k) row.unhighlight(k);
  }
  const int32_t rowHeight = ScrRowPixelHeight(ctx, row.r);
  // The clip starts at the cell, not at the text, so its width leaves out the offset: 161 - 20 =
  // 141, which is 70 + 1 + 70.
  SSRect clip{cell->x, cell->y, available - offset, rowHeight};
  SSSetClip(ctx, &clip);
  int32_t start = cell->x - offset;
  const char* shown = text;
  // Drops leading characters that lie wholly left of the window. From a start of -25 with
  // characters 10 wide, two go and the start becomes -5; the third reaches pixel 5 and stays.
  while (start < 0 && *shown) {
    const char one[2] = {*shown, '\0'};
    const int32_t w1 = SSTextWidth16(ctx, one, &font);
    if (start + w1 > 0) break;
    start += w1;
    ++shown;
  }
  row.unhighlight(c);
  SSSetDamRect(ctx, clip.x, clip.y, clip.width, clip.height);
  clear_block(ctx, clip.x, clip.y, clip.width, clip.height);
  // A positive offset means the text belongs to a cell further left, so this position is covered
  // too. Centred text (spillKind 1) is drawn from its own cell, which must not be marked.
  if (offset > 0 && cell->spillKind != 1) MarkFromLeft(ctx, &row.ids[c]);
  for (int k = c + 1; k <= last; ++k) MarkFromLeft(ctx, &row.ids[k]);
  RedrawUnder(ctx, row.r, c, last + 1);
  w->scrCellBorderDex[cell->cacheIndex] =
      static_cast<int16_t>(cell->cellId ? SS_GET_CELL_BRDR_DEX_CID(ctx, cell->cellId) : 0);
  const int32_t textWidth = std::min(SSTextWidth16(ctx, shown, &font), LongestText(ctx));
  SSSetDamRect(ctx, start, cell->y, textWidth, rowHeight);
  SSDrawText16(ctx, shown, start, cell->y, textWidth, rowHeight, 0, valign, cell->font,
               cell->colour);
  SSResetClip(ctx);
}

void HandleLeftBleedOver(SSContext* ctx, SSPaintCell* cell, const char* text, int32_t offset,
                         int forced, int force, int endCol, int valign) {
  const Row row = RowOf(ctx, cell);
  SSWindowRec* w = row.w;
  const SSScreenUnits& u = row.u;
  const int c = cell->scrCol;
  const int32_t previous = cell->previous;
  const SSFontRec font{cell->font};
  // Here offset is how far the text ends beyond the cell's right edge, so the room runs leftwards
  // from that end.
  int32_t available = offset + row.width(c);
  const int32_t full = SSTextWidth16(ctx, text, &font);
  int first = c;
  if (full <= available) {
    if (FromRight(previous) && !forced && !force) return;
  } else {
    // Text of a scrolling column stops at the title columns.
    const int lowest = c >= w->titleColsOnScr ? w->titleColsOnScr : 0;
    for (int k = c - 1; k >= lowest && available < full; --k) {
      if (row.filled(cell, k)) {
        if (FromLeft(row.ids[k])) NewColGrids(ctx, k, 1, row.r, 1);
        break;
      }
      available += u.colGapPx + row.width(k);
      // A position not yet covered from the right cannot show this text, so drawing is forced. The
      // early return below is therefore reached only when the marks written in this walk equal the
      // old ones.
      if ((row.cell(cell, k) == 0 && row.ids[k] >= 5) || !FromRight(row.ids[k])) forced = 1;
      row.ids[k] = FromLeft(row.ids[k]) ? kSpillBoth : kSpillFromRight;
      first = k;
    }
    const bool drawn = (FromRight(previous) && offset > 0) ||
                       (offset == 0 && previous == static_cast<int32_t>(cell->cellId));
    if (drawn && !forced && !force) return;
    for (int k = first; k < c; ++k) row.unhighlight(k);
  }
  const int32_t rightEnd = cell->x + row.width(c) + offset;
  const int32_t firstX = cell->x - (ScrColX(ctx, c) - ScrColX(ctx, first));
  int32_t clearLeft = firstX, clipRight = rightEnd, clearRight = rightEnd;
  // Who the covered positions show text for, from the first covered one
  // rightwards while the text's pixels last.
  bool metCell = false, leading = true;
  int32_t left = available, x = firstX;
  // Walks from the first covered position to the right. Empty positions before the first filled
  // cell are covered from the right, those after it from the left, and a second filled cell ends
  // the text in front of its column gap.
  for (int k = first; k < endCol && left > 0; ++k) {
    const int32_t span = row.width(k) + u.colGapPx;
    if (!row.filled(cell, k)) {
      int32_t& id = row.ids[k];
      if (!metCell) {
        const bool alsoLeft = FromLeft(id);
        id = alsoLeft ? kSpillBoth : kSpillFromRight;
        // Leading positions that also carry a text from the left are kept out of the clear, so
        // that text survives; the first position without one ends this.
        if (alsoLeft && leading)
          clearLeft = x + span;
        else
          leading = false;
      } else if (FromRight(id)) {
        ctx->screen.forceBleed = 1;
        id = kSpillBoth;
      } else {
        id = kSpillFromLeft;
      }
    } else if (!metCell) {
      metCell = true;
      leading = false;
      const uint32_t id = row.cell(cell, k);
      // The text's owner gets its id back in the record, so a later pass can see that it is shown.
      row.ids[k] = static_cast<int32_t>(id);
      ResetChangedFlag(ctx, row.r, k, id, cell->view, GetChanged(ctx, id, ctx->curWinNum));
    } else {
      clipRight = clearRight = std::min(clipRight, x - u.colGapPx);
      break;
    }
    left -= span;
    if (left <= 0 && (forced || force)) {
      // A forced redraw clears to the end of the last position, not just to the end of the text,
      // so that the rest of a longer earlier text goes. The column gap is included when a spill
      // crosses it.
      clearRight = std::max(clearRight, x + row.width(k));
      const bool gapToo = row.ids[k] == kSpillFromRight ||
                          (k + 1 < w->numScrCols && row.ids[k + 1] == kSpillFromLeft);
      if (gapToo) clearRight += 2;
      clipRight = clearRight;
    }
    x += span;
  }
  std::string shown = text;
  int32_t start = rightEnd - full;
  if (full > available) {
    // Text that found too little room keeps its end, so it is split reversed: if three characters
    // of "12345" fit, "54321" yields "543" and "345" is shown. The extra width of a "0" lets in a
    // character that the clip cuts at the left.
    std::string reversed(shown.rbegin(), shown.rend());
    std::string headPart(reversed.size() + 1, '\0'), rest(reversed.size() + 1, '\0');
    int32_t zero = SSTextWidth16(ctx, "0", &font), measured = 0;
    SplitString16(ctx, reversed.c_str(), &font, available + zero, headPart.data(), rest.data(),
                  &measured);
    headPart.resize(std::strlen(headPart.c_str()));
    shown.assign(headPart.rbegin(), headPart.rend());
    // Measured again, because the shortened text must still end at rightEnd.
    start = rightEnd - SSTextWidth16(ctx, shown.c_str(), &font);
  }
  const int32_t rowHeight = ScrRowPixelHeight(ctx, row.r);
  row.unhighlight(c);
  SSRect clip{firstX, cell->y, clipRight - firstX, rowHeight + 1};
  SSSetClip(ctx, &clip);
  const int32_t clearWidth = std::min(clearRight - clearLeft, int32_t{32000});
  // The cleared band reaches one pixel above and below the row, over the neighbouring edges, which
  // is why RedrawUnder must follow.
  SSSetDamRect(ctx, clearLeft, cell->y - 1, clearWidth, rowHeight + 2);
  clear_block(ctx, clearLeft, cell->y - 1, clearWidth, rowHeight + 2);
  int16_t r0 = 0, c0 = 0, r1 = 0, c1 = 0;
  XYtoCoordinate(ctx, clearLeft, cell->y, &r0, &c0);
  // Looks up the last cleared pixel; one pixel further could already name the next column.
  XYtoCoordinate(ctx, clearLeft + clearWidth - 1, cell->y, &r1, &c1);
  RedrawUnder(ctx, row.r, c0, c1);
  const int32_t textWidth = std::min(SSTextWidth16(ctx, shown.c_str(), &font), LongestText(ctx));
  SSSetDamRect(ctx, start, cell->y, textWidth, rowHeight);
  SSDrawText16(ctx, shown.c_str(), start, cell->y, textWidth, rowHeight, 0, valign, cell->font,
               cell->colour);
  SSResetClip(ctx);
}

int HandleCenterBleedOver(SSContext* ctx, SSPaintCell* cell, const char* text, int32_t, int forced,
                          int force, int endCol, int valign) {
  const Row row = RowOf(ctx, cell);
  const int c = cell->scrCol;
  // A left neighbour covered from the right means the text is already on screen. 0 tells the
  // caller that nothing was drawn.
  if (!forced && !force && c > 0 && FromRight(row.ids[c - 1])) return 0;
  const SSFontRec font{cell->font};
  const int32_t t = SSTextWidth16(ctx, text, &font);
  const int32_t w = row.width(c);
  cell->spillKind = 1;
  const int32_t before = c > 0 ? row.ids[c - 1] : 0;
  if (c == 0 || (before >= 5 && ObjType(ctx, static_cast<uint32_t>(before)) != kFormattedEmpty)) {
    // With no room on the left, half of the excess is cut off there: text 150 in a width of 70
    // gives offset 40. Text narrower than the cell gives a negative offset, which moves its start
    // to the right: 40 in 70 gives -15.
    HandleRightBleedOver(ctx, cell, text, (t - w) / 2, forced, force, valign);
    return 1;
  }
  // A copy stands in for the left neighbour, so that the left handler can start from there while
  // the caller's cell keeps its own position.
  SSPaintCell left = *cell;
  left.scrCol = c - 1;
  left.cacheIndex = cell->cacheIndex - 1;
  left.region = cell->region - 1;
  left.previous = before;
  left.x = cell->x - (row.u.colGapPx + row.width(c - 1));
  left.cellId = row.cell(cell, c - 1);
  // The distance from the neighbour's right edge to the end of the centred text. Text 150, width
  // 70 and gap 1 give 111: the text ends 110 pixels after the cell's x and starts 40 before it,
  // with its middle at 35, the middle of the cell.
  const int32_t offset = static_cast<int32_t>((t + w) / 2.0 + row.u.colGapPx + 0.5);
  HandleLeftBleedOver(ctx, &left, text, offset, forced, force, endCol, valign);
  return 1;
}

}  // namespace gridwork
