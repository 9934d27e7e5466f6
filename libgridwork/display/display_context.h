// The display subsystem's records in the sheet context and the document
// globals: the number-format symbols, the display setup, the colour table,
// the custom styles and a sheet's row and column formats.
//
// The constructors make these records zero-filled; the display work fills
// them. Texts and entry arrays are task blocks of the context's owner.
#pragma once

#include <cstdint>

namespace gridwork {

// Symbols of number formatting, taken from the document's locale record.
struct SSNumFormat {
  const char* currency;  // points into the locale record
  char thousands;
  char fill;
  char decimal;
  char negative[2];  // characters around a negative value
  uint32_t flags;    // bit 0 currency after the value, bit 1 always set
};

// The display parameters of the context.
struct SSDisplaySetup {
  int32_t params[5];        // fixed display parameters (InitDispSetup)
  int32_t lineAttrs[8];     // the line-attribute block (SSInitLineAttrs)
  void* timers;             // timed attributes and NOW timers
  int32_t timerCount;
};

struct SSColorEntry {
  uint32_t cmyk;
  uint32_t flags;
  char* name;
};

struct SSColorTable {
  int32_t count;
  SSColorEntry* entries;
};

struct SSCustomStyle {
  char* name;
  char* definition;  // null when absent
};

struct SSCustomStyles {
  int32_t count;
  SSCustomStyle* entries;
};

inline constexpr int kRowColFormatBuckets = 253;

// A sheet's row and column formats: two tables of 253 buckets, null until a
// row or column gets a format of its own.
struct SSRowColFormat {
  void** rows;
  void** columns;
};

}  // namespace gridwork
