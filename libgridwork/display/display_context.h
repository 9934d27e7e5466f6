// The display subsystem's records in the sheet context and the document
// globals: the number-format symbols, the display setup with the timer list
// and the pending macro error, the colour table, the custom styles and a
// sheet's row and column formats.
//
// The constructors make these records zero-filled; the display work fills
// them. Texts, entry arrays and timer entries are task blocks of the
// context's owner.
#pragma once

#include <cstdint>

namespace gridwork {

// Symbols of number formatting, taken from the document's locale record.
struct SSNumFormat {
  const char* currency;  // points into the locale record
  char thousands;
  char fill;  // the overflow mark, "*"
  char decimal;
  char negative[2];  // characters around a negative value
  uint32_t flags;    // bit 0 currency after the value, bit 1 always set
};

struct SSTimerItem;  // display/timer_list.h

// The error a running macro command keeps instead of showing it: the command
// interface sets commandRunning while a command executes; bellmsg writes the
// number and the text (one task block, resized for each new error).
struct SSPendingMacroError {
  int32_t commandRunning;
  int32_t number;
  char* text;
  char* argument;  // written by the command interface's own error paths
};

// The display parameters of the context.
struct SSDisplaySetup {
  int32_t params[5];      // fixed display parameters (InitDispSetup)
  int32_t lineAttrs[8];   // the line-attribute block (SSInitLineAttrs)
  SSTimerItem* timers;    // the timer list
  SSTimerItem* pending;   // entries made while formulas are calculated
  int32_t updateRequest;  // set by every change of the timer list
  SSPendingMacroError pendingError;
};

// One colour: a value and a flag kept from the file's colour map (both 0
// for built-in colours) and the CMYK components.
struct SSColorEntry {
  uint32_t value : 31;
  uint32_t flag : 1;
  uint8_t c, m, y, k;
  char* name;
};

// At most 254 entries (indexes 0-253).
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
