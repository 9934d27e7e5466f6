// Raster primitives under the shape drawing: the even-odd scanline fill of pixel polylines with
// its edge table, the Bresenham line walker that calls a routine per pixel, the transfer of one
// pixel (or a square brush) from the current fill map into the bitmap with dash patterns, the
// growth of the bitmap up to its clip size, and the fill of one thing.
//
// The edge table and the active list live only inside one pgon_fill. Growing the bitmap replaces
// its buffers (with room to spare, so a drawing that spills column by column does not copy the
// whole bitmap at every column); pointers into them are never kept across transfers.
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;
struct GEattrs;
struct CvtFileRec;
struct CvtBitmap;
struct Thing;

// One non-horizontal side of a polygon in the edge table or the active list.
struct ScanEdge {
  std::int32_t remaining;  // scanlines still to cross
  std::int32_t top;        // first scanline
  double x;                // crossing on the current scanline
  double step;             // x per scanline
  ScanEdge* next;
};

// The edges that start on one scanline; buckets ascend by scanline.
struct EdgeBucket {
  std::int32_t count;
  std::int32_t scanline;
  ScanEdge* edges;
  EdgeBucket* next;
};

using SpanFunc = void (*)(GEstate* ge, CvtFileRec* rec, Thing* thing, int xLeft, int y, int xRight,
                          int y2);
using PixelFunc = void (*)(GEstate* ge, CvtFileRec* rec, int x, int y, int a7, int a8, void* a9,
                           int a10, int a11);

int pgon_fill(GEstate* ge, CvtFileRec* rec, Thing* thing, int npaths, const int counts[],
              const int* const points[], SpanFunc span);
int add_to_bucket(EdgeBucket** table, const int p0[2], const int p1[2], int* ymin, int* ymax);
ScanEdge* bsort(ScanEdge* list);
ScanEdge* remove_dead_edges(ScanEdge* list, int* count);
void free_edge(ScanEdge* edge);
void free_bucket(EdgeBucket* bucket);
int scan_mem_err();

// Calls pixel (ge, rec, x, y, a7, a8, a9, a10, a11) for every pixel from (x0, y0) to (x1, y1), both
// ends included; nothing when a10 and a11 are both transparent.
void dline(GEstate* ge, CvtFileRec* rec, int x0, int y0, int x1, int y1, int a7, int a8, void* a9,
           int a10, int a11, PixelFunc pixel);
// Pixel routine of fills, strokes and text: a7 is the brush size, a9 the dash pattern (or null),
// a11 the colour drawn where no fill map covers the pixel.
void transfer_pixel(GEstate* ge, CvtFileRec* rec, int x, int y, int size, int, void* dash, int,
                    int colour);
int cvt_expand_image(GEstate* ge, CvtFileRec* rec, CvtBitmap* bitmap, int x, int y);
void cvt_fill_scanline(GEstate* ge, CvtFileRec* rec, Thing* thing, int x0, int y0, int x1, int y1);
void cvt_fill_poly(GEstate* ge, CvtFileRec* rec, Thing* thing, int npaths, const int counts[],
                   const int* const points[]);
int is_filled(GEstate* ge, const GEattrs* attrs);

}  // namespace slideconv
