// Outlines of Things: the outline path of any Thing as a new path the caller owns (freed with
// disposeTransform), and the turning of lines, strokes, rectangles and ellipses into POLYLINE
// Things for importers that want plain geometry. Curved outlines come in the compact form.
#pragma once

#include "runtime/ge_records.h"

namespace slideconv {

struct GEstate;
struct Thing;

// 1 and a new outline in out for text boxes, images, polylines, strokes, lines, rectangles and
// ellipses; 0 (out empty) for other kinds.
int extractPath(GEstate* ge, const Thing* t, GEpath* out);
void getTextboxPath(GEstate* ge, const Thing* t, GEpath* out);
void getImagePath(GEstate* ge, const Thing* t, GEpath* out);
void getPolyPath(GEstate* ge, const Thing* t, GEpath* out);
void getStrokPath(GEstate* ge, const Thing* t, GEpath* out);
void getLinePath(GEstate* ge, const Thing* t, GEpath* out);
void getRectPath(GEstate* ge, const Thing* t, GEpath* out);
void getEllPath(GEstate* ge, const Thing* t, GEpath* out);

// 1 when the Thing is (now) a POLYLINE; FIXED Things and other kinds give 0.
int thingToPoly(GEstate* ge, Thing* t);
int LineToPoly(GEstate* ge, Thing* t);
int StrokToPoly(GEstate* ge, Thing* t);
int RectToPoly(GEstate* ge, Thing* t);
int EllToPoly(GEstate* ge, Thing* t);

}  // namespace slideconv
