// The display subsystem's records in the sheet context and the document
// globals: the number-format symbols, the display setup with the timer list
// and the pending macro error, the state the format and border queries keep
// between calls, the colour table, the custom styles and a
// sheet's row and column format tables (buckets, entries and slot arrays are
// task blocks of the context's owner, owned by the sheet).
//
// The constructors make these records zero-filled; the display work fills
// them. Texts, entry arrays and timer entries are task blocks of the
// context's owner.
#pragma once

#include <cstdint>

#include "state/cell.h"

struct _XGC;

namespace gridwork {

// A rectangle in pixels (or mils where said).
struct SSRect {
  int32_t x, y, width, height;
};

// The rectangle that the painting of one screen row touched, {left, top,
// right, bottom}; `empty` until the first rectangle is added, so that a
// rectangle at x 0 counts.
struct SSDamage {
  int32_t left, top, right, bottom;
  int32_t empty;
};

// What the sheet window's drawing keeps in the context: the main and XOR
// drawing contexts (made with the first window, shared by all), the two
// clip rectangles, the geometry of the grid that the layout computes, the
// pointer's stroke state, the painting's damage and spill state, the two
// highlight blocks of the selection (x -999 when empty) and the rows
// waiting for automatic heights.
struct SSScreenState {
  _XGC* dspGC;
  _XGC* xorGC;
  int32_t strokeMode;
  int32_t pendingObjKind;
  SSRect appClipRect;
  SSRect restrictRect;
  int32_t rowPitch;  // character height in pixels plus rowGapPx
  int32_t rowPitchLess1;
  int32_t pointerOffsetY;
  int32_t bottomRowWhole;    // the last screen row ends inside the grid
  int32_t rightRoom;         // pixels left right of the last screen column
  int32_t rowHdrChars;       // width of the row headers in characters
  int32_t headerLineHeight;  // points: the header strip and edit line
  void* headingFont;         // the headers' X font (XFontStruct)
  SSDamage damage;           // of the screen row being painted
  int32_t forceBleed;        // a spill marker changed sides in the row (SSlforce_bleed)
  SSRect hiliteBlocks[2];
  SSRect* hiliteA;          // the previous block
  SSRect* hiliteB;          // the block being extended
  SSRange autoResizeRange;  // rows and sheets whose heights are pending
  int32_t statusWarning;    // a pointer drag's refusal stands on the status line
  int32_t objectHandle;     // the handle code of a pointer drag over objects
};

// Symbols of number formatting, taken from the document's locale record.
struct SSNumFormat {
  const char* currency;  // points into the locale record
  char thousands;
  char fill;  // the overflow mark, "*"
  char decimal;
  char negative[2];  // characters around a negative value
  uint32_t flags;    // bit 0 currency after the value, bit 1 always set
};

struct SSTimerItem;  // formula/recalc/timer_list.h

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
  SSTimerItem* timers;    // the timer list
  SSTimerItem* pending;   // entries made while formulas are calculated
  int32_t updateRequest;  // set by every change of the timer list
  // The date and time every NOW computed during a display pass or a
  // background calculation gives; 0 or -1.0 when none is set (NOW reads the
  // clock).
  double passTimestamp;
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

// The format of one row or column: its number, the attribute index of the
// whole row or column (0 for a row entry made only to hold slots), and for a
// row the empty-cell slots indexed by column (0 no override, 1 the default
// cell attribute, any other value that attribute index).
struct SSRowColFormat {
  uint16_t number;
  uint16_t attr;
  int16_t slotCount;
  uint16_t* slots;  // slotCount long, owned by the entry
};

// The entries of one bucket: exactly count long; sorted by number while
// the flag is set.
struct SSRowColBucket {
  SSRowColFormat* entries;
  uint16_t sorted : 1;
  uint16_t count : 15;
};

// One of a sheet's two format tables: bucket k holds the numbers that are
// k mod 253; count is the number of entries of all buckets.
struct SSRowColTable {
  SSRowColBucket* buckets[kRowColFormatBuckets];
  int32_t count;
};

// What the row and column format queries keep from one call to the next
// until a reset: the gathering flags (font word, colour, number style,
// precision, horizontal alignment, wrap: 0 nothing gathered, 1 one value
// held in the caller's result, 2 a later value differed), the scratch cell
// whose attribute index each row or column lends in turn, and the results
// of the queries that gather into variables of their own (GetRowColAttrs,
// and the alignment and wrap of GetRowColStyle), kept for the next call of
// the gathering. Per context, since two sheet tasks may run between the
// calls of one gathering.
struct SSFormatGathering {
  int8_t flags[6];
  SSCell scratch;
  uint32_t font;
  int32_t colour, style, precision, hAlign, wrap;
};

// The border query's comparison: the first position's borders and shading,
// the last compared ones, and 255 in the mixed masks where a later position
// differed.
struct SSBorderComparison {
  uint8_t firstBorders[16];
  uint8_t firstShades[4];
  uint8_t lastBorders[16];
  uint8_t lastShades[4];
  uint8_t mixedBorders[16];
  uint8_t mixedShades[4];
  int32_t haveFirst;
};

struct SSDisplayQueries {
  SSFormatGathering gathering;
  SSBorderComparison borders;
};

}  // namespace gridwork
