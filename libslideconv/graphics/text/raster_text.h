// Text in the rasteriser: a text box laid out and drawn by the text runtime on the rasteriser's
// display, each drawn piece handed back as a one-plane X image (digitizeFillText) and painted into
// the bitmap through the text's fill; and what model text needs of the rasteriser (its foreground
// pixel, and the display of a text object in the state's display rectangle).
#pragma once

#include "runtime/wq_text.h"

struct _XImage;

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct Thing;

// The pixel-table index of text drawn in the foreground (black).
unsigned long WqGetForegroundPixel();
// Draws the text into the display area; the error text (or null) is the caller's.
char* geDispTx(GEstate* ge, WqText* text);
// 0, or 1 when the text runtime reported an error.
int digitizeTextboxPart(GEstate* ge, Thing* thing, CvtFileRec* rec, int pass);
void digitizeInitTextBounder(GEstate* ge, CvtFileRec* rec, Thing* thing, WqText* text, int zoomX,
                             int zoomY);
// Paints the pixels the image covers at bitmap pixel (x, y) with the fill; nothing outside a text
// box's display or past the bitmap.
void digitizeFillText(CvtFileRec* rec, struct _XImage* image, int x, int y, int height, int width,
                      GEpathattr* fill);

}  // namespace slideconv
