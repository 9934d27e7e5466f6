// The host's text services for modules: widths of text in X fonts and in
// thousandths of an inch for a face and size, fitting text into a width,
// trimming blanks, the width of a text in the host's small dialog font, and
// the default sans-serif family. Faces are measured with their screen fonts
// (the core X fonts the font runtime chooses), widths converted at the
// screen's scale.
#pragma once

#include <X11/Xlib.h>

#include "host/api.h"
#include "host/default_fonts.h"

extern "C" {

// The width in pixels of the first `length` characters in the X font; 0 for
// no font or a length of 0.
HOST_API int WQTextWidth(XFontStruct* font, const char* text, int length);
// The width in mils of the first `length` characters of the text in a face
// at a point size, by its screen font, or without one (no display) by its
// printer metrics; 0 when it has neither. While the print stream records
// (TmAmSE) or a page is laid out, always by the printer metrics.
HOST_API int ImgTextWidth(const char* face, int pointSize, int bold, int italic, const char* text,
                          int length);
// Page layout on (nested calls count) or off: image text is measured by the
// printer metrics meanwhile, display or not.
HOST_API void WqSetPageMeasures(int on);
// How many characters of the text fit into `width` mils in the face, ending
// the line after the last blank that lets it end (at the fit when there is
// none), and the width they take: *count equal to length means it all fits.
// A line break ("\n") within the fit ends the line: the count takes it in
// (the line's text ends with it), the width leaves it out.
HOST_API void SSImgTxtFitWidth(const char* text, int length, int width, const char* face,
                               int pointSize, int bold, int italic, int* count, int* used);
// The width in pixels of a text in the host's small dialog font (what its
// buttons and tabs show); 0 without a display.
HOST_API int SmallBasicStrlen(const char* text);
// Removes blanks in place: mode 1 at both ends, mode 2 at the start only
// (what continues a broken line), any other mode at the end. Returns text.
HOST_API char* wtrim(void* ctx, char* text, int mode);
// The host's static buffer of at least `size` bytes, kept for the process
// and reused by the next call; null when it cannot grow.
HOST_API char* get_static_buffer(int size);

}  // extern "C"
