// The presentation template, its layouts and placeholders.
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// Makes the presentation template of the graphics state (once, from InitPPT).
void pptcvtCreateTemplate(GEstate* ge, CvtFileRec* rec);

}  // namespace slideconv
