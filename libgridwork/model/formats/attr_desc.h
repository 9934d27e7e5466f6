// The full, unpacked attribute description of one cell: what the style text
// of the native file says and what the file writer is given for each
// attribute record. Every field has an "unset" value (ssInitAllCellAttrs).
// Also the tests and defaulting of the packed character-attribute word.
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
// 1 unless face, size, bold, italic and underline are all unset.
int ssHasAttrs(uint32_t word);
// Unset bold, italic and underline become off; unset face and size the
// document's default face and size.
void ssSetDefaultAttrs4(SSContext* ctx, uint32_t* word);
// Unset bold, italic and underline become the document's defaults; face and
// size as ssSetDefaultAttrs4. The size.
int ssSetDefaultAttrs(SSContext* ctx, uint32_t* word);
// 1 unless horizontal and vertical alignment are 7 and wrap 3.
int ssHasAlign(const SSAttrDesc* desc);
// Zeroed with the first byte 255 (unset).
void initLineType(SSBorderLine* line);
void initShades(SSShade* shade);
void initBorders(SSBorderLine lines[4]);

}  // namespace gridwork
