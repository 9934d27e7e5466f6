// The value-word tables of the graphics text format: segment names, line styles, arrows,
// thicknesses, faces, sizes, justifications, underline and switch words, image compressions and
// encodings, and the old colour numbers. Each table is constant data ended by a null entry; a
// word's value is its position. Entries that can never be read ("(UNDEFINED)", an empty face word)
// keep their place so that the later words keep their values.
#pragma once

#include <cstdint>

namespace slideconv {

// Segment names by kind: long names (accepted on reading) and short names (written).
extern const char* const pnm[];
extern const char* const pnm2[];
inline constexpr int kSegmentNames = 13;  // .VOID to .TMP; .RGN is never read

extern const char* const lst[];  // line styles
extern const char* const aro[];  // arrow ends
extern const char* const art[];  // arrow types
extern const char* const lth[];  // line thicknesses
extern const std::int32_t lth2val[];
extern const char* const fnt1[];  // face words
extern const char* const fnt2[];  // face kinds
extern const char* const fnt[];   // face names by face word
extern const char* const siz[];   // point sizes
extern const std::int32_t siz2val1[];
extern const char* const siz1[];  // size names, read as the siz indices of siz1val
extern const std::int32_t siz1val[];
extern const char* const jst[];         // horizontal justifications
extern const char* const vjst[];        // vertical justifications
extern const char* const und[];         // underline kinds
extern const char* const cmp[];         // image compressions
extern const char* const enc[];         // image encodings
extern const char* const tst[];         // OFF and ON as the writer spells 0 and 1
extern const std::int32_t clr2val[16];  // old colour numbers to default-palette indices

// Number of words of a table (its null end not counted).
int formatWordCount(const char* const* table);

}  // namespace slideconv
