// Emptying a page, the template and the whole document. After clearGE every count of the state is
// 0 and every pointer it owned is null, so the state can be reset for another conversion.
#include <cstring>

#include "graphics/colours/color_names.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/print_settings.h"

namespace slideconv {

namespace {

void freeTexts(GEstate* ge, std::int32_t count, char** texts) {
  if (!texts) return;
  for (int i = 0; i < count; ++i) gfree(ge, texts[i]);
  gfree(ge, texts);
}

void clearHolder(GEstate* ge, GEthingholder*& holder) {
  if (!holder) return;
  disposeThing(ge, holder->thing, 1);
  model::release(ge, holder);
}

// Empties a counted array of records: the callback frees what an entry owns, while the entries'
// own storage goes with the array. The entry is passed by reference, and the count is zeroed last
// because the loop needs it.
template <typename T, typename F>
void clearList(GEstate* ge, std::int32_t& count, T*& array, F&& disposeEntry) {
  if (array)
    for (int i = 0; i < count; ++i) disposeEntry(array[i]);
  model::release(ge, array);
  count = 0;
}

}  // namespace

// Frees everything the page owns but not the page record, which may be an array element, a member
// of the template or a separate block; the owner releases that.
void gClearPage(GEstate* ge, GEpage* page) {
  if (page->layers)
    for (int i = 0; i < page->layer_count; ++i) gfree(ge, page->layers[i].name);
  model::release(ge, page->layers);
  page->layer_count = 0;
  model::release(ge, page->text);
  page->text_length = 0;
  disposeThing(ge, page->notes, 1);
  page->notes = nullptr;
  if (GEgroup* root = groupData(&page->root)) {
    while (root->count > 0) {
      // The count drops before the member is disposed of, so the group no longer lists a Thing
      // that is being freed. Members go from last to first.
      --root->count;
      if (root->members) disposeThing(ge, root->members[root->count], 1);
    }
    model::release(ge, root->members);
  }
  // The root is held inside the page, so its data, paths and clip are freed piece by piece. The
  // members had to go first, since they are found through the group data. The memset afterwards
  // drops the stale pointers left in the root.
  gfree(ge, page->root.data);
  disposePaths(ge, page->root.path_count, page->root.paths);
  if (page->root.clip) {
    disposePaths(ge, page->root.clip->count, page->root.clip->paths);
    gfree(ge, page->root.clip);
  }
  std::memset(&page->root, 0, sizeof page->root);
  // The custom colours of the scheme belong to the page as well.
  model::release(ge, page->scheme.custom);
  page->scheme.custom_count = 0;
  // The page's header/footer group owns its lines and their texts.
  if (page->hdr_ftr_group) geFreeHdrFtrPage(ge, static_cast<GEhfpage*>(page->hdr_ftr_group));
  model::release(ge, page->hdr_ftr_group);
  model::release(ge, page->layer_flags);
  for (int i = 0; i < page->outline_count; ++i) {
    gfree(ge, page->outline_texts[i].mark);
    disposeThing(ge, page->outline_texts[i].box, 1);
  }
  model::release(ge, page->outline_texts);
  page->outline_count = 0;
}

// The four masters are part of the template and are only cleared, whereas extra_page is a separate
// block and is released too. The final memset wipes the template's remaining fields, but the
// record stays allocated: clearGE releases it.
void gClearTemplate(GEstate* ge, GEtemplate* t) {
  if (!t) return;
  for (GEpage* p : {&t->master, &t->handout_master, &t->outline_master, &t->notes_master})
    gClearPage(ge, p);
  if (t->extra_page) {
    gClearPage(ge, t->extra_page);
    model::release(ge, t->extra_page);
  }
  clearHolder(ge, t->holder);
  clearList(ge, t->page_count, t->pages, [&](GEpage& p) { gClearPage(ge, &p); });
  std::memset(t, 0, sizeof *t);
}

void clearGE(GEstate* ge) {
  // The switch has to come first, while the state is still whole; everything below takes it apart.
  if (ge->mode == kModePresentation && ge->presentation_view != 1) grSwitchPresentationMode(ge);
  gClearTemplate(ge, ge->templ);
  model::release(ge, ge->templ);
  // Renumbering is pointless here: every referring Thing goes too.
  clearList(ge, ge->link_count, ge->links, [&](GElink& l) { disposeLink(ge, &l); });
  clearList(ge, ge->embed_count, ge->embeds, [&](GEembed& e) { disposeEmbed(ge, &e); });
  clearList(ge, ge->cart_count, ge->carts, [&](GEcart& c) { disposeCart(ge, &c); });
  clearList(ge, ge->chart_count, ge->charts, [&](GEchart& c) { geFreeChart(ge, &c); });
  clearList(ge, ge->face_count, ge->faces, [&](char*& f) { gfree(ge, f); });
  clearList(ge, ge->fill_count, ge->fills, [&](GEfill& f) {
    gfree(ge, f.name);
    gfree(ge, f.pixels);
  });
  clearList(ge, ge->gradient_count, ge->gradients, [&](GEgradient& g) { gfree(ge, g.name); });
  // Styles have no per-entry disposal, so the array is released directly and the count reset by
  // hand.
  model::release(ge, ge->styles);
  ge->style_count = 0;
  clearList(ge, ge->callback_count, ge->callbacks, [&](GEcallback& c) {
    gfree(ge, c.name);
    freeTexts(ge, c.arg_count, c.args);
  });
  clearList(ge, ge->tag_count, ge->tags, [&](GEtag& t) { freeTexts(ge, t.count, t.texts); });
  // User-defined objects from the last to the first.
  while (ge->udo_count > 0) {
    // The count is lowered before the object's Thing is disposed of, so the state does not list an
    // entry that is half freed.
    GEuserobject& u = ge->udos[--ge->udo_count];
    disposeThing(ge, u.thing, 1);
    gfree(ge, u.name);
  }
  model::release(ge, ge->udos);
  if (ge->udo_names) {
    // This list has no count; a null entry ends it. For two names the array holds three pointers,
    // and the loop frees two before the array itself is released.
    for (char** n = ge->udo_names; *n; ++n) gfree(ge, *n);
    model::release(ge, ge->udo_names);
  }
  clearList(ge, ge->colormaps.count, ge->colormaps.maps, [&](GEcolormap& m) { freeCmap(ge, &m); });
  colorNamesFree(ge);
  while (ge->page_count > 0) gClearPage(ge, &ge->pages[--ge->page_count]);
  // The pages are cleared only after the link, embed, cart and chart tables are gone, so disposing
  // of their Things meets counts of 0 there. Code added to that path must not rely on finding an
  // entry.
  model::release(ge, ge->pages);
  ge->current_page = 0;
  // These two are reset without being freed, so that the state keeps no reference to objects
  // disposed of above.
  ge->paint_group = nullptr;
  ge->active_text = nullptr;
  clearHolder(ge, ge->holder);
  auto freePair = [&](GEproperty& p) {
    gfree(ge, p.name);
    gfree(ge, p.value);
  };
  clearList(ge, ge->property_count, ge->properties, freePair);
  clearList(ge, ge->hook_count, ge->hooks, freePair);
  // These three print records are optional blocks of their own. base_print is part of the state,
  // so only its header and footer contents are freed.
  for (GEprint** p : {&ge->notes_print, &ge->outline_print, &ge->handout_print}) {
    if (!*p) continue;
    geFreeHdrFtr(ge, &(*p)->hdr_ftr);
    model::release(ge, *p);
  }
  geFreeHdrFtr(ge, &ge->base_print.hdr_ftr);
  model::release(ge, ge->unit_name);
  model::release(ge, ge->run_macro);
  ge->run_macro_length = 0;
}

}  // namespace slideconv
