// Placeholders of presentation pages: making one placeholder of a kind from the template's areas,
// taking the placeholders off a page, and rebuilding a page's placeholders from its layout while
// the content of the old ones passes to their best heirs. Placeholders are TEMPLATE Things owned
// by the paint list they sit in; arrays handed out by grRemoveTemplates belong to the caller.
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct Thing;

int ge_layout_size(GEstate* ge, int half);
Thing* tCreateTemplate(GEstate* ge, int kind, int objType);
void grRemoveTemplates(GEstate* ge, Thing*** removed, int* count, int clear);
Thing* best_choice(GEstate* ge, Thing* old, Thing* title, Thing* body1, Thing* body2, Thing* body3,
                   Thing* body4, int fallBack);
void grCreateTemplateMasters(GEstate* ge, int pageIndex, int slide, int notes);
void cvtInitTemplatePageInfo(GEstate* ge, CvtFileRec* rec, int pageIndex);

}  // namespace slideconv
