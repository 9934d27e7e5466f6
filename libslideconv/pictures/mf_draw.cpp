// Shared pieces of metafile playback. See mf_draw.h.
#include "pictures/mf_draw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/importer_helpers.h"
#include "graphics/model_alloc.h"
#include "graphics/prim_builders.h"
#include "graphics/shape_paths.h"
#include "pictures/picture_codes.h"

namespace slideconv {

// Keeps the state of a metafile playback and turns its objects and shapes into things of the
// model. Coordinates pass through xgemils or ygemils into mils. Pens and brushes become line and
// fill attributes, and new shapes are made from the record's attributes, so these must be set
// before drawing. Saved states form a stack of whole copies with the current one at depth. Stack
// errors go to a handler whose answer becomes the result; the default ones hand the code back.
MfErrorCallback MfErrorFunc = MfError;
MfErrorCallback EMfErrorFunc = EMfError;

int MfError(GEstate*, int code) { return code; }
int EMfError(GEstate*, int code) { return code; }

namespace {

// Degrees counter-clockwise from three o'clock of a point around a centre (y growing down).
int angleOf(std::int64_t cx, std::int64_t cy, std::int64_t x, std::int64_t y) {
  // The difference cy - y turns the downward axis over: a point straight above the centre gives
  // 90, one straight below gives -90. The cast drops the fraction.
  return static_cast<int>(std::atan2(static_cast<double>(cy - y), static_cast<double>(x - cx)) *
                          180.0 / std::numbers::pi);
}

struct HatchFill {
  std::int32_t value, type;
};

// Hatch index to fillValue and fillType.
constexpr HatchFill kHatches[20] = {
    {7, 0},   {6, 0},    {10, 0},  {9, 0},   {8, 0},   {21, 0},  {10, 0},
    {9, 0},   {1000, 5}, {125, 5}, {250, 5}, {250, 5}, {375, 5}, {500, 5},
    {625, 5}, {750, 5},  {875, 5}, {0, 5},   {0, 0},   {0, 0},
};

int mapAxis(const MfContext* s, std::int64_t v, float factor, std::int32_t extent) {
  // Only the sign of the extent counts here: with an extent of -100, 10 is taken as -10 before
  // scaling.
  if (extent < 0) v = -v;
  return mfMils(static_cast<double>(s->scale) * factor * static_cast<double>(v));
}

}  // namespace

int MfPushState(MfContext* s, GEstate* ge, MfErrorCallback error) {
  // A full stack leaves depth and states as they were. Otherwise the whole state is copied, so
  // popping only has to step back.
  if (s->depth + 1 >= kMfStackSize) return error(ge, kMfStackDepth);
  s->dc[s->depth + 1] = s->dc[s->depth];
  ++s->depth;
  return 0;
}

int MfPopState(MfContext* s, GEstate* ge, MfErrorCallback error) {
  if (s->depth - 1 < 0) return error(ge, kMfStackDepth);
  --s->depth;
  return 0;
}

int mfMils(double v) {
  // NaN is caught first, because it would pass both limit checks below, and casting it to int is
  // undefined.
  if (std::isnan(v)) return 0;
  // Rounds halves away from zero, 2.5 to 3 and -2.5 to -3. The limits come before the cast, which
  // is undefined for a value beyond int.
  v += v >= 0 ? 0.5 : -0.5;
  if (v >= kMfMostMils) return kMfMostMils;
  if (v <= -kMfMostMils) return -kMfMostMils;
  return static_cast<int>(v);
}

int xgemils(const MfContext* s, std::int64_t v) {
  return mapAxis(s, v, s->xfactor, s->current().windowExtX);
}

int ygemils(const MfContext* s, std::int64_t v) {
  return mapAxis(s, v, s->yfactor, s->current().windowExtY);
}

MfObject* mfObjectAt(MfContext* s, std::int64_t slot) {
  if (slot < 0 || slot >= static_cast<std::int64_t>(s->objects.size())) return nullptr;
  return s->objects[static_cast<std::size_t>(slot)].get();
}

// The caller owns the object; an unknown id gives null. Brush 5 has style 1, which mfBrushFill
// turns into no fill, and pen 8 has style 5, for which mfPenLine sets thickness 0 unless a pattern
// brush is given.
std::unique_ptr<MfObject> mfStockObject(int id) {
  auto o = std::make_unique<MfObject>();
  static constexpr std::int32_t kBrushColours[] = {0xFFFFFF, 0xC0C0C0, 0xA0A0A0, 0x808080, 0};
  if (id >= 0 && id <= 4) {
    o->kind = MfObjectKind::BRUSH;
    o->colour = kBrushColours[id];
  } else if (id == 5) {
    o->kind = MfObjectKind::BRUSH;
    o->style = 1;
  } else if (id >= 6 && id <= 8) {
    o->kind = MfObjectKind::PEN;
    o->style = id == 8 ? 5 : 0;
    o->colour = id == 6 ? 0xFFFFFF : 0;
  } else if (id == kMfStockFont) {
    o->kind = MfObjectKind::FONT;
    o->height = 8;
    o->face = "Helvetica";
  } else {
    return nullptr;
  }
  return o;
}

void mfForgetSelection(MfContext* s, std::int64_t slot, std::int32_t defaultPen,
                       std::int32_t defaultBrush, std::int32_t defaultFont) {
  // Saved states are changed too, or a later pop would select the forgotten slot again.
  for (MfDCState& dc : s->dc) {
    if (dc.pen == slot) dc.pen = defaultPen;
    if (dc.brush == slot) dc.brush = defaultBrush;
    if (dc.font == slot) dc.font = defaultFont;
  }
}

void mfNoFill(GEattrs* a) {
  a->tagWord |= 0x1 | 0x2;
  a->fillValue = 0;
  a->fillType = 0;
}

void mfClearColours(GEattrs* a) {
  a->tagWord &= ~std::uint32_t{0x80 | 0x40 | 0x8 | 0x4 | 0x1 | 0x2};
  a->lineBack = a->lineFore = a->fillBack = a->fillFore = a->fillValue = a->fillType = 0;
}

void mfBrushFill(GEattrs* a, int style, int hatch) {
  switch (style) {
    case 0:
      a->fillValue = 1000;
      a->fillType = 5;
      break;
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
      a->fillValue = 0;
      a->fillType = 0;
      break;
    case 2:
      // A hatch outside the table leaves the fill as it was.
      if (hatch >= 0 && hatch < 20) {
        a->fillValue = kHatches[hatch].value;
        a->fillType = kHatches[hatch].type;
      }
      break;
    default:
      break;
  }
}

void mfPatternFill(GEattrs* a, int fore, int back, int fill) {
  a->fillFore = fore;
  a->fillBack = back;
  a->fillValue = fill;
  a->fillType = 1;
}

void mfPenLine(GEattrs* a, const MfObject& pen, int colour, int thickness, const MfObject* brush) {
  a->tagWord |= 0x40 | 0x400 | 0x200;
  a->lineFore = colour;
  // A width of 0 still draws, and the sign is dropped: 0 gives 1 and -3 gives 3.
  a->thickness = std::max(1, std::abs(thickness));
  switch (pen.style) {
    case 0:
    case 1:
    case 2:
    case 3:
      a->lineStyle = pen.style;
      break;
    case 4:
      a->lineStyle = 5;
      break;
    case 6:
    case 7:
    case 8:
      a->lineStyle = 0;
      break;
    case 5:
      // With a pattern brush this pen draws the brush's pattern, copied from the fill fields, so
      // those have to be set first. Otherwise the thickness of at least 1 set above goes back to
      // 0.
      if (brush && brush->kind == MfObjectKind::PATTERN_BRUSH) {
        a->lineFore = a->fillFore;
        a->lineBack = a->fillBack;
        a->lineValue = a->fillValue;
        a->lineType = a->fillType;
      } else {
        a->lineStyle = 0;
        a->thickness = 0;
      }
      break;
    default:
      break;
  }
}

void mfGiveClip(GEstate* ge, Thing* t, const GEbox& box) {
  if (!t) return;
  GEpath* paths = model::zeroedArray<GEpath>(ge, 1);
  GEpoint* points = model::resizeArray<GEpoint>(ge, nullptr, 5);
  GEclip* clip = t->clip ? t->clip : model::zeroedArray<GEclip>(ge, 1);
  // Everything is allocated before the old clip is touched, so a failure leaves the thing
  // unchanged; a clip it already had is not freed.
  if (!paths || !points || !clip) {
    gfree(ge, paths);
    gfree(ge, points);
    if (clip != t->clip) gfree(ge, clip);
    return;
  }
  if (t->clip) disposePaths(ge, t->clip->count, t->clip->paths);
  boxFrame(box, points);
  paths[0].points = points;
  paths[0].point_count = 5;
  clip->paths = paths;
  clip->count = 1;
  t->clip = clip;
  calcExtents(ge, t);
}

int mfRectIsEmpty(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  // All four must be 0, which mfIntersectClip takes as no clip set yet; a rectangle of no width
  // elsewhere is not empty.
  return x == 0 && y == 0 && width == 0 && height == 0;
}

void mfIntersectClip(MfDCState* dc, std::int64_t left, std::int64_t top, std::int64_t right,
                     std::int64_t bottom) {
  // A clip at 0, 0 of 100 by 100, cut with left 50, top 20, right 150, bottom 80, becomes x 50, y
  // 20, width 50, height 60.
  if (!mfRectIsEmpty(dc->clipX, dc->clipY, dc->clipWidth, dc->clipHeight)) {
    left = std::max<std::int64_t>(left, dc->clipX);
    right = std::min<std::int64_t>(std::int64_t{dc->clipX} + dc->clipWidth, right);
    top = std::max<std::int64_t>(top, dc->clipY);
    bottom = std::min<std::int64_t>(std::int64_t{dc->clipY} + dc->clipHeight, bottom);
  }
  dc->clipX = mfAdd(left, 0);
  dc->clipY = mfAdd(top, 0);
  dc->clipWidth = mfAdd(right, -left);
  dc->clipHeight = mfAdd(bottom, -top);
  const bool isWindow = dc->clipX == dc->windowOrgX && dc->clipY == dc->windowOrgY &&
                        dc->clipWidth == dc->windowExtX && dc->clipHeight == dc->windowExtY;
  const bool inside =
      std::abs(std::int64_t{dc->clipHeight}) <= std::abs(std::int64_t{dc->windowExtY}) &&
      std::abs(std::int64_t{dc->clipWidth}) <= std::abs(std::int64_t{dc->windowExtX});
  // The flag goes off for a clip equal to the window or larger than it in either direction. Sizes
  // are compared without sign because extents can be negative.
  if (!isWindow && inside)
    dc->flags |= kDcClip;
  else
    dc->flags &= ~kDcClip;
}

bool mfPolyPolygon(GEstate* ge, CvtFileRec* rec, const std::vector<std::vector<GEpoint>>& parts) {
  Thing* t = CvtPartGenesis2(ge, rec, ThingKind::POLYLINE, &rec->attrs);
  if (!t) return false;
  GEpath* paths = model::zeroedArray<GEpath>(ge, static_cast<std::int64_t>(parts.size()));
  if (!paths && !parts.empty()) {
    disposeThing(ge, t, 1);
    return false;
  }
  // Attached while still zeroed, so that on a failure disposeThing finds null points and a count
  // of 0 in the paths not yet filled.
  t->paths = paths;
  t->path_count = static_cast<std::int32_t>(parts.size());
  bool first = true;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::vector<GEpoint>& part = parts[i];
    GEpoint* pts = model::resizeArray<GEpoint>(ge, nullptr, static_cast<std::int64_t>(part.size()));
    if (!pts && !part.empty()) {
      disposeThing(ge, t, 1);
      return false;
    }
    for (std::size_t k = 0; k < part.size(); ++k) {
      pts[k] = {part[k].x + ge->origin_x, part[k].y + ge->origin_y};
      // The first point of all the parts starts the box, also when the first part is empty; later
      // points only widen it.
      if (first) t->bounds = {pts[k].x, pts[k].y, pts[k].x, pts[k].y};
      first = false;
      growBox(t->bounds, pts[k]);
    }
    paths[i].points = pts;
    paths[i].point_count = static_cast<std::int32_t>(part.size());
  }
  // Added to the paint list only when complete, so a failed shape is never listed.
  cvtAddToPaintList(ge, t, -1);
  rec->current_thing = t;
  return true;
}

