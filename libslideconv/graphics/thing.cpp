// Making Things, their per-kind data and group membership; moving Things; hidden tests, packed
// CMYK colours, fill tests and the face index. A group owns its members: removing one disposes
// of it, except that a placeholder that is not free gives up only its content.
#include "graphics/thing.h"

#include <cstring>

#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"

namespace slideconv {

namespace {

// Creates Things with a zeroed record for their kind, edits group membership, moves Things and
// answers questions about visibility, colours, fills and faces. The typed accessors all check the
// kind before casting the data pointer, and the other functions use their null answer as the test
// for what a Thing is. Pointer arrays grow or shrink by one entry at a time, and the count changes
// only once the array fits it. Lookups by index treat an index out of range as having no entry.
template <typename T>
T* dataAs(const Thing* t, ThingKind kind) {
  return t && t->kind == kind ? static_cast<T*>(t->data) : nullptr;
}

void movePoints(GEpoint* pts, int n, int dx, int dy) {
  if (!pts) return;
  for (int i = 0; i < n; ++i) {
    pts[i].x += dx;
    pts[i].y += dy;
  }
}

void movePath(GEpath& p, int dx, int dy) {
  movePoints(p.points, p.point_count, dx, dy);
  movePoints(p.ctrls, p.ctrl_count, dx, dy);
}

void moveBox(GEbox& b, int dx, int dy) {
  b.x1 += dx;
  b.y1 += dy;
  b.x2 += dx;
  b.y2 += dy;
}

}  // namespace

GEtextbox* textboxData(const Thing* t) { return dataAs<GEtextbox>(t, ThingKind::TEXTBOX); }
GEimage* imageData(const Thing* t) { return dataAs<GEimage>(t, ThingKind::IMAGE); }
GEtext* textData(const Thing* t) { return dataAs<GEtext>(t, ThingKind::TEXT); }
GEgroup* groupData(const Thing* t) { return dataAs<GEgroup>(t, ThingKind::GROUP); }
GErect* rectData(const Thing* t) { return dataAs<GErect>(t, ThingKind::RECTANGLE); }
// A REGULAR_POLY uses the same record as an ELLIPSE, so both kinds are answered here.
GEellipse* ellipseData(const Thing* t) {
  if (t && t->kind == ThingKind::REGULAR_POLY) return static_cast<GEellipse*>(t->data);
  return dataAs<GEellipse>(t, ThingKind::ELLIPSE);
}
GEinset* insetData(const Thing* t) { return dataAs<GEinset>(t, ThingKind::INSET); }
GEplaceholder* placeholderData(const Thing* t) {
  return dataAs<GEplaceholder>(t, ThingKind::TEMPLATE);
}

int buildInfoRefKind(const GEbuildinfo* b) { return b ? (b->w[8] >> 1) & 3 : 0; }
// Flags of 0x80 give 0x80 >> 6 = 2, which is kRefEmbed.
int insetRefKind(const GEinset* in) {
  return in ? static_cast<int>((in->flags & kInsetRefMask) >> kInsetRefShift) : 0;
}

std::size_t thingDataSize(ThingKind kind) {
  switch (kind) {
    case ThingKind::TEXTBOX:
      return sizeof(GEtextbox);
    case ThingKind::IMAGE:
      return sizeof(GEimage);
    case ThingKind::TEXT:
      return sizeof(GEtext);
    case ThingKind::GROUP:
      return sizeof(GEgroup);
    case ThingKind::LINE:
      return sizeof(GEline);
    case ThingKind::RECTANGLE:
      return sizeof(GErect);
    case ThingKind::ELLIPSE:
    case ThingKind::REGULAR_POLY:
      return sizeof(GEellipse);
    case ThingKind::INSET:
      return sizeof(GEinset);
    case ThingKind::TEMPLATE:
      return sizeof(GEplaceholder);
    default:
      return 0;
  }
}

// Everything not set here starts as zero or null. Null is answered only when the Thing itself
// cannot be allocated; a failure in makeData is not reported, so data can be null even for a kind
// that has a record.
Thing* makeThing(GEstate* ge, ThingKind kind, const GEattrs* attrs) {
  Thing* t = static_cast<Thing*>(gloc(ge, sizeof(Thing)));
  if (!t) return nullptr;
  std::memset(t, 0, sizeof *t);
  if (attrs) t->attrs = *attrs;
  t->layer = ge ? ge->current_layer : 0;
  t->kind = kind;
  makeData(ge, t, kind);
  return t;
}

void makeData(GEstate* ge, Thing* t, ThingKind kind) {
  const std::size_t n = thingDataSize(kind);
  t->data = n ? model::zeroedArray<unsigned char>(ge, static_cast<std::int64_t>(n)) : nullptr;
}

// A negative index appends, and an index past the count is ignored. Nothing tells the caller
// whether the member was taken; when it was not, it still belongs to the caller.
void tAddToGroup(GEstate* ge, Thing* group, Thing* member, int index) {
  GEgroup* g = groupData(group);
  if (!g || index > g->count) return;
  Thing** grown = model::resizeArray(ge, g->members, std::int64_t{g->count} + 1);
  if (!grown) return;
  g->members = grown;
  if (index < 0) index = g->count;
  // The ranges overlap, hence memmove. With 4 members and index 1, three pointers move up.
  std::memmove(grown + index + 1, grown + index, sizeof(Thing*) * (g->count - index));
  grown[index] = member;
  ++g->count;
}

// Answers 1 also when only a placeholder's content was disposed of, in which case the count does
// not fall. A second call at the same index then removes the emptied placeholder itself.
int removeFromGroup(GEstate* ge, Thing* group, int index) {
  GEgroup* g = groupData(group);
  if (!g || index < 0 || index >= g->count) return 0;
  Thing* member = g->members[index];
  GEplaceholder* ph = placeholderData(member);
  if (ph && ph->content && !(ph->flags & 1)) {
    disposeThing(ge, ph->content, 1);
    ph->content = nullptr;
    return 1;
  }
  disposeThing(ge, member, 1);
  std::memmove(g->members + index, g->members + index + 1, sizeof(Thing*) * (g->count - index - 1));
  --g->count;
  if (g->count == 0) {
    model::release(ge, g->members);
  } else if (Thing** shrunk = model::resizeArray(ge, g->members, g->count)) {
    g->members = shrunk;
  }
  return 1;
}

void shiftThing(GEstate* ge, Thing* t, int dx, int dy) {
  if (!t) return;
  // The content moves in place of its placeholder.
  if (GEplaceholder* ph = placeholderData(t); ph && ph->content) t = ph->content;
  // A group moves through its members, recursively, and its own boxes are then worked out again
  // from them.
  if (GEgroup* g = groupData(t)) {
    for (int i = 0; i < g->count; ++i)
      if (g->members[i]) shiftThing(ge, g->members[i], dx, dy);
    calcExtents(ge, t);
    return;
  }
  moveBox(t->bounds, dx, dy);
  moveBox(t->ebounds, dx, dy);
  if (t->paths)
    for (int i = 0; i < t->path_count; ++i) movePath(t->paths[i], dx, dy);
  if (t->clip && t->clip->paths)
    for (int i = 0; i < t->clip->count; ++i) movePath(t->clip->paths[i], dx, dy);
  if (GEtextbox* tb = textboxData(t)) movePath(tb->outline, dx, dy);
  if (GEimage* im = imageData(t)) movePath(im->outline, dx, dy);
  if (GEinset* in = insetData(t)) moveBox(in->area, dx, dy);
}

// For a templated Thing, the placeholder on the current page that holds it decides, and the
// Thing's own hidden flag is not looked at. If no such placeholder is found, the Thing's own flag
// counts.
int hiddenPart(GEstate* ge, Thing* t) {
  if (!t) return 0;
  Thing* standIn = t;
  if ((t->flags & kThingTemplated) && ge) {
    GEpage* page = currentPageRecord(ge);
    if (GEgroup* root = page ? groupData(&page->root) : nullptr) {
      for (int i = 0; i < root->count; ++i) {
        GEplaceholder* ph = placeholderData(root->members[i]);
        if (ph && ph->content == t) {
          standIn = root->members[i];
          break;
        }
      }
    }
  }
  return (standIn->flags & kThingHidden) ? 1 : 0;
}

int tHidden(GEstate* ge, Thing* t) {
  if (!t) return 0;
  if (hiddenPart(ge, t)) return 1;
  const GEpage* page = ge ? currentPageRecord(ge) : nullptr;
  // Bit 0 of a layer's flags hides everything on it. A layer number outside the page's list hides
  // nothing.
  if (page && page->layers && page->layer_count > 0 && t->layer >= 0 &&
      t->layer < page->layer_count && (page->layers[t->layer].flags & 1))
    return 1;
  return 0;
}

// Cyan sits in the top byte and black in the lowest, so magenta 255 with yellow 255 packs to
// 0x00FFFF00. Black-and-white output and indexes out of range answer 255, which is full black
// alone.
int packedCMYK(GEstate* ge, int colour, int map) {
  if (ge->output_flags & kOutputBlackAndWhite) return 255;
  if (map < 0 || map >= ge->colormaps.count) return 255;
  const GEcolormap& m = ge->colormaps.maps[map];
  if (colour < 0 || colour >= m.count) return 255;
  const GEcolor& c = m.entries[colour];
  return static_cast<int>((std::uint32_t{c.cyan} << 24) | (std::uint32_t{c.magenta} << 16) |
                          (std::uint32_t{c.yellow} << 8) | c.black);
}

// Only type 0 with a negative index is unfilled. Callers pass the stored value less 1, so a stored
// 0 of type 0 means no fill.
int isFilled(GEstate*, int type, int index) { return (type == 0 && index < 0) ? 0 : 1; }

void getFillData(GEstate* ge, TXStr** name, std::uint8_t** pixels, int* rows, int* width,
                 int* depth, GEcolormap** map, int type, int index) {
  *name = nullptr;
  *pixels = nullptr;
  *rows = 0;
  *width = 0;
  *depth = 0;
  *map = nullptr;
  // Only a type 1 fill with a valid index has pattern data; in other cases the outputs stay null
  // and 0 as set above. The pointers handed out belong to the state.
  if (type != 1 || index < 0 || index >= ge->fill_count || !ge->fills) return;
  const GEfill& f = ge->fills[index];
  *rows = f.rows;
  *width = f.width;
  *pixels = f.pixels;
  *name = f.name;
  if (f.cmap < 1) {
    *depth = 1;
  } else {
    *depth = 8;
    // With an unknown map number the depth is still 8 but the map stays null.
    if (f.cmap < ge->colormaps.count) *map = &ge->colormaps.maps[f.cmap];
  }
}

// Answers the face's index, adding the name when it is new; entries are only appended, so earlier
// indexes stay valid. With two faces known, a new name gets 2 and the count becomes 3. Null names
// and lack of memory answer -1.
int GetFontIndex(GEstate* ge, const char* name) {
  if (!name) return -1;
  for (int i = 0; i < ge->face_count; ++i)
    if (ge->faces[i] && std::strcmp(ge->faces[i], name) == 0) return i;
  char* copy = model::copyText(ge, name);
  if (!copy) return -1;
  char** grown = model::resizeArray(ge, ge->faces, std::int64_t{ge->face_count} + 1);
  if (!grown) {
    // The copy is not in the list yet, so it must be freed here.
    gfree(ge, copy);
    return -1;
  }
  ge->faces = grown;
  grown[ge->face_count] = copy;
  return ge->face_count++;
}

Thing* tGetTextTemplate(GEstate*, Thing*) { return nullptr; }

void grSwitchPresentationMode(GEstate*) {}

void free_java_image(GEstate*, void*) {}

void free_sys_image(GEstate*, void*) {}

// Takes over the message and frees it; the caller must not use it afterwards.
void postSysErr(GEstate* ge, char* message) { gfree(ge, message); }

}  // namespace slideconv
