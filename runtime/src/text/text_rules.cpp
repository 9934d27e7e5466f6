// Underline and strike-through rules: where they lie (thousandths of an em below the baseline,
// carried through the run's transform), where a rule over a range of characters starts and ends
// (not under the spaces line fitting collapsed at a line's ends), the box a character's rules need,
// and drawing them solid, in the lift colour, or through a one-bit stencil for patterned text.
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>

#include "runtime/display_globals.h"
#include "runtime/font_cache.h"
#include "runtime/font_families.h"
#include "runtime/font_metrics.h"
#include "runtime/font_units.h"
#include "runtime/text_display.h"
#include "runtime/text_geometry.h"
#include "runtime/text_xform.h"
#include "text_internal.h"

namespace wqrt {
namespace {

bool Ruled(const TxAttr* run) { return run->underline != 0 || (run->flags & kRunStruck); }

// The run's target metrics, fetched again through the caches by its font name: the pointer kept in
// the run may have been evicted since the text was measured.
const FontMetrics* CurrentTargetMetrics(const TxAttr* run) {
  // Every failure here ends in null, with the error string freed, and strikeThruOffset then uses
  // its smallest offset.
  if (run->font_name == nullptr) return nullptr;
  FontRecord* record = nullptr;
  if (char* error = wqGetFontRecord(run->font_name, &record)) {
    freeErrString(error);
    return nullptr;
  }
  if (record == nullptr || record->metricsFileCount <= 0) return nullptr;
  FontMetrics* metrics = nullptr;
  if (char* error = wqGetTargetMetrics(record->metricsFiles[0], record, &metrics)) {
    freeErrString(error);
    return nullptr;
  }
  return metrics;
}

GEpoint Forward(const TxXform& t, int x, int y) {
  GEpoint p{x, y};
  forwardSXRT(x, y, &p.x, &p.y, &t);
  return p;
}

GEpoint PixelsOf(const GEpoint& p) {
  return {milsToPix(p.x, ScreenRes), milsToPix(p.y, ScreenRes)};
}

}  // namespace
}  // namespace wqrt

using namespace wqrt;

