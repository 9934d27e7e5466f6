// The four drag modes a stroke runs once its press chose them: 1 a row's
// bottom border (its height), 2 a column's right border (its width), 3 an
// object, dragged cells or a button, 4 the rectangle of a new object that a
// macro command asked for. Each step gets the position and the press and
// release flags (both clear for motion). The sizes go through the current
// view; the objects' own work moves, drops and creates them.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSObject;
struct SSRange;
struct SSRect;
struct SSStrokeState;
struct SSView;

// Row-height and column-width steps: 0 when a press is refused because a
// cell is being edited, else 1; on a locked sheet *locked is set and
// nothing is done.
int SSHandleRowHeightMode(SSContext* ctx, int x, int y, int press, int release,
                          SSStrokeState* stroke, int* locked);
int SSHandleColWidthMode(SSContext* ctx, int x, int y, int press, int release,
                         SSStrokeState* stroke, int* locked);
// Sets the height (width) of the row (column), and of every row (column)
// of every whole-row (whole-column) mark when it is selected; the number
// changed.
int ssChangeRowHeight(SSContext* ctx, int32_t row, int sheet, int height);
int ssChangeColWidth(SSContext* ctx, int column, int sheet, int width);
// An object drag or button press step: 1 handled, 0 refused or a drag of
// several objects ended.
int SSHandleGraphicObjMode(SSContext* ctx, SSObject* object, int x, int y, int press, int release,
                           SSStrokeState* stroke);
// A step of the new object's rectangle: 0 refused or too small, else 1.
int SSHandleStrokeSelectMode(SSContext* ctx, int x, int y, int press, int release,
                             SSStrokeState* stroke);
// 1 when x is in [left, left + width) and y in [top, top + height).
int pointInRect(SSContext* ctx, int x, int y, const SSRect* rect);
// Clips the drawing context to the window's grid area.
void SSSetWinClip(SSContext* ctx, void* gc);
// The current view's whole document area in pixels.
int getDocWidth(SSContext* ctx);
int getDocHeight(SSContext* ctx);
// Keeps an object rectangle inside the view's document area; 1.
int PtInViewDocWinBounds(SSContext* ctx, int unused1, int unused2, SSRect* rect);
// The placement of an object anchored to a range in the view's frozen titles,
// with the fractions of the start and end columns and rows it covers: x and
// y as negative offsets from the end of the title columns and rows, width
// and height in pixels. 1, or 0 with all four 0 when the range does not
// start in a title column and a title row (exported; no caller here).
int ssPosFromRngForTitleObj(SSContext* ctx, SSView* view, const SSRange* range,
                            double startColFraction, double startRowFraction, double endColFraction,
                            double endRowFraction, int* x, int* y, int* width, int* height);

// The drags' body of the object floor's ssDrawFinalDragOutline
// (objects/redraw_hooks.h); the shell's wiring installs it.
namespace dragbodies {
void ssDrawFinalDragOutline(SSContext* ctx, const SSRect& rect);
}  // namespace dragbodies

}  // namespace gridwork
