// Character and paragraph formatting: the style runs of a text applied to its text box.
#pragma once

#include <vector>

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct pptTextRun;

// Paragraph runs in two passes (0 before the character runs, 1 after).
int doStyleTextParaAtom(GEstate* ge, CvtFileRec* rec, const std::vector<pptTextRun>& runs,
                        int parentType, int pass);
int doStyleTextCharAtom(GEstate* ge, CvtFileRec* rec, const std::vector<pptTextRun>& runs,
                        int parentType);

}  // namespace slideconv
