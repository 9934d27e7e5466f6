// What the window layout asks of the objects placed on a sheet: laying a
// view's objects out again, clearing their drawn marks, clipping an
// object's rectangle to the window's cell area, the window's document
// origin, and restoring the drawing context after object drawing.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSObject;
struct SSRect;
struct SSView;

// The current window's document origin block for its view (view is the
// window's view): where its scrolling area sits in the document plane.
void SSUpdateViewWinDocLoc(SSContext* ctx, SSView* view);

// Lays the objects of the view out again.
void ssReFormatGrObjs(SSContext* ctx, SSView* view);
// Clears the drawn byte of the sheet's objects in the windows showing it.
void SSClearAllObjMarks(SSContext* ctx, int sheet);
// Clips the rectangle's left and top to the window's cell area.
void SSClipRectToWin(SSContext* ctx, SSRect* rect);
// Puts the main drawing context back after object drawing.
void SSResetGC(SSContext* ctx);

// Lays the current view's objects out again and rebuilds the work region.
void SSFormatGrObjs(SSContext* ctx);
// Recomputes the document's object bounds.
void SSUpdateObjBounds(SSContext* ctx);
// The last row and column the objects cover (-1 and -1 for none): of the
// sheet alone and only printable ones when forPrint is non-zero, else of
// every sheet.
void CompGrObjBounds(SSContext* ctx, int32_t* lastRow, int32_t* lastColumn, int sheet,
                     int forPrint);
// The selected, shown objects of the current sheet.
int NumOfSelectedObjs(SSContext* ctx);
// Deselects every object of the document.
void SSUnSelectAllObjs(SSContext* ctx);
// Draws the selection handles of the sheet's selected objects.
void SSMarkAllObjs(SSContext* ctx, int sheet);
// The names of the selected objects in the status line.
void ssDispObjsStatusLine(SSContext* ctx);
// Arms the range object that drags the selected cells from the current
// window's selection (one block holding the current cell, or the current
// cell alone): 1 when armed, else 0 and disarmed (interaction/
// range_objects.cpp).
int SSInitRangeObj(SSContext* ctx);
// 1 when the cursor outline lies wholly inside one object on screen.
int OpenCellIsUnderObjects(SSContext* ctx);
// Marks the objects of all sheets for a new layout.
void ssSetDocObjsReFormat(SSContext* ctx);
// Marks the current sheet's objects that touch the range's columns (isColumn
// 1) or rows (0) for a new layout.
void ssSetObjRngReFormat(SSContext* ctx, const SSRange* range, int isColumn);
// Forgets that the window's objects on screen are drawn (markRedraw: the
// current sheet's objects are also marked to be drawn again).
void ssForgetObjectsOnScreen(SSContext* ctx, int markRedraw);
// Document events that reach the sheet's objects: another document was
// modified, ended its editing or was opened (the event's data).
void SSHandleACDocMod(SSContext* ctx, const char* name);
void SSHandleACTerm(SSContext* ctx, const void* data);
void SSHandleACOpen(SSContext* ctx, const void* data);
// Deselects the sheet's objects and takes their marks down.
void SSDeselectUnMarkAllObjs(SSContext* ctx, int sheet);
// Recomputes every object's rectangle from its anchors after a zoom.
void ssReComputeObjectSizes(SSContext* ctx);
// Reformat marks: the sheet's objects ending at or after the index (columns
// or rows), all of a sheet, all of the current sheet (main view only).
void ssSetObjReFormat(SSContext* ctx, int sheet, int32_t index, int columns);
void ssSetObjsReFormatOnSheet(SSContext* ctx, int sheet);
void ssSetAllObjsReFormat(SSContext* ctx);

}  // namespace gridwork
