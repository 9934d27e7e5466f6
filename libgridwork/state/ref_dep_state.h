// The context's precedent and dependent lists (display/ref_dep_lists.h): the
// entries of each list and the related items of an entry, all task blocks of
// the context's owner. An entry's flags: bit 0 on screen, bit 1 precedent
// list, bit 2 dependent list.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

namespace refdep {
inline constexpr uint32_t kOnScreen = 1u << 0;
inline constexpr uint32_t kPrecedent = 1u << 1;
inline constexpr uint32_t kDependent = 1u << 2;
inline constexpr uint16_t kCellItem = 1;
inline constexpr uint16_t kRangeItem = 2;
}  // namespace refdep

// A related cell (kind 1, place.firstRow/firstColumn/firstSheet read as an
// SSCoord) or range (kind 2); shown is 1 when it is to be drawn.
struct SSRefDepItem {
  SSRange place;
  uint16_t kind;
  uint16_t shown;
};

struct SSRefDepEntry {
  SSCoord cell;
  SSRefDepItem* items;  // null when none
  int32_t itemCount;
  uint32_t flags;
};

struct SSRefDepList {
  SSRefDepEntry* entries;
  int32_t count;
};

struct SSRefDepLists {
  SSRefDepList precedents;
  SSRefDepList dependents;
};

}  // namespace gridwork
