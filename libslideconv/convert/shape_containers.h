// Shape containers and groups (the container handlers are in container_handlers.h): the group
// coordinate record.
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// The rectangle is in thousandths of an inch already.
int doDRAWSpgr(GEstate* ge, CvtFileRec* rec, int parentType, int left, int top, int right,
               int bottom);

}  // namespace slideconv
