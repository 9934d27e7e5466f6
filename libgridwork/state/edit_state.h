// The cell editing session's record in the sheet context: which window has
// its cell open, where editing began, the text-cursor mode, and the
// snapshot of the last cell touched that the command-status queries read.
// Zero-filled with the context; SSInitGlobals sets the values that do not
// start at 0 (the window index -1).
#pragma once

#include <cstdint>

#include "state/cell.h"
#include "state/line_editor.h"

namespace gridwork {

inline constexpr int kEditViewTextBytes = 256;

// The last cell touched (SSStoreLastCell): its place, and its image, all 0
// when no cell stood there.
struct SSLastCell {
  SSCoord at;
  double value;
  int16_t kind;
  int16_t face;
  int16_t fontSize;
  int16_t fontSize2;
  uint8_t bold, italic, underline, visibility;  // 2 bits each
  uint8_t borders[4][4];                        // top, bottom, left, right
  uint8_t shades[4];
  int16_t style;
  int16_t precision;
  uint8_t align[2];  // 3 bits each
  uint8_t protection;
  char displayText[kEditTextMax + 1];
  char entryText[kEditTextMax + 1];
};

// The load-cell hook of a typed entry (SSPreEntryHook): the cell it runs
// for, while it runs (the hook's own puts there are noted, not hooked again)
// and then while the entry is stored (that put is not hooked a second time).
struct SSEntryHook {
  SSCoord cell;
  uint8_t state;  // 0 none, 1 the hook runs, 2 the entry is being stored
  uint8_t wrote;  // the hook put something into the cell
};

struct SSEditState {
  uint16_t winNumber;  // the editing window's index + 1; 0 idle
  int32_t winIndex;    // the same without the offset; -1 idle
  int32_t viewAtStart;
  char viewTextAtStart[kEditViewTextBytes];
  SSRange arrayRange;      // the array formula holding the open cell
  int32_t changeCounter;   // entries handed to LoadCell
  int16_t textCursorMode;  // the arrows move the text cursor
  int16_t postSuppressed;  // posting stops after the address box
  SSLastCell lastCell;
  SSEntryHook entryHook;
};

// 1 while a cell is open.
inline bool EditIsOpen(const SSEditState& e) { return e.winNumber != 0; }

}  // namespace gridwork
