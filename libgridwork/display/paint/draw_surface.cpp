// The drawing surface of pages (draw_surface.h).
#include "display/paint/draw_surface.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "display/paint/draw_attrs.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "model/ss_context.h"

namespace gridwork {

// The attribute record goes to the host as it is.
static_assert(sizeof(SSColorEntry) == sizeof(TmColorEntry) &&
                  offsetof(SSColorEntry, c) == offsetof(TmColorEntry, c) &&
                  offsetof(SSColorEntry, name) == offsetof(TmColorEntry, name),
              "a colour entry is the host's");
// SSPolyLine casts SSDrawAttrs to the host's type without converting it, so a field changed in
// only one of the two must stop the build here.
static_assert(sizeof(SSDrawAttrs) == sizeof(TmDrawAttrs) &&
                  offsetof(SSDrawAttrs, fillType) == offsetof(TmDrawAttrs, fillType) &&
                  offsetof(SSDrawAttrs, stipple) == offsetof(TmDrawAttrs, stipple) &&
                  offsetof(SSDrawAttrs, lineColour) == offsetof(TmDrawAttrs, lineColour) &&
                  offsetof(SSDrawAttrs, drawMode) == offsetof(TmDrawAttrs, drawMode) &&
                  offsetof(SSDrawAttrs, dashStyle) == offsetof(TmDrawAttrs, dashStyle) &&
                  offsetof(SSDrawAttrs, flags) == offsetof(TmDrawAttrs, flags),
              "the drawing attribute record is the host's");

const SSRect ResetClipRect{0, 0, 32000, 32000};

namespace {

int32_t Map(const SSContext* ctx, int32_t m, int32_t margin, int32_t scale, int32_t origin,
            int32_t previewMargin) {
  const SSPrintState& p = ctx->print;
  // The margin is the fixed point of the scaling in print: with margin 500 and scale 50, 1500 maps
  // to 500 + 500 = 1000, and 500 stays 500.
  if (p.printing) return margin + static_cast<int32_t>(std::trunc((m - margin) * scale / 100.0));
  int32_t fit = 0;
  // In a fitted preview the margin's share is added: margin 500, previewScale 80 and scale 50 give
  // 150. With origin 20, position 1500 then maps to 770 + 150 = 920.
  if (p.previewFitToPages)
    fit = static_cast<int32_t>(std::trunc(previewMargin * (p.previewScale - scale) / 100.0));
  return static_cast<int32_t>(std::trunc(m * (scale / 100.0) + origin)) + fit;
}

void Rectangle(TmPoint (&points)[5], int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // The first corner is repeated as the fifth point to close the outline. right and bottom are the
  // last positions inside, not one past them.
  points[0] = {left, top};
  points[1] = {right, top};
  points[2] = {right, bottom};
  points[3] = {left, bottom};
  points[4] = points[0];
}

// Fills the device rectangle with the background and puts the defaults back.
void ClearDevice(SSContext* ctx, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 const SSRect* clip) {
  // This is the context's shared record, so whatever is changed for the fill affects later lines
  // unless it is put back below.
  SSDrawAttrs& a = ctx->print.drawAttrs;
  TmPoint points[5];
  Rectangle(points, left, top, right, bottom);
  const TmPolyDesc poly{5, 0, points, 0};
  a.flags |= drawflag::kFill | drawflag::kDefaultFg | drawflag::kDefaultBg;
  a.flags &= ~drawflag::kOutline;
  a.fillType = ssFillTypeForTm(ctx, 1);
  a.fillPattern = ssFillPatternForTm(ctx, 1);
  a.stipple = nullptr;
  a.dashStyle = 0;
  a.lineWidth = 0;
  a.styleWord = 3;
  SSPolyLine(ctx->print.drawHandle, 1, &a, &poly, clip);
  // Line width, dash style and the fill and default colour flags return to the line defaults. The
  // outline flag stays off, and code that needs it turns it on itself.
  a.lineWidth = ctx->print.gridLineWidth;
  a.dashStyle = ssGridDashStyle(ctx);
  a.flags &= ~(drawflag::kFill | drawflag::kDefaultFg | drawflag::kDefaultBg);
}

}  // namespace

int32_t SSPrtMapX(const SSContext* ctx, int32_t x) {
  const SSPrintState& p = ctx->print;
  return Map(ctx, x, ctx->docGlobals ? ctx->docGlobals->pageSetup.leftMargin : 0, p.scaleX,
             p.previewOriginX, p.previewMarginLeft);
}

int32_t SSPrtMapY(const SSContext* ctx, int32_t y) {
  const SSPrintState& p = ctx->print;
  return Map(ctx, y, ctx->docGlobals ? ctx->docGlobals->pageSetup.topMargin : 0, p.scaleY,
             p.previewOriginY, p.previewMarginTop);
}

int32_t SSPrtScaleX(const SSContext* ctx, int32_t length) {
  // Lengths are cut toward zero: 333 at scale 50 gives 166.
  return static_cast<int32_t>(std::trunc(length * ctx->print.scaleX / 100.0));
}

int32_t SSPrtScaleY(const SSContext* ctx, int32_t length) {
  return static_cast<int32_t>(std::trunc(length * ctx->print.scaleY / 100.0));
}

void SSPrtSetClip(SSContext* ctx, const SSRect* rect) {
  // The rectangle is copied, so callers may pass a local one.
  ctx->print.clipRect = *rect;
  ctx->print.drawFlags |= prtdraw::kClipSet;
}

void SSPrtSetClipWithXY(SSContext* ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Both corners belong to the clip: x1 10 and x2 19 give a width of 10.
  const SSRect r{x1, y1, x2 - x1 + 1, y2 - y1 + 1};
  SSPrtSetClip(ctx, &r);
}

void SSPrtResetClip(SSContext* ctx) {
  ctx->print.clipRect = ResetClipRect;
  ctx->print.drawFlags &= ~prtdraw::kClipSet;
}

void getIntersectClip(SSContext*, const SSRect* a, SSRect* out, const SSRect* b) {
  // Rectangles that only touch do not meet: one from 0 with width 10 and one starting at 10 give
  // all zeros. out is written last, so it may be the same object as a or b.
  const int32_t x0 = std::max(a->x, b->x), y0 = std::max(a->y, b->y);
  const int32_t x1 = std::min(a->x + a->width, b->x + b->width);
  const int32_t y1 = std::min(a->y + a->height, b->y + b->height);
  *out = x1 > x0 && y1 > y0 ? SSRect{x0, y0, x1 - x0, y1 - y0} : SSRect{0, 0, 0, 0};
}

int ssGridDashStyle(const SSContext* ctx) {
  const SSDocGlobals* g = ctx->docGlobals;
  return g && (g->pageSetup.gridFlags & kPrintGridLines) && g->gridStyle == 1 ? 4 : 0;
}

void SSPolyLine(void* target, int32_t count, SSDrawAttrs* attrs, const TmPolyDesc* polylines,
                const SSRect* clip) {
  // The host takes its own rectangle type, so the clip is converted into a local copy; a null clip
  // is passed on as null.
  TmRect32 copy{};
  if (clip) copy = TmRect32{clip->x, clip->y, clip->width, clip->height};
  TmPolyline(target, count, reinterpret_cast<const TmDrawAttrs*>(attrs), polylines,
             clip ? &copy : nullptr, 0);
}

void SSPrtClearBlock(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height,
                     const SSRect* clip) {
  // Both edges are mapped as positions, with the last one inside at x + width - 1. In print with
  // margin 0 and scale 50, x 10 and width 5 fill 5 to 7.
  ClearDevice(ctx, SSPrtMapX(ctx, x), SSPrtMapY(ctx, y), SSPrtMapX(ctx, x + width - 1),
              SSPrtMapY(ctx, y + height - 1), clip);
}

void SSPrtClipClearBlock(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height) {
  // The extra 10 goes to the right and bottom only, and the origin stays where it maps: width 333
  // at scale 50 becomes 166 + 10 = 176.
  const SSRect r{SSPrtMapX(ctx, x), SSPrtMapY(ctx, y), SSPrtScaleX(ctx, width) + 10,
                 SSPrtScaleY(ctx, height) + 10};
  SSPrtSetClip(ctx, &r);
  ClearDevice(ctx, r.x, r.y, r.x + r.width - 1, r.y + r.height - 1, &ctx->print.clipRect);
}

void ssDrawInsetBorder(SSContext* ctx, const SSRect* rect, int dashStyle, int fill) {
  SSPrintState& p = ctx->print;
  const int32_t right = rect->x + rect->width - 1, bottom = rect->y + rect->height - 1;
  // The inset has a clip of its own, used only while kInsetClip is set; the page clip in clipRect
  // plays no part here.
  const SSRect* clip = (p.drawFlags & prtdraw::kInsetClip) ? &p.insetClipRect : nullptr;
  if (fill) {
    ClearDevice(ctx, rect->x, rect->y, right, bottom, clip);
    return;
  }
  SSDrawAttrs& a = p.drawAttrs;
  a.flags &= ~drawflag::kFill;
  a.flags |= drawflag::kOutline;
  a.dashStyle = dashStyle;
  a.styleWord = 3;
  // Each side is a separate two-point polyline because horizontal and vertical sides can differ in
  // pen width.
  auto line = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t pen) {
    const TmPoint points[2] = {{x1, y1}, {x2, y2}};
    const TmPolyDesc poly{2, 0, points, 0};
    a.lineWidth = pen;
    SSPolyLine(p.drawHandle, 1, &a, &poly, clip);
  };
  // The pen is 10 mils at print scale but never thinner than a grid line: at scale 50 it would be
  // 5, and with gridLineWidth 8 it becomes 8.
  const int32_t across = std::max(SSPrtScaleX(ctx, 10), p.gridLineWidth);
  const int32_t down = std::max(SSPrtScaleY(ctx, 10), p.gridLineWidth);
  line(rect->x, rect->y, right, rect->y, across);
  line(rect->x, bottom, right, bottom, across);
  line(rect->x, rect->y, rect->x, bottom, down);
  line(right, rect->y, right, bottom, down);
  // Outline, width and dash style go back to the line defaults, since the next drawing function
  // starts from this same record.
  a.flags &= ~drawflag::kOutline;
  a.lineWidth = p.gridLineWidth;
  a.dashStyle = ssGridDashStyle(ctx);
}

}  // namespace gridwork
