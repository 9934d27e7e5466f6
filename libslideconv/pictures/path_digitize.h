// Path things in the rasteriser: polylines, strokes, lines, rectangles and ellipses (and the
// outline of an image) flattened into pixel polylines, filled, and stroked with their line width,
// dash pattern and line paint; arrowheads at the ends of the first path (which shorten the line
// under them), markers at its vertices, and the shadow and emboss copies of all of it in their
// pass.
//
// Arrowheads and markers are drawn as temporary POLYLINE copies of the thing with attributes and
// paths of their own, freed when the thing is done. Nothing here stops a rendering: every drawing
// routine answers 0, and a thing without usable paths draws nothing.
#pragma once

#include <cstdint>

#include "runtime/ge_records.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct Thing;

// The tip of an arrow, its direction (tip minus the reference point, mils) and that length.
struct ArrowEnd {
  std::int32_t tip_x, tip_y;
  std::int32_t dir_x, dir_y;
  std::int32_t length;
};

int digitizePathPart(GEstate* ge, Thing* thing, CvtFileRec* rec, int pass);
// A new copy of the thing's paths (cut to its clip), or its outline (a preset shape's own for a
// rectangle that keeps one); null and 0 without one.
GEpath* getPathFromThing(GEstate* ge, CvtFileRec* rec, Thing* thing, int* count);
int cvt_digitize_path(GEstate* ge, CvtFileRec* rec, Thing* attrs, int npaths, GEpath* paths, int dx,
                      int dy);
void cvt_adjust_path(GEstate* ge, GEpath* path);
void cvt_stroke_poly(GEstate* ge, CvtFileRec* rec, Thing* attrs, int npaths, const int counts[],
                     int* points[]);
void cvt_path_ends(GEstate* ge, CvtFileRec* rec, Thing* thing, GEpath* paths, Thing** first,
                   Thing** last);
void cvt_path_joins(GEstate* ge, CvtFileRec* rec, Thing* thing, GEpath* paths, Thing** markerThing,
                    int* count, GEpath** markerPaths);
int digitizeCalcArrow(GEpath* path, int direction, ArrowEnd* end, int length);
void digitizeCalcArrowPoints(GEstate* ge, const ArrowEnd* end, int size, int style, GEpath* out);
void addPointToPath(GEstate* ge, int x, int y, GEpath* path);
void markerSize(int width, int* fx, int* fy);
// Width in pixels of a thickness in mils: itself below 2, else at the bitmap's x resolution.
int pathWidthPixels(const CvtFileRec* rec, int thickness);

}  // namespace slideconv
