// Number formatting: the one routine that turns a double into the text of a
// number style (general, fixed, scientific, currency, comma, percent) with a
// precision of 0 to 9 decimals or as needed (15), in the punctuation of the
// document's SSNumFormat.
//
// Rounding is the formatter's own: moderate values get an addend a little
// above half a unit of the last kept decimal and are truncated, so decimal
// values such as 2.675 round up; at most 15 significant digits are shown and
// later ones print as "0". Nothing here keeps state except the process-wide
// negative-parentheses setting, read once from the user profile.
#pragma once

#include <cstdint>

#include "state/display_context.h"

namespace gridwork {

// Number-format type codes (the number style of a cell).
namespace numstyle {
inline constexpr int kLogical = 1;
inline constexpr int kGeneral = 2;
inline constexpr int kFixed = 3;
inline constexpr int kScientific = 4;
inline constexpr int kCurrency = 5;
inline constexpr int kComma = 6;
inline constexpr int kPercent = 7;
inline constexpr int kDate = 8;
inline constexpr int kGraph = 9;
inline constexpr int kTime = 10;
inline constexpr int kDefaultNumber = 11;
inline constexpr int kUserX = 12;
inline constexpr int kUserY = 13;
inline constexpr int kEntry = 16;     // general, as needed: the entry text of a cell
inline constexpr int kAsNeeded = 15;  // precision: as many decimals as needed
}  // namespace numstyle

// Longest text of the part forms below, terminator included: 309 integer
// digits with their separators, 15 decimals, marks and a 15-character symbol.
inline constexpr int kNumTextSize = 512;

extern const double prec_table[16];
extern const double powersOf10Table[10];

// Writes the terminated text of value in the type and precision into out,
// cut to outSize - 1 characters and then ended with the overflow mark (see
// the .cpp). full = 0 limits the precision to 9 and lets general switch to
// exponent form; full = 1 keeps precisions up to 15 and never switches.
// Unknown types give an empty text. Nothing is written when outSize is 0.
void FmtNumber(const SSNumFormat* numFormat, double value, int16_t type, int precision, char* out,
               int outSize, int full);

// The part forms. REQUIRES: out holds kNumTextSize bytes.
// Comma form: thousands groups and the negative marks.
void FmtComma(const SSNumFormat* numFormat, double value, int precision, char* out);
// Currency with the symbol before / after the number.
void FmtMoney(const SSNumFormat* numFormat, double value, int precision, char* out);
void FmtMoneyT(const SSNumFormat* numFormat, double value, int precision, char* out);
// Plain decimal form with the 15-digit limit; the text length goes to length.
void do_basic(const SSNumFormat* numFormat, double value, int precision, char* out,
              int16_t* length);
// Integer part and decimals (0-9) of an already rounded value, with "." as
// the point. REQUIRES: out holds 32 bytes; |value| < 2^31.
void ssFloatFormat(char* out, double value, int decimals);

}  // namespace gridwork
