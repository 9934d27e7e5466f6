// Parsed records of the shape and drawing atoms that other families share,
// and their small field readers.
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;
struct CvtFileRec;
class ppt_iobuf;

// A presentation colour: index 254 an explicit RGB colour, other values a
// colour scheme index.
struct PSR_GrColorAtom {
  std::uint8_t red, green, blue, index;
};

struct PSR_GRectAtom {
  std::int32_t left, top, right, bottom;
};

// Red, green, blue and index, one byte each. 0.
int readColorAtom(ppt_iobuf* reader, PSR_GrColorAtom* color);

}  // namespace slideconv
