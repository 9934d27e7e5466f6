// The dependency grid's records and its part of the sheet context
// (formula/recalc/dependency_grid.h): range and name records with their
// sorted dependents, and the two 253-bucket hashes that find them.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

inline constexpr int kRngHashBuckets = 253;

// Bit of SSGridRangeRec::flags: the record is counted as empty.
inline constexpr uint32_t kGridRecEmpty = 1u << 0;

struct SSGridRangeRec {
  SSRange range;        // absolute and ordered
  int32_t* dependents;  // ascending cell (or chart or name) ids; null when none
  int32_t dependentCount;
  uint32_t flags;
};

struct SSGridNameRec {
  char* name;            // own NUL-terminated copy
  SSGridRangeRec entry;  // blocks point at this embedded record
};

// A hash bucket; entries are SSGridRangeRec* or SSGridNameRec* by table.
struct SSGridBucket {
  int32_t count;
  void** records;
};

// The grid's part of the sheet context.
struct SSRngHash {
  SSGridBucket** ranges;  // 253 buckets of range records
  SSGridBucket** names;   // 253 buckets of name records
  int32_t rangeRecords;
  int32_t emptyRangeRecords;
  int32_t nameRecords;
  int32_t emptyNameRecords;
  int32_t redefinitions;
};

}  // namespace gridwork
