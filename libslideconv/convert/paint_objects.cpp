// Paint objects of 97 shapes (see paint_objects.h): the builders by shape type, the rectangle,
// ellipse and line builders, the freeform and the WordArt attachment. A shape builds nothing
// without the shape-pending mark, with an unknown type or with an anchor of no width or height
// (a line only when both are 0; a freeform has no such test). Every pending shape gets its entry
// in the slide's list of built objects, with the object or null.
#include "convert/paint_objects.h"

#include <cmath>
#include <cstdlib>

#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "convert/fill_attrs.h"
#include "convert/object_fitting.h"
#include "convert/shape_handlers.h"
#include "convert/template_placeholders.h"
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/importer_helpers.h"
#include "graphics/model_alloc.h"
#include "graphics/prim_builders.h"

namespace slideconv {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFullTurn = 3600;  // tenths of a degree
constexpr int kDefaultWordArtPoints = 36;

enum ShapeType : int {
  kFreeform = 0,
  kRectangle = 1,
  kEllipse = 3,
  kArc = 19,
  kLine = 20,
  kStraightConnector = 32,
  kLastCoded = 202,
  kHostControl = 4095,
};

bool degenerate(const GEbox& r) { return r.x2 - r.x1 == 0 || r.y2 - r.y1 == 0; }

std::int32_t* shapeWords(Thing* t) {
  if (GErect* r = rectData(t)) return r->sshape;
  if (GEellipse* e = ellipseData(t)) return e->sshape;
  return nullptr;
}

void copyAdjust(const pptConvState* cs, Thing* t) {
  std::int32_t* s = shapeWords(t);
  if (!s || !cs || !cs->props) return;
  for (int i = 0; i < kAdjustValues; ++i) s[1 + i] = cs->props->adjust[i];
}

Thing** childOf(Thing* t) {
  if (GErect* r = rectData(t)) return &r->child;
  if (GEellipse* e = ellipseData(t)) return &e->child;
  return nullptr;
}

// A RECTANGLE with its closed frame path, appended and made the last-made object.
Thing* framedRectangle(GEstate* ge, CvtFileRec* rec, const GEbox& r) {
  Thing* t = makeThing(ge, ThingKind::RECTANGLE, &rec->attrs);
  if (!t) return nullptr;
  t->paths = ppt_path_from_extents(ge, nullptr, r.x1, r.y1, r.x2, r.y2);
  t->path_count = t->paths ? 1 : 0;
  t->bounds = r;
  calcExtents(ge, t);
  cvtAddToPaintList(ge, t, -1);
  rec->current_thing = t;
  return t;
}

Thing* ppt_do_add_paint_rect(GEstate* ge, CvtFileRec* rec, const GEbox& r) {
  Thing* t = framedRectangle(ge, rec, r);
  if (!t) return nullptr;
  copyAdjust(convState(rec), t);
  pptAttachWordArt(ge, rec, t, childOf(t));
  return t;
}

Thing* ppt_do_add_paint_ell(GEstate* ge, CvtFileRec* rec, const GEbox& r) {
  const int w = std::abs(r.x1 - r.x2), h = std::abs(r.y1 - r.y2);
  const GEpoint centre{(r.x1 + r.x2) / 2 - ge->origin_x, (r.y1 + r.y2) / 2 - ge->origin_y};
  rec->current_thing = nullptr;
  CvtEllipse(ge, rec, centre, w, h, 0, kFullTurn);
  Thing* t = rec->current_thing;
  if (!t) return nullptr;
  copyAdjust(convState(rec), t);
  calcExtents(ge, t);
  if (rec->attrs.angle != 0) {
    pptRotateEllipse(ge, rec, t, centre.x, centre.y, rec->attrs.angle * kPi / 180);
    rec->attrs.angle = 0;
  }
  calcExtents(ge, t);
  pptAttachWordArt(ge, rec, t, childOf(t));
  return t;
}

Thing* freeform(GEstate* ge, CvtFileRec* rec, const GEbox& r) {
  if (rec->point_list.point_count <= 0) return nullptr;
  Thing* t = makeThing(ge, ThingKind::POLYLINE, &rec->attrs);
  GEpath* path = t ? model::zeroedArray<GEpath>(ge, 1) : nullptr;
  if (!path) {
    disposeThing(ge, t, 1);
    return nullptr;
  }
  *path = rec->point_list;
  rec->point_list = GEpath{};
  t->paths = path;
  t->path_count = 1;
  cvtAddToPaintList(ge, t, -1);
  pptAngleToPath(ge, rec, t->paths);
  calcExtents(ge, t);
  shiftThing(ge, t, r.x1 - t->bounds.x1, r.y1 - t->bounds.y1);
  oleScaleObject(ge, rec, t, r);
  rec->current_thing = t;
  return t;
}

void addPaintEntry(GEstate* ge, pptConvState* cs, Thing* object) {
  pptPaintEntry* grown = model::resizeArray(ge, cs->paints, std::int64_t{cs->paint_count} + 1);
  if (!grown) return;
  cs->paints = grown;
  grown[cs->paint_count++] = {cs->shape_id, object};
}

}  // namespace