std::int32_t mfAdd(std::int64_t a, std::int64_t b) {
  // The 64-bit sum stops at the 32-bit limits: 2147483647 + 1 stays 2147483647.
  const std::int64_t sum = a + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void mfDrawArc(GEstate* ge, CvtFileRec* rec, const MfArc& arc) {
  int start = angleOf(arc.cx, arc.cy, arc.startX, arc.startY);
  int end = angleOf(arc.cx, arc.cy, arc.endX, arc.endY);
  CvtAngles(&start, &end);
  const GEpoint& centre = arc.centre;
  // Straight edges come first and the curve last: a pie gets two lines meeting at its centre, a
  // chord one between its ends. An arc drops the fill from the record's attributes, and this
  // function does not put it back.
  switch (arc.kind) {
    case MfArcKind::ARC:
      mfNoFill(&rec->attrs);
      break;
    case MfArcKind::PIE:
      CvtLine(ge, rec, centre.x, centre.y, arc.end.x, arc.end.y);
      CvtLine(ge, rec, arc.start.x, arc.start.y, centre.x, centre.y);
      break;
    case MfArcKind::CHORD:
      CvtLine(ge, rec, arc.start.x, arc.start.y, arc.end.x, arc.end.y);
      break;
  }
  CvtEllipse(ge, rec, centre, arc.width, arc.height, start, end);
}

}  // namespace slideconv
