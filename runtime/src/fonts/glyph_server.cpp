// Glyph font server stubs (see glyph_server.h).
#include "fonts/glyph_server.h"

namespace wqrt {

// Tells a glyph-server font from an ordinary one by the first extension record on the font's list,
// and answers the font runtime's server calls with fixed results that read no argument.
bool IsGlyphServerFont(const XFontStruct* font) {
  return font != nullptr && font->ext_data != nullptr &&
         font->ext_data->number == kGlyphServerExtension;
}

}  // namespace wqrt

extern "C" {

void wqgfsStartFontManager(void) {}
void wqgfsInit(void) {}
int isGFSxlfdName(const char*, FontRecord**) { return 0; }
int haveGFSServer(void) { return 0; }
XFontStruct* wqgfsOpenFont(const char*, int, int, FontRecord*) { return nullptr; }
void wqgfsInitCharStruct(void) {}
int wqgfsDrawString(Display*, Drawable, GC, XFontStruct*, int, int, const char*, int) { return 0; }
int wqgfsWDrawString(Display*, Drawable, GC, XFontStruct*, int, int, const void*, int) { return 0; }
int wqgfsFreeFontStruct(XFontStruct*) { return 0; }
void wqgfsFreeAllPLetters(void) {}
// A constant 75; no display is asked for its resolution.
int wqRealDisplayResolution(void) { return 75; }

}  // extern "C"
