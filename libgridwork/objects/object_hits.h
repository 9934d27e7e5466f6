// What the pointer code asks of the objects placed on a sheet: whether an
// object lies under a point, its pointer shape, selecting and marking
// objects, and the drag of an object's outline from the press to the drop.
// The pointer code owns the stroke; the objects own their records and what
// a drop does with them.
#pragma once

namespace gridwork {

struct SSContext;
struct SSObject;
struct SSRect;
struct SSStrokeState;

// The object under the window point (x, y) of the current window, the one
// drawn on top first, or the edge of the selected cells' outline (the range
// object): it becomes the hot object, and the stroke gets hot-spot kind 3
// and the point. Null when none.
SSObject* IsGraphicObjHotSpot(SSContext* ctx, int x, int y, SSStrokeState* stroke);
// The pointer of the work window over the hot object at (x, y); nothing
// while a button is held.
void SSSetPointerShape(SSContext* ctx, int x, int y);
// The object's rectangle in the current window; 1 when it is shown there.
int ssGetObjRectFromWinList(SSContext* ctx, SSObject* object, SSRect* out);
// Selecting and marking the objects of the current sheet.
void SSUnMarkAllObjs(SSContext* ctx, int sheet);
void SSSelectObj(SSContext* ctx, SSObject* object);
void SSMarkAllSelectedObjs(SSContext* ctx);
// 1 when the object's drag changed its size.
int WasGraphicObjScaled(SSContext* ctx, SSObject* object);
// Dragging an outline: start at the press, follow the pointer, and at the
// release move or resize the object (saved: the object as it was) or drop
// the dragged cells.
int SSStartDragging(SSContext* ctx, SSObject* object, int x, int y, SSStrokeState* stroke);
void SSMoveDragging(SSContext* ctx, SSObject* object, int x, int y, SSStrokeState* stroke);
void SSEndDragging(SSContext* ctx, SSObject* saved, SSObject* object, int x, int y,
                   SSStrokeState* stroke);
// Dragged cells: checks locks and protection before the drag; 1 when it
// may start.
int SSStartDragMoveRngObj(SSContext* ctx, SSObject* object);
// Opens the object for editing in its application.
void ssDoOpenInsetObject(SSContext* ctx, SSObject* object, int flag);
// Makes an object of the current selection (a drag that copies cells out).
void SSCreateObjFromCurSelection(SSContext* ctx);
// Hides (0) or deletes (1) the object.
void ssHandleHideDeleteObj(SSContext* ctx, SSObject* object, int remove);

}  // namespace gridwork
