// The colour-name index (see color_names.h).
#include "graphics/colours/color_names.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "graphics/colours/colormap.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"

namespace slideconv {

struct ColorNameIndex {
  struct Map {
    const GEcolor* entries = nullptr;  // what was indexed
    int count = -1;
    std::unordered_map<std::string, int> first;
    std::unordered_map<std::string, std::size_t> copies;  // the last copy number a name gave
    std::int64_t charged = 0;                             // budget taken for the two tables
  };
  std::vector<Map> maps;
};

namespace {

// What the index holds beyond its names, per entry: a node of each table.
constexpr std::int64_t kIndexEntryBytes = 96;
constexpr std::int64_t kChargeStep = 64 << 10;

// Keeps the budget's share of the index in step with its size, a step at a time: the index
// lives outside the engine's allocators. A share that does not fit is remembered as a refusal.
void charge(ColorNameIndex::Map& x) {
  const std::int64_t size =
      static_cast<std::int64_t>(x.first.size() + x.copies.size()) * kIndexEntryBytes;
  if (size < x.charged) return;
  const std::int64_t more = size - x.charged + kChargeStep;
  if (modelBudgetShare(more)) x.charged += more;
}

// Empties the map's part of the index and gives its share back.
void clearMap(ColorNameIndex::Map& x) {
  modelBudgetShare(-x.charged);
  x = ColorNameIndex::Map{};
}

void clearAll(ColorNameIndex& index) {
  for (ColorNameIndex::Map& x : index.maps) clearMap(x);
  index.maps.clear();
}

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
  if (static_cast<int>(maps.size()) <= map) maps.resize(static_cast<std::size_t>(map) + 1);
  ColorNameIndex::Map& x = maps[static_cast<std::size_t>(map)];
  if (x.entries == m->entries && x.count == m->count) return &x;
  clearMap(x);
  for (int i = 0; m->entries && i < m->count; ++i)
    if (const char* n = m->entries[i].name) x.first.try_emplace(n, i);
  x.entries = m->entries;
  x.count = m->count;
  charge(x);
  return &x;
}

}  // namespace

int colorNameFind(GEstate* ge, int map, const char* name) {
  ColorNameIndex::Map* x = name ? indexed(ge, map) : nullptr;
  if (!x) return -1;
  const auto it = x->first.find(name);
  return it == x->first.end() ? -1 : it->second;
}

// The k-th copy of a name is the name, a plus sign and k (no number for the first), so a name
// stays short however many copies a document holds.
std::string colorNameUnique(GEstate* ge, int map, const std::string& name) {
  ColorNameIndex::Map* x = indexed(ge, map);
  if (!x || x->first.count(name) == 0) return name;
  std::size_t& copy = x->copies[name];
  charge(*x);
  for (;;) {
    ++copy;
    std::string unique = name + "+";
    if (copy > 1) unique += std::to_string(copy);
    if (x->first.count(unique) == 0) return unique;
  }
}

void colorNameAppended(GEstate* ge, int map) {
  const GEcolormap* m = mapAt(ge, map);
  if (!m || m->count <= 0 || !ge->color_names ||
      static_cast<int>(ge->color_names->maps.size()) <= map)
    return;
  ColorNameIndex::Map& x = ge->color_names->maps[static_cast<std::size_t>(map)];
  if (x.count != m->count - 1) {  // not the map that was indexed: index it anew when asked
    clearMap(x);
    return;
  }
  if (const char* n = m->entries[m->count - 1].name) x.first.try_emplace(n, m->count - 1);
  x.entries = m->entries;
  x.count = m->count;
  charge(x);
}

void colorNamesChanged(GEstate* ge, int map) {
  if (!ge || !ge->color_names) return;
  std::vector<ColorNameIndex::Map>& maps = ge->color_names->maps;
  if (map < 0)
    clearAll(*ge->color_names);
  else if (map < static_cast<int>(maps.size()))
    clearMap(maps[static_cast<std::size_t>(map)]);
}

void colorNamesFree(GEstate* ge) {
  if (!ge) return;
  if (ge->color_names) clearAll(*ge->color_names);
  delete ge->color_names;
  ge->color_names = nullptr;
}

}  // namespace slideconv
