// The database record of the sheet context: what the last criteria
// selection (GetRowList) and the database functions left. Made zero-filled
// with the context; every selection and every database function call
// rewrites it, and nothing in it outlives the call that reads it.
#pragma once

#include <cstdint>

#include "model/cell.h"

namespace gridwork {

struct SSDbState {
  int32_t errorCode;  // 0 none, 1 an argument failure, 9 and 19-34 criteria errors
  SSRange range;      // the database range of the running selection
  int32_t dataRows;   // its rows below the heading row
};

}  // namespace gridwork
