// Paint objects of 95 shapes: kind -3 a rectangle, -2 a rounded rectangle (corner radii a
// quarter of its size), -1 an ellipse, 0 to 14 the coded rectangles of 97 types kind + 4 (shape
// code kind + 5) with those types' default adjust values (kind 13 has none). The 95 builder
// keeps no list of built objects.
#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "convert/fill_attrs.h"
#include "convert/paint_objects.h"
#include "graphics/cvt_paint.h"
#include "graphics/ge_state.h"
#include "graphics/prim_builders.h"

namespace slideconv {
namespace {

constexpr int kRect = -3, kRoundRect = -2, kEllipse = -1, kLastCoded = 14;
constexpr int kNoDefaults = 13;
constexpr int kTypeOffset = 4;
constexpr int kFullTurn = 3600;

// A RECTANGLE or ELLIPSE over the rectangle with its frame path, appended, last-made.
Thing* framed(GEstate* ge, CvtFileRec* rec, ThingKind kind, const GEbox& r) {
  Thing* t = makeThing(ge, kind, &rec->attrs);
  if (!t) return nullptr;
  t->paths = ppt_path_from_extents(ge, nullptr, r.x1, r.y1, r.x2, r.y2);
  t->path_count = t->paths ? 1 : 0;
  t->bounds = r;
  cvtAddToPaintList(ge, t, -1);
  rec->current_thing = t;
  return t;
}

}  // namespace

void pptAddPaintObject95(GEstate* ge, CvtFileRec* rec, int kind, GEbox r) {
  r = {r.x1 + ge->origin_x, r.y1 + ge->origin_y, r.x2 + ge->origin_x, r.y2 + ge->origin_y};
  ppt_set_current_attrs95(ge, rec);
  if (!hasMark(rec, Mark::ShapePending) || r.x2 == r.x1 || r.y2 == r.y1) return;
  if (kind == kRect || kind == kRoundRect) {
    Thing* t = framed(ge, rec, ThingKind::RECTANGLE, r);
    if (GErect* d = rectData(t); d && kind == kRoundRect) {
      d->radius_x = (r.x2 - r.x1) / 4;
      d->radius_y = (r.y2 - r.y1) / 4;
    }
  } else if (kind == kEllipse) {
    if (GEellipse* e = ellipseData(framed(ge, rec, ThingKind::ELLIPSE, r))) {
      e->start_angle = 0;
      e->end_angle = kFullTurn;
    }
  } else if (kind >= 0 && kind <= kLastCoded) {
    // The adjust values of a 95 shape are its defaults alone: none come from the file.
    pptConvState* cs = convState(rec);
    pptShapeProps* p = cs ? ensureShapeProps(ge, cs) : nullptr;
    if (p) {
      for (int i = 0; i < kAdjustValues; ++i) p->adjust[i] = p->adjust_present[i] = 0;
      if (kind != kNoDefaults) pptSetAdjustDefaults(kind + kTypeOffset, p);
    }
    Thing* t = ppt_add_paint_rect(ge, rec, kind + kTypeOffset, r);
    if (GErect* d = rectData(t)) d->sshape[0] = kind + kTypeOffset + 1;
  }
}

}  // namespace slideconv
