// The index of colour-map entry names that keeps loading an entry linear in the map's size: for
// each map, the first entry of every name and, for each name asked for, the last copy number its
// unique forms took. Its tables take their share of the model's budget. The index is a cache beside
// the maps (GEstate owns it): an entry the loader appends updates it; any other change of a map (a
// deleted entry, a copied or emptied map, maps renumbered) drops that map's part or all of it, and
// a map whose entry array or count differs from the one indexed is indexed again before use.
#pragma once

#include <string>

namespace slideconv {

struct GEstate;

// The index of the first entry of the map with that name, or -1.
int colorNameFind(GEstate* ge, int map, const char* name);
// The name as it is when no entry of the map has it; else its next free copy: the name and a plus
// sign, then the name, a plus sign and 2, 3, ...
std::string colorNameUnique(GEstate* ge, int map, const std::string& name);
// Records the entry just appended to the map (the map's last).
void colorNameAppended(GEstate* ge, int map);
// Forgets the map's part (map >= 0) or the whole index (map < 0).
void colorNamesChanged(GEstate* ge, int map);
// Frees the index.
void colorNamesFree(GEstate* ge);

}  // namespace slideconv
