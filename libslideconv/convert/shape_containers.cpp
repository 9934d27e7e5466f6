// Shape containers of 97 drawings: a shape's container end builds its object from what its
// records kept, rotates a built path, attaches a pending text object and places it by the
// shape's text anchor, turns a background shape's fill into the page background and releases
// the shape's state. The client data binds a placeholder slot to the shape's anchor.
//
// Each shape starts with no current object: a shape that builds nothing must not rotate, or
// attach its text to, the object of the shape before it.
#include "convert/shape_containers.h"

#include <algorithm>
#include <utility>

#include "convert/animation.h"
#include "convert/container_handlers.h"
#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "convert/fill_attrs.h"
#include "convert/object_slots.h"
#include "convert/paint_objects.h"
#include "convert/shape_handlers.h"
#include "convert/template_placeholders.h"
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/importer_helpers.h"
#include "graphics/model_alloc.h"
#include "graphics/text/text_box_layout.h"
#include "records/chart_storage.h"
#include "runtime/wq_text.h"

namespace slideconv {
namespace {

constexpr int kRectangleShape = 1;
constexpr int kDefaultWordArtPoints = 36;

// The text object the shape's text records left: attached to the shape's object (or put on the
// paint list), given the shape's attributes and laid out.
void finishText(GEstate* ge, CvtFileRec* rec, pptConvState* cs) {
  if (takeMark(rec, Mark::DiscardText)) {
    disposeThing(ge, rec->text_box, 1);
    rec->text_box = nullptr;
  }
  Thing* box = std::exchange(rec->text_box, nullptr);
  if (!box) return;
  const GEtextbox* tb = textboxData(box);
  if (!tb || tb->string_count == 0) {
    disposeThing(ge, box, 1);
    return;
  }
  Thing* object = rec->current_thing;
  Thing** child = nullptr;
  if (GErect* r = rectData(object)) child = &r->child;
  if (GEellipse* e = ellipseData(object)) child = &e->child;
  if (child && !*child)
    *child = box;
  else
    cvtAddToPaintList(ge, box, -1);
  if (ppt_process_opt_buf(ge, rec) == 0) ppt_set_current_attrs(ge, rec);
  const pptShapeProps* p = cs->props;
  pptPlaceTextByAnchor(ge, rec, box, p);
  box->attrs = rec->attrs;
  if (takeMark(rec, Mark::WordArtText)) {
    box->attrs.face = p && (p->gtext_present & kPropGtextFont) ? p->gtext_font : 0;
    const int points =
        p && (p->gtext_present & kPropGtextSize) ? p->gtext_size : kDefaultWordArtPoints;
    box->attrs.size = points * 10000;
  }
  pptUpdateAttrs(ge, rec, box, &box->attrs);
  WqText text{};
  tInitTextEdit(ge, box, &text, 1, 0);
  snapshotTextEdit(ge, &text, box);
  dwqtext(&text);
}

// A background shape's fill becomes the background of the page being converted.
void takeBackground(GEstate* ge, CvtFileRec* rec, pptConvState* cs) {
  if (ppt_process_opt_buf(ge, rec) != 0) return;
  int value = 0, style = 0, fore = 0, back = 0;
  ppt_set_fill_type(ge, rec, &value, &style);
  ppt_set_fill_color(ge, rec, &fore, &back);
  if (takeMark(rec, Mark::SwapFillColours)) std::swap(fore, back);
  GEpage* page = nullptr;
  if (hasMark(rec, Mark::MainMaster)) {
    if (ge->templ) page = &ge->templ->master;
  } else if (hasMark(rec, Mark::TitleMaster)) {
    if (ge->templ) page = ge->templ->extra_page;
    if (page) page->flags |= kPageBackground;
  } else if (hasMark(rec, Mark::InSlide)) {
    page = currentPageRecord(ge);
    if (page) page->scheme.background[2] = fore;
  }
  if (!page) return;
  page->scheme.background[0] = value;
  page->scheme.background[1] = style;
  page->scheme.background[3] = back;
  if (!hasMark(rec, Mark::MainMaster)) {
    cs->flags |= kConvBackgroundPending;
    rec->page_bg_color = fore;
  }
}

}  // namespace

void pptPlaceTextByAnchor(GEstate* ge, CvtFileRec* rec, Thing* box, const pptShapeProps* p) {
  if (!p || !(p->text_present & kPropTextAnchor)) return;
  const int size = box->attrs.size / 10000;
  const GEbox& a = rec->shape_anchor;
  GEbox& b = box->bounds;
  switch (p->text_anchor) {
    case 1:
      b.x1 = a.x1 + ge->origin_x + (a.x2 - a.x1) / 2 - (b.x2 - b.x1) / 2;
      b.y1 = a.y1 + ge->origin_y + (a.y2 - a.y1) / 2 - (b.y2 - b.y1) / 2;
      break;
    case 6:
      b.x1 = a.x1 + ge->origin_x;
      b.y1 = static_cast<int>(a.y1 + ge->origin_y + static_cast<double>(size));
      break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
      break;
    default:  // 0 and values outside 1 to 9
      b.y1 += size;
      if (GEtextbox* tb = textboxData(box)) tb->text_off_y += size;
      break;
  }
}

int pptStartSpContainer(GEstate* ge, CvtFileRec* rec) {
  clearMark(rec, Mark::HasAnchor);
  rec->current_thing = nullptr;
  if (pptConvState* cs = convState(rec))
    if (pptShapeProps* p = ensureShapeProps(ge, cs)) *p = pptShapeProps{};
  return 0;
}

int pptEndSpContainer(GEstate* ge, CvtFileRec* rec) {
  pptConvState* cs = convState(rec);
  if (!cs) return 0;
  // The builders look at the mark themselves: it is cleared once the object is made.
  if (hasMark(rec, Mark::ShapePending)) {
    pptAddPaintObject(ge, rec, cs->shape_type, rec->shape_anchor);
    clearMark(rec, Mark::ShapePending);
  }
  Thing* object = rec->current_thing;
  if (object && cs->props && (cs->props->xform_present & kPropRotation) &&
      cs->shape_type != kRectangleShape && object->paths && object->path_count > 0)
    pptAngleToPath(ge, rec, object->paths);
  finishText(ge, rec, cs);
  if (takeMark(rec, Mark::BackgroundShape)) takeBackground(ge, rec, cs);
  if (cs->animation && rec->slot) pptAttachAnimationAtShapeEnd(ge, rec, rec->slot->placeholder);
  model::release(ge, cs->animation);
  freeShapeProps(ge, cs);
  rec->slot = nullptr;
  clearMark(rec, Mark::HasAnchor);
  return 0;
}

int pptStartClientData(GEstate*, CvtFileRec* rec) {
  if (convertingPage(rec) && hasMark(rec, Mark::ShapePending)) {
    setMark(rec, Mark::InClientData);
    rec->slot = nullptr;
  }
  return 0;
}

int pptEndClientData(GEstate* ge, CvtFileRec* rec) {
  if (hasMark(rec, Mark::InSlide) && hasMark(rec, Mark::InClientData)) {
    if (pptObjectSlot* s = rec->slot) {
      const GEbox& a = rec->shape_anchor;
      const int right = std::min(a.x2 + ge->origin_x, ge->origin_x + ge->base_print.page_width);
      s->rect = {a.x1 + ge->origin_x, a.y1 + ge->origin_y, right, a.y2 + ge->origin_y};
      if (GEplaceholder* ph = placeholderData(s->placeholder)) {
        ph->rect = s->rect;
        calcExtents(ge, s->placeholder);
      }
      s->positioned = 1;
    }
    pptConvState* cs = convState(rec);
    if (cs && (cs->flags & kConvObjectPending)) {
      if (rec->slot && rec->slot->placeholder_id == kChartPlaceholder97 &&
          ppt_handle_chart97(ge, rec, cs->object_ref) == 0)
        rec->slot->chart = ge->chart_count;
      cs->flags &= ~kConvObjectPending;
      cs->object_ref = -1;
    }
  }
  clearMark(rec, Mark::InClientData);
  return 0;
}

int pptStartDggContainer(GEstate*, CvtFileRec*) { return 0; }

int pptEndDggContainer(GEstate* ge, CvtFileRec* rec) {
  ppt_process_opt_buf(ge, rec);
  if (pptConvState* cs = convState(rec)) freeShapeProps(ge, cs);
  return 0;
}

int pptStartSolverContainer(GEstate*, CvtFileRec*) { return 0; }
int pptEndSolverContainer(GEstate*, CvtFileRec*) { return 0; }
int pptStartPPDrawing(GEstate*, CvtFileRec*) { return 0; }
int pptEndPPDrawing(GEstate*, CvtFileRec*) { return 0; }

}  // namespace slideconv
