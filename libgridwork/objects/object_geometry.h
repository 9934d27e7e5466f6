// Conversions between the spaces objects live in: window pixels, a view's
// document plane (zoomed pixels, titles first, hidden rows and columns
// left out), cells, and object anchors (the anchor range with the fractions
// of its first and last cells at which the corners lie). Also an object's
// rectangle in each view, its size at 100 % zoom, what is on screen, and the
// clipping of rectangles at the title band and the window.
#pragma once

#include <cstdint>

#include "state/cell.h"
#include "state/display_context.h"

namespace gridwork {

struct SSContext;
struct SSObject;
struct SSView;
struct SSWindowRec;

// The sheet's main view (the view with the empty name); null when none.
SSView* ssMainViewOf(SSContext* ctx, int sheet);
// The view's document width and height without the title band.
int32_t ssViewDocWidth(SSContext* ctx, SSView* view);
int32_t ssViewDocHeight(SSContext* ctx, SSView* view);

void SSResetViewWinDocLoc(SSContext* ctx);

void ssObjScreenToDocPos(SSContext* ctx, const SSWindowRec* window, const SSRect* screen,
                         SSRect* doc);
void ssObjDocToScreenPos(SSContext* ctx, const SSWindowRec* window, const SSRect* doc,
                         SSRect* screen);

void SSCvtVpCellToDocLoc(SSContext* ctx, SSView* view, const SSCoord* cell, SSRect* out);
void SSCvtCellToDocLoc(SSContext* ctx, const SSCoord* cell, SSRect* out);
void SSCvtRngToDocLoc(SSContext* ctx, const SSRange* range, SSRect* out);
void SSCvtCellToScreenPos(SSContext* ctx, const SSCoord* cell, SSRect* out);
void SSCvtScreenRectToRng(SSContext* ctx, const SSRect* screen, SSRange* out);

// The document position of a corner anchored in the cell at the fractions.
void ssGetObjXY(SSContext* ctx, SSView* view, const SSCoord* cell, double xFraction,
                double yFraction, int32_t* x, int32_t* y);
void ssGetObjDocPos(SSContext* ctx, SSView* view, const SSRange* anchor, double fx1, double fy1,
                    double fx2, double fy2, SSRect* out);
void ssGetObjSize(SSContext* ctx, SSView* view, const SSRange* anchor, double fx1, double fy1,
                  double fx2, double fy2, int32_t* width, int32_t* height);
// The anchors of a document rectangle of the view.
struct SSObjAnchor {
  SSRange range;
  double topX, topY, botX, botY;
};
void ssObjPosToRng(SSContext* ctx, SSView* view, const SSRect* rect, SSObjAnchor* out);
void ssSetObjRngFromPos(SSContext* ctx, SSView* view, SSObject* object, const SSRect* rect);
// Anchors from the object's rectangle in the view (its entry must exist).
void SSVCvtObjPosToRng(SSContext* ctx, SSView* view, SSObject* object, SSRange* out);
void ssObjDocPosToRng(SSContext* ctx, SSObject* object);

// The object's rectangle in one view (an entry is appended when missing).
void ssObjAddDocPosToView(SSContext* ctx, SSObject* object, SSView* view, int add);
// The rectangle in mainView, computed ones in the sheet's other views.
void ssObjAddDocPosToAllViews(SSContext* ctx, SSObject* object, SSView* mainView, int32_t x,
                              int32_t y, int32_t width, int32_t height);

void SSCvtObjToScreenPos(SSContext* ctx, SSObject* object, SSRect* out);
// 0 when the object has no rectangle in the window's view.
int ssGetScreenRectFromObj(SSContext* ctx, SSWindowRec* window, SSObject* object, SSRect* out);
int ssObjIsOnScreen(SSContext* ctx, const SSObject* object);

// x and y at the current zoom, width and height at 100 %.
void ssGetTrueObjPos(SSContext* ctx, SSView* view, const SSRange* anchor, double fx1, double fy1,
                     double fx2, double fy2, SSRect* out);
// The end anchor of an object of the pixel size (zoomed or 100 % sizes).
struct SSObjEnd {
  int32_t row, column;
  double xFraction, yFraction;
};
void ssGetObjBRCorner(SSContext* ctx, SSView* view, int32_t row, int32_t column, double topX,
                      double topY, int32_t width, int32_t height, SSObjEnd* out);
void ssGetObjNonZoomBRCorner(SSContext* ctx, SSView* view, int32_t row, int32_t column, double topX,
                             double topY, int32_t width, int32_t height, SSObjEnd* out);
void SSCvtNonZoomObjPosToRng(SSContext* ctx, SSObject* object, SSView* view, int32_t width,
                             int32_t height);
void ssGetObjRightOffsetPos(SSContext* ctx, SSView* view, SSObject* object, int32_t widthMils,
                            int32_t heightMils);

int IsPtInCurWin(SSContext* ctx, int32_t x, int32_t y);
int ssEntireObjIsOnScreen(SSContext* ctx, const SSRect* rect);
int ssObjCompletelyVisible(SSContext* ctx, SSObject* object);
void ssModifyRectForTitles(SSContext* ctx, SSRect* rect);
void objModifyRectToViewBounds(SSContext* ctx, SSRect* rect);
int OpenCellObjectIntersect(SSContext* ctx, SSObject* object, SSRect* out);
int OpenCellIsUnderObjects(SSContext* ctx);
int ssGetWinPlate(SSContext* ctx, int index);

// Cell-range drag: the grabbed cell and edge at the press, then the block
// under the pointer on every motion.
void ssCellRangeInitializeStruct(SSContext* ctx, SSObject* rangeObject, const SSRect* dragRect,
                                 int32_t x, int32_t y);
void getNewCellObjCoord(SSContext* ctx, SSRect* out, int32_t x, int32_t y);

}  // namespace gridwork
