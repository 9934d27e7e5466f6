// One entry of a window's list of the objects it shows: the entry's own task
// copy of the object's name (the key) and the object's rectangle in the
// window. Entries are snapshots, valid until the next layout of the
// window's objects.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSWinObjEntry {
  char* name;
  int32_t x, y, width, height;
  uint8_t handlesDrawn;  // 1 while the selection handles are drawn in the window
};

}  // namespace gridwork
