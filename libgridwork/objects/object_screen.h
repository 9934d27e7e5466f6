// What the window layout asks of the objects placed on a sheet: laying a
// view's objects out again, clearing their drawn marks, clipping an
// object's rectangle to the window's cell area, the window's document
// origin, and restoring the drawing context after object drawing.
#pragma once

namespace gridwork {

struct SSContext;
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

}  // namespace gridwork
