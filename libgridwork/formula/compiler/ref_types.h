// The shapes references take in the formula language: the relative range
// (named ranges and references that keep "$" markers) and the payload of a
// compiled range token, with the limits of the grid they are read against.
//
// An SSRelRange holds each component either as an absolute coordinate (flag
// 1) or as an offset from an origin cell (flag 0); text parsed into it keeps
// the coordinates as written, and making them relative is the caller's step.
#pragma once

#include <cstdint>

namespace gridwork {

inline constexpr int32_t kLastRow = 32766;   // rows 0..32766, written 1..32767
inline constexpr int16_t kLastColumn = 701;  // columns 0..701, written A..ZZ
inline constexpr int16_t kLastSheet = 255;   // sheets 0..255, written A..IV
inline constexpr int32_t kRowWrap = 32767;   // added to a negative row
inline constexpr int16_t kColumnWrap = 702;  // added to a negative column
inline constexpr int16_t kSheetWrap = 256;   // added to a negative sheet

struct SSRelRange {
  int32_t firstRow;
  int32_t secondRow;
  int16_t secondColumn;
  int16_t firstColumn;
  int16_t firstSheet;
  int16_t firstColumnAbs;
  int16_t firstRowAbs;
  int16_t firstSheetAbs;
  int16_t secondSheet;
  int16_t secondColumnAbs;
  int16_t secondRowAbs;
  int16_t secondSheetAbs;
};
static_assert(sizeof(SSRelRange) == 28);

// One corner of a compiled range token: relative components are offsets from
// the formula's origin cell (16-bit arithmetic), absolute ones coordinates.
struct SSRefCorner {
  int16_t column;
  int16_t row;
  int16_t sheet;
  int16_t columnAbs;
  int16_t rowAbs;
  int16_t sheetAbs;
};

// The payload of a range token (type 15), after its type and ordinal words.
struct SSRangeRefPayload {
  SSRefCorner first;
  SSRefCorner second;
};
static_assert(sizeof(SSRangeRefPayload) == 24);

}  // namespace gridwork
