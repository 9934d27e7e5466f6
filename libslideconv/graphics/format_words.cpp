// The value-word tables of the graphics text format. See format_words.h.
#include "graphics/format_words.h"

namespace slideconv {

// Runs parallel to pnm2, so an entry added or moved here needs the same change there: position 3
// is TEXT here and .STR there. formatWordCount gives 14 for either table, one more than
// kSegmentNames, because it counts the region entry too.
const char* const pnm[] = {"EMPTY",        "TEXTBOX", "IMAGE",    "TEXT",      "POLYLINE",
                           "STROKE",       "GROUP",   "LINE",     "RECTANGLE", "ELLIPSE",
                           "REGULAR_POLY", "INSET",   "TEMPLATE", "REGION",    nullptr};
const char* const pnm2[] = {".VOID", ".TXT", ".IMG",  ".STR", ".POL", ".STK", ".GRP", ".LINE",
                            ".RECT", ".ELL", ".RPOL", ".INS", ".TMP", ".RGN", nullptr};

const char* const lst[] = {"SOLID", "DASHED", "DOTTED", "DASH_DOT", nullptr};
const char* const aro[] = {"LAST_END", "FIRST_END", "RESERVED", "BOTH_ENDS", nullptr};
const char* const art[] = {"ARROW1", "ARROW2", "ARROW3", "ARROW4", nullptr};
const char* const lth[] = {"VERY_THIN",   "THIN",        "MEDIUM", "THICK", "VERY_THICK",
                           "(UNDEFINED)", "(UNDEFINED)", "NONE",   nullptr};
// Parallel to lth, without an end marker: THICK at position 3 gives 40, NONE at 7 gives 0.
const std::int32_t lth2val[] = {1, 14, 27, 40, 54, 1, 1, 0};
const char* const fnt1[] = {"SERIF1", "SANS1", "MONO1", "SYMBOL1", "SERIF2", "SANS2",  "SYMBOL2",
                            "",       "FACE8", "FACE9", "FACE10",  "FACE11", "FACE12", nullptr};
const char* const fnt2[] = {"REGULAR", "PLAIN", "MONOSPACE", "OTHER", nullptr};
// Indexed by position in fnt1, so FACE8 gives Avant Garde.
const char* const fnt[] = {"Times",
                           "Helvetica",
                           "Courier",
                           "Symbol",
                           "Bookman",
                           "",
                           "Zapf Dingbats",
                           "",
                           "Avant Garde",
                           "Helvetica Narrow",
                           "New Century Schoolbook",
                           "Palatino",
                           "Zapf Chancery",
                           nullptr};
const char* const siz[] = {"PT10", "PT12", "PT14", "PT18", "PT6", "PT8", "PT24", "PT36", nullptr};
// In ten-thousandths of a point, in the order of siz, which is not ascending: PT6 at position 4
// gives 60000.
const std::int32_t siz2val1[] = {100000, 120000, 140000, 180000, 60000, 80000, 240000, 360000};
const char* const siz1[] = {"SMALL", "MEDIUM", "LARGE", "EXTRA_LARGE", nullptr};
// LARGE at position 2 gives 3, which is PT18 in siz and 180000 in siz2val1.
const std::int32_t siz1val[] = {5, 1, 3, 7};
const char* const jst[] = {"LEFT", "CENTER", "RIGHT", "JUSTIFIED", nullptr};
const char* const vjst[] = {"TOP", "BASELINE", "BOTTOM", "JUSTIFIED", nullptr};
const char* const und[] = {"OFF", "ON", "DOUBLE", "THRU", nullptr};
const char* const cmp[] = {"RAW", "RUN", "LZW", nullptr};
const char* const enc[] = {"HEX", "BIT6", nullptr};
const char* const tst[] = {"OFF", "ON", nullptr};
// Not reversible, since old colours 1, 2 and 3 all become index 1. The index must be 0 to 15.
const std::int32_t clr2val[16] = {2, 1, 1, 1, 7, 32, 12, 46, 17, 22, 6, 41, 3, 11, 43, 21};

// A null table counts as 0 words. The scan stops only at a null entry, so a table without one
// would be read past its end.
int formatWordCount(const char* const* table) {
  int n = 0;
  while (table && table[n]) ++n;
  return n;
}

}  // namespace slideconv
