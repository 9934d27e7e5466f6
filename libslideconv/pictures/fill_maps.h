// Fill maps: the paint of one drawing operation rendered into an RGB image with a mask of the
// painted pixels, covering the bounding box of the pixels to be painted (plus a margin for thick
// lines). The scan fill, the stroker and the text painter copy pixels of the map into the bitmap
// where the shape covers them. A map is painted by the fill kind of a path attribute record's fill
// section: a numbered pattern, a named fill (tiled bits or a tiled colour image), a grey
// percentage, or a gradient (vertical, radial, rectangular; or, for a named gradient, linear,
// radial and rectangular with angle and offsets, and mirrored linear).
//
// The map hangs from the conversion record from create_gmap to destroy_fillmap and owns its two
// buffers; the colour maps and patterns it reads belong to the document and the bitmap.
#pragma once

#include <cstdint>

#include "runtime/ge_records.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct CvtFillMap;
struct CvtBitPattern;

// 0 when no path has a point (no map); else 1, also when the map could not be allocated (the
// record's map is then null and the operation paints through its colour alone).
int create_gmap(GEstate* ge, CvtFileRec* rec, const ::GEpathattr* attr, int npaths,
                const int counts[], const int* const points[], int widen);
void destroy_fillmap(GEstate* ge, CvtFileRec* rec);
// Paints the whole map from a tile (solid fg without one) in two packed colours.
void fill_gmap(GEstate* ge, CvtFileRec* rec, CvtFillMap* map, const CvtBitPattern* pattern,
               std::int32_t fg, std::int32_t bg);

// Whether the fill section paints every pixel of a map alike (one colour, or a solid tile), and
// that colour (kNoColour when it paints nothing): such paint needs no map.
bool uniformPaint(GEstate* ge, CvtFileRec* rec, const ::GEpathattr* attr, std::int32_t* colour);

void fill_gmap0(GEstate* ge, CvtFileRec* rec, CvtFillMap* map, const ::GEpathattr* attr);
void fill_gmap1(GEstate* ge, CvtFileRec* rec, CvtFillMap* map, const ::GEpathattr* attr);
void fill_gmap2(GEstate* ge, CvtFileRec* rec, CvtFillMap* map, const ::GEpathattr* attr);
void fill_gmap3(GEstate* ge, CvtFileRec* rec, CvtFillMap* map, const ::GEpathattr* attr);
void fill_gmap4(GEstate* ge, CvtFileRec* rec, CvtFillMap* map, const ::GEpathattr* attr);
void fill_gmap5(GEstate* ge, CvtFileRec* rec, CvtFillMap* map, const ::GEpathattr* attr);
void fill_gmap6(GEstate* ge, CvtFileRec* rec, CvtFillMap* map, const ::GEpathattr* attr);
void fill_gmap2b(GEstate* ge, CvtFileRec* rec, CvtFillMap* map, const ::GEpathattr* attr);
void fill_gmap3b(GEstate* ge, CvtFileRec* rec, CvtFillMap* map, const ::GEpathattr* attr);
void fill_gmap4b(GEstate* ge, CvtFileRec* rec, CvtFillMap* map, const ::GEpathattr* attr);
void fill_gmap7b(GEstate* ge, CvtFileRec* rec, CvtFillMap* map, const ::GEpathattr* attr);

void di_rotate_around_center(int point[2], const int centre[2], double s, double c);
// Direction from (x0, y0) to (x1, y1) in radians, 0 to 2 pi, over the truncated length.
double di_extract_angle(int x0, int y0, int x1, int y1);

}  // namespace slideconv
