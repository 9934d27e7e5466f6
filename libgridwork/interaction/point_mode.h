// Point mode: while a formula is typed, a range picked with the keys or the
// pointer is shown highlighted in one window and its reference goes into
// the edit line. The record lives in the sheet context, zero-filled (no
// point range shown) until point mode fills it.
#pragma once

#include <cstdint>

#include "model/cell.h"

namespace gridwork {

struct SSContext;

// The longest reference text that point mode writes into a formula.
inline constexpr int kPointTextMax = 1100;

struct SSPointMode {
  SSRange range;      // the picked range
  SSCoord anchor;
  int32_t shown;      // the range is shown highlighted
  int32_t window;     // index of the window it is shown in
  int32_t on;         // point mode is on
  SSCoord cell;       // start cell of the picked range
  char inserted[kPointTextMax];  // the reference text placed so far, "" none
  int32_t insertPos;             // where it was placed in the edit text
};

// 1 while a reference is being picked into a formula.
int ssPointModeOn(SSContext* ctx);
// Leaves point mode and puts the cell cursor back on the open cell.
void PointOff(SSContext* ctx);
// The reference text of a repeated pick: the new range written relative to
// the previous one and its text.
void ssGetPointRangeStr(SSContext* ctx, char* out, int size, const SSRange* range,
                        const SSRange* previous, const char* previousText);
// An arrow key in point mode moves the picked reference (vertical 1: up and
// down). useCell: move *cell instead of the point cell. Result 0.
int ssPointModeArrow(SSContext* ctx, int useCell, int direction, SSCoord* cell, int vertical);

}  // namespace gridwork
