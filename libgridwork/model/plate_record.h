// The sheet record: one per sheet 0-255 in the document globals' array,
// indexed by sheet number. The special plates 256-259 have only a row table.
//
// The name and the object array are task blocks of the context's owner; the
// row and column formats and the grid map belong to the display and
// dependency-grid work, which free them with the sheet.
#pragma once

#include <cstdint>

#include "state/display_context.h"

namespace gridwork {

struct SSObject;

// Bits of SSPlateRec::flags.
inline constexpr uint32_t kPlateLocked = 1u << 2;

struct SSPlateRec {
  char* name;        // null for an unnamed sheet
  uint8_t lock[20];  // the sheet-lock password area
  uint32_t objectCount;
  SSObject** objects;
  SSRowColTable rowFormats;  // row and column formats
  SSRowColTable colFormats;
  void** gridMap;     // dependency-grid blocks, null until the first range
  int32_t cellCount;  // cell records on the sheet
  uint16_t gridMapWidth;
  uint16_t gridMapHeight;
  uint16_t lastColumn;  // extent of cells and formats
  uint16_t lastRow;
  uint16_t dataLastColumn;  // extent of cells
  uint16_t dataLastRow;
  uint32_t flags;
  // Columns and rows the Java client knows of the sheet (0 until it asked).
  uint16_t clientColumns;
  uint16_t clientRows;
};

}  // namespace gridwork
