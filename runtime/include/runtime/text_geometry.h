// Field geometry of a WqText: line height, zoom, field transform, field bounder, fixed field width,
// margins, alignment and the replaceable layout functions; and the bounder records, bullets and
// screen rectangles shared by fitting, display and editing. Setters mark the text for a new layout
// (measured and displayable bits cleared; in lift mode a snapshot first and every character moved).
// Rectangles are {x, y, width, height}.
#pragma once

#include <cstdint>

#include "runtime/api.h"
#include "runtime/wq_text.h"

extern "C" {

RT_API void wqtSetLineHeight(WqText* text, int height);
RT_API void wqtSetZoom(WqText* text, int zoomX, int zoomY);
RT_API void wqtGetZoom(WqText* text, int* zoomX, int* zoomY);
RT_API void wqtZoomBounder(WqText* text, std::int32_t* rect);
RT_API void wqtSetFieldTransform(WqText* text, const WqTextAttr* attr, std::uint32_t mask);
RT_API void wqtGetFieldTransform(WqText* text, WqTextAttr* attr);
RT_API void wqtTransformChanged(WqText* text);
// `paths` has the TxBounder layout; its polygons may hold curves. Null keeps the bounder.
RT_API void wqtSetBounder(WqText* text, const TxBounder* paths, int left, int right, int top,
                          int bottom, TxLineFormatter formatter, TxInterceptsFunc intercepts);
// Copies paths; a curved path becomes its segment list. 1, or 0 without memory.
RT_API int wqtFixPaths(int count, const GEpath* source, GEpath* destination, std::uint32_t handle);
RT_API int wqtResetFieldWidth(WqText* text, int* width);
RT_API int wqtUpdateBounder(WqText* text, int dx, int dy);
RT_API void wqtSetFieldWidth(WqText* text, int width);
RT_API void wqtRemoveFieldWidth(WqText* text);
RT_API int wqtGetFieldWidth(WqText* text, int* width);
RT_API void wqtIntSetFieldWidth(WqText* text, int widest, const TxXform* xform);
RT_API void wqtIntSetRectBounder(WqText* text, TxBounder* bounder);
RT_API void wqtSetAlignment(WqText* text, int code);
RT_API int wqtGetAlignment(WqText* text);
RT_API int wqtMinimumFormatRectSize(WqText* text, int maxWidth, int maxHeight, GEpoint* p0,
                                    GEpoint* p1, GEpoint* p2, GEpoint* p3);
RT_API void wqtLineBreaksToNewlines(WqText* text);
RT_API void wqtDeleteHiddenChars(WqText* text);
RT_API int wqtHypot(int x0, int y0, int x1, int y1);
RT_API int wqtHasOffset(const PerChar* record, const GEpoint* point);

// Bounder records and rectangles.
RT_API void freeBounder(TxBounder* bounder);
RT_API TxBounder* dexformedBounderCopy(WqText* text, const TxXform* xform);
RT_API void getTxBounderRect(const TxBounder* bounder, std::int32_t* rect);
RT_API void wqtGetBoxBounder(const std::int32_t* corners, int* width, int* height, GEpoint* origin);
RT_API void intersectRects(const std::int32_t* a, const std::int32_t* b, std::int32_t* result);
RT_API void wqtSnapshotFieldBounder(WqText* text, std::int32_t* rect);
RT_API void extendFieldBounder(WqText* text, unsigned long widget, const std::int32_t* grown);
RT_API void wqtGetFieldBounder(WqText* text, std::int32_t* rect);
RT_API int wqtHasBullet(WqText* text, TxAttr* run, const PerChar* record, int index);
RT_API void wqtBulletRect(WqText* text, TxAttr* run, const GEpoint* lineStart, std::int32_t* rect);
RT_API void wqtTrimText(WqText* text, int* start, int* count);

}  // extern "C"
