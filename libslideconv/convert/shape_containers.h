// Shape containers and groups (the container handlers are in container_handlers.h): the group
// coordinate record and the placing of a shape's text by its text anchor.
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct Thing;
struct pptShapeProps;

// Moves the text box to where the shape's text anchor puts it in the shape's anchor rectangle
// (nothing without an anchor property).
void pptPlaceTextByAnchor(GEstate* ge, CvtFileRec* rec, Thing* box, const pptShapeProps* p);

// The rectangle is in thousandths of an inch already.
int doDRAWSpgr(GEstate* ge, CvtFileRec* rec, int parentType, int left, int top, int right,
               int bottom);

}  // namespace slideconv
