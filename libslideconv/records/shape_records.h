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

// The shape id and flags of a DRAWSp record.
struct PSR_DRAWSp {
  std::uint32_t shapeId;
  std::uint32_t
      flags;  // 0x40 flipped horizontally, 0x80 vertically, 0x200 anchored, 0x400 background
};

// The 95 single-object attributes: words 1 to 21 (w[0] is word 1). Word 1 line-off flag, 2 line
// dash style, 4 line width index, 5 line colour, 6 line back colour, 7 fill-off flag, 8 fill
// kind, 9 fill parameter, 11 fill colour, 12 fill back colour; 10 and 18 to 21 stay 0, 3 and
// 13 to 17 are kept unused. Colours carry their index in the top byte (254: RGB).
struct PSR_OESingleAtom {
  std::int32_t w[21];
};

// The 95 shape atom; only the shape type and the bounds are used.
struct PSR_OEShapeAtom {
  std::int32_t shapeType;
  std::int32_t word2;
  std::uint8_t bytes1[4];
  PSR_GRectAtom bounds;
  std::int32_t word3, word4;
  std::uint8_t bytes2[4];
};

// The animation settings of a shape (97 AnimationInfoAtom, 95 SSOEInfoAtom).
struct PSR_AnimationInfoAtom {
  PSR_GrColorAtom dimColor;
  std::uint32_t flags;
  std::uint32_t soundId;
  std::uint16_t orderId;
  std::uint16_t delay;
  std::uint16_t slideCount;
  std::uint8_t buildType, effect, direction, afterEffect, subEffect, oleVerb;
};

// Red, green, blue and index, one byte each. 0.
int readColorAtom(ppt_iobuf* reader, PSR_GrColorAtom* color);
// Left, top, right, bottom as signed 32-bit values; in 95 files shifted into the page as 95
// coordinates are. 0.
int readRectAtom(GEstate* ge, CvtFileRec* rec, ppt_iobuf* reader, PSR_GRectAtom* rect);

}  // namespace slideconv
