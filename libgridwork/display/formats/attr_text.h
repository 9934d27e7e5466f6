// The attribute text: the written form of a cell's character attributes
// (SSFontInfo word), text colour and wrap setting, stored by the native file
// between the two bars of a style text and in its attribute entries.
//
// Grammar: items separated by "," or blanks. Seven keywords from the host's
// message catalogue (bold on, bold off, italic on, italic off, single,
// double and no underline, in that order; "B,NB,I,NI,U,UU,NU" in the
// shipped catalogue); the fixed keywords "TF<digits>" typeface index,
// "P<number>" point size, "FG<digits>" colour index, "fg" automatic colour
// (253), "WT" wrap on and "WTO" wrap off. Unknown items are ignored; typeface
// indexes and point sizes keep their low 8 bits.
//
// The keyword list is loaded once per process (messages 20702 for writing,
// 20726 for reading, whichever comes first) and kept in Attr_check_str.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// SSFontInfo: bits 0-7 typeface (255 unset), 8-15 point size (255), 16-17
// bold (3), 18-19 italic (3), 20-22 underline (7).
using SSFontInfo = uint32_t;

inline constexpr int kAttrCheckSize = 200;
// Longest attribute text make_attr_str writes, terminator included.
inline constexpr int kAttrTextSize = 256;

extern char Attr_check_str[kAttrCheckSize];

// Loads the keyword list from the message (when still empty). A message that
// is missing or longer than 199 characters leaves the shipped list in place
// and is reported to the fault hook.
void get_attribute_string(SSContext* ctx, int32_t messageNumber);

// Writes the attribute text of the font word, colour and wrap setting into
// out; returns 1. REQUIRES: out holds kAttrTextSize bytes.
int make_attr_str(SSContext* ctx, char* out, SSFontInfo fontWord, int colour, int wrap);
// Reads an attribute text: changes the named parts of *fontWord and sets
// *colourOut and *wrapOut (255 and 3 when the text names none).
void MakeAttrs(SSContext* ctx, const char* text, SSFontInfo* fontWord, int* colourOut,
               int* wrapOut);

// The file's colour and point-size words: "fg" for 253, "bg" for 254, else
// "FG" (foreground) or "BG" and the index; "P" and the size without
// decimals. REQUIRES: out holds 16 bytes (colour) and 32 bytes (size).
void getColorStr(SSContext* ctx, int colour, char* out, int foreground);
void getPointSizeStr(SSContext* ctx, double size, char* out);

}  // namespace gridwork
