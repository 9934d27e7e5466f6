// Per-character metrics of a run: the target metrics of a character in mils through the run's
// transforms, the screen advance and glyph box from its X font, and the choice between drawing a
// run with its X font and drawing it as letterforms, with the raster screen name nearest a size.
#include <X11/Xlib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "runtime/font_cache.h"
#include "runtime/font_families.h"
#include "runtime/font_metrics.h"
#include "runtime/font_units.h"
#include "runtime/text_geometry.h"
#include "runtime/text_letterforms.h"
#include "runtime/text_xform.h"
#include "text_internal.h"

using namespace wqrt;

extern "C" {

// Returns the advance and, if wanted, fills `box` with {x, y, width, height} relative to the
// origin, y growing downwards, hence the negated ascent. The box never has a zero width or height.
RT_API int WCharWid(int character, XFontStruct* font, std::int32_t* box) {
  const XCharStruct* c = getCharStruct(character & 0xffff, font);
  const XCharStruct none{};
  // A character without metrics is measured as all zeros: the advance is 0 and the box becomes {0,
  // -5, 5, 5}.
  if (c == nullptr) c = &none;
  if (box != nullptr) {
    box[0] = c->lbearing;
    box[1] = -c->ascent;
    const int ink = c->rbearing - c->lbearing;
    // A glyph without ink, such as a space, borrows its advance as the width: with an advance of 4
    // and no height its box is 4 wide and, by the fallback below, 5 high.
    box[2] = ink >= 1 ? ink : (c->width >= 1 ? c->width : 0);
    const int height = c->ascent + c->descent;
    box[3] = height >= 1 ? height : 0;
    if (box[2] == 0) box[2] = c->width != 0 ? c->width : 5;
    if (box[3] == 0) {
      box[3] = 5;
      box[1] = -5;
    }
  }
  return c->width;
}

RT_API void updateTargetChar(WqText*, TxAttr* run, PerChar* r) {
  if (IsTabOrBreak(r->code)) {
    r->advance = 0;
    r->tadv_x = r->tadv_y = 0;
    r->box_w = r->box_h = r->box_x = r->box_y = 0;
    return;
  }
  std::int32_t box[4];
  XFontStruct* font = run->target_metrics != nullptr ? run->target_metrics->font : nullptr;
  const int advance = WCharWid(r->code, font, box);
  const int x = box[0], y = box[1], w = box[2], h = box[3];
  // Corners run clockwise from the top left as x, y pairs, the layout that wqtGetBoxBounder reads.
  int c[8] = {x, y, x + w, y, x + w, y + h, x, y + h};
  // The advance vector twice: the first pair goes through the target transform, the second through
  // the unit transform. With an identity target both stay horizontal.
  int t[4] = {advance, 0, advance, 0};
  const bool identity = (run->target.flags & kXformIdentity) != 0;
  if (!identity) {
    // Transforming comes before the scaling to mils below, so the corners may be a tilted box from
    // here on.
    for (int i = 0; i < 8; i += 2) forwardSXRT(c[i], c[i + 1], &c[i], &c[i + 1], &run->target);
    forwardSXRT(advance, 0, &t[0], &t[1], &run->target);
    forwardSXRT(advance, 0, &t[2], &t[3], &run->unit);
  }
  const int size = run->size;
  r->advance = emToMils(advance, size);
  for (int i = 0; i < 8; ++i) r->corners[i] = emToMils(c[i], size);
  r->tadv_x = emToMils(t[0], size), r->tadv_y = emToMils(t[1], size);
  r->uadv_x = emToMils(t[2], size), r->uadv_y = emToMils(t[3], size);
  GEpoint origin{};
  // The box is the upright rectangle around the possibly tilted corners; its width and height
  // count both edges.
  wqtGetBoxBounder(r->corners, &r->box_w, &r->box_h, &origin);
  r->box_x = origin.x, r->box_y = origin.y;
  if (!identity) {
    forwardSXRT(run->disp_x, run->disp_y, &r->tdisp_x, &r->tdisp_y, &run->target);
    // Displacement and spacing are only transformed, without the emToMils scaling that the glyph
    // values get.
    forwardSXRT(run->spacing_x, run->spacing_y, &r->tspace_x, &r->tspace_y, &run->target);
    forwardSXRT(run->spacing_x, run->spacing_y, &r->uspace_x, &r->uspace_y, &run->unit);
  } else {
    r->tdisp_x = run->disp_x, r->tdisp_y = run->disp_y;
    r->tspace_x = r->uspace_x = run->spacing_x;
    r->tspace_y = r->uspace_y = run->spacing_y;
  }
}

RT_API void updateScreenChars(TxAttr* run, PerChar* records, int first, int last) {
  XFontStruct* font = run->screen_metrics != nullptr ? run->screen_metrics->font : nullptr;
  for (int i = first; i <= last; ++i) {
    PerChar& r = records[i];
    // A record already marked is skipped, so its flag must be cleared before a font change can
    // reach it. `last` is included in the range.
    if (r.flags & kCharScreenDone) continue;
    // Tabs and breaks keep the screen advance they have, yet are still marked as done.
    if (!IsTabOrBreak(r.code)) r.screen_advance = WCharWid(r.code, font, r.glyph);
    r.flags |= kCharScreenDone;
  }
}

RT_API int foundMatchingScreenfont(const FontRecord* record, double points, int distance) {
  if (record == nullptr) return 0;
  // The cutoffs are compared with whole points: 12.9 counts as 12, so it passes a high cutoff of
  // 12.
  const int whole = static_cast<int>(points);
  return distance <= record->rasterTolerance && record->toleranceLowCutoff <= whole &&
                 whole <= record->toleranceHighCutoff
             ? 1
             : 0;
}

// Returns 1 to draw with the X font and 0 for letterforms. Any rotation or shear, unequal or
// non-positive scales, or differing zooms rule the X font out, even a scalable one. A raster font
// must also be near enough in size.
RT_API int setDrawMethod(WqText* text, TxAttr* run, int scalable, int distance, float yScale) {
  const TxXformVals& f = text->field_xform;
  const TxXformVals& r = run->xform;
  const bool plain = f.angle == 0 && r.angle == 0 && f.shear == 0 && r.shear == 0 &&
                     f.x_scale == f.y_scale && f.x_scale > 0 && r.x_scale == r.y_scale &&
                     r.x_scale > 0 && text->zoom_x == text->zoom_y;
  if (!plain) return 0;
  if (scalable) return 1;
  return foundMatchingScreenfont(run->font, yScale * run->points, distance);
}

RT_API char* wqtGetClosestRasterName(const FontRecord* record, double points, double scale,
                                     int* distance) {
  if (distance != nullptr) *distance = 0;
  if (record == nullptr || record->screenNameCount <= 0) return nullptr;
  // Sizes are compared in tenths of a point: 12 points at scale 1.5 give 180.
  int target = static_cast<int>(points * scale * 10);
  if (target > 10000) target = 10000;
  char* below = nullptr;
  char* above = nullptr;
  int below_d = 0, above_d = 0;
  for (int i = 0; i < record->screenNameCount; ++i) {
    char* name = record->screenNames[i];
    const int d = wqtScreenDecipointSize(name) - target;
    // An exact match at scale 1 ends the search, with the distance still at the 0 set above.
    if (scale == 1.0 && d == 0) return name;
    if (d < 0 && (below == nullptr || -d < below_d)) below = name, below_d = -d;
    if (d >= 0 && (above == nullptr || d < above_d)) above = name, above_d = d;
  }
  // The smaller size is preferred, and a tie goes to it: for 120, with 100 and 140 available, 100
  // is taken. A larger one wins if it is strictly nearer and within the tolerance, or at any
  // distance when nothing smaller exists.
  const bool take_above =
      above != nullptr &&
      (below == nullptr || (above_d < below_d && above_d <= record->rasterTolerance));
  if (distance != nullptr) *distance = take_above ? above_d : below_d;
  return take_above ? above : below;
}

RT_API char* getClosestRasterName(const FontRecord* record, TxAttr* run, int* distance) {
  float scale = 1.0f;
  extractYscale(&run->target, &scale);
  // The absolute value keeps the wanted size positive when the extracted scale is negative.
  return wqtGetClosestRasterName(record, run->points, std::fabs(scale), distance);
}

// Returns an error text or null. Null with `*name` still null means that no name could be offered.
// When `*owned` is 1 the name was allocated with malloc for the caller; otherwise it belongs to
// the font record.
RT_API char* wqtDirectScreenfont(const char* family, double points, int bold, int italic,
                                 char** name, int* owned, FontRecord** familyRecord) {
  *name = nullptr;
  *owned = 0;
  FontRecord* own = nullptr;
  FontRecord* serving = nullptr;
  char* error =
      wqGetFontRecordForScreen(family, bold, italic, static_cast<int>(points), &own, &serving);
  if (familyRecord != nullptr) *familyRecord = own;
  if (error != nullptr) return error;
  if ((serving->flags & kFontScalable) && serving->scalableScreenName != nullptr) {
    auto* formed = static_cast<char*>(std::malloc(kFormedNameRoom));
    if (formed == nullptr) return nullptr;
    wqtFormScalableName(serving->scalableScreenName, static_cast<int>(points), ScreenRes, nullptr,
                        formed);
    *name = formed;
    *owned = 1;
    return nullptr;
  }
  int distance = 0;
  char* closest = wqtGetClosestRasterName(serving, points, 1.0, &distance);
  // The nearest name is offered only if it also passes the record's tolerance and cutoffs.
  if (closest != nullptr && foundMatchingScreenfont(serving, points, distance)) *name = closest;
  return nullptr;
}

}  // extern "C"
