// Arrow heads and markers at the ends of open paths, and the integer square root they use. An
// arrow head is built from the path's end point, the direction towards the first point lying
// clearly away from it, the arrow size of the line thickness and one of twelve styles; its boxes
// grow a Thing's expanded bounds.
#pragma once

#include <cstdint>

#include "runtime/ge_records.h"

namespace slideconv {

struct GEstate;
struct GEbox;
struct Thing;

struct GEarrow {
  std::int32_t tip_x, tip_y;
  std::int32_t dx, dy;  // tip minus the direction point
  std::int32_t length;  // pythag(dx, dy)
};

// Room of each of the two paths gCreateArrowPath fills.
inline constexpr int kArrowPathRoom = 10;

// The boxes of the heads at the start and the end of the first path (each starts as that end
// point); 0 and both boxes untouched when the Thing has no points.
int gGetArrowSize(GEstate* ge, const Thing* t, GEbox* startBox, GEbox* endBox);
// The arrow at the start (left arrow word) or the end (right arrow word); the style, 0 for none.
int gCalcArrow1(GEstate* ge, const GEpath* path, const Thing* t, GEarrow* out);
int gCalcArrow2(GEstate* ge, const GEpath* path, const Thing* t, GEarrow* out);
// The head and the bar (styles 4 to 7) of one arrow into out[0] and out[1], whose point and
// control-point arrays hold kArrowPathRoom entries; style is the arrow style less one.
void gCreateArrowPath(GEstate* ge, const GEarrow* arrow, int sizeX, int sizeY, int style,
                      GEpath* out);
int gsetArrowSize(GEstate* ge, int thickness);
void mrkrSize(GEstate* ge, int index, int* width, int* height);
// Integer square root of a * a + b * b.
int pythag(GEstate* ge, int a, int b);

}  // namespace slideconv
