// Drawing cell texts. On the screen at a zoom of 100 percent with X fonts
// (the screen font path); at any other zoom, on pages and for the host's
// button labels through the rich-text object in thousandths of an inch (the
// image text path). Colour index 253 is the default foreground; the wide
// form of a text is the single-byte text itself.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSRect;

// Draws a text inside a box of the current window: horizontal alignment 1
// centre, 2 right, else left; vertical 1 top, 2 centre, else bottom (a text
// at least as tall as the box is bottom-aligned). Underline kinds 1 and 2 of
// the font word draw one or two lines. 1 when drawn; 0 without a font or
// for a text of width 0.
int SSDrawText16(SSContext* ctx, const char* text, int32_t x, int32_t y, int32_t width,
                 int32_t height, int hAlign, int vAlign, uint32_t font, int colour);
// One line at baseline (x, y) in mils on the drawing target, scaled in
// percent across and down; ruling bit 0 single underline, 1 double, 2
// strike-through; wordsOnly leaves the blanks without underline.
void drawImgText(SSContext* ctx, const char* text, int hScale, int vScale, int32_t x, int32_t y,
                 const char* face, int pointSize, int bold, int italic, int colour, int ruling,
                 int wordsOnly, const SSRect* clip);
// A cell text with the face, size, bold and italic of the font word.
void SSDrawImgText(SSContext* ctx, uint32_t font, int hScale, int vScale, const char* text,
                   int32_t x, int32_t y, int colour, const SSRect* clip);
// Text scaled by zoom percent (size in points before it), on the drawing
// target or the current window's widget; a drawable replaces the target's
// for this call; colour -1 draws with the pixel as it is.
void drawZoomedImgText(SSContext* ctx, const char* text, int zoom, int32_t x, int32_t y,
                       const char* face, int pointSize, int bold, int italic, int underline,
                       int wordsOnly, const SSRect* clip, Drawable drawable, int colour,
                       unsigned long pixel);
// The window's clip on the text runtime's contexts, and off again.
void setZoomClip(SSContext* ctx);
void resetZoomClip(SSContext* ctx);
// The foreground and background pixels of the text runtime's copy context
// (0 and 0 before it exists), and set back.
void backUpTextGCColor(SSContext* ctx, unsigned long* foreground, unsigned long* background);
void copyOrRestoreTextGCColor(SSContext* ctx, unsigned long foreground, unsigned long background);
// cyan << 24 | magenta << 16 | yellow << 8 | black of the colour's inks;
// 253 and unknown indexes give black (255).
uint32_t SSPackedCMYKFromColorIndex(SSContext* ctx, int colour);
// Copies the rectangle; with convert, pixels become mils.
void SSRectToR32Rect(SSContext* ctx, const SSRect* rect, int32_t out[4], int convert);

}  // namespace gridwork

extern "C" {
// The host's button labels at a zoom: x, y and the clip in pixels.
__attribute__((visibility("default"))) void ssDrawButtonImgText(
    void* ctx, Drawable drawable, const char* text, int zoom, int x, int y, const char* face,
    int pointSize, int bold, int italic, unsigned long pixel, int ignored, int underline,
    int wordsOnly, const XRectangle* clip);
}
