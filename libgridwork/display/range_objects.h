// The range object: the one internal object (type 4096) of a sheet context
// that stands for the selected cells, so that dragging the selection's
// border moves the cells (or copies them with only Control held). It is
// armed from the current window's selection after each repaint of the
// selection highlight and when a stroke ends; while armed, the edge of its
// outline is a hot spot (objects/object_hits.h). The drag itself is the
// objects' outline drag; the drop lands here. The arming entry points are
// declared in objects/object_screen.h and objects/object_hits.h.
#pragma once

namespace gridwork {

struct SSContext;
struct SSObject;

// The context's range object, made on first use (a task block of the
// context's owner, freed with the document).
SSObject* ssRangeObject(SSContext* ctx);
// Type, fractions, atCell, document rectangle and the current window's
// outline from the object's anchor.
void SSLoadRangeObj(SSContext* ctx, SSObject* object);
// After the drop: 1 when the outline lies over another range of the source's
// size, now in object's anchor; else 0 with the source back in the anchor
// (a drop that the grid's edge would cut rings the bell and gives 0).
int SSMoveObjRngDesc(SSContext* ctx, SSObject* orig, SSObject* object);
// 1 when the outline moved at least 6 points (in vertical pixels) across or
// down from where the drag began.
int HasRngObjMoved(SSContext* ctx, const SSObject* orig, const SSObject* object);
// The drop's copy and move of the cells: 1 when done.
int SSDragCopyRngObj(SSContext* ctx, SSObject* orig, SSObject* object);
int SSDragMoveRngObj(SSContext* ctx, SSObject* orig, SSObject* object);

}  // namespace gridwork
