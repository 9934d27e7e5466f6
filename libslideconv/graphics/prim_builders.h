// Primitive builders for picture importers: lines, polylines, splines, circles and ellipses,
// rectangles and rounded rectangles and polyline markers, each with the file record's current
// attributes and shifted by the document's origin offset. Things that go to the paint list become
// the record's current thing; CvtRectOrg and CvtMarker leave placing to the caller.
#pragma once

#include "graphics/thing.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// makeThing of the kind with the document's default attribute block.
Thing* makePrim(GEstate* ge, ThingKind kind);
void tAddToPaintList(GEstate* ge, Thing* t, int position);

// Each answers 1, also when no thing could be made.
int CvtLine(GEstate* ge, CvtFileRec* rec, int x1, int y1, int x2, int y2);
int CvtPoly(GEstate* ge, CvtFileRec* rec, const GEpoint* points, int n);
int CvtSpline(GEstate* ge, CvtFileRec* rec, int n, const GEpoint* points, int m,
              const GEpoint* ctrls);
int CvtCircle(GEstate* ge, CvtFileRec* rec, GEpoint centre, int radius);
int CvtEllipse(GEstate* ge, CvtFileRec* rec, GEpoint centre, int width, int height, int start,
               int end);
Thing* CvtRectOrg(GEstate* ge, CvtFileRec* rec, int x1, int y1, int x2, int y2);
int CvtRect(GEstate* ge, CvtFileRec* rec, int x1, int y1, int x2, int y2);
int CvtRoundRect(GEstate* ge, CvtFileRec* rec, int x1, int y1, int x2, int y2, int cornerWidth,
                 int cornerHeight);
// Point count of the outline of a MARKER attribute.
int markerLength(int marker);
// A new POLYLINE with one marker outline at every point of the thing's first path.
Thing* CvtMarker(GEstate* ge, const Thing* polyline);

// A new path record (gloc) holding the closed rectangle of the bounds.
GEpath* ppt_path_from_extents(GEstate* ge, void* ignored, int x1, int y1, int x2, int y2);

}  // namespace slideconv
