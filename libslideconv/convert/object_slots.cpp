// The object slots of a slide (see object_slots.h).
#include "convert/object_slots.h"

#include "convert/context_marks.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"

namespace slideconv {
namespace {

// Keeps the slots in one growable array, with rec->slot pointing at the selected entry. A slot is
// made by ppt_add_object and then filled and selected by its index through ppt_set_object. Hold
// indexes rather than pointers across an add, because growth can move the array.
constexpr int kTitleId = 13, kSubtitleId = 15;

void freeNames(GEstate* ge, pptObjectSlot& s) {
  for (int i = 0; s.names && i < s.name_count; ++i) gfree(ge, s.names[i]);
  model::release(ge, s.names);
  s.name_count = 0;
}

}  // namespace

int ppt_add_object(GEstate* ge, CvtFileRec* rec) {
  // Taken before the resize, while rec->slot and rec->slots still refer to the same array; -1
  // means none is selected.
  const int current = rec->slot ? static_cast<int>(rec->slot - rec->slots) : -1;
  pptObjectSlot* grown = model::resizeArray(ge, rec->slots, std::int64_t{rec->slot_count} + 1);
  // The count stays unchanged on failure, and ppt_set_object treats the returned -1 as selecting
  // no slot.
  if (!grown) return -1;
  rec->slots = grown;
  if (current >= 0) rec->slot = &grown[current];  // the array may have moved
  grown[rec->slot_count] = pptObjectSlot{};
  return rec->slot_count++;
}

void ppt_set_object(GEstate* ge, CvtFileRec* rec, int id, int size, Thing* placeholder, int index) {
  if (index < 0 || index >= rec->slot_count) {
    rec->slot = nullptr;
    return;
  }
  pptObjectSlot& s = rec->slots[index];
  rec->slot = &s;
  s.placeholder_id = id;
  s.placeholder_size = size;
  s.placeholder = placeholder;
  s.chart = 0;
  s.positioned = 0;
  // The shape's own anchor, shifted by the page origin, outranks the template's areas; with
  // neither, rect keeps its earlier value.
  if (hasMark(rec, Mark::HasAnchor)) {
    const GEbox& a = rec->shape_anchor;
    s.rect = {a.x1 + ge->origin_x, a.y1 + ge->origin_y, a.x2 + ge->origin_x, a.y2 + ge->origin_y};
  } else if (ge->templ) {
    s.rect = id == kTitleId || id == kSubtitleId ? ge->templ->title_area : ge->templ->body_area;
  }
}

void ppt_forget_placeholder(CvtFileRec* rec, const Thing* placeholder) {
  for (int i = 0; rec->slots && i < rec->slot_count; ++i)
    if (!placeholder || rec->slots[i].placeholder == placeholder)
      rec->slots[i].placeholder = nullptr;
}

void ppt_free_objects(GEstate* ge, CvtFileRec* rec) {
  for (int i = 0; rec->slots && i < rec->slot_count; ++i) freeNames(ge, rec->slots[i]);
  model::release(ge, rec->slots);
  rec->slot_count = 0;
  rec->slot_index = 0;
  rec->slot = nullptr;
}

}  // namespace slideconv
