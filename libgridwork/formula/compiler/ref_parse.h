// Reference parsing: cells, ranges, whole columns and rows, sheet prefixes
// and named ranges as typed by the user or passed by macro commands, in the
// forms the reference-text writers produce; and the conversions between the
// relative range SSRelRange and SSRange.
//
// Every parser returns 1 on success and 0 on failure and never reports; a
// failed parse may leave its out record partly written. The forms whose name
// begins with ss take the default sheet; the short forms use the sheet of the
// current window's current cell. Named ranges resolve against that cell too.
//
// Grammar (letters in either case; a row is 1..32767):
//   prefix  := (sheet-name | letter [letter]) ":"
//   cell    := [prefix] letter [letter] digits            | range-name
//   rcell   := ["$"] [prefix] ["$"] letter [letter] ["$"] digits | range-name
//   range   := cell ".." cell                             | range-name
//   columns := [prefix] letter [letter] {" "} [("-" | "..") columns]
//   rows    := [prefix] digit{1,6} {" "} [("-" | "..") rows]
#pragma once

#include <cstdint>
#include <string>

#include "formula/compiler/ref_types.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSNameEntry;

// Longest text before a colon that can still be a sheet prefix.
inline constexpr int kMaxPlatePrefix = 1049;
// A range's ".." must start within this many characters.
inline constexpr int kMaxRangeSplit = 256;

// 1 when the text begins with a sheet prefix (a sheet's name, or one or two
// letters, then ":"); length counts the colon. Letters naming a sheet at or
// beyond the sheet count are refused unless a native file is read or written.
int IsPlatePrefix(SSContext* ctx, const char* text, int* length, int16_t* sheet);
// 1 when a sheet has exactly this name (the first such sheet).
int IsNamedPlate(SSContext* ctx, const char* name, int16_t* sheet);
// 1 when the text begins with a sheet prefix; the rest is copied out.
int PrsViewPlate(SSContext* ctx, const char* text, std::string* rest, int16_t* sheet);

int ssPrsCell(SSContext* ctx, const char* text, SSRange* out, int16_t defSheet);
// The cell form of ssPrsCell after its sheet prefix: one or two letters and
// the row to the end of the text, on the sheet given; 0 for anything else.
int ssPrsPlainCell(const char* text, int16_t sheet, SSRange* out);
int ssPrsRng(SSContext* ctx, const char* text, SSRange* out, int16_t defSheet);
int ssPrsArea(SSContext* ctx, const char* text, SSRange* out, int16_t defSheet);
int ssPrsCols(SSContext* ctx, const char* text, SSRange* out, int16_t defSheet);
int ssPrsRows(SSContext* ctx, const char* text, SSRange* out, int16_t defSheet);
int ssPrsRCell(SSContext* ctx, const char* text, SSRelRange* out, int16_t defSheet);
int ssPrsRRng(SSContext* ctx, const char* text, SSRelRange* out, int16_t defSheet);
int ssPrsRArea(SSContext* ctx, const char* text, SSRelRange* out, int16_t defSheet);

int PrsCell(SSContext* ctx, const char* text, SSRange* out);
int PrsRange(SSContext* ctx, const char* text, SSRange* out);
int PrsArea(SSContext* ctx, const char* text, SSRange* out);
int PrsCols(SSContext* ctx, const char* text, SSRange* out);
int PrsRows(SSContext* ctx, const char* text, SSRange* out);
int PrsRCell(SSContext* ctx, const char* text, SSRelRange* out);
int PrsRRange(SSContext* ctx, const char* text, SSRelRange* out);
int PrsRArea(SSContext* ctx, const char* text, SSRelRange* out);

// A name entry's range made absolute against the origin.
void getRngFromNameP(SSContext* ctx, const SSNameEntry* entry, SSRange* out, SSCoord origin);
// 0 when all six flags are set, else 1.
int rngIsRelative(SSContext* ctx, const SSRelRange& range);
// Copies the coordinates and marks every component absolute.
void RngToRRng(SSContext* ctx, const SSRange& range, SSRelRange* out);
// Absolute and ordered: relative components get the origin added, each pair
// is ordered, then negative components wrap (column + 702, row + 32767,
// sheet + 256).
void RRngToRng(SSContext* ctx, const SSRelRange& range, SSRange* out, SSCoord origin);

}  // namespace gridwork
