// Cell addresses, cell ranges and the 32-byte cell record.
//
// A cell record lives in the object heap (type 1, from the context's pool of
// 32-byte blocks) and is named by its object id; its size is part of the
// heap's behaviour (pool block size, the size copied into the undo journal),
// so it must stay 32 bytes.
#pragma once

#include <cstdint>

namespace gridwork {

// Address of one cell: rows 0-32766, columns 0-701, sheets 0-255 and the
// special sheets 256-259.
struct SSCoord {
  int32_t row;
  int16_t column;
  int16_t sheet;
};
static_assert(sizeof(SSCoord) == 8);

// Cell range; a first row of -1 means whole columns, a first column of -1
// whole rows.
struct SSRange {
  int32_t firstRow;
  int32_t lastRow;
  int16_t firstColumn;
  int16_t firstSheet;
  int16_t lastColumn;
  int16_t lastSheet;
};
static_assert(sizeof(SSRange) == 16);

struct SSCell {
  double value;        // number, formula result, special value; kind 101: result string id
  int32_t objId;       // shared string (text kinds) or compiled formula (formula kinds)
  int32_t bkptr;       // one inline dependent (flag bit 12) or an int array of dependents
  uint16_t attr;       // interned attribute record
  uint16_t arrayForm;  // array formula the cell belongs to, 0 = none
  int16_t kind;        // cell kind
  int16_t rtRow;       // row of the cell's last real-time item (sheet 257)
  uint32_t pos;        // bits 0-15 row, bits 16-25 column
  uint32_t flags;      // bits 0-9 plate, then the state bits
};
static_assert(sizeof(SSCell) == 32);

}  // namespace gridwork
