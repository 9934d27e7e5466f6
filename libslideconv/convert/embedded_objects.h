// Embedded objects: the chart a 97 shape's client data refers to.
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// 0 when the embedded chart of the object was read and added to the document's charts.
int ppt_handle_chart97(GEstate* ge, CvtFileRec* rec, int objectId);

}  // namespace slideconv
