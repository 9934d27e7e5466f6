// Laying out the text of a text box. See text_box_layout.h.
#include "graphics/text_box_layout.h"

#include "graphics/ge_state.h"

namespace slideconv {

// Least body until model text measures through the text runtime: nothing is measured, and the
// box keeps the outline it has.
int layoutTextBoxOnce(GEstate*, Thing*) { return 0; }

Thing* geGetActiveText(GEstate* ge) { return ge->active_text; }

void geSetActiveText(GEstate* ge, Thing* box) { ge->active_text = box; }

}  // namespace slideconv
