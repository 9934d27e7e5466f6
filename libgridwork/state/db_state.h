// The database record of the sheet context: what the last criteria
// selection (GetRowList) and the database functions left, and the state of
// a database view. Made zero-filled with the context; every selection and
// every database function call rewrites the first three fields. The saved
// view and the view flag live from showing a database view until it is
// left.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

inline constexpr int kDbSavedViewMax = 30;  // sheet prefix and view name, below this length

struct SSDbState {
  int32_t errorCode;  // 0 none, 1 an argument failure, 9 and 19-34 criteria errors
  SSRange range;      // the database range of the running selection
  int32_t dataRows;   // its rows below the heading row
  int32_t viewShown;  // the current window shows a database view
  // The view kept when the database view was shown ("prefix:zzz<n>"),
  // empty when none.
  char savedView[kDbSavedViewMax];
};

}  // namespace gridwork
