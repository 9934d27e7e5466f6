// The text boxes of shapes: a 97 shape's client text box, a 95 text shape (PowerText) with its
// text atom and text containers, and WordArt. A container start makes the current text box with
// the block its placeholder slot names; the characters atoms fill it; the end hands it to the
// placeholder, to the shape's rectangle or ellipse, or to the page's paint list, and disposes of
// a box that received no string.
#include <algorithm>
#include <cstring>
#include <utility>

#include "convert/container_handlers.h"
#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "convert/object_slots.h"
#include "convert/paint_objects.h"
#include "convert/shape_containers.h"
#include "convert/shape_handlers.h"
#include "convert/template_placeholders.h"
#include "convert/text_conversion.h"
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/importer_helpers.h"
#include "graphics/pages.h"
#include "graphics/text/text_box_layout.h"
#include "graphics/text/tx_strings.h"
#include "records/text_records.h"

namespace slideconv {
namespace {

constexpr int kFirstTextSlot = 11;
constexpr int kNoWrap = 2;
constexpr std::int32_t kVerticalTextAngle = -900000;

bool inMaster(const CvtFileRec* rec) {
  return hasMark(rec, Mark::MainMaster) || hasMark(rec, Mark::TitleMaster);
}

bool hasArea(const GEbox& a) { return a.x1 != a.x2 && a.y1 != a.y2; }

int stringCount(const Thing* box) {
  const GEtextbox* tb = textboxData(box);
  return tb ? tb->string_count : 0;
}

Thing* slotObject(const CvtFileRec* rec) { return rec->slot ? rec->slot->placeholder : nullptr; }

// The current text box over the anchor (origin added): its first corner is the anchor's top-left
// without a slot, the drawing origin with one; it wraps at the anchor's width.
void makeTextBox(GEstate* ge, CvtFileRec* rec, const GEattrs* attrs) {
  const GEbox& a = rec->shape_anchor;
  Thing* box = makeThing(ge, ThingKind::TEXTBOX, attrs);
  if (!box) return;
  if (rec->slot) {
    box->bounds.x1 = ge->origin_x;
    box->bounds.y1 = ge->origin_y;
  } else {
    box->bounds.x1 = a.x1 + ge->origin_x;
    box->bounds.y1 = a.y1 + ge->origin_y;
  }
  textboxData(box)->h_space = a.x2 - a.x1;
  disposeThing(ge, rec->text_box, 1);
  rec->text_box = box;
}

// Makes the text box the placeholder's content; an empty box is disposed of instead. The field
// is emptied either way. Answers whether the placeholder took it.
bool giveToPlaceholder(GEstate* ge, CvtFileRec* rec, Thing* placeholder) {
  Thing* box = std::exchange(rec->text_box, nullptr);
  GEplaceholder* ph = placeholderData(placeholder);
  if (stringCount(box) == 0 || !ph) {
    disposeThing(ge, box, 1);
    return false;
  }
  disposeThing(ge, ph->content, 1);
  ph->content = box;
  return true;
}

// Whether the Thing is the group or is held by it, at any depth.
bool holds(const Thing* group, const Thing* t) {
  if (group == t) return true;
  const GEgroup* g = groupData(group);
  for (int i = 0; g && i < g->count; ++i)
    if (holds(g->members[i], t)) return true;
  return false;
}

// A free placeholder filled with text joins the paint list unless it is held there already: it
// was put on the page, or in the group being built, when it was made, and one Thing has one
// owner.
void showFilledPlaceholder(GEstate* ge, CvtFileRec* rec, Thing* placeholder) {
  if (holds(ge->paint_group, placeholder)) return;
  if (const GEpage* page = currentPageRecord(ge);
      page && (holds(&page->root, placeholder) || holds(page->notes, placeholder)))
    return;
  const pptConvState* cs = convState(rec);
  for (int i = 0; cs && cs->groups && i < cs->group_depth; ++i)
    if (holds(cs->groups[i].group, placeholder)) return;
  cvtAddToPaintList(ge, placeholder, -1);
}

enum class Placed { OnObject, OnPage, Disposed };

// Attaches the box to the shape's rectangle or ellipse, else puts it on the paint list; with no
// page to go to (a damaged file) there is no list to own it and it is disposed of.
Placed attachToObject(GEstate* ge, Thing* object, Thing* box) {
  Thing** child = nullptr;
  if (GErect* r = rectData(object)) child = &r->child;
  if (GEellipse* e = ellipseData(object)) child = &e->child;
  if (child && !*child) {
    *child = box;
    return Placed::OnObject;
  }
  if (!groupData(ge->paint_group)) {
    disposeThing(ge, box, 1);
    return Placed::Disposed;
  }
  cvtAddToPaintList(ge, box, -1);
  return Placed::OnPage;
}

// Vertical justification by text anchor (0 to 9), and whether the anchor centres the text.
constexpr int kAnchorVertical[] = {0, 1, 2, 0, 1, 2, 0, 2, 0, 0};

constexpr int kCentred = 1, kRight = 2;

// A field turned or sheared as a whole (the shape's rotation given to its text).
bool turned(const Thing* box) {
  return box->attrs.shearAngle[0] != 0 || box->attrs.shearAngle[1] != 0;
}

// Moves a shape's text box into the shape's area: a wrapping field spans the area's width, its
// first line hanging from the area's top; a text that does not wrap is aligned on the area by
// its ink. The box's point is where its text starts, which for a centred or right-aligned field
// lies inside the field, so the field's own edge is read back from the laid-out text. Vertical
// justification 1 centres the text's ink on the area, 2 sets it on the area's bottom margin.
void placeInArea(GEstate* ge, Thing* box, const GEbox& area) {
  GEtextbox* tb = textboxData(box);
  if (!tb || area.x2 <= area.x1 || area.y2 <= area.y1) return;
  WqText text{};
  tInitTextEdit(ge, box, &text, 1, 0);
  snapshotTextBounder(ge, &text, box);
  const GEbox ink = box->bounds;
  const GEpoint point{ink.x1 + tb->text_off_x, ink.y1 + tb->text_off_y};
  int dx = 0, top = ink.y1;
  const TxBounder& field = text.bounder;
  if ((text.flags & kTextFixedWidth) && field.count > 0 && field.polys[0].point_count > 0) {
    // The fitting rectangle is kept unzoomed, the point zoomed.
    GEpoint at{};
    wqtGetPos(&text, &at);
    const double zx = text.zoom_x ? text.zoom_x / 1000.0 : 1.0;
    const double zy = text.zoom_y ? text.zoom_y / 1000.0 : 1.0;
    const GEpoint corner = field.polys[0].points[0];
    const int left = point.x + static_cast<int>(corner.x - at.x / zx);
    top = point.y + static_cast<int>(corner.y - at.y / zy);
    dx = area.x1 - left;
  } else {
    const int width = ink.x2 - ink.x1;
    const int x = box->attrs.horJust == kCentred ? area.x1 + (area.x2 - area.x1 - width) / 2
                  : box->attrs.horJust == kRight ? area.x2 - box->attrs.margins[1] - width
                                                 : area.x1 + box->attrs.margins[0];
    dx = x - ink.x1;
  }
  // A first line taller than the box's line space would reach above the field: it hangs from the
  // area's top instead. Centred and bottom texts are placed by their ink, as far as it fits.
  int dy = std::max(area.y1 - top, area.y1 - ink.y1);
  if (tb->v_align == 1)
    dy = std::max(dy, (area.y1 + area.y2) / 2 - (ink.y1 + ink.y2) / 2);
  else if (tb->v_align == 2)
    dy = std::max(dy, area.y2 - box->attrs.margins[3] - ink.y2);
  if (turned(box)) {
    // A turned text is turned about its own point: its measured extent is centred on the area.
    dx = (area.x1 + area.x2) / 2 - (ink.x1 + ink.x2) / 2;
    dy = (area.y1 + area.y2) / 2 - (ink.y1 + ink.y2) / 2;
  }
  dwqtext(&text);
  shiftThing(ge, box, dx, dy);
  layoutTextBoxOnce(ge, box);
}

// A 97 text box that no placeholder took: on the shape's object or the paint list, then wrapped,
// turned and justified by the shape's text properties.
void finishShapeText(GEstate* ge, CvtFileRec* rec) {
  ppt_process_opt_buf(ge, rec);
  Thing* box = std::exchange(rec->text_box, nullptr);
  if (stringCount(box) == 0) {
    disposeThing(ge, box, 1);
    if (slotObject(rec) && ppt_has_opt_buf()) ppt_process_opt_buf(ge, rec);
    return;
  }
  pptConvState* cs = convState(rec);
  pptShapeProps* p = cs ? cs->props : nullptr;
  GEtextbox* tb = textboxData(box);
  Thing* object = rec->current_thing;
  const bool wrapGiven = p && (p->text_present & kPropTextWrap);
  const Placed placed = attachToObject(ge, object, box);
  if (placed == Placed::Disposed) return;
  if (placed == Placed::OnObject) {
    const bool turned = p && (p->xform_present & kPropRotation);
    if (object->kind == ThingKind::RECTANGLE && turned) {
      box->attrs.shearAngle[1] = -p->rotation * 10000;
      p->rotation = 0;
      p->xform_present &= ~kPropRotation;
      if (wrapGiven && p->wrap_mode != kNoWrap) tb->h_space = object->bounds.y2 - object->bounds.y1;
    } else if (object->kind == ThingKind::ELLIPSE && turned && object->paths &&
               object->path_count > 0) {
      pptAngleToPath(ge, rec, object->paths);
    }
  }
  if (wrapGiven && p->wrap_mode == kNoWrap)
    tb->h_space = 0;
  else if (!wrapGiven && object)
    tb->h_space = object->bounds.x2 - object->bounds.x1;
  box->attrs.angle =
      p && (p->text_present & kPropTextFlow) && p->text_flow == 1 ? kVerticalTextAngle : 0;
  if (p && (p->text_present & kPropTextAnchor)) {
    const int anchor = p->text_anchor;
    const bool known = anchor >= 0 && anchor <= 9;
    tb->v_align = known ? kAnchorVertical[anchor] : 0;
    if (anchor >= 3 && anchor <= 5) box->attrs.horJust = 1;
  }
  for (int i = 0; i < tb->string_count; ++i) {
    tb->strings[i]->attrs.horJust = box->attrs.horJust;
    calcExtents(ge, tb->strings[i]);
  }
  // A box made for a placeholder's slot started at the drawing origin, for the fitting that only
  // a free placeholder gets; every box that stays with its shape is placed in the shape.
  const GEbox& a = rec->shape_anchor;
  placeInArea(ge, box,
              placed == Placed::OnObject ? object->bounds
                                         : GEbox{a.x1 + ge->origin_x, a.y1 + ge->origin_y,
                                                 a.x2 + ge->origin_x, a.y2 + ge->origin_y});
}

// A 95 text shape's box placed by the shape's text anchor (one it lacks is 0, as its zeroed
// properties read) and measured again.
void placeByAnchor(GEstate* ge, CvtFileRec* rec, Thing* box) {
  const pptShapeProps* given = convState(rec) ? convState(rec)->props : nullptr;
  pptShapeProps p = given ? *given : pptShapeProps{};
  p.text_present |= kPropTextAnchor;
  pptPlaceTextByAnchor(ge, rec, box, &p);
  WqText measured{};
  tInitTextEdit(ge, box, &measured, 1, 0);
  snapshotTextEdit(ge, &measured, box);
  dwqtext(&measured);
}

}  // namespace

int doTextAtom(GEstate*, CvtFileRec* rec, const PSR_TextAtom* atom) {
  clearMark(rec, Mark::ShapePending);
  rec->shape_anchor = {atom->rect.left, atom->rect.top, atom->rect.right, atom->rect.bottom};
  return 0;
}

int pptStartPowerText(GEstate* ge, CvtFileRec* rec) {
  clearMark(rec, Mark::ShapePending);
  GEtemplate* t = ge->templ;
  if (!hasArea(rec->shape_anchor) || !t) return 0;
  if (rec->slot && rec->slot->placeholder_id < kFirstTextSlot) return 0;
  const GEattrs attrs = ppt_slot_text_attrs(ge, rec->slot);
  makeTextBox(ge, rec, &attrs);
  if (pptConvState* cs = convState(rec)) ensureShapeProps(ge, cs);
  return 0;
}

int pptEndPowerText(GEstate* ge, CvtFileRec* rec) {
  if (inMaster(rec)) clearMark(rec, Mark::ShapePending);
  if (takeMark(rec, Mark::DiscardText)) {
    disposeThing(ge, rec->text_box, 1);
    rec->text_box = nullptr;
  }
  if (hasMark(rec, Mark::InSlide) && rec->text_box && slotObject(rec))
    giveToPlaceholder(ge, rec, slotObject(rec));
  if (rec->text_box && stringCount(rec->text_box) == 0) {
    disposeThing(ge, rec->text_box, 1);
    rec->text_box = nullptr;
    if (slotObject(rec) && ppt_has_opt_buf()) ppt_process_opt_buf(ge, rec);
  }
  if (Thing* box = std::exchange(rec->text_box, nullptr)) {
    if (attachToObject(ge, rec->current_thing, box) != Placed::Disposed)
      placeByAnchor(ge, rec, box);
  }
  clearMark(rec, Mark::DiscardText);
  return 0;
}

int pptStartOETxInfo(GEstate*, CvtFileRec*) { return 0; }

int pptEndOETxInfo(GEstate* ge, CvtFileRec* rec) {
  if (convertingPage(rec) && hasMark(rec, Mark::ShapePending)) {
    const pptConvState* cs = convState(rec);
    pptAddPaintObject95(ge, rec, cs ? cs->shape_type : 0, rec->shape_anchor);
    clearMark(rec, Mark::ShapePending);
  }
  return 0;
}

int pptStartText(GEstate*, CvtFileRec* rec) {
  if (inMaster(rec)) clearMark(rec, Mark::ShapePending);
  return 0;
}
int pptEndText(GEstate*, CvtFileRec*) { return 0; }
int pptStartMasterText(GEstate* ge, CvtFileRec* rec) { return pptStartText(ge, rec); }
int pptEndMasterText(GEstate*, CvtFileRec*) { return 0; }

int pptStartClientTextbox(GEstate* ge, CvtFileRec* rec) {
  if (hasMark(rec, Mark::ShapePending)) {
    const pptConvState* cs = convState(rec);
    pptAddPaintObject(ge, rec, cs ? cs->shape_type : 0, rec->shape_anchor);
    clearMark(rec, Mark::ShapePending);
  } else {
    rec->current_thing = nullptr;
  }
  if (!hasArea(rec->shape_anchor)) return 0;
  Thing* object = slotObject(rec);
  makeTextBox(ge, rec, isFreePlaceholder(object) ? &object->attrs : &ge->def_attrs);
  return 0;
}

int pptEndClientTextbox(GEstate* ge, CvtFileRec* rec, int type) {
  doUnicodeText(ge, rec, type);
  if (inMaster(rec)) clearMark(rec, Mark::ShapePending);
  if (takeMark(rec, Mark::DiscardText)) {
    disposeThing(ge, rec->text_box, 1);
    rec->text_box = nullptr;
  }
  Thing* object = slotObject(rec);
  if (hasMark(rec, Mark::InSlide) && rec->text_box && isFreePlaceholder(object)) {
    if (giveToPlaceholder(ge, rec, object)) {
      pptApplyTemplateToChild(ge, rec, object);
      showFilledPlaceholder(ge, rec, object);
    }
  } else if (hasMark(rec, Mark::InNotes) && rec->text_box && placeholderData(object)) {
    if (giveToPlaceholder(ge, rec, object)) {
      pptApplyTemplateToChild(ge, rec, object);
      if (isFreePlaceholder(object)) showFilledPlaceholder(ge, rec, object);
      rec->slot = nullptr;
    }
  }
  if (rec->text_box) finishShapeText(ge, rec);
  clearMark(rec, Mark::DiscardText);
  return 0;
}

int doGtextBytes(GEstate* ge, CvtFileRec* rec, const char* text) {
  setMark(rec, Mark::WordArtText);
  const GEbox& a = rec->shape_anchor;
  Thing* box = makeThing(ge, ThingKind::TEXTBOX, &rec->attrs);
  if (!box) return 0;
  box->bounds.x1 = a.x1 + ge->origin_x;
  box->bounds.y1 = a.y1 + ge->origin_y;
  textboxData(box)->h_space = a.x2 - a.x1;
  disposeThing(ge, rec->text_box, 1);
  rec->text_box = box;
  pptAppendBytes(ge, box, &box->attrs, text, static_cast<int>(std::strlen(text)));
  return 0;
}

}  // namespace slideconv
