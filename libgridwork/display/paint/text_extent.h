// Text widths in X fonts for the painters, and the font of a drawing
// context.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace gridwork {

struct SSContext;

// Sets the context's font.
void SSSetGCFont(SSContext* ctx, XFontStruct* font, GC gc);
// Width in pixels; 0 for length 0.
int32_t SSTxExtent(SSContext* ctx, XFontStruct* font, const char* text, int32_t length);
// The width plus the right overhang of the last character (unless a blank),
// and the font's ascent and descent; all 0 for length 0.
int32_t SSTxExtent16(SSContext* ctx, XFontStruct* font, const char* text, int32_t length,
                     int32_t* ascent, int32_t* descent);

}  // namespace gridwork
