// The presentation template, its layouts and placeholders: the template with the filter's
// defaults, the object types of placeholder ids, the placeholder atoms that bind shapes to the
// placeholders of the slide's layout (or give the masters their title and body areas), the
// slide end that fits filled placeholders and removes empty ones, and the 95 text strings.
#pragma once

#include "graphics/ge_attrs.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct GEattrs;
struct GEpage;
struct Thing;
struct PSR_OEPlaceholderAtom;
struct pptObjectSlot;

// Makes the presentation template of the graphics state (once, from InitPPT) with the
// conversion state.
void pptcvtCreateTemplate(GEstate* ge, CvtFileRec* rec);
// The object type of a placeholder id (by the record format).
int ppt_map_object(GEstate* ge, CvtFileRec* rec, int placeholderId);
// A placeholder of the slide's own, outside its layout (its content is fitted and painted as it
// comes).
bool isFreePlaceholder(const Thing* t);
// The first placeholder of the page's paint list of that kind and object type, or null.
Thing* pptGetTemplatePlaceHolder(GEstate* ge, GEpage* page, int kind, int objType);
// Removes the first paint-list member that is `t` (a placeholder that is not free and holds
// content only loses the content).
void ppt_del_from_paintlist(GEstate* ge, CvtFileRec* rec, GEpage* page, Thing* t);
// Fits the placeholder's content into the placeholder.
void pptApplyTemplateToChild(GEstate* ge, CvtFileRec* rec, Thing* placeholder);
// Copies the block into the text box and into each of its strings.
void pptUpdateAttrs(GEstate* ge, CvtFileRec* rec, Thing* box, const GEattrs* attrs);
// The slide end: fits the filled placeholders of the slide's layout, removes the empty ones and
// frees the object slots.
void pptCreateTemplatePlaceHolders(GEstate* ge, CvtFileRec* rec);
int doOEPlaceholderAtom(GEstate* ge, CvtFileRec* rec, const PSR_OEPlaceholderAtom* atom,
                        int parentType);
// The block of a 95 text in the slot: the defaults without a slot, the first outline level for
// a body (13), the title block in the text-and-lines colour for a title (16), a free
// placeholder's own block, else the title block.
GEattrs ppt_slot_text_attrs(GEstate* ge, const pptObjectSlot* slot);
// A 95 text string element (zero-terminated).
int doArrayElementAtom(GEstate* ge, CvtFileRec* rec, const char* text, int parentType);

}  // namespace slideconv
