// Bounds and expanded bounds of Things: the two cached rectangles every Thing keeps. The bounds are
// the box of the geometry, the expanded bounds the box of everything drawing the Thing can touch
// (line width, markers, arrow heads, control points, shadow). Both are valid after calcExtents
// (or clippedExtents) and after shiftThing, and stale after any other change of geometry or
// attributes. A clip rectangle limits both and decides whether a Thing shows at all.
#pragma once

#include "runtime/ge_records.h"

struct WqText;

namespace slideconv {

struct GEstate;
struct GEbox;
struct GEclip;
struct Thing;

int calcExtents(GEstate* ge, Thing* t);
// Recomputes both rectangles limited to clip (null for none); answers whether the Thing shows.
int clippedExtents(GEstate* ge, Thing* t, const GEbox* clip);
int unionExtents(GEstate* ge, Thing* t, GEbox* bounds, GEbox* expanded, int replace);
// The Thing's rectangles into bounds and expanded (each may be null), replacing them or united
// with them; answers whether the Thing shows inside clip.
int clippedUnion(GEstate* ge, Thing* t, const GEbox* clip, GEbox* bounds, GEbox* expanded,
                 int replace);
// 1 when clip is null or r overlaps it; the clip's x2 and y2 lie outside it.
int inside_clip(const GEbox* clip, const GEbox* r);

// Bounds by kind. A kind without bounds (EMPTY, TEXT, REGION) leaves out untouched.
void tExtent(GEstate* ge, Thing* t, GEbox* out);
void pathExtent(GEstate* ge, Thing* t, GEbox* out);
void textboxExtent(GEstate* ge, Thing* t, GEbox* out);
void imageExtent(GEstate* ge, Thing* t, GEbox* out);
void polyExtent(GEstate* ge, Thing* t, GEbox* out);
void strokeExtent(GEstate* ge, Thing* t, GEbox* out);
void groupExtent(GEstate* ge, Thing* t, GEbox* out);
void lineExtent(GEstate* ge, Thing* t, GEbox* out);
void rectExtent(GEstate* ge, Thing* t, GEbox* out);
void ellExtent(GEstate* ge, Thing* t, GEbox* out);
void insetExtent(GEstate* ge, Thing* t, GEbox* out);
void templateExtent(GEstate* ge, Thing* t, GEbox* out);
void regionExtent(GEstate* ge, Thing* t, GEbox* out);

// Expanded bounds by kind, from the bounds.
void expand_t(GEstate* ge, Thing* t, const GEbox* bounds, GEbox* out);
void expandPath(GEstate* ge, Thing* t, const GEbox* bounds, GEbox* out);
void expandTextbox(GEstate* ge, Thing* t, const GEbox* bounds, GEbox* out);
void expandTextboxBounder(GEstate* ge, WqText* text, Thing* t, const GEbox* bounds, GEbox* out);
void expandImage(GEstate* ge, Thing* t, const GEbox* bounds, GEbox* out);
void expandPoly(GEstate* ge, Thing* t, const GEbox* bounds, GEbox* out);
void expandStroke(GEstate* ge, Thing* t, const GEbox* bounds, GEbox* out);
void expandGroup(GEstate* ge, Thing* t, const GEbox* bounds, GEbox* out);
void expandLine(GEstate* ge, Thing* t, const GEbox* bounds, GEbox* out);
void expandRect(GEstate* ge, Thing* t, const GEbox* bounds, GEbox* out);
void expandEll(GEstate* ge, Thing* t, const GEbox* bounds, GEbox* out);
void expandInset(GEstate* ge, Thing* t, const GEbox* bounds, GEbox* out);
void expandTemplate(GEstate* ge, Thing* t, const GEbox* bounds, GEbox* out);
void expandRegion(GEstate* ge, Thing* t, const GEbox* bounds, GEbox* out);
void expandPathByControlPoints(GEstate* ge, Thing* t, const GEbox* bounds, GEbox* out);
void clipPathControlPoints(GEstate* ge, Thing* t, GEbox* out);
void expandShadowOffsets(GEstate* ge, Thing* t, GEbox* r);

// Grows a box over a point.
void growBox(GEbox& b, const GEpoint& p);
// x1 -= dx, y1 -= dy, x2 += dx, y2 += dy.
void vectModify(GEstate* ge, GEbox* r, int dx, int dy);
// a + b, saturated at the ends of int: coordinates and offsets come from files.
int addClamped(int a, long long b);
GEbox* unionVector(GEstate* ge, const GEbox* a, const GEbox* b, GEbox* out);

// Shadow tests on the Thing's own shadow type, and the t-forms that look inside text boxes,
// groups and placeholders.
int isShadowed(GEstate* ge, Thing* t);
int isBackShadowed(GEstate* ge, Thing* t);
int isLocalShadowed(GEstate* ge, Thing* t);
int isEmbossed(GEstate* ge, Thing* t, int which);
int tShadowed(GEstate* ge, Thing* t);
int tBackShadowed(GEstate* ge, Thing* t);
int tLocalShadowed(GEstate* ge, Thing* t);
int tEmbossed(GEstate* ge, Thing* t, int which);

// Clipping against the rectangle of a clip record (points 0 and 2 of its first path). An edge
// that misses the rectangle is pressed onto it, so a clipped closed path stays closed and inside.
void intersect_edge_to_clip(GEstate* ge, const GEclip* clip, int* x1, int* y1, int* x2, int* y2);
void modifyPathToClip(GEstate* ge, GEpath* paths, int count, const GEclip* clip);
void clipPathExtent(GEstate* ge, Thing* t, GEbox* out);

// Smooth control points for every path of a Thing, or none.
void addCurveToThing(GEstate* ge, Thing* t);
void removeCurveFromThing(GEstate* ge, Thing* t);

}  // namespace slideconv
