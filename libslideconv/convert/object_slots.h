// The object slots of a slide: one per placeholder of the slide's layout (slot k for its k-th
// placeholder, slot 0 the title) and one more for each free placeholder, through which the
// shapes of the slide are bound to the placeholders. The list lives in the building record
// (CvtFileRec::slots, slot_count, slot_index and the current slot) and owns its entries and
// their object names; it is freed at each slide and notes end.
#pragma once

#include <cstdint>

#include "graphics/thing.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// The placeholder id of a chart object: 20 in 97 files, 21 in 95 files.
inline constexpr int kChartPlaceholder97 = 20, kChartPlaceholder95 = 21;

struct pptObjectSlot {
  std::int32_t placeholder_id;    // from the placeholder atom
  std::int32_t placeholder_size;  // from the placeholder atom
  Thing* placeholder;             // the TEMPLATE bound to the slot, or null
  std::int32_t chart;             // the chart made for an embedded chart object in the slot
  GEbox rect;
  std::int32_t positioned;  // a 95 shape atom has placed the slot's placeholder
  std::int32_t name_count;  // names of an embedded object: its storage name, its program id
  char** names;
};

// The index of a new zeroed slot.
int ppt_add_object(GEstate* ge, CvtFileRec* rec);
// Fills and selects slot `index`; an index beyond the list selects no slot.
void ppt_set_object(GEstate* ge, CvtFileRec* rec, int id, int size, Thing* placeholder, int index);
// Unbinds the placeholder (all of them for null) from every slot that holds it: it is about to go
// or has gone, and no slot may name a Thing the page no longer owns.
void ppt_forget_placeholder(CvtFileRec* rec, const Thing* placeholder);
// Frees the list: no slots, no current slot, current index 0.
void ppt_free_objects(GEstate* ge, CvtFileRec* rec);

}  // namespace slideconv
