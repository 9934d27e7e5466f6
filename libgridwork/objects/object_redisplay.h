// Drawing the objects placed on a sheet over the cells of the current
// window (display/paint/object_drawing.cpp). Rectangles are screen pixels
// of the current window.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSCoord;
struct SSObject;
struct SSRect;

// One object, clipped to clip when given, to its frozen titles and to the
// cell area; nothing for the object whose old area is being repainted.
void SSDrawGraphicObj(SSContext* ctx, SSObject* object, const SSRect* clip);
// The contents of an object that is not a button, in rect within clip.
void SSGEDrawGraphicObj(SSContext* ctx, SSObject* object, const SSRect* rect, const SSRect* clip);
void ssDrawGrInsetObj(SSContext* ctx, SSObject* object, const SSRect* rect, const SSRect* clip,
                      int open);
void SSDrawGraphicObjAllWin(SSContext* ctx, SSObject* object);
// Redraws the current sheet's objects on screen that meet the rectangle,
// clipped to it.
void ssRedispObjectsInRect(SSContext* ctx, const SSRect* rect);
// Redraws, in every window showing the current sheet, its objects marked
// for redrawing, and clears the marks.
void RedisplayAllObjs(SSContext* ctx);
// Redraw marks for the objects on screen that meet the cell, the object
// (itself included) or the rectangle.
void SSSetObjsOnCellToRedraw(SSContext* ctx, const SSCoord* cell);
void SSSetObjsToRedraw(SSContext* ctx, SSObject* object);
void SSSetDamagedObjs(SSContext* ctx, const SSRect* rect);
// 1 when rect meets the object: it is marked for redrawing and its damage
// is the overlap, or the whole object when it was damaged before.
int ssSetObjectDamagedRect(SSContext* ctx, SSObject* object, const SSRect* rect);
// Damages the objects stacked above the object that meet it, and those
// above them (index: the object's in its sheet's list, -1 to look it up).
void ssTagDamagedObjects(SSContext* ctx, SSObject* object, int index);
// Repaints after the object's size or place changed from old: in place
// when the size is the same, else the area of both cleared and redrawn.
void ssHandleRandomObjUpdate(SSContext* ctx, const SSObject* old, SSObject* object, int notRead);
// Repaints the rectangle, or the object's drag rectangle when that is larger.
void SSHandleObjectResize(SSContext* ctx, SSObject* object, const SSRect* rect);
// The object's screen rectangle cut to the cell area, cleared.
void SSClearObjectArea(SSContext* ctx, SSObject* object, SSRect* rect);
// Cuts the rectangle's left and top edges to the cell area.
void SSAdjClipToWin(SSContext* ctx, SSRect* rect);
// 1 when rect is not wholly inside the cell area, which clip receives.
int ssGetObjClip(SSContext* ctx, const SSRect* rect, SSRect* clip);
// Repaints the cells under a pixel rectangle of the current window (the
// block of screen cells under its corners, 2 pixels out left and above): the
// objects meeting it are marked for redrawing, the block's grid lines, shades
// and borders (one cell wider) and its cells drawn; with clear the area is
// cleared first, with keepClip the context's clip rectangle is left as set.
void RedispRect(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height, int clear,
                int keepClip);
// Clears the object's area in every open window showing its sheet (the
// active one only with includeCurrent), repainting the cells there with
// repaint; each window re-posts its current cell and is checked again.
void SSClearObjFromWins(SSContext* ctx, SSObject* object, int repaint, int includeCurrent);
// Clears a rectangle of the current window (nothing while printing).
void SSClearArea(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height);
// Moves the object's top-left corner to the cell's place (atCell set; its
// anchor follows) and draws it.
void SSDrawGraphicObjAtCell(SSContext* ctx, SSObject* object, const SSCoord* cell);

}  // namespace gridwork

extern "C" {
// Export-table entry: the contents of the object of that name drawn into
// (x + 2, y + 2, width - 5, height - 5) of the current window, clipped to
// the host's rectangle; an unknown name draws nothing.
__attribute__((visibility("default"))) void ssDrawButtonAsBitmap(void* ctx, const char* name, int x,
                                                                 int y, int width, int height,
                                                                 const XRectangle* hostRect);
}
