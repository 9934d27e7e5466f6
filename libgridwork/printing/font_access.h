// INTERIM until the font runtime is merged: the five font services the
// measures need, each one call of the runtime or the host.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace gridwork {

XFontStruct* ssScreenFont(const char* face, int size, int bold, int italic);
int32_t ssScreenFontKickOuts();
int32_t ssFaceTextWidth(const char* face, int size, int bold, int italic, const char* text,
                        int32_t length);
int32_t ssFaceHeight(const char* face, int size, int bold, int italic, int* ascent);
const XCharStruct* ssCharStruct(int code, XFontStruct* font);

}  // namespace gridwork
