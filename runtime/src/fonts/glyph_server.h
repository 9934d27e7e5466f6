// The glyph font server interface. This library is built without a server:
// every entry is a stub that reports that no server is there, so no
// glyph-server font ever exists and every wrapper takes the X road. The
// entries stay so that the font runtime's calls keep their places.
#pragma once

#include <X11/Xlib.h>

#include "runtime/font_records.h"

namespace wqrt {

// The number of the extension record that marks a glyph-server font.
constexpr int kGlyphServerExtension = 0x7ffffd;
// The marker in a glyph-server font's first word (the same number).
constexpr int kGlyphServerMarker = 8388605;

// True for a font whose extension record carries the glyph-server number.
// Null fonts and fonts without an extension record are ordinary X fonts.
bool IsGlyphServerFont(const XFontStruct* font);

}  // namespace wqrt

extern "C" {

void wqgfsStartFontManager(void);
void wqgfsInit(void);
// 0: an ordinary X font name; the record output is left untouched.
int isGFSxlfdName(const char* name, FontRecord** record);
// 0: no server is present.
int haveGFSServer(void);
// Null: the server font could not be opened.
XFontStruct* wqgfsOpenFont(const char* face, int resolution, int size, FontRecord* record);
void wqgfsInitCharStruct(void);
int wqgfsDrawString(Display* display, Drawable drawable, GC gc, XFontStruct* font, int x, int y,
                    const char* chars, int count);
int wqgfsWDrawString(Display* display, Drawable drawable, GC gc, XFontStruct* font, int x, int y,
                     const void* chars, int count);
int wqgfsFreeFontStruct(XFontStruct* font);
void wqgfsFreeAllPLetters(void);
int wqRealDisplayResolution(void);

}  // extern "C"
