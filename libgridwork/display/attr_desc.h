// The full, unpacked attribute description of one cell: what the style text
// of the native file says and what the file writer is given for each
// attribute record. Every field has an "unset" value (ssInitAllCellAttrs).
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

struct SSBorderLine {
  uint8_t kind;  // line kind, 0 = none
  uint8_t thickness;
  uint8_t colour;
  uint8_t spare;
};

struct SSShade {
  uint8_t pattern;
  uint8_t foreground;
  uint8_t background;
  uint8_t spare;
};

struct SSAttrDesc {
  int32_t kindHint;  // 201 for a text style
  int32_t numStyle;
  int32_t precision;
  int32_t hAlign;
  int32_t spare;
  uint32_t fontWord;  // character attributes
  int32_t wrap;
  int32_t colour;
  int32_t vAlign;
  int32_t protection;
  int32_t visibility;
  int32_t reserved;
  SSBorderLine borders[4];  // top, bottom, left, right
  SSShade shading;
};
static_assert(sizeof(SSAttrDesc) == 68);

// Face 255, size 255, bold 3, italic 3, underline 7; other bits untouched.
void ssInitFontAttrs(SSContext* ctx, uint32_t* word);
// Zero, then every field unset: style, precision, colour and reserved 255,
// alignments 7, wrap, protection and visibility 3, the font word unset.
void ssInitAllCellAttrs(SSContext* ctx, SSAttrDesc* out);

}  // namespace gridwork
