// Deep copies of Things. See deep_copy.h.
//
// A shallow copy of a placeholder gets no content: the content belongs to the source, and the
// two would otherwise free it twice. A REGULAR_POLY keeps its side count and angles like an
// ELLIPSE, whose data record it shares.
#include "graphics/deep_copy.h"

#include <cstring>

#include "graphics/colours/colormap.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/shape_paths.h"

namespace slideconv {

namespace {

// Copies a Thing together with the data its kind carries. tCopy duplicates the record, detaches
// the pointers it took over and lets copyKindData fill a fresh data record; that calls back into
// tCopy through copyChild for nested Things, handing the options on. With copyReferences, an inset
// gets its own entry in the link or embed table of the GEstate. When a block cannot be had, the
// copy goes on without it, so a caller may get a partial copy.
template <typename T>
T* copyBlock(GEstate* ge, const T* src, std::int64_t n) {
  if (!src || n <= 0) return nullptr;
  T* dst = model::resizeArray<T>(ge, nullptr, n);
  if (dst) std::memcpy(dst, src, sizeof(T) * static_cast<std::size_t>(n));
  return dst;
}

// Overwrites dst without freeing what it held. Each count is set only when its block was copied,
// so no count stands without its points.
void copyOutline(GEstate* ge, const GEpath& src, GEpath& dst) {
  dst = GEpath{};
  if ((dst.points = copyBlock(ge, src.points, src.point_count))) dst.point_count = src.point_count;
  if ((dst.ctrls = copyBlock(ge, src.ctrls, src.ctrl_count))) dst.ctrl_count = src.ctrl_count;
}

Thing* copyChild(GEstate* ge, const Thing* child, int deep, int maps, int ids, int refs) {
  return child ? tCopy(ge, child, deep, maps, ids, refs) : nullptr;
}

void copyKindData(GEstate* ge, const Thing* src, Thing* t, int deep, int maps, int ids, int refs) {
  switch (src->kind) {
    case ThingKind::TEXTBOX: {
      const GEtextbox* s = textboxData(src);
      GEtextbox* d = textboxData(t);
      copyOutline(ge, s->outline, d->outline);
      d->text_off_x = s->text_off_x;
      d->text_off_y = s->text_off_y;
      d->h_space = s->h_space;
      d->words[0] = s->words[0];
      d->words[1] = s->words[1];
      d->v_align = s->v_align;
      if (s->string_count < 1 || !s->strings) break;
      d->strings = model::zeroedArray<Thing*>(ge, s->string_count);
      if (!d->strings) break;
      d->string_count = s->string_count;
      // Strings are copied even when the box's own copy is shallow: deep is passed as 1.
      for (int i = 0; i < s->string_count; ++i)
        d->strings[i] = copyChild(ge, s->strings[i], 1, maps, ids, refs);
      break;
    }
    case ThingKind::IMAGE: {
      const GEimage* s = imageData(src);
      GEimage* d = imageData(t);
      copyOutline(ge, s->outline, d->outline);
      copyImageData(ge, s, d);
      d->cmap = s->cmap;
      // Map 0 and indices beyond the table are kept as they are.
      if (maps && s->cmap > 0 && s->cmap < ge->colormaps.count) {
        GEcolormap copy{};
        copyCmap(ge, &ge->colormaps.maps[s->cmap], &copy);
        d->cmap = addCmap(&ge->colormaps, &copy);
      }
      break;
    }
    case ThingKind::TEXT: {
      const GEtext* s = textData(src);
      GEtext* d = textData(t);
      d->chars = model::zeroedArray<TXStr>(ge, std::int64_t{s->length} + 1);
      if (d->chars && s->chars && s->length > 0)
        std::memcpy(d->chars, s->chars, sizeof(TXStr) * static_cast<std::size_t>(s->length));
      d->length = d->chars ? s->length : 0;
      break;
    }
    case ThingKind::GROUP: {
      const GEgroup* s = groupData(src);
      GEgroup* d = groupData(t);
      d->word = s->word;
      if (s->count < 1 || !s->members) break;
      d->members = model::zeroedArray<Thing*>(ge, s->count);
      if (!d->members) break;
      d->count = s->count;
      // A shallow group copy refers to the very Things the source lists.
      for (int i = 0; i < s->count; ++i)
        d->members[i] = deep ? copyChild(ge, s->members[i], deep, maps, ids, refs) : s->members[i];
      break;
    }
    case ThingKind::RECTANGLE: {
      GErect* d = rectData(t);
      *d = *rectData(src);
      // The struct assignment brought the source's child pointer along. It is replaced whatever
      // deep says, so the two records do not hold the same child.
      d->child = copyChild(ge, rectData(src)->child, deep, maps, ids, refs);
      break;
    }
    case ThingKind::ELLIPSE:
    case ThingKind::REGULAR_POLY: {
      GEellipse* d = ellipseData(t);
      *d = *ellipseData(src);
      d->child = copyChild(ge, ellipseData(src)->child, deep, maps, ids, refs);
      break;
    }
    case ThingKind::INSET: {
      GEinset* d = insetData(t);
      *d = *insetData(src);
      if (!refs) break;
      const int kind = insetRefKind(d);
      const int copy = kind == kRefLink    ? gCopyLink(ge, d->index)
                       : kind == kRefEmbed ? gCopyEmbed(ge, d->index)
                                           : -1;
      // Without a new entry, the copy goes on using the source's.
      if (copy >= 0) d->index = copy;
      break;
    }
    case ThingKind::TEMPLATE: {
      const GEplaceholder* s = placeholderData(src);
      GEplaceholder* d = placeholderData(t);
      *d = *s;
      d->content = deep ? copyChild(ge, s->content, deep, maps, ids, refs) : nullptr;
      // Cleared first, so that a failed allocation does not leave the source's pointer in the
      // copy.
      d->build_info = nullptr;
      if (s->build_info && (d->build_info = model::zeroedArray<GEbuildinfo>(ge, 1)))
        gCopyBuildInfo(ge, d->build_info, s->build_info);
      break;
    }
    default:
      break;
  }
}

}  // namespace

Thing* tCopy(GEstate* ge, const Thing* src, int deep, int newColourMaps, int keepIds,
             int copyReferences) {
  if (!src) return nullptr;
  auto* t = static_cast<Thing*>(gloc(ge, sizeof(Thing)));
  if (!t) return nullptr;
  *t = *src;
  // The struct copy also took the source's pointers. They are dropped before makeData runs, or
  // both Things would hold the same blocks.
  t->data = nullptr;
  t->paths = nullptr;
  t->path_count = 0;
  t->clip = nullptr;
  makeData(ge, t, src->kind);
  if (src->paths && src->path_count > 0 && (t->paths = copyPaths(ge, src->path_count, src->paths)))
    t->path_count = src->path_count;
  if (t->data && src->data) copyKindData(ge, src, t, deep, newColourMaps, keepIds, copyReferences);
  if (src->clip && (t->clip = model::zeroedArray<GEclip>(ge, 1))) {
    t->clip->paths = copyPaths(ge, src->clip->count, src->clip->paths);
    t->clip->count = t->clip->paths ? src->clip->count : 0;
  }
  // Numbering comes after the nested Things: with next_part_id at 10, a deep copy of a group with
  // two plain members gives them 10 and 11 and takes 12 itself.
  if (!keepIds) t->part_id = ge->next_part_id++;
  return t;
}

int copyImageData(GEstate* ge, const GEimage* s, GEimage* d) {
  d->rows = s->rows;
  d->width = s->width;
  d->depth = s->depth;
  d->row_bytes = s->row_bytes;
  d->mask_row_bytes = s->mask_row_bytes;
  // The size is multiplied in 64 bits, so a large image does not overflow an int.
  d->pixels = copyBlock(ge, s->pixels, std::int64_t{s->rows} * s->row_bytes);
  d->mask = copyBlock(ge, s->mask, std::int64_t{s->rows} * s->mask_row_bytes);
  d->sys_image[0] = d->sys_image[1] = nullptr;
  d->java_image[0] = d->java_image[1] = nullptr;
  d->eps = nullptr;
  d->eps_length = 0;
  if (s->eps && s->eps_length > 0 &&
      (d->eps = model::zeroedArray<char>(ge, std::int64_t{s->eps_length} + 1))) {
    std::memcpy(d->eps, s->eps, static_cast<std::size_t>(s->eps_length));
    d->eps_length = s->eps_length;
  }
  return 0;
}

int gCopyBuildInfo(GEstate*, GEbuildinfo* dst, const GEbuildinfo* src) {
  // Only the low three bits of word 0, and the lowest of word 8, come from src: 0x18 in dst with
  // 0x0D in src gives 0x1D. Word 6 is left alone.
  dst->w[0] = (dst->w[0] & ~0x7) | (src->w[0] & 0x7);
  dst->w[1] = src->w[1];
  for (int w : {2, 3, 4, 5, 7, 9, 10}) dst->w[w] = src->w[w];
  dst->w[8] = (dst->w[8] & ~0x1) | (src->w[8] & 0x1);
  return 0;
}

void grCopyInsetObjectInfo(GEstate* ge, GEinsetinfo* dst, const GEinsetinfo* src) {
  dst->value = src->value;
  dst->flags = (dst->flags & ~1u) | (src->flags & 1u);
  // A non-zero word arrives as flag bit 1 instead of being copied: flags 1 and word 5 turn an
  // all-zero dst into flags 3 and word 0.
  if (src->word) dst->flags |= 2u;
  dst->word = 0;
  dst->text1 = model::copyText(ge, src->text1);
  dst->text2 = model::copyText(ge, src->text2);
}

int gCopyLink(GEstate* ge, int index) {
  if (index < 0 || index >= ge->link_count) return -1;
  // The table may move here, so the source entry is read through grown afterwards.
  GElink* grown = model::resizeArray(ge, ge->links, std::int64_t{ge->link_count} + 1);
  if (!grown) return -1;
  ge->links = grown;
  GElink& copy = grown[ge->link_count];
  copy = GElink{};
  copy.name = model::copyText(ge, grown[index].name);
  grCopyInsetObjectInfo(ge, &copy.info, &grown[index].info);
  // The old count is the new entry's index: with three links, the answer is 3 and the count
  // becomes 4.
  return ge->link_count++;
}

int gCopyEmbed(GEstate* ge, int index) {
  if (index < 0 || index >= ge->embed_count) return -1;
  GEembed* grown = model::resizeArray(ge, ge->embeds, std::int64_t{ge->embed_count} + 1);
  if (!grown) return -1;
  ge->embeds = grown;
  GEembed& copy = grown[ge->embed_count];
  // Bound to the grown table, as the resize may have given up the old one.
  const GEembed& src = grown[index];
  copy = GEembed{src.word, src.flag, src.text_length, model::copyText(ge, src.text), {}};
  grCopyInsetObjectInfo(ge, &copy.info, &src.info);
  return ge->embed_count++;
}

}  // namespace slideconv
