// Pages of the presentation: the page size from the document atom, one page per slide, the
// slide ids of the slide list, slide layouts, the title master, notes pages, and which page the
// shapes that follow belong to (the container handlers are in container_handlers.h).
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct PSR_DocumentAtom;
struct PSR_SlideAtom;
struct PSR_SSlideLayoutAtom;
struct PSR_NotesAtom;
struct PSR_SlidePersistAtom;
struct PSR_SlideViewInfoAtom;

int doDocumentAtom(GEstate* ge, CvtFileRec* rec, const PSR_DocumentAtom* atom);
int doSlideAtom(GEstate* ge, CvtFileRec* rec, const PSR_SlideAtom* atom);
int doSSlideLayoutAtom(GEstate* ge, CvtFileRec* rec, const PSR_SSlideLayoutAtom* atom);
int doNotesAtom(GEstate* ge, CvtFileRec* rec, const PSR_NotesAtom* atom);
int doSlidePersistAtom(GEstate* ge, CvtFileRec* rec, const PSR_SlidePersistAtom* atom, int slideId,
                       int parentType);
int doSlideViewInfoAtom(GEstate* ge, CvtFileRec* rec, const PSR_SlideViewInfoAtom* atom);

// 1 and the 1-based number of the slide (notes page) being converted, or 0
// and 0 when no slide (notes page) is.
int ppt_get_slide_index(GEstate* ge, CvtFileRec* rec, int* number);
int ppt_get_notes_index(GEstate* ge, CvtFileRec* rec, int* number);

}  // namespace slideconv
