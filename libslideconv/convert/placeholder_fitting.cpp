// The slide end of placeholders: every slot of the slide's layout that holds a placeholder has
// its content fitted into it, and the layout's placeholders that no shape filled are removed, so
// no empty placeholder stays on the page. Fitting lays the content's text out at the
// placeholder's width and moves it to the placeholder's anchor by the text's alignment.
#include "convert/object_slots.h"
#include "convert/template_placeholders.h"
#include "graphics/colours/colormap.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/template_layouts.h"
#include "graphics/text/text_box_layout.h"
#include "runtime/wq_text.h"

namespace slideconv {
namespace {

constexpr int kCentred = 1, kRight = 2;
constexpr int kLastFittedLayout = 8;

// Lays the box's text out again where the box stands (at its width) and writes it back.
void layOut(GEstate* ge, Thing* box) {
  WqText text{};
  gInstantiateTxt(ge, box, &text, 0, 0, 1);
  dwqtext(&text);
}

void setWidth(Thing* box, int width) {
  if (GEtextbox* tb = textboxData(box)) tb->h_space = width;
}

// A title or subtitle: its text anchor lands on the placeholder's anchor point.
void fitTitle(GEstate* ge, Thing* content, const GEbox& r, int width) {
  setWidth(content, width);
  const GEattrs* level1 = &ge->templ->body_attrs[0];
  const int just = content->attrs.horJust;
  const int x = just == kCentred ? r.x1 + width / 2 : just == kRight ? r.x2 : r.x1;
  const int y = r.y1 + level1->lineSpace;
  layOut(ge, content);
  const GEtextbox* tb = textboxData(content);
  const int ax = content->bounds.x1 + (tb ? tb->text_off_x : 0);
  const int ay = content->bounds.y1 + (tb ? tb->text_off_y : 0);
  shiftThing(ge, content, x - ax, y - ay);
}

// Body and notes text: the box's alignment point is moved onto the placeholder's, at the
// placeholder's width (the caller lays it out).
void placeBody(GEstate* ge, Thing* content, const GEbox& r, int width, const GEattrs* lineBlock) {
  const GEtextbox* tb = textboxData(content);
  const int offX = tb ? tb->text_off_x : 0, offY = tb ? tb->text_off_y : 0;
  const GEbox& b = content->bounds;
  int targetX = r.x1, at = b.x1 + offX;
  if (content->attrs.horJust == kCentred) {
    targetX = static_cast<int>((r.x1 + r.x2) / 2.0);
    at = static_cast<int>(b.x1 + offX + width / 2.0);
  } else if (content->attrs.horJust == kRight) {
    targetX = r.x2;
    at = b.x2;
  }
  const int targetY = r.y1 + lineBlock->lineSpace;
  const int dx = targetX - at, dy = targetY - (b.y1 + offY);
  setWidth(content, width);
  shiftThing(ge, content, dx, dy);
}

}  // namespace

Thing* pptGetTemplatePlaceHolder(GEstate*, GEpage* page, int kind, int objType) {
  const GEgroup* g = page ? groupData(&page->root) : nullptr;
  for (int i = 0; g && i < g->count; ++i) {
    const GEplaceholder* ph = placeholderData(g->members[i]);
    if (ph && ph->kind == kind && ph->obj_type == objType) return g->members[i];
  }
  return nullptr;
}

void ppt_del_from_paintlist(GEstate* ge, CvtFileRec* rec, GEpage* page, Thing* t) {
  const GEgroup* g = page && t ? groupData(&page->root) : nullptr;
  for (int i = 0; g && i < g->count; ++i)
    if (g->members[i] == t) {
      // A placeholder that keeps no content goes, and with it any slot's hold on it.
      const int before = g->count;
      removeFromGroup(ge, &page->root, i);
      if (g->count < before) ppt_forget_placeholder(rec, t);
      return;
    }
}

void pptUpdateAttrs(GEstate*, CvtFileRec*, Thing* box, const GEattrs* attrs) {
  if (!box || !attrs) return;
  box->attrs = *attrs;
  const GEtextbox* tb = textboxData(box);
  for (int i = 0; tb && i < tb->string_count; ++i)
    if (tb->strings[i]) tb->strings[i]->attrs = *attrs;
}

void pptApplyTemplateToChild(GEstate* ge, CvtFileRec* rec, Thing* placeholder) {
  GEplaceholder* ph = placeholderData(placeholder);
  if (!ph || !ph->content || !ge->templ) return;
  Thing* content = ph->content;
  content->flags |= kThingTemplated;
  const GEbox r = ph->rect;
  const int width = r.x2 - r.x1 + 1;
  switch (ph->obj_type) {
    case 1:
      fitTitle(ge, content, r, width);
      break;
    case 2:
      shiftThing(ge, content, ge->origin_x - content->bounds.x1, 0);
      placeBody(ge, content, r, width, &ge->templ->body_attrs[0]);
      layOut(ge, content);
      break;
    case 6:
      placeBody(ge, content, r, width, &ge->templ->notes_attrs[0]);
      content->attrs.fillFore = NoDupLoadCmapEntry(ge, rec, 0, 0, 0, 0, 255, 0, "Black");
      pptUpdateAttrs(ge, rec, content, &content->attrs);
      layOut(ge, content);
      break;
    case 0:
    case 3:
    case 4:
    case 13:
      calcExtents(ge, placeholder);
      break;
    default:
      break;
  }
}

void pptCreateTemplatePlaceHolders(GEstate* ge, CvtFileRec* rec) {
  GEpage* page = currentPageRecord(ge);
  const int layout = page ? page->layout : -1;
  if (layout >= 0 && layout <= kLastFittedLayout) {
    const Layout& l = kLayouts[layout];
    // Only the slots the slide has: a title-only slide's one slot leaves its body place alone.
    for (int k = 0; k < l.count && k < rec->slot_count; ++k) {
      const pptObjectSlot& s = rec->slots[k];
      if (Thing* t = s.placeholder) {
        if (k >= 1 && layout >= 1) placeholderData(t)->cart_index = s.chart;
        pptApplyTemplateToChild(ge, rec, t);
      } else {
        const LayoutSlot& ls = l.slots[k];
        ppt_del_from_paintlist(
            ge, rec, page,
            pptGetTemplatePlaceHolder(ge, page, ls.kind, layoutObjectType(page, ls)));
      }
    }
  }
  ppt_free_objects(ge, rec);
}

}  // namespace slideconv
