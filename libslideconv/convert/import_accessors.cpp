// Accessors the conversion handlers use for the current page, the slide
// count the driver knows, the import's lists and the record format.
#include "convert/conversion_setup.h"
#include "graphics/ge_state.h"
#include "records/ppt_info.h"
#include "records/ppt_list.h"

namespace slideconv {

int get_current_page_index(GEstate* ge) { return ge->current_page; }

void ppt_get_numslides(int* count) {
  *count = 0;
  if (ppt != nullptr && ppt->OleGetNumSlides != nullptr) ppt->OleGetNumSlides(count);
}

void ppt_get_unknown_font(const char* name, int* answer, char** replacement) {
  *answer = 0;
  *replacement = nullptr;
  if (ppt != nullptr && ppt->OleGetUnknownFont != nullptr)
    ppt->OleGetUnknownFont(name, answer, replacement, 0);
}

void* getItemFromList(list* items, int position) { return items->element(position); }

int getNumberOfElements(list* items) { return items->number_of_elements(); }

int getVersion() { return ppt->version; }

int isVersion7() { return ppt->version == kVersion95 ? 1 : 0; }

}  // namespace slideconv
