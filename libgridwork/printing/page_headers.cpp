// Headers and grid lines of a page (page_headers.h). Boxes and lines are
// stroked through the drawing surface in page mils; each layer narrows the
// page area so that the layers drawn after it stay inside the header bands
// and the grid frame. All inner grid lines of a page go to the host in one
// polyline call; only the frame lines are calls of their own.
#include "printing/page_headers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "display/paint/draw_surface.h"
#include "formula/compiler/ref_text.h"
#include "host/memory.h"
#include "model/attr_accessors.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "printing/preview_lines.h"
#include "printing/text_placement.h"
#include "state/print_state.h"

namespace gridwork {
namespace {

// Strokes the header boxes and grid lines of a page and writes the column and row labels, taking
// sizes from the page lists in the print state, which must be filled first. Points are computed in
// mils, mapped to device units and stroked with the shared drawAttrs, so the pen is set up before
// each group of strokes. Headers run before the grid: they move pageLeft and pageTop past their
// bands, and the grid then moves in the sides whose frame lines it draws. Strokes and labels are
// held to the inset clip when its flag is set.
const SSRect* LayerClip(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  return (p.drawFlags & prtdraw::kInsetClip) ? &p.insetClipRect : nullptr;
}

// One stroked polyline of page points.
template <size_t N>
void Stroke(SSContext* ctx, const TmPoint (&page)[N]) {
  // N comes from the array itself, so a closed outline has to repeat its first point, as the
  // corner box does with 5 points.
  TmPoint device[N];
  for (size_t i = 0; i < N; ++i) device[i] = {SSPrtMapX(ctx, page[i].x), SSPrtMapY(ctx, page[i].y)};
  const TmPolyDesc poly{static_cast<int32_t>(N), 0, device, 0};
  SSPrintState& p = ctx->print;
  SSPolyLine(p.drawHandle, 1, &p.drawAttrs, &poly, LayerClip(ctx));
}

void StrokeLine(SSContext* ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const TmPoint points[2] = {{x1, y1}, {x2, y2}};
  Stroke(ctx, points);
}

// Outline only, solid, in the normal draw mode.
void HeaderAttrs(SSContext* ctx) {
  SSDrawAttrs& a = ctx->print.drawAttrs;
  a.lineWidth = SSHeaderPenWidth(ctx, ctx->print.scaleX);
  a.dashStyle = 0;
  a.styleWord = 3;
  a.drawMode = 4;
  a.flags &= ~drawflag::kFill;
  a.flags |= drawflag::kOutline;
}

// Turns a width in digits into mils: 8 digits at a digitWidth of 100 with a columnPad of 50 take
// 850.
int32_t PrintedWidth(const SSPrintState& p, int i) {
  return p.pageColumnWidths[i] * p.digitWidth + p.columnPad;
}

bool PreviewDraws(const SSContext* ctx) {
  const SSPrintState& p = ctx->print;
  return p.previewActive && p.previewDrawing && !p.printing;
}

}  // namespace

int32_t SSHeaderPenWidth(const SSContext* ctx, int32_t scale) {
  // The fraction is dropped before the comparison: scale 75 gives 7.5, cut to 7, and a
  // gridLineWidth of 8 would then win.
  return std::max(static_cast<int32_t>(std::trunc(scale / 100.0 * 10.0)), ctx->print.gridLineWidth);
}

void DrawHeaders_mil(SSContext* ctx, int32_t x, int32_t y) {
  const uint32_t font = ctx->print.defaultFontWord;
  DrawColHeaders_mil(ctx, x, y, font);
  DrawRowHeaders_mil(ctx, x, y, font);
}

void DrawColHeaders_mil(SSContext* ctx, int32_t x, int32_t y, uint32_t font) {
  SSPrintState& p = ctx->print;
  HeaderAttrs(ctx);
  const int32_t bottom = y + p.columnHeaderHeight - 1;
  const int32_t cornerRight = x + p.rowHeaderWidth - 1;
  const TmPoint corner[5] = {{x, y}, {cornerRight, y}, {cornerRight, bottom}, {x, bottom}, {x, y}};
  Stroke(ctx, corner);
  x += p.rowHeaderWidth;
  for (int i = 0; p.pageColumns && p.pageColumns[i] != -1; ++i) {
    int32_t w = PrintedWidth(p, i);
    // The last column is cut at the page area: at x 900 with width 200 and pageRight 1000, only
    // 100 remain.
    if (x + w > p.pageRight) w = p.pageRight - x;
    if (w <= 0) break;  // the page area ends here: nothing of the column shows
    // The box is open on the left, where the corner box or the previous column has already drawn
    // the edge.
    const TmPoint box[4] = {{x + 1, y}, {x + w, y}, {x + w, bottom}, {x + 1, bottom}};
    Stroke(ctx, box);
    const std::string label = getcolstr(ctx, p.pageColumns[i]);
    PTmFwrite(ctx, p.drawHandle, y, x + p.columnPad / 2, w - p.columnPad, 1, label.c_str(), font,
              SS_GET_DEF_FG_COLOR(ctx), 0, p.columnHeaderHeight, LayerClip(ctx));
    x += w;
  }
  // Cells start right below the band, and the page area one mil further down: y 0 and a band of
  // 150 put the band's last mil at 149, the cells at 150 and pageTop at 151.
  p.pageTop = y + p.columnHeaderHeight + 1;
}

void DrawRowHeaders_mil(SSContext* ctx, int32_t x, int32_t y, uint32_t font) {
  SSPrintState& p = ctx->print;
  HeaderAttrs(ctx);
  const int32_t right = x + p.rowHeaderWidth - 1;
  int32_t t = y + p.columnHeaderHeight;
  for (int r = 0; r < p.pageRowCount; ++r) {
    const int32_t h = p.pageRowHeights[r];
    // Open at the top, since the row above or the letter band supplies that edge.
    const TmPoint box[4] = {{x, t + 1}, {x, t + h}, {right, t + h}, {right, t + 1}};
    Stroke(ctx, box);
    const std::string label = getrowstr(ctx, p.pageRows[r], kRowPlain);
    PTmFwrite(ctx, p.drawHandle, t + p.rowPad / 2, x + p.columnPad / 2, p.rowHeaderWidth, 1,
              label.c_str(), font, SS_GET_DEF_FG_COLOR(ctx), 0, h, LayerClip(ctx));
    t += h;
  }
  p.drawAttrs.dashStyle = ssGridDashStyle(ctx);
  p.pageLeft = x + p.rowHeaderWidth + 1;
}

void DrawGridLines_mil(SSContext* ctx, int headers, int32_t x, int32_t y) {
  SSPrintState& p = ctx->print;
  const int columns = p.pageColumnCount, rows = p.pageRowCount;
  if (columns <= 0 || rows <= 0) return;
  // The inner lines' arrays come first: without them the layer is left out
  // and the page goes on.
  const size_t n = static_cast<size_t>(std::max(columns + rows - 2, 1));
  const TaskId task = OwnerTask(ctx);
  auto* lines = static_cast<TmPolyDesc*>(TaskCalloc(task, n, sizeof(TmPolyDesc)));
  auto* points = static_cast<TmPoint*>(TaskCalloc(task, 2 * n, sizeof(TmPoint)));
  if (!lines || !points) {
    TaskFree(task, lines);
    TaskFree(task, points);
    return;
  }
  SSDrawAttrs& a = p.drawAttrs;
  a.styleWord = 3;
  a.drawMode = 4;
  a.lineKind = 1;
  a.flags &= ~drawflag::kFill;
  a.flags |= drawflag::kOutline;
  // Kept aside until the inner lines are stroked at the end; the frame lines before them use dash
  // style 0.
  const int inner = ctx->docGlobals->gridStyle == 2 ? 0 : 4;
  a.lineWidth = SSHeaderPenWidth(ctx, p.scaleX);
  int32_t bottom = y;
  for (int r = 0; r < rows; ++r) bottom += p.pageRowHeights[r];
  // Read before pageTop is moved further down.
  const int32_t top = headers ? y : p.pageTop;
  a.dashStyle = 0;
  // With headers on the page, the edges of the header boxes already close the left and top sides,
  // so these two frame lines are left out.
  if (!headers) {
    StrokeLine(ctx, x, top, x, bottom);
    p.pageLeft = x + 2;
  }
  const bool preview = PreviewDraws(ctx);
  size_t k = 0;
  const auto add = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // Each line owns two neighbouring points, and its descriptor points into that array, so the
    // points must live until the polyline call is done.
    TmPoint* at = points + 2 * k;
    at[0] = {SSPrtMapX(ctx, x1), SSPrtMapY(ctx, y1)};
    at[1] = {SSPrtMapX(ctx, x2), SSPrtMapY(ctx, y2)};
    lines[k++] = TmPolyDesc{2, 0, at, 0};
  };
  int32_t cx = x;
  for (int i = 0; i < columns - 1; ++i) {
    cx += PrintedWidth(p, i);
    add(cx, top, cx, bottom);
    if (preview) SSPreviewSetLinePosition(ctx, 6, i, SSxmiltopix(ctx, SSPrtMapX(ctx, cx)));
  }
  cx += PrintedWidth(p, columns - 1);
  // The frame closes at the last column or at the page area's right edge, whichever comes first;
  // the horizontal lines end there too.
  const int32_t right = std::min(cx, p.pageRight);
  StrokeLine(ctx, right, top, right, bottom);
  p.pageRight = right - 2;
  if (preview)
    SSPreviewSetLinePosition(ctx, 6, columns - 1, SSxmiltopix(ctx, SSPrtMapX(ctx, right)));
  // From here on the pen follows the vertical scale.
  a.lineWidth = SSHeaderPenWidth(ctx, p.scaleY);
  if (!headers) {
    StrokeLine(ctx, x, y, right, y);
    p.pageTop = y + 2;
  }
  int32_t cy = y;
  for (int r = 0; r < rows - 1; ++r) {
    cy += p.pageRowHeights[r];
    add(x, cy, right, cy);
    if (preview) SSPreviewSetLinePosition(ctx, 5, r, SSymiltopix(ctx, SSPrtMapY(ctx, cy)));
  }
  StrokeLine(ctx, x, bottom, right, bottom);
  p.pageBottom = bottom - 2;
  if (preview) SSPreviewSetLinePosition(ctx, 5, rows - 1, SSymiltopix(ctx, SSPrtMapY(ctx, bottom)));
  a.dashStyle = inner;
  // For a single cell no line was added, and n is 1 only through the minimum: the one zeroed
  // descriptor has a point count of 0.
  SSPolyLine(p.drawHandle, static_cast<int32_t>(n), &a, lines, LayerClip(ctx));
  // drawAttrs is shared, so the inner dash style is not left behind for later strokes.
  a.dashStyle = 0;
  TaskFree(task, lines);
  TaskFree(task, points);
}

}  // namespace gridwork