void pptAttachWordArt(GEstate* ge, CvtFileRec* rec, Thing* object, Thing** child) {
  if (!child || !rec->text_box || !hasMark(rec, Mark::WordArtText)) return;
  object->attrs.fillValue = 0;
  object->attrs.fillType = 0;
  object->attrs.thickness = 0;
  disposeThing(ge, *child, 1);
  Thing* box = rec->text_box;
  *child = box;
  box->attrs = rec->attrs;
  const pptShapeProps* p = convState(rec) ? convState(rec)->props : nullptr;
  box->attrs.face = p && (p->gtext_present & kPropGtextFont) ? p->gtext_font : 0;
  box->attrs.size =
      (p && (p->gtext_present & kPropGtextSize) ? p->gtext_size : kDefaultWordArtPoints) * 10000;
  pptUpdateAttrs(ge, rec, box, &box->attrs);
  rec->text_box = nullptr;
  clearMark(rec, Mark::WordArtText);
}

Thing* ppt_add_paint_rect(GEstate* ge, CvtFileRec* rec, int shapeType, GEbox rect) {
  if (shapeType == kArc) return ppt_do_add_paint_arc(ge, rec, rect);
  if (shapeType == kEllipse) return ppt_do_add_paint_ell(ge, rec, rect);
  return ppt_do_add_paint_rect(ge, rec, rect);
}

Thing* ppt_add_paint_line(GEstate* ge, CvtFileRec* rec, int, GEbox r) {
  const bool mirrored = hasMark(rec, Mark::FlipHorizontal) != hasMark(rec, Mark::FlipVertical);
  clearMark(rec, Mark::FlipHorizontal);
  clearMark(rec, Mark::FlipVertical);
  Thing* t = makeThing(ge, ThingKind::LINE, &rec->attrs);
  GEpath* path = t ? model::zeroedArray<GEpath>(ge, 1) : nullptr;
  GEpoint* pts = path ? model::resizeArray<GEpoint>(ge, nullptr, 2) : nullptr;
  if (!pts) {
    gfree(ge, path);
    disposeThing(ge, t, 1);
    return nullptr;
  }
  pts[0] = mirrored ? GEpoint{r.x1, r.y2} : GEpoint{r.x1, r.y1};
  pts[1] = mirrored ? GEpoint{r.x2, r.y1} : GEpoint{r.x2, r.y2};
  *path = GEpath{2, 0, pts, nullptr};
  t->paths = path;
  t->path_count = 1;
  t->bounds = r;
  cvtAddToPaintList(ge, t, -1);
  rec->current_thing = t;
  return t;
}

namespace {

// A shape turned by between 45 and 135 degrees (or 225 and 315) keeps the turned shape's box as
// its anchor: the frame it is drawn in before its rotation turns it is that box turned back a
// quarter about its centre (else a portrait shape turned upright comes out landscape).
GEbox unturnedFrame(const GEbox& r, const pptShapeProps* p) {
  if (!p || !(p->xform_present & kPropRotation)) return r;
  const int a = ((p->rotation % 360) + 360) % 360;
  if (!((a >= 45 && a < 135) || (a >= 225 && a < 315))) return r;
  const int cx = (r.x1 + r.x2) / 2, cy = (r.y1 + r.y2) / 2;
  const int halfW = (r.y2 - r.y1) / 2, halfH = (r.x2 - r.x1) / 2;
  return {cx - halfW, cy - halfH, cx - halfW + (r.y2 - r.y1), cy - halfH + (r.x2 - r.x1)};
}

// The shapes whose frame the rotation turns: ellipses and the coded shapes, not arcs and lines.
bool turnsItsFrame(int type) {
  return type == kEllipse || ((type >= 2 && type <= kLastCoded) && type != kArc && type != kLine &&
                              type != kStraightConnector);
}

}  // namespace

void pptAddPaintObject(GEstate* ge, CvtFileRec* rec, int type, GEbox r) {
  r = {r.x1 + ge->origin_x, r.y1 + ge->origin_y, r.x2 + ge->origin_x, r.y2 + ge->origin_y};
  if (ppt_process_opt_buf(ge, rec) == 0) ppt_set_current_attrs(ge, rec);
  pptConvState* cs = convState(rec);
  if (!cs || !hasMark(rec, Mark::ShapePending)) return;
  if (turnsItsFrame(type)) r = unturnedFrame(r, cs->props);
  Thing* made = nullptr;
  if (type == kFreeform) {
    made = freeform(ge, rec, r);
  } else if (type == kRectangle) {
    if (!degenerate(r)) made = framedRectangle(ge, rec, r);
  } else if (type == kLine) {
    if (r.x2 != r.x1 || r.y2 != r.y1) made = ppt_add_paint_line(ge, rec, type, r);
  } else if (type == kStraightConnector) {
    if (!degenerate(r)) made = ppt_add_paint_line(ge, rec, type, r);
  } else if (type == kEllipse) {
    if (!degenerate(r)) {
      pptShapeProps* p = cs->props;
      if (p && (p->xform_present & kPropRotation)) {
        rec->attrs.angle = p->rotation;
        p->rotation = 0;
        p->xform_present &= ~kPropRotation;
      }
      made = ppt_add_paint_rect(ge, rec, type, r);
    }
  } else if ((type >= 2 && type <= kLastCoded) || type == kHostControl) {
    if (!degenerate(r)) {
      pptSetAdjustDefaults(type, ensureShapeProps(ge, cs));
      made = ppt_add_paint_rect(ge, rec, type, r);
    }
  }
  if (std::int32_t* s = shapeWords(made); s && type != kRectangle) s[0] = type + 1;
  addPaintEntry(ge, cs, made);
}

}  // namespace slideconv
