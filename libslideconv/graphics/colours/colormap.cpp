// Colour-map entries: appending with and without duplicate checks, unique names, lookups by name
// and by value, removing entries and maps. See colormap.h.
#include "graphics/colours/colormap.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "graphics/colours/color_names.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "runtime/colour_bits.h"

namespace slideconv {

namespace {

// Adds, finds, compares and removes the CMYK entries of colour maps, and adds, copies and frees
// whole maps. New entries go through loadCmapEntry, which makes the name unique, grows the array,
// appends and then reports the entry to the name index; the NoDup and matching functions first
// scan for an entry to reuse. A bad map number becomes a null map here, which the callers turn
// into their own failure result. Deleting an entry or freeing a map also drops indexed names.
// Pointers to maps or entries must not be held across an append, because the arrays may move.
GEcolormap* mapAt(GEstate* ge, int map) {
  if (!ge || map < 0 || map >= ge->colormaps.count) return nullptr;
  return &ge->colormaps.maps[map];
}

// Two null names count as equal; a null and a text do not.
bool sameName(const char* a, const char* b) { return a == b || (a && b && std::strcmp(a, b) == 0); }

struct Inks {
  unsigned char c = 0, m = 0, y = 0, k = 0;
};

Inks inksOf(int bits, int r, int g, int b) {
  Inks i;
  rgb2cmyk(r, g, b, &i.c, &i.m, &i.y, &i.k, bits);
  return i;
}

}  // namespace

// Returns the number of maps, so after a successful append the new map's index is the result minus
// 1.
int MakeNewCmap(GEstate* ge, CvtFileRec*) {
  GEcolormap empty{};
  addCmap(&ge->colormaps, &empty);
  return ge->colormaps.count;
}

char* geVerifyColorNameCollision(GEstate* ge, int map, const char* name) {
  std::string base;
  if (name) {
    base = name;
  } else {
    // The default number is the index the next entry will get: a map of 48 entries proposes "Color
    // 48". It still passes through the uniqueness check below.
    char buf[16];
    const GEcolormap* m = mapAt(ge, map);
    std::snprintf(buf, sizeof buf, "Color %d", m ? m->count : 0);
    base = buf;
  }
  return model::copyText(ge, colorNameUnique(ge, map, base).c_str());
}

int loadCmapEntry(GEstate* ge, int map, const char* name, int transparent, unsigned value, int cyan,
                  int magenta, int yellow, int black) {
  GEcolormap* m = mapAt(ge, map);
  if (!m) return -1;
  // The name is made before the array grows, so a failed growth only has to free this text and the
  // map stays unchanged.
  char* unique = geVerifyColorNameCollision(ge, map, name);
  GEcolor* grown = model::resizeArray(ge, m->entries, std::int64_t{m->count} + 1);
  if (!grown) {
    gfree(ge, unique);
    return -1;
  }
  m->entries = grown;
  GEcolor& e = grown[m->count];
  // foundColor masks the requested value the same way, so a value with its top bit set still
  // matches the stored one.
  e.value = value & 0x7FFFFFFFu;
  e.transparent = transparent & 1;
  e.cyan = static_cast<std::uint8_t>(cyan);
  e.magenta = static_cast<std::uint8_t>(magenta);
  e.yellow = static_cast<std::uint8_t>(yellow);
  e.black = static_cast<std::uint8_t>(black);
  e.name = unique;
  const int index = m->count++;
  // Must follow the count increase, because the index takes the map's last entry as the new one.
  colorNameAppended(ge, map);
  return index;
}

// Differs from loadCmapEntry only in argument order: transparent comes last, which the compiler
// will not catch if mixed up.
int mlLoadCmapEntry(GEstate* ge, int map, const char* name, unsigned value, int cyan, int magenta,
                    int yellow, int black, int transparent) {
  return loadCmapEntry(ge, map, name, transparent, value, cyan, magenta, yellow, black);
}

int NoDupLoadCmapEntry(GEstate* ge, CvtFileRec*, int map, int cyan, int magenta, int yellow,
                       int black, int transparent, const char* name) {
  const GEcolormap* m = mapAt(ge, map);
  if (!m) return -1;
  // Name and value play no part: a hit returns the old entry and the requested name is dropped.
  // Transparent entries must agree in their inks too, unlike in foundColor.
  for (int i = 0; i < m->count; ++i) {
    const GEcolor& e = m->entries[i];
    if (e.cyan == (cyan & 255) && e.magenta == (magenta & 255) && e.yellow == (yellow & 255) &&
        e.black == (black & 255) && e.transparent == static_cast<unsigned>(transparent & 1))
      return i;
  }
  return loadCmapEntry(ge, map, name, transparent, 0, cyan, magenta, yellow, black);
}

int NoDupLoadRGBCmapEntry(GEstate* ge, CvtFileRec* rec, int map, int bits, int r, int g, int b,
                          int transparent) {
  return NoDupLoadRGBCmapEntryWithName(ge, rec, map, bits, r, g, b, transparent, nullptr);
}

// Colours are compared after conversion, so two RGB colours that give the same inks share one
// entry.
int NoDupLoadRGBCmapEntryWithName(GEstate* ge, CvtFileRec* rec, int map, int bits, int r, int g,
                                  int b, int transparent, const char* name) {
  const Inks i = inksOf(bits, r, g, b);
  return NoDupLoadCmapEntry(ge, rec, map, i.c, i.m, i.y, i.k, transparent, name);
}

// Appends even when the colour exists, so a palette loaded in order keeps its positions,
// duplicates included.
int LoadRGBCmapEntry(GEstate* ge, CvtFileRec*, int map, int bits, int r, int g, int b,
                     int transparent, const char* name) {
  const Inks i = inksOf(bits, r, g, b);
  return mlLoadCmapEntry(ge, map, name, 0, i.c, i.m, i.y, i.k, transparent);
}

void ExtractRGBCmapEntry(GEstate* ge, CvtFileRec*, int map, int i, int* r, int* g, int* b) {
  const GEcolormap* m = mapAt(ge, map);
  // White is the answer for a missing map or an index out of range.
  unsigned char rr = 255, gg = 255, bb = 255;
  if (m && i >= 0 && i < m->count) {
    const GEcolor& e = m->entries[i];
    cmyk2rgb(e.cyan, e.magenta, e.yellow, e.black, &rr, &gg, &bb);
  }
  *r = rr;
  *g = gg;
  *b = bb;
}

int getColormapEntryByName(GEstate* ge, int map, const char* name) {
  const GEcolormap* m = mapAt(ge, map);
  if (!m || !name) return -1;
  return colorNameFind(ge, map, name);
}

// A null name matches any entry. A transparent entry matches any transparent request whatever its
// inks, while an opaque one needs all four inks equal.
int foundColor(GEstate*, const GEcolor* e, const char* name, int transparent, unsigned value,
               int cyan, int magenta, int yellow, int black) {
  if (e->value != (value & 0x7FFFFFFFu)) return 0;
  if (name && !sameName(e->name, name)) return 0;
  if (e->transparent) return (transparent & 1) == 1;
  return e->cyan == (cyan & 255) && e->magenta == (magenta & 255) && e->yellow == (yellow & 255) &&
         e->black == (black & 255) && (transparent & 1) == 0;
}

// The first match wins, and *index is written only then.
int geCheckForColorMatch(GEstate* ge, int map, const char* name, int transparent, unsigned value,
                         int cyan, int magenta, int yellow, int black, int* index) {
  const GEcolormap* m = mapAt(ge, map);
  if (!m) return 0;
  for (int i = 0; i < m->count; ++i) {
    if (foundColor(ge, &m->entries[i], name, transparent, value, cyan, magenta, yellow, black)) {
      *index = i;
      return 1;
    }
  }
  return 0;
}

// A given name has to match as well: if "Red" exists with other inks, asking for "Red" appends
// "Red+".
int getColormapEntry(void*, GEstate* ge, int map, const char* name, int transparent, unsigned value,
                     int cyan, int magenta, int yellow, int black) {
  int index = -1;
  if (geCheckForColorMatch(ge, map, name, transparent, value, cyan, magenta, yellow, black, &index))
    return index;
  return loadCmapEntry(ge, map, name, transparent, value, cyan, magenta, yellow, black);
}

// Works on map 0, made if absent. Returns 0 for a reused entry; 1 goes with the result of the
// append, which is -1 if that failed.
int grGetTempColor(GEstate* ge, int cyan, int magenta, int yellow, int black, int transparent,
                   unsigned value, int* index) {
  if (ge->colormaps.count == 0) MakeNewCmap(ge, nullptr);
  if (geCheckForColorMatch(ge, 0, nullptr, transparent, value, cyan, magenta, yellow, black, index))
    return 0;
  *index = loadCmapEntry(ge, 0, "", transparent, value, cyan, magenta, yellow, black);
  return 1;
}

// Later entries move down by one and references to them are not adjusted here. Deleting entry 1 of
// 5 moves three entries.
void gDeleteColor(GEstate* ge, int map, int i) {
  GEcolormap* m = mapAt(ge, map);
  if (!m || i < 0 || i >= m->count) return;
  colorNamesChanged(ge, map);
  gfree(ge, m->entries[i].name);
  std::memmove(m->entries + i, m->entries + i + 1, sizeof(GEcolor) * (m->count - i - 1));
  --m->count;
  // An emptied map releases its block instead of resizing it to nothing. If shrinking fails, the
  // larger block simply stays in use.
  if (m->count == 0)
    model::release(ge, m->entries);
  else if (GEcolor* shrunk = model::resizeArray(ge, m->entries, m->count))
    m->entries = shrunk;
}

// Order matters: the same colours in another sequence make different maps.
int foundCmap(GEstate*, const GEcolormap* a, const GEcolormap* b) {
  if (a->count != b->count) return 0;
  for (int i = 0; i < a->count; ++i) {
    const GEcolor& x = a->entries[i];
    const GEcolor& y = b->entries[i];
    if (x.cyan != y.cyan || x.magenta != y.magenta || x.yellow != y.yellow || x.black != y.black ||
        x.transparent != y.transparent || x.value != y.value)
      return 0;
    // With a null on either side the pointers are compared, so only two nulls are equal.
    if (!x.name || !y.name ? x.name != y.name : std::strcmp(x.name, y.name) != 0) return 0;
  }
  return 1;
}

// The target is emptied before the source is read, so both must be different maps. If allocation
// fails, the target stays empty.
void copyCmap(GEstate* ge, const GEcolormap* src, GEcolormap* dst) {
  freeCmap(ge, dst);  // which also forgets the names indexed
  GEcolor* entries = model::zeroedArray<GEcolor>(ge, src->count);
  if (!entries) return;
  for (int i = 0; i < src->count; ++i) {
    entries[i] = src->entries[i];
    // Each map frees its own names, so the pointer taken over by the struct copy has to be
    // replaced.
    entries[i].name = model::copyText(ge, src->entries[i].name);
  }
  dst->entries = entries;
  dst->count = src->count;
}

// Copies only the struct, so the stored map takes over the entries pointer; the caller must not
// free those entries as well.
int addCmap(GEcolormapArray* maps, const GEcolormap* map) {
  GEcolormap* grown =
      model::resizeArray<GEcolormap>(nullptr, maps->maps, std::int64_t{maps->count} + 1);
  if (!grown) return -1;
  maps->maps = grown;
  grown[maps->count] = *map;
  return maps->count++;
}

void freeCmap(GEstate* ge, GEcolormap* map) {
  colorNamesChanged(ge, -1);  // the map is known only by its address here
  if (map->entries)
    for (int i = 0; i < map->count; ++i) gfree(ge, map->entries[i].name);
  model::release(ge, map->entries);
  map->count = 0;
}

// Map 0, the document palette, is refused. The entries are freed while the number still leads to
// this map.
void deleteCMap(GEstate* ge, int map) {
  if (map <= 0 || map >= ge->colormaps.count) return;
  freeCmap(ge, &ge->colormaps.maps[map]);
  gReduceCmap(ge, map);
}

// After deleting map 2, a reference to 3 becomes 2 and one to 2 falls back to 1, while 0 and 1
// stay.
int reduceCmapRefInFills(GEstate*, GEfill* fill, int deleted) {
  if (fill->cmap != 0 && fill->cmap >= deleted) --fill->cmap;
  return fill->cmap;
}

int readColormap() { return 1; }

}  // namespace slideconv
