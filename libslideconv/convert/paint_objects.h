// Paint objects: the graphics object a drawing shape becomes once its records are read. 97
// shapes (types of the published Office drawing numbering) mostly become RECTANGLEs that carry
// the shape code (type + 1) and the adjust values, from which the model draws the shape's
// outline; ellipses and arcs become ELLIPSEs, lines and straight connectors LINEs, freeforms
// POLYLINEs. 95 shapes (kinds -3 to 14) map onto the same objects. The object gets the current
// attribute block, goes at the end of the current group and becomes the last-made object.
#pragma once

#include "graphics/thing.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct pptShapeProps;

// The rectangle is the shape's anchor without the drawing origin offset.
void pptAddPaintObject(GEstate* ge, CvtFileRec* rec, int shapeType, GEbox rect);
void pptAddPaintObject95(GEstate* ge, CvtFileRec* rec, int kind, GEbox rect);
// The builders take the rectangle with the origin offset; each answers the object it made.
Thing* ppt_add_paint_rect(GEstate* ge, CvtFileRec* rec, int shapeType, GEbox rect);
Thing* ppt_add_paint_line(GEstate* ge, CvtFileRec* rec, int shapeType, GEbox rect);
Thing* ppt_do_add_paint_arc(GEstate* ge, CvtFileRec* rec, GEbox rect);
void pptRotateEllipse(GEstate* ge, CvtFileRec* rec, Thing* t, int cx, int cy, double angle);
// Writes the default adjust values of a shape type into the property record (only where the
// shape gave none, or always for the types whose default always holds).
void pptSetAdjustDefaults(int shapeType, pptShapeProps* props);
// Gives the object the pending WordArt text box, when there is one.
void pptAttachWordArt(GEstate* ge, CvtFileRec* rec, Thing* object, Thing** child);

}  // namespace slideconv
