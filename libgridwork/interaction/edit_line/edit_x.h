// The X side of the editor records, for the editor code only: the fonts a
// record refers to, typed, and the drawing connection.
#pragma once

#include <X11/Xlib.h>

#include "state/line_editor.h"

namespace gridwork {

inline XFontStruct* EditFont(const SSEditLineRec* r) {
  return static_cast<XFontStruct*>(r->editFont);
}
inline XFontStruct* AddrFont(const SSEditLineRec* r) {
  return static_cast<XFontStruct*>(r->addrFont);
}
inline XFontStruct* SymbolFont(const SSEditLineRec* r) {
  return static_cast<XFontStruct*>(r->symbolFont);
}
inline int FontHeight(const XFontStruct* f) { return f ? f->ascent + f->descent : 0; }

}  // namespace gridwork
