// Freeing Things with all they own, the shared-list entries they refer to, and an image's own
// colour map once no other image uses it. See disposal.h.
//
// Build-info records number their reference from 1: reference number r names element r - 1 of
// the link or embed list (0 names none). Disposal and the renumbering after a removal both use
// this numbering.
#include "graphics/disposal.h"

#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"

namespace slideconv {

namespace {

void disposeChild(GEstate* ge, Thing*& child) {
  // Always deep, so whatever hangs below the child goes too; a null child is fine because
  // disposeThing returns at once for it.
  disposeThing(ge, child, 1);
  child = nullptr;
}

// An index outside the list, or a kind that is neither link nor embed, does nothing, so callers
// may pass -1 for no reference. The element's blocks are freed first, while index still names it;
// only then does the reduce step take the element out of the list.
void disposeReferenced(GEstate* ge, int kind, int index) {
  if (kind == kRefLink && index >= 0 && index < ge->link_count) {
    disposeLink(ge, &ge->links[index]);
    gReduceLinked(ge, index);
  } else if (kind == kRefEmbed && index >= 0 && index < ge->embed_count) {
    disposeEmbed(ge, &ge->embeds[index]);
    gReduceEmbed(ge, index);
  }
}

void disposeKindData(GEstate* ge, Thing* t, int deep) {
  switch (t->kind) {
    case ThingKind::TEXTBOX: {
      GEtextbox* tb = textboxData(t);
      disposeTransform(ge, &tb->outline);
      // Strings belong to the text box alone, so they go even when deep is 0.
      if (tb->strings)
        for (int i = 0; i < tb->string_count; ++i) disposeThing(ge, tb->strings[i], 1);
      model::release(ge, tb->strings);
      tb->string_count = 0;
      break;
    }
    case ThingKind::IMAGE: {
      GEimage* im = imageData(t);
      disposeTransform(ge, &im->outline);
      model::release(ge, im->pixels);
      model::release(ge, im->mask);
      for (void*& h : im->java_image)
        if (h) free_java_image(ge, h), h = nullptr;
      for (void*& h : im->sys_image)
        if (h) free_sys_image(ge, h), h = nullptr;
      model::release(ge, im->eps);
      // Reads the map number from the image's data, so it has to run before disposeThing releases
      // t->data.
      disposeCMap(ge, t);
      break;
    }
    case ThingKind::TEXT:
      model::release(ge, textData(t)->chars);
      break;
    case ThingKind::GROUP: {
      GEgroup* g = groupData(t);
      // With deep 0 the members survive and only the array that pointed to them is released.
      if (deep && g->members)
        for (int i = 0; i < g->count; ++i) disposeThing(ge, g->members[i], 1);
      model::release(ge, g->members);
      g->count = 0;
      break;
    }
    case ThingKind::RECTANGLE:
      disposeChild(ge, rectData(t)->child);
      break;
    // Both kinds keep their data in the same record, hence ellipseData for a polygon too.
    case ThingKind::ELLIPSE:
    case ThingKind::REGULAR_POLY:
      disposeChild(ge, ellipseData(t)->child);
      break;
    case ThingKind::INSET:
      disposeInset(ge, t);
      break;
    case ThingKind::TEMPLATE: {
      GEplaceholder* ph = placeholderData(t);
      if (deep) disposeChild(ge, ph->content);
      if (ph->build_info) {
        // w[9] counts from 1: a value of 3 disposes element 2, and 0 becomes -1, which
        // disposeReferenced ignores. This happens for a shallow disposal as well, since the build
        // info is the placeholder's own.
        disposeReferenced(ge, buildInfoRefKind(ph->build_info), ph->build_info->w[9] - 1);
        model::release(ge, ph->build_info);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

void disposeThing(GEstate* ge, Thing* t, int deep) {
  if (!t) return;
  // The kind's data comes first because its cleanup still reads t->kind and t->data; the Thing
  // itself is freed last.
  if (t->data) disposeKindData(ge, t, deep);
  model::release(ge, t->data);
  disposePaths(ge, t->path_count, t->paths);
  t->paths = nullptr;
  t->path_count = 0;
  if (t->clip) {
    disposePaths(ge, t->clip->count, t->clip->paths);
    model::release(ge, t->clip);
  }
  gfree(ge, t);
}

// Frees the two arrays but not the outline, which is a field inside the text box or image record.
void disposeTransform(GEstate* ge, GEpath* outline) {
  model::release(ge, outline->points);
  model::release(ge, outline->ctrls);
  outline->point_count = 0;
  outline->ctrl_count = 0;
}

void disposePaths(GEstate* ge, int count, GEpath* paths) {
  if (!paths) return;
  for (int i = 0; i < count; ++i) {
    gfree(ge, paths[i].points);
    gfree(ge, paths[i].ctrls);
  }
  gfree(ge, paths);
}

void disposeInset(GEstate* ge, Thing* inset) {
  GEinset* in = insetData(inset);
  if (!in) return;
  // An inset holds the list index itself, counted from 0, so nothing is subtracted here as it is
  // for build info.
  disposeReferenced(ge, insetRefKind(in), in->index);
  in->index = 0;
}

// Only the blocks are released: the GElink is an element of the state's list, and gReduceLinked
// removes the slot.
void disposeLink(GEstate* ge, GElink* link) {
  model::release(ge, link->name);
  model::release(ge, link->info.text1);
  model::release(ge, link->info.text2);
}

void disposeEmbed(GEstate* ge, GEembed* embed) {
  model::release(ge, embed->text);
  model::release(ge, embed->info.text1);
  model::release(ge, embed->info.text2);
}

void disposeCart(GEstate* ge, GEcart* cart) {
  for (void*& b : cart->blocks) model::release(ge, b);
}

// Walks groups and placeholder content recursively and stops at the first hit. The image being
// disposed is told apart by its address, so it never counts as a user of its own map.
int tCheckImageInUse(GEstate* ge, Thing* t, Thing* image, int map) {
  if (!t) return 0;
  if (GEgroup* g = groupData(t)) {
    for (int i = 0; i < g->count; ++i)
      if (tCheckImageInUse(ge, g->members[i], image, map)) return 1;
    return 0;
  }
  if (GEplaceholder* ph = placeholderData(t)) return tCheckImageInUse(ge, ph->content, image, map);
  if (GEimage* im = imageData(t)) return t != image && im->cmap == map;
  return 0;
}

int grCheckImageInPage(GEstate* ge, GEpage* page, Thing* image, int map) {
  if (GEgroup* root = groupData(&page->root))
    for (int i = 0; i < root->count; ++i)
      if (tCheckImageInUse(ge, root->members[i], image, map)) return 1;
  return tCheckImageInUse(ge, page->notes, image, map);
}

// Map 0 is never deleted. If two images on a page use map 3, disposing of the first finds the
// second and keeps the map; disposing of the second later finds no user and deletes it, unless a
// udo image or a fill still has it.
void disposeCMap(GEstate* ge, Thing* image) {
  GEimage* im = imageData(image);
  if (!im || im->cmap == 0) return;
  const int map = im->cmap;
  for (int p = 0; p < ge->page_count; ++p)
    if (grCheckImageInPage(ge, &ge->pages[p], image, map)) return;
  for (int u = 0; u < ge->udo_count; ++u) {
    const Thing* other = ge->udos[u].thing;
    const GEimage* oim = imageData(other);
    if (other != image && oim && oim->cmap == map) return;
  }
  // A picture made a named fill hands its colour map to the fill.
  for (int f = 0; f < ge->fill_count; ++f)
    if (ge->fills[f].cmap == map) return;
  deleteCMap(ge, map);
}

}  // namespace slideconv
