// Shapes as paths: the ellipses, arcs, regular polygons and rounded rectangles that the model keeps
// as a five-point frame and a few numbers become paths of points and Bezier control points (the
// model's Bezier constant 0.55, angles in tenths of a degree, 900 to a quadrant starting at the
// middle of side P0-P1). The generators write the segment-pair form (two points and two control
// points a segment) into arrays the caller provides; copies of paths belong to the caller.
#pragma once

#include "runtime/ge_records.h"

namespace slideconv {

struct GEstate;
struct GEbox;
struct Thing;

// Room the generators need in the caller's arrays.
inline constexpr int kEllipsePathRoom = 14;
inline constexpr int kRectPathRoom = 16;

void ellToPath(GEstate* ge, const GEpoint* frame, int start, int end, int closed, GEpath* out);
// out holds sides + 1 points.
void rpolyToPath(GEstate* ge, const GEpoint* frame, int start, int sides, GEpath* out);
void rectToPath(GEstate* ge, const GEpoint* frame, int rx, int ry, GEpath* out);
// The path becomes the closed rectangle of the Thing's bounds; its control points go.
void bounderToPath(GEstate* ge, const Thing* t, GEpath* path);
int isRectForm(GEstate* ge, const GEpoint* points);
int close_ell(GEstate* ge, const Thing* ellipse);
int get_quad(GEstate* ge, int angle);
// A new copy of src, a curved path in segment-pair form.
void convertPath(GEstate* ge, const GEpath* src, GEpath* dst);
// A new array of count paths with arrays of their own; null for count 0.
GEpath* copyPaths(GEstate* ge, int count, const GEpath* paths);
// Appends one segment in segment-pair form (a straight one has its ends as controls).
void appendSegment(GEpath* out, GEpoint a, GEpoint ca, GEpoint cb, GEpoint b);
// The closed rectangle (x1, y1), (x2, y1), (x2, y2), (x1, y2), (x1, y1) of a box.
void boxFrame(const GEbox& b, GEpoint* out);
// Segment-pair form back to the compact form: points 0, 2, 4, ... and the last point.
int compactPoints(const GEpath* pairs, GEpoint* out);

}  // namespace slideconv
