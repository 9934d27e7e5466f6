// Shape records of the presentation conversion: the type, id and anchor of a 97 drawing shape,
// the Escher-style property buffer decoded into the shape's pptShapeProps, and the 95 shape,
// attribute, poly and point atoms. What they keep is built into an object when the shape's
// container ends (shape_containers.h).
#pragma once

#include <cstdint>

#include "graphics/thing.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct PSR_DRAWSp;
struct PSR_OEShapeAtom;
struct PSR_OESingleAtom;

int doDRAWSp(GEstate* ge, CvtFileRec* rec, int shapeType, const PSR_DRAWSp* sp, int parentType);
// The rectangles are in thousandths of an inch already.
int doDRAWClientAnchor(GEstate* ge, CvtFileRec* rec, int parentType, int left, int top, int right,
                       int bottom);
int doDRAWChildAnchor(GEstate* ge, CvtFileRec* rec, int parentType, int left, int top, int right,
                      int bottom);

// The property buffer: a run of 6-byte entries {u2 id, s4 value} in ascending id order, then
// the data of the complex entries in their order.
int doStartDRAWOPT(GEstate* ge, CvtFileRec* rec);
int doDRAWOPT(GEstate* ge, CvtFileRec* rec, int id, std::int32_t value, int picture, int complex);
int processOPTBuf(GEstate* ge, CvtFileRec* rec);
int ppt_has_opt_buf();
// 1 when no buffer is pending (nothing done), else 0 once it is decoded.
int ppt_process_opt_buf(GEstate* ge, CvtFileRec* rec);
int ppt_validate_opt_pid(int id);
int get_current_shape(GEstate* ge, CvtFileRec* rec, int* type);

int doOEShapeAtom(GEstate* ge, CvtFileRec* rec, int parentType, const PSR_OEShapeAtom* shape);
int doOESingleAtom(GEstate* ge, CvtFileRec* rec, const PSR_OESingleAtom* attrs);
int doOEPolyAtom(GEstate* ge, CvtFileRec* rec, int left, int top, int right, int bottom,
                 int parentType);
int doGPointArray(GEstate* ge, CvtFileRec* rec, const GEpoint* points, int count, int parentType);
// The current shape's point list from points in thousandths of an inch (the origin is added).
int doConvertShape(GEstate* ge, CvtFileRec* rec, const GEpoint* points, int count);

}  // namespace slideconv
