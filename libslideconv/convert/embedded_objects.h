// Embedded objects: the object a 97 shape refers to, and the chart it holds.
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// A shape's object reference: the object becomes pending for the end of the shape. 0.
int doExObjRefAtom(GEstate* ge, CvtFileRec* rec, int objectId);

// 0 when the embedded chart of the object was read and added to the document's charts.
int ppt_handle_chart97(GEstate* ge, CvtFileRec* rec, int objectId);

}  // namespace slideconv
