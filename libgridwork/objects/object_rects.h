// Rectangle operations of the objects. Rectangles are half-open: one covers
// x to x + width - 1 and y to y + height - 1.
#pragma once

#include <cstdint>

#include "state/display_context.h"

struct _XRectangle;

namespace gridwork {

struct SSContext;
struct SSObject;

int SSCoordsIntersect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2,
                      int32_t w2, int32_t h2);
// The overlap plus one pixel to the right and below; 0 when none.
int RectsIntersect(const SSRect* a, const SSRect* b, SSRect* out);
// The exact overlap of the objects' document rectangles.
int ObjectsIntersect(const SSObject* a, const SSObject* b, SSRect* out);
int callIntersectCoord(int32_t x, int32_t y, int32_t height, int32_t width, const SSRect* b,
                       SSRect* out);
int RectInRect(const SSRect* a, const SSRect* b);
int RectUnderRect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2,
                  int32_t w2, int32_t h2);
void UnionOfRects(const SSRect* a, const SSRect* b, SSRect* out);
void SSUnionOfObjects(const SSObject* a, const SSObject* b);
void ssIntSectRect(const _XRectangle* a, const SSRect* b, _XRectangle* out);
int IsRngACell(int32_t startRow, int32_t endRow, int32_t startColumn, int32_t endColumn);
void ssPixToMilConvRect(SSContext* ctx, SSRect* rect);
void ssMilToPixConvRect(SSContext* ctx, SSRect* rect);

}  // namespace gridwork
