// Placeholder atoms: they bind the shape that holds them to a placeholder of the slide's layout
// through an object slot (or make a free placeholder), give the masters their title and body
// areas from the shape's anchor, and bind notes shapes to the notes body. The 95 placeholder
// container builds its shape when nothing bound it, and 95 text strings take the attributes of
// their slot's placeholder.
#include <string>

#include "convert/color_schemes.h"
#include "convert/container_handlers.h"
#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "convert/conversion_setup.h"
#include "convert/object_slots.h"
#include "convert/paint_objects.h"
#include "convert/template_placeholders.h"
#include "convert/text_conversion.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/template_layouts.h"
#include "graphics/text/text_box_strings.h"
#include "graphics/text/tx_strings.h"
#include "records/document_records.h"

namespace slideconv {
namespace {

constexpr int kClientData = 0xF011;
constexpr int kFreeKind = 3;
constexpr int kNotesBodyType = 6;
constexpr std::uint32_t kFreePlaceholder = 0x1;

GEbox anchorOnPage(const GEstate* ge, const CvtFileRec* rec) {
  const GEbox& a = rec->shape_anchor;
  return {a.x1 + ge->origin_x, a.y1 + ge->origin_y, a.x2 + ge->origin_x, a.y2 + ge->origin_y};
}

// The placeholder a placement searches on a page of layout L: the layout's own for its places,
// else the left body half with the first body type.
LayoutSlot placementSlot(int layout, int placement) {
  if (layout >= 0 && layout <= 8 && placement < kLayouts[layout].count)
    return kLayouts[layout].slots[placement];
  if (placement == 0) return layout == 10 ? kLayouts[10].slots[0] : LayoutSlot{0, -1};
  return {4, 0};
}

// A free placeholder of the atom's placeholder id, in a new slot.
void makeFreePlaceholder(GEstate* ge, CvtFileRec* rec, const PSR_OEPlaceholderAtom* atom) {
  int type = 0;
  const GEattrs* attrs = nullptr;
  switch (atom->placeholderId) {
    case 13:
    case 16:
      type = 1;
      if (ge->templ) attrs = &ge->templ->title_attrs[0];
      break;
    case 14:
      type = 2;
      if (ge->templ) attrs = &ge->templ->body_attrs[0];
      break;
    case 20:
      type = 4;
      break;
    case 21:
      type = 13;
      break;
    default:
      break;
  }
  const int index = ppt_add_object(ge, rec);
  Thing* t = tCreateTemplate(ge, kFreeKind, type);
  if (t) {
    if (attrs) t->attrs = *attrs;
    placeholderData(t)->flags |= kFreePlaceholder;
  }
  ppt_set_object(ge, rec, atom->placeholderId, atom->size, t, index);
}

// The master's title or body area from the shape's anchor.
void setMasterArea(GEstate* ge, CvtFileRec* rec, const PSR_OEPlaceholderAtom* atom, GEbox& title,
                   GEbox& body) {
  if (atom->placementId == 0) title = anchorOnPage(ge, rec);
  if (atom->placementId == 1) body = anchorOnPage(ge, rec);
  if (isVersion7()) {
    ppt_set_object(ge, rec, atom->placeholderId, atom->size, nullptr, 0);
    rec->slot_index = 0;
  }
}

void bindSlidePlaceholder(GEstate* ge, CvtFileRec* rec, const PSR_OEPlaceholderAtom* atom) {
  GEpage* page = currentPageRecord(ge);
  if (!page) return;
  const int placement = atom->placementId;
  if (placement >= 0 && placement <= 4) {
    const LayoutSlot s = placementSlot(page->layout, placement);
    Thing* t = pptGetTemplatePlaceHolder(ge, page, s.kind, layoutObjectType(page, s));
    rec->slot_index = placement;
    ppt_set_object(ge, rec, atom->placeholderId, atom->size, t, placement);
    if (placement > 0) {
      const int type = ppt_map_object(ge, rec, atom->placeholderId);
      page->body_types[placement - 1] = type;
      if (t) placeholderData(t)->obj_type = type;
    }
  } else if (placement & 1) {  // -1 included
    makeFreePlaceholder(ge, rec, atom);
  }
}

void bindNotesPlaceholder(GEstate* ge, CvtFileRec* rec, const PSR_OEPlaceholderAtom* atom) {
  GEpage* page = currentPageRecord(ge);
  if (atom->placementId == 1) {
    ppt_add_object(ge, rec);
    const GEgroup* g = page ? groupData(page->notes) : nullptr;
    for (int i = 0; g && i < g->count; ++i) {
      GEplaceholder* ph = placeholderData(g->members[i]);
      if (!ph || ph->obj_type != kNotesBodyType) continue;
      ppt_set_object(ge, rec, atom->placeholderId, atom->size, g->members[i], 0);
      ph->rect = anchorOnPage(ge, rec);
      calcExtents(ge, g->members[i]);  // its bounds follow the rectangle it is given
      break;
    }
  } else if (atom->placementId != 0 && (atom->placementId & 1)) {
    makeFreePlaceholder(ge, rec, atom);
  }
}

}  // namespace

bool isFreePlaceholder(const Thing* t) {
  const GEplaceholder* ph = placeholderData(t);
  return ph && (ph->flags & kFreePlaceholder);
}

int doOEPlaceholderAtom(GEstate* ge, CvtFileRec* rec, const PSR_OEPlaceholderAtom* atom,
                        int parentType) {
  if (convertingPage(rec) && parentType != kClientData) clearMark(rec, Mark::ShapePending);
  GEtemplate* t = ge->templ;
  if (hasMark(rec, Mark::MainMaster)) {
    if (t) setMasterArea(ge, rec, atom, t->title_area, t->body_area);
  } else if (hasMark(rec, Mark::TitleMaster)) {
    if (t) setMasterArea(ge, rec, atom, t->extra_title_area, t->extra_body_area);
  } else if (hasMark(rec, Mark::InSlide) && !hasMark(rec, Mark::InNotes)) {
    bindSlidePlaceholder(ge, rec, atom);
  } else if (hasMark(rec, Mark::InNotes) && !hasMark(rec, Mark::InSlide)) {
    bindNotesPlaceholder(ge, rec, atom);
  }
  return 0;
}

int pptStartOEPlaceholder(GEstate*, CvtFileRec*) { return 0; }

int pptEndOEPlaceholder(GEstate* ge, CvtFileRec* rec) {
  if (hasMark(rec, Mark::ShapePending)) {
    const pptConvState* cs = rec->ppt_shape;
    pptAddPaintObject95(ge, rec, cs ? cs->shape_type : 0, rec->shape_anchor);
    clearMark(rec, Mark::ShapePending);
  }
  rec->slot = nullptr;
  return 0;
}

GEattrs ppt_slot_text_attrs(GEstate* ge, const pptObjectSlot* slot) {
  const GEtemplate* t = ge->templ;
  if (!slot || !t) return ge->def_attrs;
  if (slot->placeholder_id == 13) return t->body_attrs[0];
  GEattrs attrs = t->title_attrs[0];
  if (slot->placeholder_id == 16)
    attrs.fillFore = schemeWord(&t->master.scheme, 2);
  else if (isFreePlaceholder(slot->placeholder))
    attrs = slot->placeholder->attrs;
  return attrs;
}

int doArrayElementAtom(GEstate* ge, CvtFileRec* rec, const char* text, int) {
  if (!rec->text_box || !ge->templ) return 0;
  const GEattrs attrs = ppt_slot_text_attrs(ge, rec->slot);
  pptAppendBytes(ge, rec->text_box, &attrs, text, static_cast<int>(std::strlen(text)));
  return 0;
}

}  // namespace slideconv
