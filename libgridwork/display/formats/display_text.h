// Cell display text: the text that stands for a cell on the screen, in
// print, in files, in transfers and in the entry text. It follows the
// cell's kind (number, text, formula result, state, error), its number style
// and precision, the zero-value and stale-value settings and, when a width
// in characters is given, fitting: a general number loses decimals first,
// then any number is cut and ends with the value-too-big character. State
// and error words, empty and not-available cells are never fitted, repeated
// or suppressed; text kinds are never cut.
//
// Texts are at most 1096 characters. The words come from the translated
// vocabulary (formula/compiler/vocabulary.h); dates and times from the host.
#pragma once

#include <cstdint>

#include "model/formats/date_texts.h"  // kDspTextMax, the date and time texts

namespace gridwork {

struct SSContext;
struct SSCell;

// Bits of the options word of ssNewDspStr.
namespace dspopt {
inline constexpr uint32_t kShowHidden = 1u << 0;
inline constexpr uint32_t kPlainDates = 1u << 1;  // unformattable dates as numbers
inline constexpr uint32_t kSuppressZerosAlways = 1u << 2;
}  // namespace dspopt

// The display text of the cell (cell may be null: then the cell of object id
// cellIndex) into out; width -1 means no fitting. screen is non-zero for
// the sheet window; the options are clear on the screen, else bits 1 and 2.
// Returns the text's length. REQUIRES: out holds kDspTextSize bytes.
int NewDspStr(SSContext* ctx, uint32_t cellIndex, SSCell* cell, int width, char* out, int screen);
void ssNewDspStr(SSContext* ctx, uint32_t cellIndex, SSCell* cell, int width, char* out, int screen,
                 const uint32_t* options);

// Centres text in place within width characters (a text at least that long
// stays). REQUIRES: text holds width + 1 bytes.
void center(SSContext* ctx, char* text, int width);

}  // namespace gridwork
