// Text widths for the painters (text_extent.h).
#include "display/paint/text_extent.h"

#include "host/host_text.h"
#include "host/x11.h"
#include "runtime/font_metrics.h"
#include "runtime/x_text.h"

namespace gridwork {

// Puts fonts into drawing contexts and measures text in them, the 16 form adding the ink that the
// last character draws beyond its advance.
void SSSetGCFont(SSContext*, XFontStruct* font, GC gc) {
  if (Dpy && font && gc) wqSetFont(Dpy, gc, font);
}

int32_t SSTxExtent(SSContext*, XFontStruct* font, const char* text, int32_t length) {
  return length > 0 ? WQTextWidth(font, text, length) : 0;
}

int32_t SSTxExtent16(SSContext* ctx, XFontStruct* font, const char* text, int32_t length,
                     int32_t* ascent, int32_t* descent) {
  *ascent = *descent = 0;
  if (length <= 0 || !font) return 0;
  int32_t width = SSTxExtent(ctx, font, text, length);
  // Without the cast a byte above 127 could become a negative character code.
  const unsigned char last = static_cast<unsigned char>(text[length - 1]);
  // A last character with width 5 and right bearing 7 adds 2 pixels.
  if (last != ' ') {
    if (const XCharStruct* c = getCharStruct(last, font); c && c->rbearing > c->width)
      width += c->rbearing - c->width;
  }
  *ascent = font->ascent;
  *descent = font->descent;
  return width;
}

}  // namespace gridwork
