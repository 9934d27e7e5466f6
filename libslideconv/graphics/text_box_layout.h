// Laying out the text of a text box: the box's outline, offset and bounds measured from its text
// through a temporary text object, and the active text (the box being edited, whose expanded
// bounds are taken live from the state's edit text object).
#pragma once

namespace slideconv {

struct GEstate;
struct Thing;

// Lays the box's text out once and stores the measured outline, offset and bounds in the box
// (a text object built from the box, written back and destroyed). Answers 1 when it measured.
int layoutTextBoxOnce(GEstate* ge, Thing* box);

Thing* geGetActiveText(GEstate* ge);
void geSetActiveText(GEstate* ge, Thing* box);

}  // namespace slideconv
