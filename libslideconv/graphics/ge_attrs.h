// The attribute block of the graphics model: 56 words at the head of every Thing, kept also as
// the document defaults in GEstate and as the current attributes of a CvtFileRec. The block is
// plain data (trivially copyable, exactly 224 bytes) so that it can be copied and compared word by
// word; word numbers are the ones the graphics text format and the comparison use.
#pragma once

#include <array>
#include <cstdint>

namespace slideconv {

struct GEstate;

struct GEattrs {
  std::uint32_t tagWord;          // 0: flag word
  std::uint32_t attrFlags;        // 1: flag word
  std::int32_t fillValue;         // 2: pattern number (type 0) or table index (types 1 and 6)
  std::int32_t fillType;          // 3: 0 pattern, 1 named bitmap fill, 6 gradient
  std::int32_t fillFore;          // 4: foreground colour
  std::int32_t fillBack;          // 5: background colour
  std::int32_t lineValue;         // 6: line fill index
  std::int32_t lineType;          // 7: line fill type
  std::int32_t lineFore;          // 8: line foreground colour
  std::int32_t lineBack;          // 9: line background colour
  std::int32_t lineTransparency;  // 10: drawing mode
  std::int32_t lineStyle;         // 11
  std::int32_t thickness;         // 12
  std::int32_t leftArrow;         // 13
  std::int32_t rightArrow;        // 14
  std::int32_t marker;            // 15
  std::int32_t shadowKind;        // 16: 0 none, 1 back, 2 local, 3 embossed back, 4 embossed local
  std::int32_t shadowColor;       // 17
  std::int32_t shadowX;           // 18
  std::int32_t shadowY;           // 19
  std::int32_t face;              // 20: index into the face table
  std::int32_t size;              // 21: ten-thousandths of a point
  std::int32_t underline;         // 22: 0 off, 1 on, 2 double
  std::int32_t strikeThru;        // 23
  std::int32_t bold;              // 24
  std::int32_t italics;           // 25
  std::int32_t scale;             // 26
  std::int32_t shear;             // 27
  std::int32_t angle;             // 28
  std::int32_t xOffset;           // 29
  std::int32_t subSup;            // 30
  std::int32_t para[8];           // 31-38
  std::int32_t vSpaceFirst;       // 39
  std::int32_t vSpaceLast;        // 40
  std::int32_t vSpaceLine;        // 41
  std::int32_t horJust;           // 42: 0 left, 1 center, 2 right, 3 justified
  std::int32_t verJust;           // 43: 0 top, 1 baseline, 2 bottom, 3 justified
  std::int32_t lineSpace;         // 44
  std::int32_t fieldScale[2];     // 45-46: field x and y scale
  std::int32_t shearAngle[2];     // 47-48: field shear and field angle
  std::int32_t margins[4];        // 49-52: text margins
  std::int32_t styleIndex;        // 53
  std::int32_t callbackRef;       // 54: callback number + 1, 0 for none
  std::int32_t commentIndex;      // 55
};

inline constexpr int kAttrWords = 56;
static_assert(sizeof(GEattrs) == kAttrWords * 4, "GEattrs is 56 words");

// Word-indexed view of a block (flag words are given as their bit pattern).
std::array<std::int32_t, kAttrWords> attrWords(const GEattrs& a);
std::int32_t attrWord(const GEattrs& a, int word);
void setAttrWord(GEattrs& a, int word, std::int32_t value);

// Fills the block with the document defaults.
void cvtInitAttrs(GEstate* ge, GEattrs* attrs);

// 1 when the blocks differ in a compared word (2 to 55 except 10), else 0.
int AttrCmp(GEstate* ge, const GEattrs* a, const GEattrs* b);

}  // namespace slideconv
