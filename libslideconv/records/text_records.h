// Parsed records of the text, style, font and field atoms, and the readers of the character and
// paragraph formats that the style runs and master styles share.
#pragma once

#include <cstdint>
#include <string>

#include "records/shape_records.h"

namespace slideconv {

class ppt_iobuf;

// A 97 character format; a field is read only when its mask bit is set, else it stays as it was.
// Mask 0x10000 font, 0x20000 size, 0x40000 colour, 0x80000 position, 0x200000 old far-east
// font, 0x400000 ANSI font, 0x800000 symbol font; any of bits 0 to 15 the style word (bit 0 bold,
// 1 italic, 2 underline, 4 shadow, 8 strike-through, 9 emboss).
struct PSR_CharFormatAtom {
  std::uint32_t mask;
  std::uint16_t font, oldFarEastFont, ansiFont, symbolFont;
  std::int32_t size;
  std::uint16_t style;
  PSR_GrColorAtom color;
  std::int32_t position;
};

// A 97 paragraph format. Mask 0x0F bullet flags (bit 0 has bullet), 0x10 bullet font, 0x20
// bullet colour, 0x40 bullet size, 0x80 bullet character, 0x100 left margin, 0x400 indent, 0x800
// alignment (0 left, 1 centre, 2 right, 3 justify), 0x1000 line spacing, 0x2000 space before,
// 0x4000 space after, 0x8000 default tab size, 0x10000 font alignment, 0x100000 tab stops (only
// their count is kept), 0xE0000 wrap flags, 0x200000 text direction.
struct PSR_ParaFormatAtom {
  std::uint32_t mask;
  std::uint16_t bulletFlags, bulletChar, bulletFont;
  std::int32_t bulletSize;
  PSR_GrColorAtom bulletColor;
  std::int32_t leftMargin, indent, alignment, lineSpacing, spaceBefore, spaceAfter, fontAlign;
  std::uint16_t wrapFlags, textDirection, defaultTab, tabCount;
};

// The 95 formats, 24 and 52 bytes. Of the paragraph's nine values, values[3] is the indent
// level (0x1000 added in some files) and values[4] the alignment.
struct PSR_CharFormatAtom95 {
  std::int16_t font;
  std::int32_t size;
  std::uint16_t style;
  PSR_GrColorAtom color;
};
struct PSR_ParaFormatAtom95 {
  std::uint8_t flags;
  PSR_GrColorAtom bulletColor;
  std::uint16_t bulletChar;
  std::int32_t values[9];
};
inline constexpr int kCharFormat95Bytes = 24;
inline constexpr int kParaFormat95Bytes = 52;

// The 95 text atom; only its rectangle is used by the conversion.
struct PSR_TextAtom {
  std::int32_t value;
  std::uint8_t bits[6];  // widths 2, 2, 2, 4, 4 and 2 bits
  std::int32_t value2, value3;
  PSR_GRectAtom rect;
};

// Which page furniture a HeadersFooters container shows; the flags are 0 or 1.
struct PSR_HeadersFootersAtom {
  std::int32_t hasDate, hasTodayDate, formatId, hasUserDate, hasSlideNumber, hasHeader, hasFooter;
};

// The longest font name of a font entity, in characters.
inline constexpr int kFontNameChars = 32;

// Read the fields their mask names, in the atom's order. 0.
int readCharFormatAtom(ppt_iobuf* reader, PSR_CharFormatAtom* format);
int readParaFormatAtom(ppt_iobuf* reader, PSR_ParaFormatAtom* format);
int readCharFormatAtom95(ppt_iobuf* reader, PSR_CharFormatAtom95* format);
int readParaFormatAtom95(ppt_iobuf* reader, PSR_ParaFormatAtom95* format);

// A font entity's name, zero-filled, and the bytes around it (97: the name padded to 64 bytes,
// then 4 bytes; 95: 28 bytes, then 32 8-bit characters). 0.
int readFontEntityName(ppt_iobuf* reader, bool format95, std::uint16_t name[kFontNameChars + 1]);

// The bytes of a 97 CString's 16-bit text: a unit below 0x100 is its byte, any other "?", and a
// zero unit (or an odd last byte) ends the text.
std::string ppt_narrow_cstring(const std::uint8_t* data, int length);

}  // namespace slideconv
