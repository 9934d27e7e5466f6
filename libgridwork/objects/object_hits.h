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
struct SSView;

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
// Dragging an outline (handle codes: 1 move, 2-9 the handles, 11 a copy of
// dragged cells): the press takes the outline and a copy of the object as
// it was (SSDragState::savedObject), each motion follows the pointer, and
// the release moves or resizes the object, or drops the dragged cells; 1
// when the drag changed something. A locked object or sheet does not drag.
void SSStartDragging(SSContext* ctx, SSObject* object, int x, int y, SSStrokeState* stroke);
void SSMoveDragging(SSContext* ctx, SSObject* object, int x, int y, SSStrokeState* stroke);
int SSEndDragging(SSContext* ctx, SSObject* orig, SSObject* object);
// The outline for the pointer (x, y) from the object's current dragRect
// (the pointer clamped to the cell area, less the scroll step when the view
// scrolled); a resize handle turns into its mirror when the pointer crosses
// the fixed side, and the handle in force is left in screen.objectHandle.
void getNewObjRect(SSContext* ctx, int x, int y, int handle, SSObject* object, SSRect* out,
                   int scrolled, int dx, int dy);
// Whether the drag changed the rectangle (moved: any of its four numbers;
// scaled: its size).
int WasGraphicObjMoved(SSContext* ctx, const SSObject* before, const SSObject* after);
int WasGraphicObjScaled(SSContext* ctx, const SSObject* before, const SSObject* after);
// Records the object's size in mils (its display size; a chart is also told
// its new size through its macro and keeps it as its source size).
void SSScaleObj(SSContext* ctx, SSObject* object);
// 1 when the object lies within the print view's last row and column spans
// (always without a print view).
int ssIsObjScalable(SSContext* ctx, const SSObject* object, SSView* printView);
// The drop of dragged cells: moves or copies them; 1 when it did.
int ssHandleDragDrop(SSContext* ctx, SSObject* orig, SSObject* object, int handle);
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
