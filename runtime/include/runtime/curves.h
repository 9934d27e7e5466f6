// Curve flattening and elliptical arcs: cubic Bezier segments of model paths become polylines in
// a fixed 25 steps each, a point and direction can be found on a curve, and ellipses or pie slices
// are outlined from a sine table in 6-degree steps. Also the union of two rectangles.
#pragma once

#include <cstdint>

#include "runtime/api.h"
#include "runtime/ge_records.h"

extern "C" {

RT_API double atm_blend_func(int k, int n, double t);
// out holds steps + 1 points.
RT_API void WqBezierCurve(int steps, int n, const int (*points)[2], int (*out)[2]);
RT_API void WqFindPointOnCurve(int i, int n, int count, const int (*points)[2], int* point,
                               double* dx, double* dy);
// For every path a point count and a heap array of (x, y) pairs (null for none); the caller frees
// the arrays with wqFreePolylinePoints. A failed allocation gives that path count 0 and no array.
RT_API void convertPols(int npaths, const GEpath* paths, int* counts, int** points, int flag);
RT_API void wqFreePolylinePoints(int** points, int npaths);
RT_API int WqEndArc(int angle, short* a, short* b, short* k);
// out must hold 64 points.
RT_API int ellipse(const int* rect, short start, short extent, int (*out)[2]);
RT_API void unionRectangle(const std::int32_t* a, const std::int32_t* b, std::int32_t* result);

}  // extern "C"
