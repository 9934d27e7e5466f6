// Rebuilding the placeholders of a page (and of its notes page) from the page's layout. The
// content that the importer put into the old placeholders passes to their best heirs; old
// placeholders without an heir go back to the paint list when they hold content and are disposed
// of otherwise. The current paint group is restored afterwards.
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/template_layouts.h"

namespace slideconv {

namespace {

// Moves content, cart index, flag bit 0x4 and build information from old to heir, then disposes
// of the old placeholder.
void inherit(GEstate* ge, Thing*& old, Thing* heir) {
  GEplaceholder* o = placeholderData(old);
  GEplaceholder* h = placeholderData(heir);
  h->content = o->content;
  h->cart_index = o->cart_index;
  h->flags = (h->flags & ~4u) | (o->flags & 4u);
  h->build_info = o->build_info;
  o->content = nullptr;
  o->build_info = nullptr;
  heir->flags |= kThingTaken;
  calcExtents(ge, heir);
  disposeThing(ge, old, 1);
  old = nullptr;
}

// What is left of the old placeholders goes back with its content or is disposed of.
void settleLeftovers(GEstate* ge, Thing** old, int n) {
  for (int i = 0; i < n; ++i) {
    if (!old[i]) continue;
    if (placeholderData(old[i])->content)
      cvtAddToPaintList(ge, old[i], -1);
    else
      disposeThing(ge, old[i], 1);
  }
  gfree(ge, old);
}

void rebuildSlide(GEstate* ge, GEpage* page) {
  ge->paint_group = &page->root;
  Thing** old = nullptr;
  int n = 0;
  grRemoveTemplates(ge, &old, &n, 0);
  Thing* made[5] = {};
  if (page->layout >= 0 && page->layout <= 10) {
    const Layout& l = kLayouts[page->layout];
    for (int i = 0; i < l.count; ++i) {
      const LayoutSlot& s = l.slots[i];
      const int type = layoutObjectType(page, s);
      made[i] = tCreateTemplate(ge, s.kind, type);
    }
  }
  // Layouts 0 to 8 start with their title; layout 10 has one body.
  const bool hasTitle = page->layout >= 0 && page->layout <= 8;
  Thing* title = hasTitle ? made[0] : nullptr;
  Thing** bodies = hasTitle ? made + 1 : made;
  for (int i = 0; i < n; ++i) {
    if (!placeholderData(old[i])->content) continue;
    if (Thing* heir = best_choice(ge, old[i], title, bodies[0], bodies[1], bodies[2], bodies[3], 1))
      inherit(ge, old[i], heir);
  }
  for (Thing* m : made)
    if (m) m->flags &= ~kThingTaken;
  settleLeftovers(ge, old, n);
}

void rebuildNotes(GEstate* ge, GEpage* page) {
  ge->paint_group = page->notes;
  Thing** old = nullptr;
  int n = 0;
  grRemoveTemplates(ge, &old, &n, 0);
  Thing* made[2] = {tCreateTemplate(ge, 14, 5), tCreateTemplate(ge, 15, 6)};
  for (Thing* heir : made) {
    if (!heir) continue;
    for (int i = 0; i < n; ++i) {
      GEplaceholder* o = old[i] ? placeholderData(old[i]) : nullptr;
      if (o && o->obj_type == placeholderData(heir)->obj_type) {
        placeholderData(heir)->content = o->content;
        o->content = nullptr;
        calcExtents(ge, heir);
        disposeThing(ge, old[i], 1);
        old[i] = nullptr;
        break;
      }
    }
  }
  settleLeftovers(ge, old, n);
}

}  // namespace

void grCreateTemplateMasters(GEstate* ge, int pageIndex, int slide, int notes) {
  if (!ge->pages || pageIndex < 0 || pageIndex >= ge->page_count) return;
  Thing* saved = ge->paint_group;
  GEpage* page = &ge->pages[pageIndex];
  if (slide) rebuildSlide(ge, page);
  if (notes && groupData(page->notes)) rebuildNotes(ge, page);
  ge->paint_group = saved;
}

void cvtInitTemplatePageInfo(GEstate* ge, CvtFileRec*, int pageIndex) {
  if (!ge->templ) return;
  const int current = ge->current_page;
  ge->current_page = pageIndex;
  grCreateTemplateMasters(ge, pageIndex, 1, 1);
  ge->current_page = current;
}

}  // namespace slideconv
