// The colour-name index (see color_names.h).
#include "graphics/color_names.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "graphics/colormap.h"
#include "graphics/ge_state.h"

namespace slideconv {

struct ColorNameIndex {
  struct Map {
    // Entry pointer and count together tell whether the index is still current. A name changed in
    // place alters neither, so colorNamesChanged must be called for it.
    const GEcolor* entries = nullptr;  // what was indexed
    int count = -1;
    std::unordered_map<std::string, int> first;
    std::unordered_map<std::string, std::size_t> plusFrom;  // no fewer plus signs are free
  };
  std::vector<Map> maps;
};

namespace {

const GEcolormap* mapAt(const GEstate* ge, int map) {
  if (!ge || map < 0 || map >= ge->colormaps.count || !ge->colormaps.maps) return nullptr;
  return &ge->colormaps.maps[map];
}

// The map's part of the index, brought up to date with the map.
ColorNameIndex::Map* indexed(GEstate* ge, int map) {
  const GEcolormap* m = mapAt(ge, map);
  if (!m) return nullptr;
  if (!ge->color_names) ge->color_names = new ColorNameIndex();
  std::vector<ColorNameIndex::Map>& maps = ge->color_names->maps;
  // Growing the vector can move its elements, so a Map pointer from an earlier call must not be
  // kept across a call for another map.
  if (static_cast<int>(maps.size()) <= map) maps.resize(static_cast<std::size_t>(map) + 1);
  ColorNameIndex::Map& x = maps[static_cast<std::size_t>(map)];
  if (x.entries == m->entries && x.count == m->count) return &x;
  x = ColorNameIndex::Map{};
  // try_emplace keeps the first index when a name occurs twice, so lookups answer the lowest
  // entry. Entries without a name are skipped.
  for (int i = 0; m->entries && i < m->count; ++i)
    if (const char* n = m->entries[i].name) x.first.try_emplace(n, i);
  x.entries = m->entries;
  x.count = m->count;
  return &x;
}

}  // namespace

int colorNameFind(GEstate* ge, int map, const char* name) {
  ColorNameIndex::Map* x = name ? indexed(ge, map) : nullptr;
  if (!x) return -1;
  const auto it = x->first.find(name);
  return it == x->first.end() ? -1 : it->second;
}

// Answers the name unchanged when it is free or the map does not exist. The result is not entered
// in the index; until it is added to the map, the same call gives the same answer.
std::string colorNameUnique(GEstate* ge, int map, const std::string& name) {
  ColorNameIndex::Map* x = indexed(ge, map);
  if (!x || x->first.count(name) == 0) return name;
  std::size_t& from = x->plusFrom[name];
  // A new counter starts at 0, but at least one plus sign is needed. If "Red" and "Red+" are
  // taken, the loop reaches "Red++" and stores 2, so the next search for "Red" starts there.
  if (from == 0) from = 1;
  std::string unique = name + std::string(from, '+');
  while (x->first.count(unique) != 0) {
    unique += '+';
    ++from;
  }
  return unique;
}

// Call it after each single append, once the count includes the new entry. It adds just that name,
// which spares a full rebuild per added colour.
void colorNameAppended(GEstate* ge, int map) {
  const GEcolormap* m = mapAt(ge, map);
  if (!m || m->count <= 0 || !ge->color_names ||
      static_cast<int>(ge->color_names->maps.size()) <= map)
    return;
  ColorNameIndex::Map& x = ge->color_names->maps[static_cast<std::size_t>(map)];
  if (x.count != m->count - 1) {  // not the map that was indexed: index it anew when asked
    x = ColorNameIndex::Map{};
    return;
  }
  if (const char* n = m->entries[m->count - 1].name) x.first.try_emplace(n, m->count - 1);
  // Taken over again because the entry array may have moved when it grew; a stale pointer would
  // force a rebuild at the next lookup.
  x.entries = m->entries;
  x.count = m->count;
}

// Only discards; the next lookup rebuilds. A negative map number discards the index of every map.
void colorNamesChanged(GEstate* ge, int map) {
  if (!ge || !ge->color_names) return;
  std::vector<ColorNameIndex::Map>& maps = ge->color_names->maps;
  if (map < 0)
    maps.clear();
  else if (map < static_cast<int>(maps.size()))
    maps[static_cast<std::size_t>(map)] = ColorNameIndex::Map{};
}

void colorNamesFree(GEstate* ge) {
  if (!ge) return;
  delete ge->color_names;
  // Cleared so that a repeated call does no harm and a later lookup can start a new index.
  ge->color_names = nullptr;
}

}  // namespace slideconv
