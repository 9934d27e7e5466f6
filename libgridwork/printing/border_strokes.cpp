// Border strokes on the page (border_strokes.h).
#include "printing/border_strokes.h"

#include <algorithm>
#include <cmath>

#include "display/paint/draw_surface.h"
#include "model/attr_accessors.h"
#include "model/formats/colour_table.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"
#include "state/print_state.h"

namespace gridwork {
namespace {

// Draws single and double cell borders on the printed page. Positions come in page units, are
// mapped to device units, and end as two-point polylines drawn with the print state's shared
// drawing attributes and clip. A double border is two parallel strokes with a line drawn along the
// gap between them; its ends are shortened or lengthened according to the borders it meets. Since
// the attributes are shared, each routine sets what its stroke needs and puts some values back for
// the next one.
constexpr int kDefaultLineColour = 253;
constexpr int kBrokenKind = 4;

int Thickness(SSContext* ctx, SSBorderWord line) {
  return getBorderThickness(ctx, getBstyle(line));
}
bool Double(SSBorderWord line) { return IsDblBorder(line) != 0; }

// Scales the width by a percentage and drops the fraction, but never goes below the grid line
// width. Width 10 at 55 % gives 5, or 6 when grid lines are 6 wide.
int32_t Pen(const SSContext* ctx, int32_t width, int32_t scale) {
  return std::max(static_cast<int32_t>(std::trunc(width * scale / 100.0)),
                  ctx->print.gridLineWidth);
}

// One two-point stroke in device units, clipped to its box grown by `grow`
// when no clip is set.
void StrokeDevice(SSContext* ctx, TmPoint a, TmPoint b, int32_t grow) {
  SSPrintState& p = ctx->print;
  // A clip that is already set is respected and left in place; only a clip made here is reset
  // after the stroke.
  const bool own = (p.drawFlags & prtdraw::kClipSet) == 0;
  if (own)
    SSPrtSetClipWithXY(ctx, std::min(a.x, b.x) - grow, std::min(a.y, b.y) - grow,
                       std::max(a.x, b.x) + grow, std::max(a.y, b.y) + grow);
  const TmPoint points[2] = {a, b};
  const TmPolyDesc poly{2, 0, points, 0};
  SSPolyLine(p.drawHandle, 1, &p.drawAttrs, &poly, &p.clipRect);
  if (own) SSPrtResetClip(ctx);
}

void Border(SSContext* ctx, TmPoint a, TmPoint b, int32_t pen, SSBorderWord line) {
  SSPrintState& p = ctx->print;
  SSDrawAttrs& attrs = p.drawAttrs;
  const int colour =
      (p.drawFlags & prtdraw::kMonochrome) ? SS_GET_DEF_FG_COLOR(ctx) : getBColor(line);
  // A null entry means the default line colour, reached either by the default index or by a lookup
  // that finds no colour.
  const SSColorEntry* entry =
      colour == kDefaultLineColour ? nullptr : SSGetColorFromIndex(ctx, colour);
  if (entry) {
    attrs.lineColour = *entry;
    attrs.flags &= ~drawflag::kDefaultLine;
  } else {
    attrs.flags |= drawflag::kDefaultLine;
  }
  attrs.dashStyle = getBstyle(line) == kBrokenKind ? 2 : 0;
  attrs.styleWord = 3;
  attrs.flags &= ~drawflag::kFill;
  attrs.flags |= drawflag::kOutline;
  attrs.fillType = 0;
  attrs.lineWidth = pen;
  // A straight line's own box has no thickness, so the clip grows by half the pen, rounded up: a
  // pen of 5 grows it by 3.
  StrokeDevice(ctx, a, b, static_cast<int32_t>(std::ceil(pen / 2.0)));
  // The width and default colour are reset because the attributes are shared, so later drawing
  // does not inherit this border's pen.
  attrs.lineWidth = 1;
  if (ssGridDashStyle(ctx) == 4) attrs.dashStyle = 4;
  attrs.flags |= drawflag::kDefaultLine;
}

// Where a stroke of a double line ends: `own` is the crossing line on the
// stroke's side, `other` the one across the edge.
int32_t StrokeStart(SSContext* ctx, int32_t at, SSBorderWord own, SSBorderWord other) {
  // For a position of 100: a double line on the stroke's own side starts it at 107, so it stops at
  // that line's inner edge; a double line only across the edge starts it at 87, so it reaches over
  // the crossing.
  if (Double(own)) return at + 7;
  if (Double(other)) return at - 13;
  int32_t out = at;
  // out already holds the plain position because SSAdjStartPos writes nothing for a thickness
  // other than 1, 2 or 3.
  SSAdjStartPos(ctx, at, Thickness(ctx, own), &out);
  return out;
}
int32_t StrokeEnd(int32_t at, SSBorderWord own, SSBorderWord other) {
  // For an end at 500, a double line on the own side gives 487, one only across the edge gives
  // 513, and neither leaves 500. Single lines do not move the end, unlike the start.
  if (Double(own)) return at - 13;
  if (Double(other)) return at + 13;
  return at;
}

bool ExactlyOneDouble(SSBorderWord a, SSBorderWord b) { return Double(a) != Double(b); }

}  // namespace

void SSDrawHorzBorder(SSContext* ctx, int32_t x1, int32_t x2, int32_t y, int32_t width,
                      SSBorderWord line) {
  const int32_t yd = SSPrtMapY(ctx, y);
  // The pen of a horizontal line extends vertically, so its width takes the vertical scale;
  // SSDrawVertBorder uses the horizontal one for the same reason.
  Border(ctx, {SSPrtMapX(ctx, x1), yd}, {SSPrtMapX(ctx, x2), yd},
         Pen(ctx, width, ctx->print.scaleY), line);
}

void SSDrawVertBorder(SSContext* ctx, int32_t x, int32_t y1, int32_t y2, int32_t width,
                      SSBorderWord line) {
  const int32_t xd = SSPrtMapX(ctx, x);
  Border(ctx, {xd, SSPrtMapY(ctx, y1)}, {xd, SSPrtMapY(ctx, y2)},
         Pen(ctx, width, ctx->print.scaleX), line);
}

// Moves the start back so that the stroke covers the corner of a thicker crossing line: position
// 100 becomes 83 for thickness 2 and 87 for thickness 3. For other values the caller must have set
// out beforehand.
void SSAdjStartPos(SSContext*, int32_t position, int thickness, int32_t* out) {
  if (thickness == 1)
    *out = position;
  else if (thickness == 2)
    *out = position - 17;
  else if (thickness == 3)
    *out = position - 13;
}

void SSDrawVSplBorders(SSContext* ctx, SSBorderWord line, SSBorderWord above, SSBorderWord leftTop,
                       SSBorderWord leftBottom, SSBorderWord rightTop, SSBorderWord rightBottom,
                       SSBorderWord below, int32_t x, int32_t y, int rowIndex, int) {
  const int32_t h = ctx->print.pageRowHeights[rowIndex];
  // The strokes are centred 10 units either side of x and are 10 wide, so before scaling they
  // cover x - 15 to x - 5 and x + 5 to x + 15, leaving x - 5 to x + 5 for the gap line. The own
  // and other arguments swap between the two strokes.
  SSDrawVertBorder(ctx, x - 10, StrokeStart(ctx, y, leftTop, rightTop),
                   StrokeEnd(y + h, leftBottom, rightBottom), 10, line);
  SSDrawSplLine(ctx, x, y - 3, x, y + h + 3, 0);
  SSDrawVertBorder(ctx, x + 10, StrokeStart(ctx, y, rightTop, leftTop),
                   StrokeEnd(y + h, rightBottom, leftBottom), 10, line);
  // When just one side meets a double line and none continues above, the two strokes start at
  // different heights; a short line from x - 13 to x + 13 closes that end. The bottom is treated
  // the same way.
  if (!Double(above) && ExactlyOneDouble(leftTop, rightTop))
    SSDrawHorzBorder(ctx, x - 13, x + 13, y - 10, 10, line);
  if (!Double(below) && ExactlyOneDouble(leftBottom, rightBottom))
    SSDrawHorzBorder(ctx, x - 13, x + 13, y + h + 10, 10, line);
}

void SSDrawHSplBorders(SSContext* ctx, SSBorderWord line, SSBorderWord upperLeft,
                       SSBorderWord leftSame, SSBorderWord lowerLeft, SSBorderWord upperRight,
                       SSBorderWord rightSame, SSBorderWord lowerRight, int32_t x, int32_t y, int,
                       int columnIndex) {
  const SSPrintState& p = ctx->print;
  // The stored column width counts digits, so it is converted to page units and padded: 9 digits
  // of 50 units with a pad of 20 give 470.
  const int32_t w = p.pageColumnWidths[columnIndex] * p.digitWidth + p.columnPad;
  // Both strokes start where the lower-left line lets them (the upper one
  // too: its own side's single line does not move it).
  int32_t upperFrom = x;
  if (Double(upperLeft))
    upperFrom = x + 7;
  else if (Double(lowerLeft))
    upperFrom = x - 13;
  else
    SSAdjStartPos(ctx, x, Thickness(ctx, lowerLeft), &upperFrom);
  SSDrawHorzBorder(ctx, upperFrom, StrokeEnd(x + w, upperRight, lowerRight), y - 10, 10, line);
  SSDrawSplLine(ctx, x - 3, y, x + w + 3, y, 1);
  SSDrawHorzBorder(ctx, StrokeStart(ctx, x, lowerLeft, upperLeft),
                   StrokeEnd(x + w, lowerRight, upperRight), y + 10, 10, line);
  // Closes the left end with a short upright line when only one of the two crossing lines there is
  // double and no double line continues to the left.
  if (!Double(leftSame) && ExactlyOneDouble(upperLeft, lowerLeft))
    SSDrawVertBorder(ctx, x - 10, y - 13, y + 13, 10, lowerLeft);
  if (!Double(rightSame) && ExactlyOneDouble(upperRight, lowerRight))
    SSDrawVertBorder(ctx, x + w + 10, y - 13, y + 13, 10, lowerLeft);
}

void SSDrawSplLine(SSContext* ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int horizontal) {
  SSPrintState& p = ctx->print;
  SSDrawAttrs& a = p.drawAttrs;
  a.dashStyle = 0;
  a.drawMode = 0;
  a.flags |= drawflag::kOutline;
  // The same width and scale as the strokes on either side, so the gap line scales along with
  // them.
  a.lineWidth = Pen(ctx, 10, horizontal ? p.scaleY : p.scaleX);
  a.styleWord = 3;
  // The erasing pen must reach across the gap between the two strokes: the
  // clip that bounds it is the line's box widened by half the pen across
  // the line (a box of the bare line would let it erase a hairline only).
  const TmPoint from{SSPrtMapX(ctx, x1), SSPrtMapY(ctx, y1)};
  const TmPoint to{SSPrtMapX(ctx, x2), SSPrtMapY(ctx, y2)};
  const bool own = (p.drawFlags & prtdraw::kClipSet) == 0;
  if (own) {
    const int32_t half = static_cast<int32_t>(std::ceil(a.lineWidth / 2.0));
    // Growth is across the line only, so the ends are not widened and the pen cannot reach past
    // them into neighbouring borders.
    const int32_t gx = horizontal ? 0 : half, gy = horizontal ? half : 0;
    SSPrtSetClipWithXY(ctx, std::min(from.x, to.x) - gx, std::min(from.y, to.y) - gy,
                       std::max(from.x, to.x) + gx, std::max(from.y, to.y) + gy);
  }
  const TmPoint points[2] = {from, to};
  const TmPolyDesc poly{2, 0, points, 0};
  SSPolyLine(p.drawHandle, 1, &a, &poly, &p.clipRect);
  // Border does not set the draw mode itself, so the mode must be changed back here before the
  // next stroke is drawn.
  a.drawMode = 4;
  if (own) SSPrtResetClip(ctx);
}

// The three _mil forms pass their arguments on unchanged, so they take the same units as the plain
// ones.
void SSDrawHorzBorder_mil(SSContext* ctx, int32_t x1, int32_t x2, int32_t y, int32_t width,
                          SSBorderWord line) {
  SSDrawHorzBorder(ctx, x1, x2, y, width, line);
}
void SSDrawVertBorder_mil(SSContext* ctx, int32_t x, int32_t y1, int32_t y2, int32_t width,
                          SSBorderWord line) {
  SSDrawVertBorder(ctx, x, y1, y2, width, line);
}
void SSAdjStartPos_mil(SSContext* ctx, int32_t position, int thickness, int32_t* out) {
  SSAdjStartPos(ctx, position, thickness, out);
}

}  // namespace gridwork
