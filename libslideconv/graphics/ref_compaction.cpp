// Removing an element from a shared list (links, embeds, carts, colour maps) and renumbering every
// index that refers to a later element: in page contents, page build information, user-defined
// objects, the template, named fills and chart pictures. See disposal.h.
#include <cstring>

#include "graphics/colours/color_names.h"
#include "graphics/colours/colormap.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"

namespace slideconv {

namespace {

// Removes element index of a counted array; answers false when the index is out of range.
template <typename T>
bool removeElement(GEstate* ge, std::int32_t& count, T*& array, int index) {
  if (!array || index < 0 || index >= count) return false;
  std::memmove(array + index, array + index + 1, sizeof(T) * (count - index - 1));
  --count;
  if (count == 0)
    model::release(ge, array);
  else if (T* shrunk = model::resizeArray(ge, array, count))
    array = shrunk;
  return true;
}

// Reference kind of a build-info record that a correction of the type applies to.
int kindForType(int type) {
  return type == kRefTypeLink ? kRefLink : type == kRefTypeEmbed ? kRefEmbed : -1;
}

void reduceBuildInfo(GEbuildinfo* b, int type, int index) {
  if (b && buildInfoRefKind(b) == kindForType(type) && b->w[9] > index + 1) --b->w[9];
}

bool thingContains(const Thing* t, const Thing* target) {
  if (!t) return false;
  if (t == target) return true;
  if (const GEgroup* g = groupData(t)) {
    for (int i = 0; i < g->count; ++i)
      if (thingContains(g->members[i], target)) return true;
    return false;
  }
  if (const GEplaceholder* ph = placeholderData(t)) return thingContains(ph->content, target);
  return false;
}

bool pageContains(const GEpage& p, const Thing* target) {
  return thingContains(&p.root, target) || thingContains(p.notes, target);
}

// Whether a chart picture is reached by the page and template walk of compressRefCount already.
bool reachedElsewhere(const GEstate* ge, const Thing* t) {
  for (int p = 0; p < ge->page_count; ++p)
    if (pageContains(ge->pages[p], t)) return true;
  for (int u = 0; u < ge->udo_count; ++u)
    if (thingContains(ge->udos[u].thing, t)) return true;
  if (const GEtemplate* tp = ge->templ) {
    for (int p = 0; p < tp->page_count; ++p)
      if (pageContains(tp->pages[p], t)) return true;
    for (const GEpage* p :
         {&tp->master, &tp->handout_master, &tp->outline_master, &tp->notes_master})
      if (thingContains(&p->root, t)) return true;
    if (tp->extra_page && thingContains(&tp->extra_page->root, t)) return true;
  }
  return false;
}

}  // namespace

void gReduceLinked(GEstate* ge, int index) {
  if (removeElement(ge, ge->link_count, ge->links, index))
    compressRefCount(ge, kRefTypeLink, index);
}

void gReduceEmbed(GEstate* ge, int index) {
  if (removeElement(ge, ge->embed_count, ge->embeds, index))
    compressRefCount(ge, kRefTypeEmbed, index);
}

void gReduceCart(GEstate* ge, int index) {
  if (removeElement(ge, ge->cart_count, ge->carts, index))
    compressRefCount(ge, kRefTypeCart, index);
}

void gReduceCmap(GEstate* ge, int index) {
  colorNamesChanged(ge, -1);  // the maps after it are renumbered
  if (removeElement(ge, ge->colormaps.count, ge->colormaps.maps, index))
    compressRefCount(ge, kRefTypeCmap, index);
}

void compressRefCount(GEstate* ge, int type, int index) {
  for (int p = 0; p < ge->page_count; ++p) {
    GEpage& page = ge->pages[p];
    reduceRefCountInPage(ge, &page, type, index);
    reduceBuildInfo(&page.build_info, type, index);
  }
  for (int u = 0; u < ge->udo_count; ++u) reduceRefCount(ge, ge->udos[u].thing, type, index);
  if (GEtemplate* tp = ge->templ) {
    for (int p = 0; p < tp->page_count; ++p) reduceRefCountInPage(ge, &tp->pages[p], type, index);
    for (GEpage* p : {&tp->master, &tp->handout_master, &tp->outline_master, &tp->notes_master})
      reduceRefCount(ge, &p->root, type, index);
    if (tp->extra_page) reduceRefCount(ge, &tp->extra_page->root, type, index);
  }
  if (type == kRefTypeCmap) {
    for (int f = 0; f < ge->fill_count; ++f) reduceCmapRefInFills(ge, &ge->fills[f], index);
    reduceRefCountInCharts(ge, type, index);
  }
}

void reduceRefCount(GEstate* ge, Thing* t, int type, int index) {
  if (!t) return;
  if (GEplaceholder* ph = placeholderData(t)) {
    if (ph->build_info && buildInfoRefKind(ph->build_info) == kindForType(type)) {
      reduceBuildInfo(ph->build_info, type, index);
    } else if (type == kRefTypeCart && ph->obj_type == 3) {
      if (ph->cart_index >= index) --ph->cart_index;
    } else {
      reduceRefCount(ge, ph->content, type, index);
    }
  } else if (GEgroup* g = groupData(t)) {
    for (int i = 0; i < g->count; ++i) reduceRefCount(ge, g->members[i], type, index);
  } else if (GEinset* in = insetData(t)) {
    if (insetRefKind(in) == kindForType(type) && in->index >= index) --in->index;
  } else if (GEimage* im = imageData(t)) {
    if (type == kRefTypeCmap && im->cmap > 0 && im->cmap >= index) --im->cmap;
  }
}

void reduceRefCountInPage(GEstate* ge, GEpage* page, int type, int index) {
  if (GEgroup* root = groupData(&page->root))
    for (int i = 0; i < root->count; ++i) reduceRefCount(ge, root->members[i], type, index);
  reduceRefCount(ge, page->notes, type, index);
}

void reduceRefCountInCharts(GEstate* ge, int type, int index) {
  // A chart's picture normally lies on a page, where it has been corrected already; correcting
  // it twice would point its images at the wrong maps.
  for (int c = 0; c < ge->chart_count; ++c) {
    Thing* pic = ge->charts[c].pictureGroup;
    if (pic && !reachedElsewhere(ge, pic)) reduceRefCount(ge, pic, type, index);
  }
}

}  // namespace slideconv