extern "C" {

// Returns half the x-height in mils, negated because y grows downwards: an x-height of 46 mils
// gives -23. A null run, missing metrics or a half that rounds to 0 gives -1, so the result is
// never 0.
RT_API int strikeThruOffset(TxAttr* run) {
  const FontMetrics* metrics = run != nullptr ? CurrentTargetMetrics(run) : nullptr;
  const int x_height = metrics != nullptr ? metrics->xHeight : 0;
  const int m = emToMils(x_height, run != nullptr ? run->size : 0);
  const int r = qRound(m * 0.5);
  return r != 0 ? -r : -1;
}

RT_API void wqtAdjustRulingEndpoints(WqText* text, int first, int count, const GEpoint* start,
                                     const GEpoint* end, GEpoint* ruleStart, GEpoint* ruleEnd) {
  *ruleStart = *start;
  *ruleEnd = *end;
  if (count == 0 || text->perchars == nullptr) return;
  const PerChar* c = text->perchars;
  // The range is cut to the characters that exist, so a count running past the end of the text is
  // accepted.
  const int last = std::min(first + count, text->count) - 1;
  if (c[first].flags & kCharLineStart) {
    // At a line start the rule begins after the collapsed characters, so the start moves forward
    // over the space and advance of each one.
    for (int i = first; i <= last && (c[i].flags & kCharCollapsed); ++i) {
      ruleStart->x += c[i].tspace_x + c[i].tadv_x;
      ruleStart->y += c[i].tspace_y + c[i].tadv_y;
    }
  } else if (c[first].off_x != 0 || c[first].off_y != 0) {
    ruleStart->x -= c[first].off_x;
    ruleStart->y -= c[first].off_y;
  } else if (first > 0) {
    ruleStart->x -= c[first].tspace_x;
    ruleStart->y -= c[first].tspace_y;
  }
  // Walks back from the last character: two collapsed spaces with advance 30 and no tspace pull
  // the end back by 60.
  for (int i = last; i >= first && (c[i].flags & kCharCollapsed); --i) {
    ruleEnd->x -= c[i].tspace_x + c[i].tadv_x;
    ruleEnd->y -= c[i].tspace_y + c[i].tadv_y;
  }
}

RT_API int adjustRectForRuling(TxAttr* run, const PerChar* r, int* x, int* y, int* width,
                               int* height) {
  if (!Ruled(run)) return 0;
  // Lower edge of the rules in thousandths of an em. Position 150 and thickness 50 give 200; a
  // double underline adds three thicknesses, giving 350, to match the second line in drawRuling.
  int u = run->ul_position + run->ul_thickness;
  if (run->underline == 2) u += 3 * run->ul_thickness;
  const int k = emToMils(run->ul_thickness, run->size);
  const bool struck = (run->flags & kRunStruck) != 0;
  const int s = struck ? strikeThruOffset(run) - k : 0;
  const bool identity = (run->target.flags & kXformIdentity) != 0;
  int bx = 0, by = 0, bw = 0, bh = 0, a = 0;
  if (identity) {
    bx = r->box_x + r->tdisp_x, by = r->box_y + r->tdisp_y, bw = r->box_w, bh = r->box_h;
    a = r->tadv_x;
  } else {
    // A transformed box is taken back to the untransformed frame, where rules are horizontal and
    // can be compared by plain x and y. Three corners suffice: top left, top right and bottom
    // right. The + 1 is there because corners are inclusive.
    GEpoint p[3];
    for (int i = 0; i < 3; ++i)
      reverseSXRT(r->corners[2 * i] + r->tdisp_x, r->corners[2 * i + 1] + r->tdisp_y, &p[i].x,
                  &p[i].y, &run->target);
    bx = p[0].x, by = p[0].y, bw = p[1].x - bx + 1, bh = p[2].y - by + 1;
    int ay = 0;
    reverseSXRT(r->tadv_x, r->tadv_y, &a, &ay, &run->target);
  }
  int nx = bx, ny = by, nw = bw, nh = bh;
  // Raises the top above the strike line and keeps the bottom. With ny -10, nh 12 and s -25, nh
  // becomes 28 and ny -26, so ny + nh is still 2.
  if (struck && ny > s) {
    nh += ny - s + 1;
    ny = s - 1;
  }
  if (run->underline != 0) {
    const int bottom = emToMils(u, run->size);
    // Grows the box down to include the underline: bottom 20 with ny -26 and nh 28 gives nh 47,
    // whose last row is 20.
    if (bottom - ny - nh > 0) nh = bottom - ny + 1;
  }
  // A rule spans the whole advance, not just the glyph. With a 60, nx 2 and nw 50, nw becomes 58,
  // and the next line extends the box left to 0 with width 60.
  if (a - nx - nw > 0) nw = a - nx;
  if (nx > 0) nw += nx, nx = 0;
  int ox = *x, oy = *y;  // the caller's box, which started as the character's own
  // Only the differences are applied, so whatever the caller has already added to its box is kept.
  if (identity) {
    *x = ox + (nx - bx), *y = oy + (ny - by);
    *width += nw - bw, *height += nh - bh;
    return 1;
  }
  // The enlarged box is turned forward again and replaced by the upright box around it, since the
  // caller's rectangle is upright.
  const std::int32_t corners[8] = {nx,          ny,          nx + nw - 1, ny,
                                   nx + nw - 1, ny + nh - 1, nx,          ny + nh - 1};
  std::int32_t turned[8];
  for (int i = 0; i < 8; i += 2)
    forwardSXRT(corners[i], corners[i + 1], &turned[i], &turned[i + 1], &run->target);
  int tw = 0, th = 0;
  GEpoint origin{};
  wqtGetBoxBounder(turned, &tw, &th, &origin);
  *x = ox + (origin.x - (r->box_x + r->tdisp_x));
  *y = oy + (origin.y - (r->box_y + r->tdisp_y));
  *width += tw - r->box_w;
  *height += th - r->box_h;
  return 1;
}

// Returns 1 once the rules have been drawn and 0 when there was nothing to draw or a needed
// resource was absent.
RT_API int drawRuling(WqText* text, unsigned long widget, TxAttr* run, int first, int count,
                      const GEpoint* start, const GEpoint* end, int lifting) {
  Display* dpy = CurrentDisplay();
  if (count == 0 || !Ruled(run) || dpy == nullptr || text == nullptr) return 0;
  unsigned long fg = 0, bg = 0, planes = AllPlanes;
  if (lifting) {
    setLiftColor(text, wqLiftGC);
  } else {
    wqtSetFgBg(dpy, run, &fg, &bg, &planes);
  }
  GEpoint rs{}, re{};
  wqtAdjustRulingEndpoints(text, first, count, start, end, &rs, &re);
  // A zero thickness or position means unset and takes the default, in thousandths of an em.
  const int t = run->ul_thickness != 0 ? run->ul_thickness : 50;
  const int u = run->ul_position != 0 ? run->ul_position : 150;
  const int s = (run->flags & kRunStruck) ? strikeThruOffset(run) : 0;
  GEpoint uv{0, u}, tv{0, t}, sv{0, s};
  int w = t;
  // Under a transform the offsets become vectors, so that the rules follow the turned baseline.
  // Line width has no direction, so it takes only the vertical scale.
  if (!(run->target.flags & kXformIdentity)) {
    uv = Forward(run->target, 0, u), tv = Forward(run->target, 0, t),
    sv = Forward(run->target, 0, s);
    float scale = 1.0f;
    extractYscale(&run->target, &scale);
    w = static_cast<int>(t * scale);
  }
  uv = {mToPix(uv.x, run->points, ScreenRes), mToPix(uv.y, run->points, ScreenRes)};
  tv = {mToPix(tv.x, run->points, ScreenRes), mToPix(tv.y, run->points, ScreenRes)};
  // The strike offset is already in mils, while the underline values are still in em units and
  // need the point size.
  sv = PixelsOf(sv);
  // X treats width 0 as a thin line drawn in a device-dependent way, so at least one pixel is
  // asked for.
  w = std::max(mToPix(w, run->points, ScreenRes), 1);
  const bool patterned = !lifting && run->text_fill != nullptr;
  Drawable target = widget;
  GC gc = lifting ? wqLiftGC : wqTextGC;
  GEpoint origin{0, 0};  // pixels subtracted from every end: the stencil's place
  std::int32_t bounds[4] = {0, 0, 0, 0};
  if (patterned) {
    // The stencil's range takes in neighbouring characters, as a rule may reach past its own:
    // first 3, count 4 in a text of 10 gives f 2 and n 6.
    int f = first, n = count;
    if (first > 0) f = first - 1, n = count + 1;
    if (first + count < text->count - 1) ++n;
    if (char* error = getOverallBounder(text, f, n, bounds)) {
      freeErrString(error);
      return 0;
    }
    const int pw = milsToPix(bounds[2], ScreenRes), ph = milsToPix(bounds[3], ScreenRes);
    // Checked before the pixmap is made: X rejects a pixmap with a zero dimension, and leaving
    // later would leak it.
    if (pw <= 0 || ph <= 0 || NeverMappedWindow() == 0 || PixGC == nullptr) return 0;
    GEpoint rel{};
    getRelativeOffset(text, 0, f, &rel);
    const PerChar& c = text->perchars[f];
    // Finds the stencil's top left corner in the text's coordinates. The same origin is subtracted
    // from the line ends and later handed to wqtDrawText, so the rules land where they would have
    // been drawn directly.
    const GEpoint at{text->anchor.x + rel.x - c.off_x - c.tspace_x + bounds[0],
                     text->anchor.y + rel.y - c.off_y - c.tspace_y + bounds[1]};
    origin = PixelsOf(at);
    target = XCreatePixmap(dpy, NeverMappedWindow(), static_cast<unsigned>(pw),
                           static_cast<unsigned>(ph), 1);
    // A new pixmap has undefined contents, so stray bits would show as pattern if it were not
    // cleared.
    XFillRectangle(dpy, target, PixClearGC, 0, 0, static_cast<unsigned>(pw),
                   static_cast<unsigned>(ph));
    gc = PixGC;
    bounds[2] = pw, bounds[3] = ph;
  }
  if (gc == nullptr) return 0;
  XSetLineAttributes(dpy, gc, static_cast<unsigned>(w), LineSolid, CapButt, JoinRound);
  // Only plain drawing sets colours here; the lift GC was prepared by setLiftColor, and the
  // stencil uses PixGC as it stands.
  if (!lifting && !patterned) XSetState(dpy, gc, fg, 0, GXcopy, AllPlanes);
  const GEpoint a = PixelsOf(rs), b = PixelsOf(re);
  auto line = [&](const GEpoint& shift) {
    XDrawLine(dpy, target, gc, a.x + shift.x - origin.x, a.y + shift.y - origin.y,
              b.x + shift.x - origin.x, b.y + shift.y - origin.y);
  };
  if (run->flags & kRunStruck) line(sv);
  if (run->underline == 1 || run->underline == 2) line(uv);
  // The second line lies three thicknesses further along the turned vertical: with the defaults,
  // at 150 and 300 thousandths of an em.
  if (run->underline == 2) line({uv.x + 3 * tv.x, uv.y + 3 * tv.y});
  if (patterned) {
    // The bounds now hold pixels, and height is passed before width.
    wqtDrawText(text, widget, origin.x, origin.y, bounds[3], bounds[2], target, run->text_fill);
    XFreePixmap(dpy, target);
  }
  return 1;
}

}  // extern "C"
